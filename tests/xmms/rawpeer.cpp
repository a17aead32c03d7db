/*
 * Connects to the session's socket and moves raw bytes, so a test can send frames that are
 * malformed or cut short. The constructor connects, frame() and i32() build the bytes, and the
 * other methods work on m_fd, where -1 stands for no connection and makes them return at once.
 */
#include "rawpeer.h"

#include <QDeadlineTimer>
#include <QtEndian>

#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

RawPeer::RawPeer()
{
    const QByteArray path = qgetenv("XDG_RUNTIME_DIR") + "/xmms.0";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        close();
}

RawPeer::~RawPeer()
{
    close();
}

void RawPeer::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool RawPeer::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to
        // a closed peer into an error instead of a SIGPIPE that would end the test.
        const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return m_fd >= 0;
}

// Collects until the deadline, end of stream or an error, so a peer that keeps the connection open
// costs the full timeout.
QByteArray RawPeer::receive(int timeoutMs)
{
    QByteArray got;
    const QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0 && !deadline.hasExpired()) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

// Bytes still waiting are read and thrown away to get to the end of stream. A reset connection
// counts as closed too; one closed on this side gives false.
bool RawPeer::closedByEngine(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0 && !deadline.hasExpired()) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, int(deadline.remainingTime())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EINTR))
            return true;
    }
    return false;
}

// The length covers version, opcode and args but not itself: without args it is 2, sent as 02 00
// 00 00.
QByteArray RawPeer::frame(quint8 version, quint8 op, const QByteArray& args)
{
    return i32(qint32(2 + args.size())) + char(version) + char(op) + args;
}

// Little-endian on any host: 258 becomes 02 01 00 00.
QByteArray RawPeer::i32(qint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}
