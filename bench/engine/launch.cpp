// Launch of the engine to its first answer, with a warm plugin registry.
#include "audiofixtures.h"
#include "samples.h"
#include "engine.h"
#include "testfiles.h"
#include "xmmsctrl.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString song = audiofixtures::tone(testfiles::home(QStringLiteral("bench/song.mp3")), 5, 440,
                                             audiofixtures::Format::Mp3);
    engine::writePlaylist({song});
    // The first start warms the registry and the page cache.
    if (song.isEmpty() || !engine::start())
        return 1;
    engine::stop();

    std::vector<double> us;
    for (int i = 0; i < 20; ++i) {
        // Taken before the process is created, so fork and exec count as part of the launch.
        const auto start = std::chrono::steady_clock::now();
        QProcess xmms;
        xmms.start(QStringLiteral("xmms"), QStringList());
        // Version 0 stands for no answer yet. The 200 us pause limits the precision, which is
        // little in a result given in ms.
        while (xmms_remote_get_version(0) == 0 && xmms.state() != QProcess::NotRunning)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        us.push_back(microsecondsSince(start));
        xmms_remote_quit(0);
        // The old engine has to be gone before the next round, or its answer could be taken for
        // the new one's.
        xmms.waitForFinished(10000);
    }
    // With 20 runs the p99 index is 19, the last, so it is simply the slowest run.
    const Percentiles p = percentiles(us);
    std::printf("launch to first answer: p50 %.1f ms, p99 %.1f ms (20 runs)\n", p.p50 / 1000, p.p99 / 1000);
    return 0;
}
