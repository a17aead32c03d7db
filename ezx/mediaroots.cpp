#include "mediaroots.h"

#include "kconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString configured(const QString& key)
{
    KConfig config(QDir::homePath() + QStringLiteral("/.xmms/config"), true);
    config.setGroup(QStringLiteral("tavarinskin"));
    const QString set = config.readEntry(key).trimmed();
    // Callers compare roots with QDir::absolutePath(), so the form must match.
    return set.isEmpty() ? set : QDir::cleanPath(QDir::home().absoluteFilePath(set));
}

bool isDir(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

}

QString phoneMemoryRoot()
{
    const QString set = configured(QStringLiteral("MemoryRoot"));
    if (!set.isEmpty())
        return set;
    if (isDir(QStringLiteral("/diska")))
        return QStringLiteral("/diska");
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (isDir(music) && QDir(music) != QDir::home())
        return QDir::cleanPath(music);
    return QDir::homePath();
}

QString memoryCardRoot()
{
    const QString set = configured(QStringLiteral("CardRoot"));
    if (!set.isEmpty())
        return set;
    if (isDir(QStringLiteral("/mmc/mmca1")))
        return QStringLiteral("/mmc/mmca1");
    const QString user = qEnvironmentVariable("USER");
    if (!user.isEmpty()) {
        for (const QString& base : {QStringLiteral("/media/"), QStringLiteral("/run/media/")}) {
            if (isDir(base + user))
                return base + user;
        }
    }
    return QStringLiteral("/media");
}
