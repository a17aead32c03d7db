/*
 * Turns the remote control functions into framed requests to the engine of a session and waits a
 * bounded time for the reply. One connection for each session is kept in links and reused, with a
 * mutex around the whole exchange, because replies carry no request number and are matched by
 * their order. A late reply must therefore be read off, or its connection closed, before the next
 * request is sent. Getters return zero, false or null when no usable reply comes, so callers
 * cannot tell that from a real zero.
 */
#include "xmmsctrl.h"

#include "xmmswire.h"

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace xmmswire;

namespace {

// A call waits this long for the engine; then the engine counts as hung.
constexpr gint64 callBoundUs = 200 * 1000;
// Quit answers once the engine has saved its state: its caller then
// rewrites the engine's files, so it waits for that longer.
constexpr gint64 quitBoundUs = 3000 * 1000;
// While hung, calls fail at once; a fresh connection is tried this often.
constexpr gint64 retryHungUs = 1000 * 1000;

// The connection to one session's engine. A default Link, with fd at -1, means not connected, and
// the next exchange then connects.
struct Link
{
    int fd = -1;
    // A call timed out with no byte of its reply read: the reply may come.
    bool replyOwed = false;
    // Monotonic time in microseconds, with meaning only while replyOwed is set.
    gint64 hungSince = 0;
};

// Guards links and is held while a call waits, so calls from other threads queue up even when they
// are for another session.
GMutex linksLock;
std::map<gint, Link> links;

void drop(Link& link)
{
    if (link.fd >= 0)
        close(link.fd);
    // Resetting the whole Link also forgets an owed reply, which can no longer come on a closed
    // connection.
    link = Link();
}

// The deadline is a point in time, so waits restarted after a signal do not add up to more. True
// can also mean an error or a hangup on fd; the caller's next send or recv finds that out.
bool waitFor(int fd, short events, gint64 deadline)
{
    for (;;) {
        const gint64 left = deadline - g_get_monotonic_time();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        // Rounded up to whole milliseconds: 1 us left gives 1 ms. Rounding down would give 0 and
        // make the loop spin until the deadline.
        const int n = poll(&p, 1, int((left + 999) / 1000));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// Goes on after partial writes until all of data is out. On false, part of the frame may have been
// sent, so the connection cannot carry another request.
bool writeAll(int fd, const std::string& data, gint64 deadline)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n > 0)
            done += std::size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, deadline))
            continue;
        else
            return false;
    }
    return true;
}

// TimedOutClean means that the deadline passed before a single byte came: the stream still stands
// at the start of a frame and can be used later. After Failed it cannot.
enum class ReadResult { Done, Failed, TimedOutClean };

// The caller keeps anyRead across the calls for one frame, so a timeout in the body still counts
// the prefix as read. A closed connection makes recv return 0, which ends in Failed.
ReadResult readExactly(int fd, char* to, std::size_t size, gint64 deadline, bool& anyRead)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = recv(fd, to + done, size - done, 0);
        if (n > 0) {
            done += std::size_t(n);
            anyRead = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitFor(fd, POLLIN, deadline))
                return anyRead ? ReadResult::Failed : ReadResult::TimedOutClean;
        } else {
            return ReadResult::Failed;
        }
    }
    return ReadResult::Done;
}

ReadResult readFrame(int fd, std::string& body, gint64 deadline)
{
    bool anyRead = false;
    char prefix[4];
    ReadResult r = readExactly(fd, prefix, sizeof prefix, deadline, anyRead);
    if (r != ReadResult::Done)
        return r;
    const std::uint32_t n = frameLength(prefix);
    // At least 2 bytes, so that the version and op can be looked at without another size check.
    if (n < 2 || n > maxFrame)
        return ReadResult::Failed;
    body.resize(n);
    r = readExactly(fd, body.data(), n, deadline, anyRead);
    // The prefix has been consumed by now, so a timeout here leaves the stream in the middle of a
    // frame.
    return r == ReadResult::TimedOutClean ? ReadResult::Failed : r;
}

// Returns a connected non-blocking descriptor that the caller owns, or -1 on any failure.
int connectTo(gint session)
{
    const std::string path = socketPath(session, false);
    sockaddr_un addr{};
    if (path.empty() || path.size() >= sizeof addr.sun_path)
        return -1;
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // Nothing is sent to a socket another user listens on.
    ucred cred{};
    socklen_t size = sizeof cred;
    // On a UNIX socket this connects or fails at once, so a full queue at the engine does not hold
    // up the caller.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || cred.uid != getuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

// A reply owed from a timed-out call: read it if it came, else stay hung.
bool settleOwedReply(Link& link)
{
    pollfd p{link.fd, POLLIN, 0};
    // A timeout of 0 only looks whether something has arrived. A hangup counts too: readFrame then
    // fails and the link is dropped.
    if (poll(&p, 1, 0) > 0) {
        std::string stale;
        if (readFrame(link.fd, stale, g_get_monotonic_time() + callBoundUs) == ReadResult::Done)
            link.replyOwed = false;
        else
            drop(link);
        // True even after the drop, since exchange connects anew when fd is -1.
        return true;
    }
    // With hungSince at 10.0 s, a call at 10.5 s fails immediately, while one at 11.0 s gives up
    // the old connection and tries a new one. If that times out as well, hungSince starts again
    // from there.
    if (g_get_monotonic_time() - link.hungSince < retryHungUs)
        return false;
    drop(link);
    return true;
}

// Sends one frame and reads one reply, connecting first if needed. On false the link is either
// dropped or marked as owing a reply, so the next call finds it in a known state.
bool exchange(Link& link, gint session, const std::string& frame, Op op, std::string& reply, gint64 boundUs)
{
    bool fresh = false;
    if (link.fd < 0) {
        link.fd = connectTo(session);
        if (link.fd < 0)
            return false;
        fresh = true;
    }
    // One deadline covers both write attempts and the reply, so a reconnect does not lengthen the
    // call.
    const gint64 deadline = g_get_monotonic_time() + boundUs;
    if (!writeAll(link.fd, frame, deadline)) {
        drop(link);
        // A connection made just now cannot be stale, so a second attempt would gain nothing.
        if (fresh)
            return false;
        // The engine behind a kept connection may have been restarted.
        link.fd = connectTo(session);
        if (link.fd < 0 || !writeAll(link.fd, frame, deadline)) {
            drop(link);
            return false;
        }
    }
    // Only a failed write is repeated. Once the whole request is out the engine may have acted on
    // it, and sending it again could skip two songs instead of one.
    switch (readFrame(link.fd, reply, deadline)) {
    case ReadResult::Done:
        break;
    case ReadResult::TimedOutClean:
        // The connection is kept, so that settleOwedReply can pick up the late reply if the engine
        // recovers.
        link.replyOwed = true;
        link.hungSince = g_get_monotonic_time();
        return false;
    case ReadResult::Failed:
        drop(link);
        return false;
    }
    // A reply to another op means that requests and replies are out of step, which only a new
    // connection cures.
    if (std::uint8_t(reply[0]) != version || std::uint8_t(reply[1]) != op) {
        drop(link);
        return false;
    }
    return true;
}

// One request and its reply; false (results untouched) when the engine is
// absent, hung or answered nonsense.
bool call(gint session, Writer& request, Op op, std::string& reply, gint64 boundUs)
{
    g_mutex_lock(&linksLock);
    // Creates an unconnected Link the first time a session is used. Map elements stay where they
    // are, so the reference holds during the call.
    Link& link = links[session];
    bool ok = true;
    if (link.fd >= 0 && link.replyOwed)
        ok = settleOwedReply(link);
    ok = ok && exchange(link, session, request.frame(), op, reply, boundUs);
    g_mutex_unlock(&linksLock);
    return ok;
}

// Constructing one makes the call and waits for it. Commands use a temporary and ignore the
// result; getters read the values through reader once ok is set.
struct Answer
{
    std::string body;
    Reader reader;
    bool ok = false;

    Answer(gint session, Writer& request, Op op, gint64 boundUs = callBoundUs)
    {
        ok = call(session, request, op, body, boundUs);
        // Skips the version and op bytes, which exchange has already checked.
        if (ok)
            reader = Reader(body.data() + 2, body.size() - 2);
    }
};

void command(gint session, Op op)
{
    Writer request(op);
    Answer(session, request, op);
}

void command(gint session, Op op, gint arg)
{
    Writer request(op);
    request.i32(arg);
    Answer(session, request, op);
}

// The value counts only if the reader is still ok after reading it, so a reply that is too short
// gives 0 as well.
gint askInt(gint session, Op op, Writer request)
{
    Answer a(session, request, op);
    const gint v = a.ok ? a.reader.i32() : 0;
    return a.reader.ok() ? v : 0;
}

gint askInt(gint session, Op op)
{
    return askInt(session, op, Writer(op));
}

gfloat askFloat(gint session, Op op, Writer request)
{
    Answer a(session, request, op);
    const gfloat v = a.ok ? a.reader.f32() : 0.0f;
    return a.reader.ok() ? v : 0.0f;
}

gchar* askString(gint session, Op op, gint pos)
{
    Writer request(op);
    request.i32(pos);
    Answer a(session, request, op);
    // The reply begins with a number that tells whether a string follows. Zero gives null, which
    // keeps a missing string apart from an empty one.
    if (!a.ok || a.reader.i32() == 0)
        return nullptr;
    const std::string s = a.reader.str();
    // The copy belongs to the caller, who releases it with g_free.
    return a.reader.ok() ? g_strndup(s.data(), s.size()) : nullptr;
}

}

gint xmms_remote_get_version(gint session) { return askInt(session, GetVersion); }
void xmms_remote_quit(gint session)
{
    Writer request(Quit);
    // Returns when the reply comes or the bound runs out, without telling the caller which. Calls
    // from other threads wait along with it on linksLock.
    Answer(session, request, Quit, quitBoundUs);
}

void xmms_remote_play(gint session) { command(session, Play); }
void xmms_remote_pause(gint session) { command(session, Pause); }
void xmms_remote_stop(gint session) { command(session, Stop); }
void xmms_remote_playlist_prev(gint session) { command(session, PlaylistPrev); }
void xmms_remote_playlist_next(gint session) { command(session, PlaylistNext); }
void xmms_remote_set_playlist_pos(gint session, gint pos) { command(session, SetPlaylistPos, pos); }
void xmms_remote_jump_to_time(gint session, gint ms) { command(session, JumpToTime, ms); }

gboolean xmms_remote_is_playing(gint session) { return askInt(session, IsPlaying) != 0; }
gboolean xmms_remote_is_paused(gint session) { return askInt(session, IsPaused) != 0; }
gint xmms_remote_get_output_time(gint session) { return askInt(session, GetOutputTime); }
gint xmms_remote_get_playlist_pos(gint session) { return askInt(session, GetPlaylistPos); }
gint xmms_remote_get_playlist_length(gint session) { return askInt(session, GetPlaylistLength); }

gint xmms_remote_get_playlist_time(gint session, gint pos)
{
    Writer request(GetPlaylistTime);
    request.i32(pos);
    return askInt(session, GetPlaylistTime, request);
}

gchar* xmms_remote_get_playlist_title(gint session, gint pos) { return askString(session, GetPlaylistTitle, pos); }
gchar* xmms_remote_get_playlist_file(gint session, gint pos) { return askString(session, GetPlaylistFile, pos); }

void xmms_remote_get_info(gint session, gint* rate, gint* freq, gint* nch)
{
    Writer request(GetInfo);
    Answer a(session, request, GetInfo);
    gint values[3] = {0, 0, 0};
    if (a.ok) {
        for (gint& v : values)
            v = a.reader.i32();
        // All three or none: a reply that ends early must not leave a mix of real values and
        // zeros.
        if (!a.reader.ok())
            values[0] = values[1] = values[2] = 0;
    }
    // Each result is optional, and those asked for are set even when the call failed.
    if (rate)
        *rate = values[0];
    if (freq)
        *freq = values[1];
    if (nch)
        *nch = values[2];
}

gboolean xmms_remote_is_shuffle(gint session) { return askInt(session, IsShuffle) != 0; }
void xmms_remote_toggle_shuffle(gint session) { command(session, ToggleShuffle); }
gboolean xmms_remote_is_repeat(gint session) { return askInt(session, IsRepeat) != 0; }
void xmms_remote_toggle_repeat(gint session) { command(session, ToggleRepeat); }

gint xmms_remote_get_main_volume(gint session) { return askInt(session, GetMainVolume); }
void xmms_remote_set_main_volume(gint session, gint v) { command(session, SetMainVolume, v); }

gboolean xmms_remote_is_eq_active(gint session) { return askInt(session, IsEqActive) != 0; }
void xmms_remote_toggle_eq_active(gint session) { command(session, ToggleEqActive); }

void xmms_remote_get_eq(gint session, gfloat* preamp, gfloat** bands)
{
    Writer request(GetEq);
    Answer a(session, request, GetEq);
    // The preamp comes first, followed by the bands, in the same layout that xmms_remote_set_eq
    // sends.
    gfloat values[1 + eqBands] = {};
    if (a.ok)
        for (gfloat& v : values)
            v = a.reader.f32();
    const bool ok = a.ok && a.reader.ok();
    if (preamp)
        *preamp = ok ? values[0] : 0.0f;
    if (bands) {
        *bands = nullptr;
        // On success the caller gets a new array of eqBands gains to release with g_free; on
        // failure the pointer is null, so it has to be checked before use.
        if (ok) {
            *bands = g_new(gfloat, eqBands);
            std::memcpy(*bands, values + 1, sizeof(gfloat) * eqBands);
        }
    }
}

void xmms_remote_set_eq(gint session, gfloat preamp, gfloat* bands)
{
    // Without bands nothing is sent, not even the preamp. Otherwise the array must hold at least
    // eqBands values.
    if (!bands)
        return;
    Writer request(SetEq);
    request.f32(preamp);
    for (int i = 0; i < eqBands; ++i)
        request.f32(bands[i]);
    Answer(session, request, SetEq);
}

gfloat xmms_remote_get_eq_preamp(gint session) { return askFloat(session, GetEqPreamp, Writer(GetEqPreamp)); }

void xmms_remote_set_eq_preamp(gint session, gfloat preamp)
{
    Writer request(SetEqPreamp);
    request.f32(preamp);
    Answer(session, request, SetEqPreamp);
}

gfloat xmms_remote_get_eq_band(gint session, gint band)
{
    Writer request(GetEqBand);
    request.i32(band);
    return askFloat(session, GetEqBand, request);
}

void xmms_remote_set_eq_band(gint session, gint band, gfloat value)
{
    Writer request(SetEqBand);
    request.i32(band).f32(value);
    Answer(session, request, SetEqBand);
}

void xmms_remote_playlist_add_url_string(gint session, gchar* s)
{
    if (!s)
        return;
    const std::size_t n = strlen(s);
    // The 64 bytes held back leave room for what the frame carries besides the text, as the server
    // drops a peer whose frame exceeds maxFrame. Longer text is not sent and the caller is not
    // told.
    if (n > maxFrame - 64)
        return;
    Writer request(PlaylistAddUrlString);
    request.str(s, n);
    Answer(session, request, PlaylistAddUrlString);
}

void xmms_remote_playlist_delete(gint session, gint pos) { command(session, PlaylistDelete, pos); }
void xmms_remote_playlist_clear(gint session) { command(session, PlaylistClear); }
