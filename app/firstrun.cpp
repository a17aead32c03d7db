/*
 * Seeds a home directory with a skin, equalizer presets and a demo playlist, each on its own, so
 * that a failure in one does not stop the others. Each part has one file whose presence marks it
 * as done, and where a part has several files that one is written last, so an interrupted run is
 * taken up again at the next start. Failures are only logged; the caller gets no result.
 */
#include "firstrun.h"

#include "defaultskin.h"
#include "demosong.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Writes data to a new file beside target and renames it into place; the
// rename never replaces a file, so one that appeared meanwhile is kept.
bool writeNew(const QString& target, const QByteArray& data)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        qDebug() << "first run: cannot create" << folder;
        return false;
    }
    // Created in the target's own folder so that the rename stays on one file system. Until
    // auto-remove is turned off, the destructor deletes it on each early return.
    QTemporaryFile temp(target + QStringLiteral(".XXXXXX"));
    // The flush brings out write errors, such as a full disk, before the file gets its final name.
    if (!temp.open() || temp.write(data) != data.size() || !temp.flush()) {
        qDebug() << "first run: cannot write" << target;
        return false;
    }
    // QTemporaryFile creates its file for the owner alone; this gives the usual 0644.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    if (temp.rename(target)) {
        // The object now refers to the renamed file and would delete it on return.
        temp.setAutoRemove(false);
        return true;
    }
    // The rename also fails when target has appeared since the caller looked. That counts as
    // success.
    if (QFileInfo::exists(target))
        return true;
    qDebug() << "first run: cannot write" << target;
    return false;
}

// True when target exists afterwards.
bool copyIfMissing(const QString& resource, const QString& target)
{
    if (QFileInfo::exists(target))
        return true;
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "first run: built-in file missing:" << resource;
        return false;
    }
    return writeNew(target, in.readAll());
}

void seedSkin(const QString& homeDir)
{
    const QString folder = homeDir + QStringLiteral("/skins/default/");
    const QString conf = QStringLiteral("skins.conf");
    if (QFileInfo::exists(folder + conf))
        return;
    const QString source = defaultskin::resourceFolder() + QLatin1Char('/');
    for (const QString& name : QDir(source).entryList(QDir::Files, QDir::Name)) {
        // One failure says enough: the rest would fail the same way.
        if (name != conf && !copyIfMissing(source + name, folder + name))
            return;
    }
    // "skins.conf" last: a folder left incomplete is not yet a skin, so the
    // next start fills it in.
    if (copyIfMissing(source + conf, folder + conf))
        qDebug() << "first run: wrote the default skin to" << folder;
}

void seedPresets(const QString& homeDir)
{
    const QString target = homeDir + QStringLiteral("/.xmms/default.preset");
    // Checked here as well because copyIfMissing also returns true for a file already there, and
    // the message below should appear only after a write.
    if (QFileInfo::exists(target))
        return;
    if (copyIfMissing(QStringLiteral(":/firstrun/default.preset"), target))
        qDebug() << "first run: wrote the equalizer presets to" << target;
}

QString demoFolder(const QString& homeDir)
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules have a relative path ignored, as if the variable were unset.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = homeDir + QStringLiteral("/.local/share");
    return data + QStringLiteral("/tavarin/demo/");
}

void seedDemo(const QString& homeDir)
{
    const QString playlist = homeDir + QStringLiteral("/.xmms/xmms.m3u");
    if (QFileInfo::exists(playlist))
        return;
    const QString folder = demoFolder(homeDir);
    const QString song = folder + QFileInfo(demosong::songResource()).fileName();
    const QString lyric = folder + QFileInfo(demosong::lyricResource()).fileName();
    if (!copyIfMissing(demosong::songResource(), song) || !copyIfMissing(demosong::lyricResource(), lyric))
        return;
    if (writeNew(playlist, song.toUtf8() + '\n'))
        qDebug() << "first run: wrote the demo song" << song << "and the playlist" << playlist;
}

}

void seedFirstRun(const QString& homeDir)
{
    seedSkin(homeDir);
    seedPresets(homeDir);
    seedDemo(homeDir);
}
