/*
 * Keeps at most one xmms child for the test program, behind a single static pointer that start()
 * fills, stop() clears and pid() reads. Readiness and quitting go through the remote calls on
 * session 0, process state through QProcess.
 */
#include "engine.h"

#include "testfiles.h"
#include "xmmsctrl.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <signal.h>


namespace engine {

namespace {

QProcess*& process()
{
    static QProcess* running = nullptr;
    return running;
}

}

bool start(int timeoutMs)
{
    // An earlier engine has to go first, or it could answer the version poll in place of the new
    // one.
    stop();
    auto* child = new QProcess;
    child->setProcessChannelMode(QProcess::ForwardedChannels);
    child->start(QStringLiteral("xmms"), QStringList());
    if (!child->waitForStarted(timeoutMs)) {
        qWarning("engine: cannot start xmms: %s", qPrintable(child->errorString()));
        delete child;
        return false;
    }
    process() = child;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (xmms_remote_get_version(0) != 0)
            return true;
        // A child that has exited will not answer, so the rest of the timeout is not waited out.
        if (child->state() == QProcess::NotRunning)
            break;
        // Runs the event loop while waiting, which lets QProcess notice an exit.
        QTest::qWait(10);
    }
    qWarning("engine: xmms never answered");
    stop();
    return false;
}

void stop(int timeoutMs)
{
    QProcess* child = process();
    if (!child)
        return;
    if (child->state() != QProcess::NotRunning) {
        xmms_remote_quit(0);
        if (!child->waitForFinished(timeoutMs)) {
            ::kill(pid_t(child->processId()), SIGKILL);
            child->waitForFinished(timeoutMs);
        }
    }
    delete child;
    process() = nullptr;
}

qint64 pid()
{
    QProcess* child = process();
    return child && child->state() != QProcess::NotRunning ? child->processId() : 0;
}

void writePlaylist(const QStringList& entries)
{
    QByteArray text;
    for (const QString& entry : entries)
        text += entry.toUtf8() + '\n';
    testfiles::write(testfiles::home(QStringLiteral(".xmms/xmms.m3u")), text);
}

}
