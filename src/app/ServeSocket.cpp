/*
 * Finds and opens the Unix socket a server listens on. defaultSocketPath takes the path from the
 * environment variable, else from the runtime folder, else from a per-user folder under /tmp.
 * listenOn then checks that the folder is private and takes an exclusive lock on a ".lock" file
 * beside the socket, so that a second server is refused. It removes a socket left by a server that
 * is gone, then binds and listens. Each failure closes what was opened and returns a
 * SocketProblem; only a failure of socket, bind or listen carries exit status 1, the others keep
 * 2.
 */
#include "ServeSocket.h"

#include "RunProtocol.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace calvenne::app {

namespace {

// The part before the last slash: "a/b/s" gives "a/b", "/s" gives "/", and a bare "s" gives "."
// (the current folder).
std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads errno when called, so it must come before any other call that could change it.
std::string systemReason()
{
    return std::strerror(errno);
}

// Anyone who can enter the folder could put a socket of their own where
// clients look, or reach ours; so it must be ours alone, and no link.
std::optional<std::string> privateFolderProblem(const std::string &folder)
{
    struct stat status;
    if (::lstat(folder.c_str(), &status) != 0)
        return "cannot use the folder " + folder + ": " + systemReason();
    if (!S_ISDIR(status.st_mode))
        return "the socket's folder " + folder + " is not a folder (a link is refused)";
    // Any group or other permission bit refuses the folder: mode 750 fails, 700 passes.
    if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0)
        return "the socket's folder " + folder
               + " must belong to this user and be closed to everyone else (mode 700)";
    return std::nullopt;
}

} // namespace

std::string defaultSocketPath()
{
    // A variable that is set but empty counts as unset.
    if (const char *chosen = std::getenv(RUN_SOCKET_VARIABLE); chosen && *chosen)
        return chosen;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    // A runtime folder that is not an absolute path is ignored; the /tmp fallback puts the real
    // user id in its name, so each user gets a folder of their own.
    const std::string folder = runtime && *runtime == '/'
                                   ? std::string(runtime) + "/" RUN_SOCKET_FOLDER
                                   : "/tmp/" RUN_SOCKET_FOLDER "-" + std::to_string(::getuid());
    return folder + "/" RUN_SOCKET_NAME;
}

std::variant<ListeningSocket, SocketProblem> listenOn(const std::string &path, bool defaultPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the closing zero, so a path as long as sun_path is refused; address
    // was zero-filled, so the copy needs no terminator of its own.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return SocketProblem{"the socket path " + path + " is empty or too long"};
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const std::string folder = folderOf(path);
    // Only the default folder is created, and one that already exists is accepted here; either way
    // the check below still applies. The folder of a chosen path must exist already.
    if (defaultPath && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return SocketProblem{"cannot create the folder " + folder + ": " + systemReason()};
    if (const auto problem = privateFolderProblem(folder))
        return SocketProblem{*problem};

    ListeningSocket listening;
    listening.path = path;
    const std::string lockPath = path + ".lock";
    // O_NOFOLLOW refuses a link at the lock's name. The lock file itself is not removed here; only
    // the flock on it ends with its descriptor.
    listening.lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (listening.lock < 0)
        return SocketProblem{"cannot open " + lockPath + ": " + systemReason()};
    // LOCK_NB makes a second server fail at once instead of waiting; a held lock means a live
    // server, whatever lies at the socket path.
    if (::flock(listening.lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(listening.lock);
        return SocketProblem{"a server already listens on " + path};
    }
    // What is left at the path was a server's that is gone (the lock is ours
    // now); anything but a socket is not ours to remove.
    struct stat status;
    if (::lstat(path.c_str(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) {
            ::close(listening.lock);
            return SocketProblem{path + " is there and is not a socket"};
        }
        ::unlink(path.c_str());
    }
    // SOCK_CLOEXEC keeps the socket out of any program executed later; SOCK_NONBLOCK makes accept
    // return at once when no client waits.
    listening.socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening.socket < 0
        || ::bind(listening.socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listening.socket, SOMAXCONN) != 0) {
        // errno is copied before close can overwrite it.
        const std::string reason = systemReason();
        if (listening.socket >= 0)
            ::close(listening.socket);
        ::close(listening.lock);
        return SocketProblem{"cannot listen on " + path + ": " + reason, 1};
    }
    return listening;
}

} // namespace calvenne::app
