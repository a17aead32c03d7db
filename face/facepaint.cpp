/*
 * Paints the face and opens its about box. Frames are laid out lying down at 320 by 240, and
 * rotated() stands them up to 240 by 320. A refresh composes a frame and passes it to showFrame(),
 * which stores it and repaints; paintEvent() then just copies the stored frame without asking the
 * player again. Mini mode bypasses this and draws one image with a window mask.
 */
#include "mainface.h"

#include "chineseandenglish.h"
#include "faceglobals.h"
#include "xmmsPlayer.h"
#include "zmessagebox.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Stored as GBK bytes, like every fixed text of the program.
const char aboutBody[] =
    "<qt><font size=2><b>Tavarin %1 \262\342\312\324\260\346</b><br>"
    "For MOTO E680I/G\241\241A780<br></font>"
    "\322\273\277\356\322\324\315\254\262\275\270\350\264\312\316\252\326\320\320\304\265\304\322\364\300\326\262\245\267\305\306\367<br>"
    "Lyrics: LRC files beside the songs<br>"
    "\270\350\264\312\261\340\302\353: GBK, Big5, UTF-8<br>"
    "\322\364\306\265\322\375\307\346: xmms (GStreamer)<br>"
    "Skins: ~/skins/&lt;name&gt;/<br>"
    "V0.21: \320\375\327\252\275\347\303\346, \303\324\304\343\304\243\312\275, \322\364\320\247\321\241\317\356<br>"
    "Thanks to everyone who sang along<br>"
    "<font size=3>\327\367\325\337: %2</font></qt>";
const char aboutAuthor[] = "Tavarin \277\252\267\242\327\351";

}

void MainFace::paintEvent(QPaintEvent*)
{
    if (miniMode) {
        paintMini();
        return;
    }
    if (!refreshFrame.isNull()) {
        QPainter screen(this);
        screen.drawPixmap(0, 0, refreshFrame);
        return;
    }

    // Before the first refresh: the controls alone.
    QPixmap faceImage = background.isNull() ? QPixmap(320, 240) : background.copy();
    if (background.isNull())
        faceImage.fill(Qt::black);
    QPainter p(&faceImage);
    composeControls(p, volume, false);
    // Ended before rotated() reads the pixmap it paints on.
    p.end();

    QPainter screen(this);
    screen.drawPixmap(0, 0, rotated(faceImage));
}

QPixmap MainFace::rotated(const QPixmap& faceImage) const
{
    QPixmap portrait(240, 320);
    portrait.fill(Qt::black);
    QPainter p(&portrait);
    // Face pixel (x, y) lands on screen pixel (y, 319 - x).
    p.rotate(270);
    // The turn sends (x, y) to (y, -x), above the portrait; taking 320 off x first brings it to
    // (y, 320 - x).
    p.translate(-320, 0);
    p.drawPixmap(0, 0, faceImage);
    p.end();
    return portrait;
}

void MainFace::showFrame(const QPixmap& faceImage)
{
    refreshFrame = rotated(faceImage);
    // repaint() paints at once instead of queueing, so the frame is drawn before the caller goes
    // on.
    repaint();
}

void MainFace::paintMini()
{
    QPainter p(this);
    p.drawPixmap(30, 0, skinImage(QStringLiteral("hide_button1.png")));
    p.end();
    // Each mini paint loads the mask anew, so the previous one is freed first.
    delete maskBitmap;
    maskBitmap = new QBitmap(skinFile(QStringLiteral("mask.png")));
    // Without a mask image the whole small window stays visible.
    if (!maskBitmap->isNull())
        setMask(*maskBitmap);
}

void MainFace::composeControls(QPainter& p, int knobVolume, bool withTitle)
{
    const bool playing = !player->isStopped() && !player->isPaused();
    p.drawPixmap(65, 190, skinImage(playing ? QStringLiteral("pausebutton.png") : QStringLiteral("playbutton.png")));
    p.drawPixmap(160, 190, skinImage(QStringLiteral("stopbutton.png")));
    p.drawPixmap(240, 3, skinImage(QStringLiteral("hide_button0.png")));
    p.drawPixmap(280, 3, skinImage(QStringLiteral("quitbutton.png")));
    p.drawPixmap(230, 200, skinImage(QStringLiteral("volume.png")));
    // The knob travels 70 pixels: volume 45 gives 230 + 31 = 261, volume 100 gives 300.
    p.drawPixmap(230 + knobVolume * 70 / 100, 207, skinImage(QStringLiteral("volumepos.png")));

    p.setFont(timeFont);
    p.setPen(timeColor);
    p.drawText(face.timeRect, 0, timeText(player->getTime(), player->getLength()));

    if (withTitle) {
        p.setFont(labelFont);
        // The name is taken as one character per byte; toLatin1() recovers the bytes and
        // fromUtf8() decodes them.
        const QString file = QString::fromUtf8(player->playlist_file(player->playlistPos()).toLatin1());
        p.drawText(face.titleRect, 0, file.section(QLatin1Char('/'), -1));
    }

    p.setFont(labelFont);
    p.setPen(buttonColor);
    p.drawText(face.setRect, 0, ChineseAndEnglish("Set "));
    p.drawText(face.openRect, 0, ChineseAndEnglish("Open"));
    p.drawText(face.listRect, 0, ChineseAndEnglish("list"));
    p.setPen(player->equalizerActive() ? QColor(Qt::red) : buttonColor);
    p.drawText(face.eqRect, 0, ChineseAndEnglish("EQ  "));
    p.setPen(player->shuffle() ? QColor(Qt::red) : buttonColor);
    p.drawText(face.shufRect, 0, ChineseAndEnglish("Shuf"));
    p.setPen(buttonColor);
    p.drawText(face.repRect, 0, ChineseAndEnglish("Rep "));
}

// Both values are in milliseconds: 42000 of 252000 gives "00:42/4:12", 75000 gives "1:15/4:12".
QString MainFace::timeText(int t, int length)
{
    const QString total = QString::number(length / 60000) + QLatin1Char(':') + QString::number((length / 1000) % 60);
    if (t / 1000 < 60)
        return QStringLiteral("00:") + QString::number(t / 1000) + QLatin1Char('/') + total;
    return QString::number(t / 60000) + QLatin1Char(':') + QString::number((t / 1000) % 60) + QLatin1Char('/') + total;
}

void MainFace::drawProcessbar(QPainter* p, int seconds)
{
    const QRect& bar = face.progressRect;
    const qint64 length = player->getLength();
    qint64 width;
    // For a time of 0 or more this also catches a length under one second, so the division below
    // does not meet a length of 0.
    if (seconds >= length / 1000)
        width = bar.right() - bar.left() - 2;
    else
        width = qint64(bar.right() - bar.left() + 1 - 3) * 1000 * seconds / length;
    // Stays one pixel inside the bar's edges. A bar from 10 to 109 has a full width of 97; at 50
    // of 200 seconds the width is 97 * 50000 / 200000 = 24, filling 11 to 35.
    const QRect filled(QPoint(bar.left() + 1, bar.top() + 1), QPoint(bar.left() + 1 + int(width), bar.bottom() - 1));
    p->fillRect(filled, QBrush(posColor, Qt::SolidPattern));
}

void MainFace::SltAbout()
{
    const QString text = ChineseAndEnglish(aboutBody)
                             .arg(QStringLiteral("V0.21"), ChineseAndEnglish(aboutAuthor));
    // Index 1 is out of range with a single button, so the first button becomes the default.
    ZMessageBox::information(this, QPixmap(), text, ChineseAndEnglish("Close"), QString(), QString(), 1);
}
