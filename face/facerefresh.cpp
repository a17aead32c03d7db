/*
 * Builds one frame of the face and shows it. processRepaint() first stops playback if the phone
 * status calls for it, then runs drawlrc() if the playlist position changed, composes the controls
 * and a panel, and hands the pixmap to showFrame(). The list and sound panels take the place of
 * the lyric or song info. Mini mode leaves after the phone check, before drawing.
 */
#include "mainface.h"

#include "chineseandenglish.h"
#include "faceglobals.h"
#include "utilstatus.h"
#include "xmmsPlayer.h"

#include <QDir>
#include <QPainter>

void MainFace::checkPhoneStatus()
{
    // Each condition acts on its own: two at once stop and signal twice.
    if (UTIL_GetIncomingCallStatus() == 1) {
        player->stop();
        runDisplayCommand(QStringLiteral("-r"));
    }
    if (UTIL_GetNotificationStatus() == 1) {
        player->stop();
        runDisplayCommand(QStringLiteral("-r"));
    }
    if (UTIL_GetBatteryLevel() == 2) {
        player->stop();
        runDisplayCommand(QStringLiteral("-r"));
    }
}

void MainFace::processRepaint()
{
    checkPhoneStatus();
    if (miniMode)
        return;

    const int pos = player->playlistPos();
    // choosePlaylist() stores an impossible position to force this branch even when the new list
    // starts at the same position.
    if (pos != lastPlaylistPos) {
        drawlrc(QString::fromUtf8(player->playlist_file(pos).toLatin1()));
        lastPlaylistPos = player->playlistPos();
    }

    QPixmap faceImage = background.isNull() ? QPixmap(320, 240) : background.copy();
    if (background.isNull())
        faceImage.fill(Qt::black);
    QPainter p(&faceImage);
    // Leaves labelFont and buttonColor set on the painter, which the panels drawn after it rely
    // on.
    composeControls(p, player->volume(), true);
    drawProcessbar(&p, player->getTime() / 1000);
    if (listPanel)
        drawListPanel(p);
    if (soundPanel)
        drawSoundPanel(p);
    if (!listPanel && !soundPanel) {
        if (Blrc)
            paintLrc(&p);
        else
            drawInfoPanel(p);
    }
    // paintLrc() gets the painter itself, so it may already have ended; it must be ended before
    // showFrame() reads the pixmap.
    if (p.isActive())
        p.end();
    showFrame(faceImage);

    // At 30 seconds with lrc_pos 2 this seeks to 32.
    if (Blrc)
        seekTo(player->getTime() / 1000 + lrc_pos);
}

void MainFace::drawListPanel(QPainter& p)
{
    const QDir folder(homeDir + QStringLiteral("/.xmms"));
    const QStringList names = folder.entryList({QStringLiteral("*.m3u")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    // Filled in drawing order, so choosePlaylist() can use the touched row as index.
    playlistFiles.clear();
    int k = 0;
    for (const QString& name : names) {
        // xmms.m3u is the copy choosePlaylist() overwrites, not a list to choose.
        if (name == QLatin1String(".") || name == QLatin1String("..") || name == QLatin1String("xmms.m3u"))
            continue;
        // Row 6 gives 120 and is drawn, row 7 gives 140 and ends the loop: seven rows.
        if (20 * k > 120)
            break;
        p.drawPixmap(60, 26 + 20 * k, skinImage(QStringLiteral("playlist.png")));
        p.drawText(62, 43 + 20 * k, name.section(QLatin1Char('.'), 0, 0));
        playlistFiles.append(name);
        ++k;
    }
}

void MainFace::drawSoundPanel(QPainter& p)
{
    const QString ok = QStringLiteral("select_ok.png");
    const QString no = QStringLiteral("select_no.png");
    // The row tops 26 and 46 must match the touch bands in handleRelease().
    p.drawPixmap(80, 26, skinImage(QStringLiteral("playlist.png")));
    p.drawPixmap(82, 27, skinImage(bass_booster ? ok : no));
    p.drawText(102, 43, ChineseAndEnglish("Bass  "));
    p.drawPixmap(80, 46, skinImage(QStringLiteral("playlist.png")));
    p.drawPixmap(82, 47, skinImage(audio_3d ? ok : no));
    p.drawText(102, 63, ChineseAndEnglish("3D Sound"));
    p.drawPixmap(80, 66, skinImage(QStringLiteral("playlist.png")));
    p.drawText(102, 83, ChineseAndEnglish("EQ"));
}

void MainFace::drawInfoPanel(QPainter& p)
{
    int rate = 0;
    int freq = 0;
    int nch = 0;
    player->currentInfo(&rate, &freq, &nch);
    // A rate of 128000 shows as 128; a frequency of 44100 below shows as 44.
    p.drawText(40, 70, ChineseAndEnglish("Kbps:") + QString::number(rate / 1000));
    p.drawText(40, 100, ChineseAndEnglish("Sample:") + QString::number(freq / 1000));
    p.drawText(40, 130, ChineseAndEnglish("CH  :") + QString::number(nch));
    p.drawText(QRect(QPoint(40, 140), QPoint(100, 170)), 0, ChineseAndEnglish("Artist:"));
    const QByteArray title = player->playlistCurrentTitle().toLatin1();
    p.drawText(QRect(100, 140, 210, 50), Qt::TextWordWrap, ChineseAndEnglish(title.constData()));
}
