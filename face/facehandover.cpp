#include "mainface.h"

#include "faceglobals.h"
#include "kconfig.h"
#include "xmmsPlayer.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <cstdlib>
#include <limits>

namespace {

// Replaces target with a copy of source in one rename, so the engine never
// reads half a list; the names go to the file system as they are, no shell.
bool replaceWithCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug("Can't open %s", qPrintable(source));
        return false;
    }
    QSaveFile out(target);
    bool written = out.open(QIODevice::WriteOnly);
    // In pieces: a list of any size is copied without holding it whole.
    while (written && !in.atEnd()) {
        const QByteArray piece = in.read(64 * 1024);
        written = !piece.isEmpty() && out.write(piece) == piece.size();
    }
    if (!written || !out.commit()) {
        qDebug("writing to %s failed", qPrintable(target));
        return false;
    }
    return true;
}

}

void MainFace::choosePlaylist(int row)
{
    if (row < 0 || row >= playlistFiles.size())
        return;

    player->stopPlayer();
    // Fixed text: ends any engine process the quit call left behind.
    [[maybe_unused]] const int killed = std::system("/bin/kill -- `pidof xmms`");
    const QString folder = homeDir + QStringLiteral("/.xmms/");
    replaceWithCopy(folder + playlistFiles.at(row), folder + QStringLiteral("xmms.m3u"));
    player->startPlayer();
    player->setVolume(volume);
    // The new engine starts at the top of the new list, often the same
    // position as before: its song is new all the same, lyric included.
    lastPlaylistPos = std::numeric_limits<int>::min();
    listPanel = !listPanel;
    processRepaint();
}

void MainFace::switchSoundOption(bool& option, const QString& key)
{
    soundPanel = false;
    option = !option;
    {
        KConfig config(homeDir + QStringLiteral("/.xmms/config"), false, false);
        config.setGroup(QStringLiteral("OSS"));
        config.writeEntry(key, option);
        config.sync();
    }
    processRepaint();
}
