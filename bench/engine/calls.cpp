// Round trip of the calls the face makes each second, beside a bare
// UNIX-socket echo of a frame of the same size, in the same run.
#include "audiofixtures.h"
#include "samples.h"
#include "engine.h"
#include "testfiles.h"
#include "xmmsctrl.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Enough calls that about 50 lie beyond the 99th percentile, so one outlier does not set it.
constexpr int rounds = 5000;

// Times each call on its own, one after another on this thread, so the figures are latencies
// rather than throughput. The echo and the remote calls both go through here and bear the same
// std::function overhead.
Percentiles measure(const std::function<void()>& call)
{
    std::vector<double> us;
    us.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call();
        us.push_back(microsecondsSince(start));
    }
    return percentiles(us);
}

// A request of the size the remote library sends and a reply of ten bytes.
Percentiles echo()
{
    const std::string path = std::string(qgetenv("XDG_RUNTIME_DIR").constData()) + "/bench-echo";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // addr is zeroed, so the path stays null-terminated as long as it is shorter than sun_path.
    path.copy(addr.sun_path, path.size());
    // A socket file left by an earlier run would make bind fail.
    unlink(path.c_str());
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(server, 1) != 0)
        return {};
    // The socket already listens, so the client can connect before this thread reaches accept.
    std::thread peer([server] {
        const int fd = accept(server, nullptr, nullptr);
        char frame[10];
        // MSG_WAITALL gathers the whole 6-byte request. Once the client closes, recv returns 0 and
        // the loop ends.
        while (recv(fd, frame, 6, MSG_WAITALL) == 6 && send(fd, frame, sizeof frame, 0) == sizeof frame) {
        }
        close(fd);
    });
    const int client = socket(AF_UNIX, SOCK_STREAM, 0);
    connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The peer does not look at the bytes; only the sizes matter, 6 out and 10 back.
    char frame[10] = {2, 0, 0, 0, 1, 9};
    const Percentiles result = measure([&] {
        send(client, frame, 6, 0);
        recv(client, frame, sizeof frame, MSG_WAITALL);
    });
    // This close ends the peer's loop, so it has to come before the join.
    close(client);
    peer.join();
    close(server);
    unlink(path.c_str());
    return result;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString song = audiofixtures::tone(testfiles::home(QStringLiteral("bench/song.mp3")), 30, 440,
                                             audiofixtures::Format::Mp3);
    engine::writePlaylist({song});
    if (song.isEmpty() || !engine::start())
        return 1;
    xmms_remote_play(0);

    // Measured first because its median is the divisor for the rows below: a call at 30 us beside
    // an echo at 10 us prints 3.00.
    const Percentiles bare = echo();
    std::printf("%-28s %9s %9s %12s\n", "call", "p50 us", "p99 us", "p50 / echo");
    std::printf("%-28s %9.1f %9.1f %12.2f\n", "bare UNIX-socket echo", bare.p50, bare.p99, 1.0);
    // The title is a string the caller must free, so its row includes the g_free.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"is_playing", [] { xmms_remote_is_playing(0); }},
        {"is_paused", [] { xmms_remote_is_paused(0); }},
        {"get_output_time", [] { xmms_remote_get_output_time(0); }},
        {"get_playlist_pos", [] { xmms_remote_get_playlist_pos(0); }},
        {"get_playlist_time", [] { xmms_remote_get_playlist_time(0, 0); }},
        {"get_playlist_title", [] { g_free(xmms_remote_get_playlist_title(0, 0)); }},
        {"get_info", [] { gint r, f, n; xmms_remote_get_info(0, &r, &f, &n); }},
        {"get_main_volume", [] { xmms_remote_get_main_volume(0); }},
        {"is_eq_active", [] { xmms_remote_is_eq_active(0); }},
    };
    for (const auto& [name, call] : calls) {
        const Percentiles p = measure(call);
        std::printf("%-28s %9.1f %9.1f %12.2f\n", name, p.p50, p.p99, p.p50 / bare.p50);
    }
    engine::stop();
    return 0;
}
