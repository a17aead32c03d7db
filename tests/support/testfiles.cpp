/*
 * Finds, writes and reads files for the tests, with relative names resolved against the home
 * folder.
 */
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testfiles {

QString home(const QString& relative)
{
    return relative.isEmpty() ? QDir::homePath() : QDir::homePath() + QLatin1Char('/') + relative;
}

void write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // qFatal() ends the whole test program, so no test goes on without its input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(data);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

}
