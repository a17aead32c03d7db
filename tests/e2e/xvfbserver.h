#pragma once

#include <QByteArray>
#include <sys/types.h>

// A virtual X server of the test's own, 240x320x24, reachable only through
// its local socket, on a display no other server holds.
class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it takes connections; the display
    // name such as ":3", or empty (with one line on stderr) when it failed.
    QByteArray start();
    // Starts the server and points this process, and the programs it starts,
    // at it (DISPLAY, the xcb platform); false when it failed.
    bool startAndUse();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
};
