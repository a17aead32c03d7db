#pragma once

#include "xmmswire.h"

#include <glib.h>

#include <functional>
#include <map>
#include <string>

// Serves the remote calls on the session's UNIX socket from the main loop:
// never blocks on a peer, and drops any peer that breaks the protocol.
class Server
{
public:
    // Answers one request into reply; false when its arguments are malformed.
    using Handler = std::function<bool(xmmswire::Op op, xmmswire::Reader& args, xmmswire::Writer& reply)>;

    explicit Server(Handler handler) : m_handler(std::move(handler)) {}
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Takes the session: false, with a log line, when another engine holds it.
    bool listen(int session);
    // After the reply being written has gone out, stop serving and run done.
    // The session is given up at once, so an engine started as soon as the
    // reply arrives can take it while this one is still shutting down.
    void finishAfterReply(std::function<void()> done);

private:
    struct Peer
    {
        int fd = -1;
        guint watch = 0;
        bool watchingOut = false;
        std::string in;
        std::string out;
    };

    static gboolean onAccept(gint fd, GIOCondition, gpointer self);
    static gboolean onPeer(gint fd, GIOCondition condition, gpointer self);
    bool readFrom(Peer& peer);
    bool serve(Peer& peer);
    bool flush(Peer& peer);
    void drop(int fd);
    void releaseSession();

    Handler m_handler;
    std::function<void()> m_finish;
    std::string m_path;
    int m_lockFd = -1;
    int m_listenFd = -1;
    guint m_listenWatch = 0;
    std::map<int, Peer> m_peers;
};
