#pragma once

#include <QByteArray>

// A bare connection to the engine's socket, for sending what the remote
// library never would.
class RawPeer
{
public:
    RawPeer();
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool isConnected() const { return m_fd >= 0; }
    bool send(const QByteArray& bytes);
    // Bytes the engine sent within timeoutMs; stops early at end of stream.
    QByteArray receive(int timeoutMs);
    // True once the engine has closed this connection.
    bool closedByEngine(int timeoutMs);
    void close();

    // A frame: length prefix, version, opcode, then args as they are.
    static QByteArray frame(quint8 version, quint8 op, const QByteArray& args = QByteArray());
    static QByteArray i32(qint32 v);

private:
    int m_fd = -1;
};
