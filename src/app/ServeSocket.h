#pragma once

#include <string>
#include <variant>

namespace calvenne::app {

// Where `calvenne serve` listens when not told (RunProtocol.h): the same
// place calvenne-run looks.
std::string defaultSocketPath();

struct ListeningSocket {
    int socket = -1;
    int lock = -1; // held while the server lives: a second server is told apart
    std::string path;
};

struct SocketProblem {
    std::string reason;
    int exitStatus = 2;
};

// Listens on `path`. Its folder must be a real folder of this user that no
// one else may enter (the default folder is made so); another server on it
// is refused; a socket file that no server holds any more is replaced.
std::variant<ListeningSocket, SocketProblem> listenOn(const std::string &path, bool defaultPath);

} // namespace calvenne::app
