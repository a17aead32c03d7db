// CPU time of one face refresh (status checks, remote calls, composition,
// rotation, lyric) while the demo song plays against the real engine, on
// the offscreen platform's 240x320 screen.
#include "procstats.h"
#include "samples.h"
#include "engine.h"
#include "firstrun.h"
#include "mainface.h"
#include "testfiles.h"
#include "xmmsPlayer.h"
#include "xmmsctrl.h"
#include "zapplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    ZApplication app(argc, argv, ZApplication::GuiClient);
    const int calls = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    seedFirstRun(QDir::homePath());
    if (!engine::start())
        return 1;
    xmms_remote_play(0);
    for (int waited = 0; !xmms_remote_is_playing(0) && waited < 100; ++waited)
        QTest::qWait(100);
    if (!xmms_remote_is_playing(0)) {
        std::fprintf(stderr, "the engine does not play the demo song\n");
        engine::stop();
        return 1;
    }

    auto* player = new XMMSPlayer(nullptr, "");
    auto* face = new MainFace(nullptr);
    face->show();
    QTest::qWait(500);
    for (int i = 0; i < 10; ++i)
        face->processRepaint();

    // Spread over about ten seconds of the song, so that the time, the bar
    // and the lyric lines change between calls as they do once a second.
    std::vector<double> cpu;
    std::vector<double> wall;
    for (int i = 0; i < calls; ++i) {
        QTest::qWait(50);
        const double cpuStart = threadCpuMicroseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        face->processRepaint();
        cpu.push_back(threadCpuMicroseconds() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count());
    }
    const bool stillPlaying = xmms_remote_is_playing(0);
    const Spread c = spread(cpu);
    const Spread w = spread(wall);
    std::printf("processRepaint(), %d calls while playing%s\n", calls, stillPlaying ? "" : " (song ended early)");
    std::printf("  thread CPU  median %8.0f us   p90 %8.0f us\n", c.median, c.p90);
    std::printf("  wall        median %8.0f us   p90 %8.0f us\n", w.median, w.p90);

    delete face;
    delete player;
    engine::stop();
    return stillPlaying ? 0 : 1;
}
