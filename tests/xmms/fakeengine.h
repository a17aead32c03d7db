#pragma once

#include <sys/types.h>

// A stand-in for the engine in a child process, answering on the session's
// socket as the real one never would: late, or as another user.
class FakeEngine
{
public:
    // Listens as user uid (another user needs root) and waits replyDelayMs
    // before each reply.
    FakeEngine(uid_t uid, int replyDelayMs);
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    // True once the socket takes connections, within timeoutMs.
    bool listening(int timeoutMs);
    // True if a reply has been sent by now.
    bool replied();

private:
    bool awaitByte(char byte, int timeoutMs);

    pid_t m_child = -1;
    int m_events = -1;
};
