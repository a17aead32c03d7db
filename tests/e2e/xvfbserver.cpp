#include "xvfbserver.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <QRandomGenerator>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

XvfbServer::~XvfbServer()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

namespace {

// A display no server holds. Xvfb's own search would take over a display
// whose lock names a pid it cannot see, as a server in another PID namespace
// is; a random start keeps parallel tests apart.
int freeDisplay()
{
    const int first = QRandomGenerator::global()->bounded(200, 900);
    for (int n = first; n < first + 100; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return n;
    return -1;
}

}

QByteArray XvfbServer::start()
{
    const int display = freeDisplay();
    if (display < 0) {
        std::fprintf(stderr, "Xvfb: no free display\n");
        return {};
    }
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        const std::string name = ':' + std::to_string(display);
        const std::string fd = std::to_string(fds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "240x320x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        m_pid = 0;
        std::fprintf(stderr, "Xvfb: cannot fork\n");
        return {};
    }
    // The server writes its display number once it listens, and closes the
    // pipe without a word when it fails (another took the display first).
    QByteArray number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.isEmpty()) {
        std::fprintf(stderr, "Xvfb did not start on :%d (is it installed?)\n", display);
        return {};
    }
    return ':' + number;
}

bool XvfbServer::startAndUse()
{
    const QByteArray display = start();
    if (display.isEmpty())
        return false;
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}
