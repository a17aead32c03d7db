#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class MainFace;
class XMMSPlayer;

// A skin of solid-colour images, so a test can tell from one screen pixel
// which image was drawn there.
namespace testskin {

struct Image
{
    const char* name;
    QSize size;
    QColor color;
};

const Image& image(const char* name);
// Writes every image and skins.conf under ~/skins/<skin>/ and selects it.
void install(const QString& skin = QStringLiteral("test"));

}

// A test's face and adapter, and the engine it started: all gone after.
void closeFace(MainFace*& face, XMMSPlayer*& player);

// What the phone screen shows: the face window's pixels.
QImage screenOf(MainFace* face);
// The screen pixel showing face pixel (x, y).
QColor facePixel(const QImage& screen, int x, int y);
