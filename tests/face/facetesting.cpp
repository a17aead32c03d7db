/*
 * Gives the face tests a skin of plain one-colour images, clean teardown of face and player, and a
 * way to read pixels from the screen. install() writes the images and makes the skin the current
 * one in the test home's config. Each image has a colour of its own, so the colour of a pixel
 * tells which image was drawn there.
 */
#include "facetesting.h"

#include "engine.h"
#include "mainface.h"
#include "testfiles.h"
#include "xmmsPlayer.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace testskin {

namespace {

// The colours must stay different from one another, or a pixel could no longer be traced to its
// image.
const Image images[] = {
    {"mainbg.png", {320, 240}, QColor(0, 0, 0)},
    {"playbutton.png", {42, 50}, QColor(0, 200, 0)},
    {"pausebutton.png", {42, 50}, QColor(0, 0, 200)},
    {"stopbutton.png", {45, 50}, QColor(200, 200, 0)},
    {"hide_button0.png", {30, 22}, QColor(0, 200, 200)},
    {"hide_button1.png", {30, 30}, QColor(200, 0, 200)},
    {"quitbutton.png", {40, 22}, QColor(100, 50, 0)},
    {"volume.png", {76, 20}, QColor(60, 60, 60)},
    {"volumepos.png", {4, 6}, QColor(250, 250, 250)},
    {"playlist.png", {100, 20}, QColor(30, 30, 90)},
    {"select_ok.png", {16, 16}, QColor(0, 250, 100)},
    {"select_no.png", {16, 16}, QColor(250, 100, 0)},
};

QByteArray png(const Image& image)
{
    // The format has no alpha and PNG is lossless, so the colour read back is exactly the one in
    // the table.
    QImage pixels(image.size, QImage::Format_RGB32);
    pixels.fill(image.color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    return bytes;
}

}

const Image& image(const char* name)
{
    for (const Image& candidate : images) {
        // The reference points into the static table and stays valid for the whole run.
        if (qstrcmp(candidate.name, name) == 0)
            return candidate;
    }
    // qFatal() ends the program, so a misspelt name stops the run and no return is needed after
    // it.
    qFatal("no test image %s", name);
}

void install(const QString& skin)
{
    const QString folder = testfiles::home(QStringLiteral("skins/") + skin + QLatin1Char('/'));
    for (const Image& image : images)
        testfiles::write(folder + QLatin1String(image.name), png(image));
    testfiles::write(folder + QStringLiteral("skins.conf"), "\n");
    // This replaces the whole config, so settings a test needs besides the skin have to be written
    // after install().
    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")),
                     "[tavarinskin]\nCurrentSkin=" + skin.toUtf8() + "\n");
}

}

void closeFace(MainFace*& face, XMMSPlayer*& player)
{
    // The face goes first, while the player still exists, and the engine stops last. The caller's
    // own pointers are set to null, so a second call deletes nothing.
    delete face;
    face = nullptr;
    delete player;
    player = nullptr;
    engine::stop();
}

QImage screenOf(MainFace* face)
{
    return face->screen()->grabWindow(face->winId()).toImage();
}

QColor facePixel(const QImage& screen, int x, int y)
{
    // The face is 320 by 240 and appears turned by a quarter on the 240 by 320 screen. Face point
    // (10, 20) is screen pixel (20, 309), and the face's top-left corner is at the screen's
    // bottom-left, (0, 319).
    return screen.pixelColor(y, 319 - x);
}
