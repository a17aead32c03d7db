#include "xmmswire.h"

#include <glib.h>

#include <sys/stat.h>
#include <unistd.h>

namespace xmmswire {

namespace {

// Only a folder of our own, closed to others, may hold the socket.
bool isPrivateFolder(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()
        && (st.st_mode & 077) == 0;
}

}

std::string socketPath(int session, bool create)
{
    if (session < 0)
        return std::string();
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime && runtime[0] == '/') {
        folder = runtime;
    } else {
        folder = std::string(g_get_tmp_dir()) + "/xmms-" + std::to_string(getuid());
        if (create)
            mkdir(folder.c_str(), 0700);
        if (!isPrivateFolder(folder))
            return std::string();
    }
    return folder + "/xmms." + std::to_string(session);
}

}
