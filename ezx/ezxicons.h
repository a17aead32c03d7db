#pragma once

#include <QPixmap>
#include <QString>

// The platform's pixmaps and icons, drawn here at their natural size. An
// unknown name gives a null pixmap.
namespace ezxicons {

QPixmap pixmap(const QString& name);
bool has(const QString& name);

}
