/*
 * Turns touches and key events into player commands, panel switches and window changes. A move in
 * the seek band only records dragY and the release does the seek, while a move in the volume band
 * acts at once. handleRelease() tests the face rectangles on the point turned into face
 * coordinates, but the seek band and panel rows on the raw screen point. Volume changes are read
 * back from the player into the shared volume, and keypad_locking tells whether the keyboard is
 * grabbed.
 */
#include "mainface.h"

#include "faceglobals.h"
#include "qwsevent.h"
#include "xmmsPlayer.h"

#include <QMouseEvent>

#include <cstdio>

namespace {

// The phone's fixed "skip forward" key, acting only when the setting allows.
constexpr int keycode_forward = 4148;

// The seek band and the volume band, tested on the screen point; bounds
// exclude both ends.
bool inSeekBand(const QPoint& s)
{
    return s.y() > 10 && s.y() < 300 && s.x() > 170 && s.x() < 196;
}

bool inVolumeBand(const QPoint& s)
{
    return s.y() > 20 && s.y() < 90 && s.x() > 200 && s.x() < 230;
}

// A panel row on the screen: the row's screen x band and screen y band.
bool inRow(const QPoint& s, int xFrom, int yFrom, int yTo)
{
    // A row's height on the face is its width on the screen: xFrom 46 takes x 47 to 65, and 66,
    // the edge shared with the next row, belongs to neither.
    return s.y() > yFrom && s.y() < yTo && s.x() > xFrom && s.x() < xFrom + 20;
}

void logLine(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

}

// Undoes the turn that rotated() gives the face: screen (200, 100) is face (219, 200), and
// mapToRotate() takes that back to (200, 100).
QPoint MainFace::mapFromRotate(QPoint p) const
{
    return QPoint(319 - p.y(), p.x());
}

QPoint MainFace::mapToRotate(QPoint p) const
{
    return QPoint(p.y(), 319 - p.x());
}

void MainFace::mousePressEvent(QMouseEvent*)
{
    logLine("mouse pressed");
}

void MainFace::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint s = event->position().toPoint();
    const int globalY = qRound(event->globalPosition().y());
    if (inSeekBand(s)) {
        dragY = globalY;
    } else if (inVolumeBand(s)) {
        // Upwards is louder: y 90 gives 0, 55 gives 35 * 100 / 70 = 50 and 20 gives 100.
        player->setVolume((90 - globalY) * 100 / 70);
        volume = player->volume();
        processRepaint();
    }
}

void MainFace::mouseReleaseEvent(QMouseEvent* event)
{
    logLine("mouse released");
    handleRelease(event->position().toPoint());
}

// The first area that holds the lifted finger acts; true when one did. The
// playlist dialog, the settings window and the equalizer window are not part
// of this program yet, so "Open", the settings label and the sound panel's EQ
// row fall through to nothing.
bool MainFace::handleRelease(const QPoint& screenPoint)
{
    const QPoint p = mapFromRotate(screenPoint);

    if (face.playRect.contains(p)) {
        // A stopped player needs playCurrent(), with the volume set again first; a playing or
        // paused song is just toggled.
        if (player->isStopped() && !player->isPaused()) {
            player->setVolume(volume);
            player->playCurrent();
        } else {
            player->playpause();
        }
    } else if (face.nextRect.contains(p)) {
        player->forward();
    } else if (face.prevRect.contains(p)) {
        player->back();
    } else if (face.stopRect.contains(p)) {
        player->stop();
        runDisplayCommand(QStringLiteral("-r"));
    } else if (face.quitRect.contains(p)) {
        runDisplayCommand(QStringLiteral("-r"));
        close();
    } else if (face.listRect.contains(p)) {
        listPanel = !listPanel;
        soundPanel = false;
        processRepaint();
    } else if (face.hideRect.contains(p)) {
        if (!miniMode) {
            showFullScreen();
            setGeometry(0, 0, 60, 30);
            miniMode = true;
        }
    } else if (face.restoreRect.contains(p)) {
        if (miniMode) {
            // The mask set by paintMini() would go on clipping the window at full size.
            clearMask();
            showNormal();
            showMaximized();
            miniMode = false;
        }
    } else if (face.eqRect.contains(p)) {
        soundPanel = !soundPanel;
        // The two panels are drawn over the same area, so opening one closes the other.
        listPanel = false;
        processRepaint();
    } else if (inSeekBand(screenPoint)) {
        // Bottom is the start, top the end: dragY 165 in a 240000 ms song gives 145 / 290, so
        // 120000 ms. The product is 64-bit because length * 290 can exceed 32 bits from about two
        // hours on.
        player->skipTo(int(qint64(player->getLength()) * (310 - dragY) / 290));
    } else if (face.shufRect.contains(p)) {
        player->setShuffle(!player->shuffle());
    } else if (face.repRect.contains(p)) {
        SltAbout();
    } else {
        if (listPanel) {
            // Seven rows are what drawListPanel() can show; choosePlaylist() ignores a row that
            // has no file.
            for (int row = 0; row < 7; ++row) {
                if (inRow(screenPoint, 26 + 20 * row, 160, 260)) {
                    choosePlaylist(row);
                    return true;
                }
            }
        }
        if (soundPanel && inRow(screenPoint, 26, 140, 240)) {
            switchSoundOption(bass_booster, QStringLiteral("ezx_bass_booster"));
            return true;
        }
        if (soundPanel && inRow(screenPoint, 46, 140, 240)) {
            switchSoundOption(audio_3d, QStringLiteral("ezx_audio_3d"));
            return true;
        }
        return false;
    }
    return true;
}

bool MainFace::qwsEvent(QWSEvent* event)
{
    if (event->type == QWSEvent::Focus) {
        const auto* focus = static_cast<QWSFocusEvent*>(event);
        // Gaining focus ends a keyboard grab that is still held, even if the lock key's release
        // did not arrive.
        if (keypad_locking && focus->simpleData.get_focus) {
            releaseKeyboard();
            keypad_locking = 0;
        }
        return false;
    }
    if (event->type != QWSEvent::Key)
        return false;

    const auto* key = static_cast<QWSKeyEvent*>(event);
    const int code = key->simpleData.keycode;
    const bool pressed = key->simpleData.is_press;
    if (pressed) {
        if (code == keycode_volume_up) {
            player->setVolume(player->volume() + 5);
            volume = player->volume();
        } else if (code == keycode_volume_down) {
            player->setVolume(player->volume() - 5);
            volume = player->volume();
        } else if (code == keycode_enter) {
            if (player->isPaused() || !player->isStopped())
                player->playpause();
            else
                player->playCurrent();
        } else if (code == keycode_up) {
            // Moves the second that processRepaint() hands to seekTo() by one per press.
            ++lrc_pos;
        } else if (code == keycode_down) {
            --lrc_pos;
        } else if (code == keycode_left) {
            player->back();
        } else if (code == keycode_right) {
            player->forward();
        } else if (code == keycode_forward) {
            if (sltfwd)
                player->forward();
        } else if (code == keycode_lock) {
            // The flag keeps a repeated press from grabbing again; the grab ends when the key is
            // released.
            if (!keypad_locking) {
                grabKeyboard();
                keypad_locking = 1;
            }
        }
    } else if (code == keycode_lock && keypad_locking) {
        releaseKeyboard();
        keypad_locking = 0;
    }

    std::printf("key:%d  pressed:%d  repeat:%d\n", code, pressed ? 1 : 0, key->simpleData.is_auto_repeat ? 1 : 0);
    std::fflush(stdout);
    return true;
}
