/*
 * Turns a signal into an ordinary widget close by way of a socket pair: the handler writes a byte
 * to one end, and a notifier on the other wakes the event loop, which calls close(). The pair is
 * made once and must exist before the handlers are installed.
 */
#include "closeonsignal.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the rest.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}

void closeOnSignals(QWidget* widget)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        qWarning("cannot watch for TERM, INT and HUP: the player will not close itself on them");
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, widget);
    QPointer<QWidget> target = widget;
    QObject::connect(notifier, &QSocketNotifier::activated, widget, [target] {
        char bytes[16];
        // Drains the non-blocking socket, so signals that arrive together cause one close.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (target)
            target->close();
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
