#include "mainface.h"

#include "faceglobals.h"
#include "kconfig.h"
#include "xmmsPlayer.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <cstdlib>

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
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit()) {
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
