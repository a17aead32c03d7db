// The whole player's CPU share: the real tavarin with its engine on an Xvfb
// of its own, the first-run demo song playing, CPU seconds per second of
// tavarin, of xmms and of the X server, first with the song stopped and
// then while it plays.
#include "procstats.h"
#include "xmmsctrl.h"
#include "xvfbserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

struct Share
{
    double tavarin = 0;
    double xmms = 0;
    double xvfb = 0;
};

Share measure(qint64 tavarin, qint64 xmms, qint64 xvfb, int seconds)
{
    const Share before{cpuSecondsOf(tavarin), cpuSecondsOf(xmms), cpuSecondsOf(xvfb)};
    QTest::qWait(seconds * 1000);
    return {(cpuSecondsOf(tavarin) - before.tavarin) / seconds, (cpuSecondsOf(xmms) - before.xmms) / seconds,
            (cpuSecondsOf(xvfb) - before.xvfb) / seconds};
}

void row(const char* name, const Share& s)
{
    std::printf("%-28s %10.4f %10.4f %10.4f %10.4f\n", name, s.tavarin, s.xmms, s.tavarin + s.xmms, s.xvfb);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

}

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 25;
    XvfbServer server;
    if (!server.startAndUse())
        return 1;
    QCoreApplication app(argc, argv);

    QProcess program;
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(qEnvironmentVariable("TAVARIN_BIN_DIR") + QStringLiteral("/tavarin"), {});
    if (!program.waitForStarted() || !waitFor([] { return xmms_remote_get_version(0) != 0; }, 30000)) {
        std::fprintf(stderr, "tavarin or its engine did not start\n");
        return 1;
    }
    const qint64 engine = pidOf("xmms");
    // Let the face come up and settle before counting.
    QTest::qWait(3000);
    const Share stopped = measure(program.processId(), engine, server.pid(), 10);
    xmms_remote_play(0);
    if (!waitFor([] { return xmms_remote_is_playing(0); }, 20000)) {
        std::fprintf(stderr, "the demo song does not play\n");
        return 1;
    }
    const Share playing = measure(program.processId(), engine, server.pid(), seconds);
    const bool stillPlaying = xmms_remote_is_playing(0);

    std::printf("CPU seconds per second, %d s playing the demo song%s\n", seconds,
                stillPlaying ? "" : " (song ended early)");
    std::printf("%-28s %10s %10s %10s %10s\n", "", "tavarin", "xmms", "both", "Xvfb");
    row("stopped, face refreshing", stopped);
    row("playing", playing);

    // The engine goes with the program's own close; this program started
    // only tavarin.
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
    }
    if (xmms_remote_get_version(0) != 0)
        xmms_remote_quit(0);
    return stillPlaying ? 0 : 1;
}
