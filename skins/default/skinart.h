#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Every image of the default skin, painted from code; the build saves each
// under its name into the skin folder.
namespace skinart {

struct Image {
    QString name;
    QImage image;
};

QList<Image> faceImages();
QList<Image> panelImages();
QList<Image> miniImages();
QList<Image> equalizerImages();

}
