/*
 * Picks the folder for a session's socket by checking owner and mode, so engine and client reach
 * the same path given the same environment.
 */
#include "xmmswire.h"

#include <glib.h>

#include <sys/stat.h>
#include <unistd.h>

namespace xmmswire {

namespace {

// Only a folder of our own, that no one else can change, may hold the socket.
bool isOwnFolder(const std::string& path, mode_t forbidden)
{
    struct stat st;
    // lstat does not follow a symbolic link, so a link fails S_ISDIR whatever it points to.
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()
        && (st.st_mode & forbidden) == 0;
}

}

std::string socketPath(int session, bool create)
{
    if (session < 0)
        return std::string();
    const std::string name = "/xmms." + std::to_string(session);
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        if (isOwnFolder(runtime, 022))
            return runtime + name;
        if (create)
            g_printerr("xmms: XDG_RUNTIME_DIR %s is not private to this user, using the temporary folder\n",
                       runtime);
    }
    const std::string folder = std::string(g_get_tmp_dir()) + "/xmms-" + std::to_string(getuid());
    // The result can be ignored: an existing folder makes mkdir fail, and the check below still
    // decides, refusing mode 0755 since 0755 & 077 is 055.
    if (create)
        mkdir(folder.c_str(), 0700);
    return isOwnFolder(folder, 077) ? folder + name : std::string();
}

}
