// CPU seconds per second of audio and peak memory while playing an MP3 in
// real time to a null sink: the engine with its equalizer flat and active,
// beside a bare gst-launch-1.0 playbin of the same file in the same run.
#include "audiofixtures.h"
#include "procstats.h"
#include "engine.h"
#include "testfiles.h"
#include "xmmsctrl.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// User plus system CPU time and peak resident memory of one playback; both stay 0 when the run
// could not start.
struct Usage
{
    double cpuSeconds = 0;
    long peakKb = 0;
};

// Watches the engine from outside through /proc. The first CPU reading comes after the start, so
// launch cost is left out, while the memory peak covers the whole life of the process.
Usage engineRun(const QString& song, bool equalizerActive, int seconds)
{
    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")),
                     equalizerActive ? "[xmms]\nequalizer_active=true\nequalizer_preamp=-2\nequalizer_band0=-6\n"
                                       "equalizer_band5=3\nequalizer_band8=-4\n"
                                     : "[xmms]\nequalizer_active=false\n");
    engine::writePlaylist({song});
    if (!engine::start())
        return {};
    const qint64 pid = engine::pid();
    const double before = cpuSecondsOf(pid);
    xmms_remote_play(0);
    // Polled once a second, so that the calls hardly weigh in.
    for (int waited = 0; xmms_remote_is_playing(0) && waited < seconds + 30; ++waited)
        QThread::sleep(1);
    // Both readings need a live process, so they come before the stop.
    const Usage usage{cpuSecondsOf(pid) - before, peakKbOf(pid)};
    engine::stop();
    return usage;
}

// Plays the file in a child process and takes its usage from wait4 when it ends, so the CPU time
// here includes the child's startup.
Usage playbinRun(const QString& song)
{
    const QByteArray uri = "uri=file://" + song.toUtf8();
    const pid_t child = fork();
    if (child == 0) {
        // sync=true holds fakesink to the clock; without it the file would be decoded as fast as
        // possible.
        execlp("gst-launch-1.0", "gst-launch-1.0", "-q", "playbin", uri.constData(), "audio-sink=fakesink sync=true",
               "video-sink=fakesink", static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit keeps the child from running the exit handlers and
        // flushing the stdio buffers it shares with the parent by fork.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return {};
    // On Linux ru_maxrss is in kB, the same unit as peakKbOf.
    return {double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            usage.ru_maxrss};
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The length of the tone in seconds, which is also the divisor for the CPU column: 3 s of CPU
    // over 60 s prints 0.0500.
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 60;
    const QString song = audiofixtures::tone(testfiles::home(QStringLiteral("bench/song.mp3")), seconds, 440,
                                             audiofixtures::Format::Mp3);
    if (song.isEmpty())
        return 1;
    const Usage playbin = playbinRun(song);
    const Usage flat = engineRun(song, false, seconds);
    const Usage active = engineRun(song, true, seconds);
    std::printf("%-34s %14s %10s %14s\n", "player", "CPU s/audio s", "vs playbin", "peak memory MB");
    const auto row = [&](const char* name, const Usage& u) {
        std::printf("%-34s %14.4f %10.2f %14.1f\n", name, u.cpuSeconds / seconds,
                    playbin.cpuSeconds > 0 ? u.cpuSeconds / playbin.cpuSeconds : 0.0, u.peakKb / 1024.0);
    };
    row("gst-launch-1.0 playbin", playbin);
    row("xmms, equalizer flat", flat);
    row("xmms, equalizer active", active);
    return 0;
}
