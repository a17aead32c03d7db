/*
 * Accepts local connections, cuts their byte streams into frames, passes each request to the
 * handler and queues the replies. The main loop drives it through one watch on the listening
 * socket and one for each peer, and the partial input and unsent output of a peer wait in its
 * entry between wakeups. A lock file held for as long as the session is owned guards the socket
 * path. Once m_finish is set no further request is served, and it runs when the peer being handled
 * has no output left.
 */
#include "server.h"

#include <glib-unix.h>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace xmmswire;

namespace {

constexpr std::size_t maxPeers = 64;
constexpr std::size_t readChunk = 64 * 1024;
// A peer that stops reading its replies is dropped rather than buffered for.
constexpr std::size_t maxPendingReplies = 4 * maxFrame;
constexpr int quitFlushMs = 1000;

}

Server::~Server()
{
    while (!m_peers.empty())
        drop(m_peers.begin()->first);
    releaseSession();
}

void Server::finishAfterReply(std::function<void()> done)
{
    m_finish = std::move(done);
    releaseSession();
}

// Runs from finishAfterReply and again from the destructor, so each handle is reset once it is
// released. Peers stay connected, which lets the last reply still go out.
void Server::releaseSession()
{
    if (m_listenWatch)
        g_source_remove(m_listenWatch);
    m_listenWatch = 0;
    // Only an engine that got as far as creating a socket removes the path. One that failed to get
    // the lock must leave the running engine's socket in place.
    if (m_listenFd >= 0) {
        close(m_listenFd);
        unlink(m_path.c_str());
    }
    m_listenFd = -1;
    // The lock goes last: were it freed before the unlink, a new engine could bind its socket and
    // have it removed here.
    if (m_lockFd >= 0)
        close(m_lockFd);
    m_lockFd = -1;
}

bool Server::listen(int session)
{
    m_path = socketPath(session, true);
    sockaddr_un addr{};
    // The path must be shorter than sun_path, so that a terminating zero remains after the copy.
    if (m_path.empty() || m_path.size() >= sizeof addr.sun_path) {
        g_printerr("xmms: no private folder for the socket of session %d\n", session);
        return false;
    }
    // The lock, not the socket file, decides who owns the session: a
    // socket left by a crashed engine is simply replaced.
    m_lockFd = open((m_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0 || flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        g_printerr("xmms: an engine already runs for session %d, exiting\n", session);
        return false;
    }
    // Done only with the lock held; bind would fail on a path that still exists.
    unlink(m_path.c_str());
    m_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    addr.sun_family = AF_UNIX;
    m_path.copy(addr.sun_path, m_path.size());
    // The socket file takes its mode from the umask, so group and others get no access. The old
    // mask is put back at once because it applies to the whole process.
    const mode_t oldMask = umask(077);
    const bool bound = m_listenFd >= 0 && bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    umask(oldMask);
    if (!bound || ::listen(m_listenFd, 16) != 0) {
        g_printerr("xmms: cannot listen on %s: %s\n", m_path.c_str(), g_strerror(errno));
        return false;
    }
    m_listenWatch = g_unix_fd_add(m_listenFd, G_IO_IN, onAccept, this);
    return true;
}

gboolean Server::onAccept(gint fd, GIOCondition, gpointer self)
{
    auto* server = static_cast<Server*>(self);
    // Takes every waiting connection in one wakeup; the non-blocking socket ends the loop with an
    // error when none is left.
    for (;;) {
        const int peerFd = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (peerFd < 0)
            break;
        ucred cred{};
        socklen_t size = sizeof cred;
        if (getsockopt(peerFd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || cred.uid != getuid()) {
            g_printerr("xmms: refused a connection from user %u\n", unsigned(cred.uid));
            close(peerFd);
            continue;
        }
        if (server->m_peers.size() >= maxPeers) {
            close(peerFd);
            continue;
        }
        Peer& peer = server->m_peers[peerFd];
        peer.fd = peerFd;
        peer.watch = g_unix_fd_add(peerFd, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), onPeer, server);
    }
    return G_SOURCE_CONTINUE;
}

gboolean Server::onPeer(gint fd, GIOCondition condition, gpointer self)
{
    auto* server = static_cast<Server*>(self);
    auto it = server->m_peers.find(fd);
    if (it == server->m_peers.end())
        return G_SOURCE_REMOVE;
    Peer& peer = it->second;
    // Waiting output goes first, then new input is read and answered, then the answers are sent
    // without another turn of the loop. A hangup is handled as input, so that recv reports the end
    // of the stream.
    const bool alive = (!(condition & G_IO_OUT) || server->flush(peer))
        && (!(condition & (G_IO_IN | G_IO_HUP | G_IO_ERR)) || (server->readFrom(peer) && server->serve(peer)))
        && server->flush(peer);
    if (!alive) {
        server->drop(fd);
        return G_SOURCE_REMOVE;
    }
    if (server->m_finish && peer.out.empty()) {
        // Moved out and cleared before the call, so that done runs once.
        auto finish = std::move(server->m_finish);
        server->m_finish = nullptr;
        finish();
    }
    return G_SOURCE_CONTINUE;
}

bool Server::readFrom(Peer& peer)
{
    char buffer[readChunk];
    const ssize_t n = recv(peer.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
        peer.in.append(buffer, std::size_t(n));
        return true;
    }
    // Nothing to read yet, or a signal, keeps the peer; a return of 0 means that it closed the
    // connection.
    return n < 0 && (errno == EAGAIN || errno == EINTR);
}

// A frame is a 4-byte length, then that many bytes: version, op and arguments. A request without
// arguments has n = 2 and moves at on by 6. An incomplete frame stays in peer.in until more bytes
// arrive.
bool Server::serve(Peer& peer)
{
    std::size_t at = 0;
    while (peer.in.size() - at >= 4 && !m_finish) {
        const std::uint32_t n = frameLength(peer.in.data() + at);
        // The lower bound also keeps n - 2 below from wrapping around.
        if (n < 2 || n > maxFrame)
            return false;
        if (peer.in.size() - at - 4 < n)
            break;
        const char* body = peer.in.data() + at + 4;
        const auto op = std::uint8_t(body[1]);
        if (std::uint8_t(body[0]) != version || op == 0 || op >= OpEnd)
            return false;
        Reader args(body + 2, n - 2);
        Writer reply{Op(op)};
        // Arguments left unread count as malformed just like missing ones.
        if (!m_handler(Op(op), args, reply) || !args.ok() || !args.atEnd())
            return false;
        peer.out += reply.frame();
        at += 4 + n;
    }
    peer.in.erase(0, at);
    if (m_finish) {
        // The quit reply goes out before the engine exits.
        while (!peer.out.empty() && flush(peer)) {
            pollfd p{peer.fd, POLLOUT, 0};
            if (!peer.out.empty() && poll(&p, 1, quitFlushMs) <= 0)
                break;
        }
        // Cleared even if the peer would not take it all, because onPeer runs m_finish only when
        // out is empty.
        peer.out.clear();
    }
    return peer.out.size() <= maxPendingReplies;
}

bool Server::flush(Peer& peer)
{
    while (!peer.out.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the
        // process.
        const ssize_t n = send(peer.fd, peer.out.data(), peer.out.size(), MSG_NOSIGNAL);
        if (n > 0)
            peer.out.erase(0, std::size_t(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN)
            break;
        else
            return false;
    }
    // Watch for room to write only while replies wait.
    const bool wantOut = !peer.out.empty();
    if (wantOut != peer.watchingOut) {
        // The watch is replaced to change its condition. With G_IO_OUT left on, a socket that has
        // room would wake the loop again and again.
        g_source_remove(peer.watch);
        const int condition = G_IO_IN | G_IO_HUP | G_IO_ERR | (wantOut ? G_IO_OUT : 0);
        peer.watch = g_unix_fd_add(peer.fd, GIOCondition(condition), onPeer, this);
        peer.watchingOut = wantOut;
    }
    return true;
}

void Server::drop(int fd)
{
    auto it = m_peers.find(fd);
    if (it == m_peers.end())
        return;
    // The watch goes before the descriptor is closed, since the number can be reused by the next
    // connection.
    g_source_remove(it->second.watch);
    close(fd);
    m_peers.erase(it);
}
