/*
 * Forks a child that binds the session's socket and answers length-prefixed calls, one connection
 * at a time. The child reports its progress over a pipe, one byte per event: 'L' once it listens,
 * 'R' for each reply. The parent picks these bytes up in listening() and replied(), and its
 * destructor kills the child and removes the socket.
 */
#include "fakeengine.h"

#include <QByteArray>
#include <QThread>
#include <QtEndian>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char listeningEvent = 'L';
constexpr char repliedEvent = 'R';
constexpr quint8 wireVersion = 1;
constexpr quint8 getVersionOp = 1;

// A stream may deliver fewer bytes than asked for, so it reads on until size is reached. End of
// stream or an error gives false, even after some bytes have arrived.
bool readAll(int fd, char* to, size_t size)
{
    while (size > 0) {
        const ssize_t n = read(fd, to, size);
        if (n <= 0)
            return false;
        to += n;
        size -= size_t(n);
    }
    return true;
}

// Answers each call with its version and opcode, and a version number when asked.
void serve(int peer, int replyDelayMs, int events)
{
    char prefix[4];
    while (readAll(peer, prefix, sizeof prefix)) {
        // The prefix counts the bytes after itself: version in body[0], opcode in body[1], then
        // arguments. A body under 2 bytes ends the connection.
        QByteArray body(qFromLittleEndian<quint32>(prefix), '\0');
        if (body.size() < 2 || !readAll(peer, body.data(), size_t(body.size())))
            return;
        QThread::msleep(replyDelayMs);
        QByteArray reply;
        reply.append(char(wireVersion)).append(body[1]);
        if (quint8(body[1]) == getVersionOp)
            reply.append("\x00\x01\x00\x00", 4);
        char length[4];
        // A version reply has length 6: two header bytes and the number 256 in little-endian
        // order. Other replies have length 2.
        qToLittleEndian<quint32>(quint32(reply.size()), length);
        reply.prepend(length, 4);
        // The event goes out before the reply, so a client that holds the reply is sure to find
        // 'R' already in the pipe.
        if (write(events, &repliedEvent, 1) != 1 || write(peer, reply.constData(), size_t(reply.size())) != reply.size())
            return;
    }
}

QByteArray socketPath()
{
    return qgetenv("XDG_RUNTIME_DIR") + "/xmms.0";
}

[[noreturn]] void run(const QByteArray& path, uid_t uid, int replyDelayMs, int events)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A socket file left from an earlier run would make bind() fail.
    unlink(path.constData());
    // The peer's credentials are those of whoever calls listen().
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        _exit(2);
    // The group changes first, since the process may no longer do so once it has given up root.
    // uid serves as the group id too.
    if (uid != getuid() && (setgid(uid) != 0 || setuid(uid) != 0))
        _exit(3);
    if (listen(fd, 4) != 0 || write(events, &listeningEvent, 1) != 1)
        _exit(4);
    for (;;) {
        const int peer = accept(fd, nullptr, nullptr);
        if (peer < 0)
            _exit(5);
        serve(peer, replyDelayMs, events);
        close(peer);
    }
}

}

FakeEngine::FakeEngine(uid_t uid, int replyDelayMs)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    const QByteArray path = socketPath();
    m_child = fork();
    if (m_child == 0) {
        close(pipeFds[0]);
        run(path, uid, replyDelayMs, pipeFds[1]);
    }
    // With the parent's write end closed, the child's death shows as end of file, and awaitByte()
    // returns false without using up its timeout.
    close(pipeFds[1]);
    m_events = pipeFds[0];
}

FakeEngine::~FakeEngine()
{
    // m_child stays -1 when the pipe or fork failed, and kill() with -1 would signal every process
    // it may reach.
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
        unlink(socketPath().constData());
    }
    if (m_events >= 0)
        close(m_events);
}

// Bytes other than the wanted one are consumed and dropped, so replied() called before listening()
// can swallow the 'L'. The timeout applies to each poll, not to the whole loop.
bool FakeEngine::awaitByte(char byte, int timeoutMs)
{
    pollfd p{m_events, POLLIN, 0};
    char got = 0;
    while (m_events >= 0 && poll(&p, 1, timeoutMs) > 0 && read(m_events, &got, 1) == 1)
        if (got == byte)
            return true;
    return false;
}

bool FakeEngine::listening(int timeoutMs)
{
    return awaitByte(listeningEvent, timeoutMs);
}

bool FakeEngine::replied()
{
    return awaitByte(repliedEvent, 0);
}
