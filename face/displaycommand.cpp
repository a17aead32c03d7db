#include "mainface.h"

#include <QProcess>

// The display program sits in the home folder and takes one argument. It is
// started directly, not through a shell, so a home path with blanks or
// quotes stays one path; its result does not matter and a missing program is
// not an error.
void MainFace::runDisplayCommand(const QString& argument)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(".") + homeDir + QStringLiteral("/lcdsleep"), {argument});
    if (process.waitForStarted())
        process.waitForFinished(-1);
}
