#pragma once

#include "RunProtocol.h"

#include <optional>
#include <string>
#include <vector>

namespace calvenne::app {

// A client's request, as the server took it in (RunProtocol.h).
struct ServedRequest {
    RunRequest header{};
    std::vector<std::string> arguments;   // the first one the program's name
    std::vector<std::string> environment; // NAME=value
};

// Splits a request's payload into its arguments and environment; nullopt
// when the payload does not hold the counts the header gives.
std::optional<ServedRequest> decodeRequest(const RunRequest &header, const std::string &payload);

// What the server itself is, to be held against each request.
struct ServerSide {
    std::vector<std::string> environment;
    unsigned long long programDevice = 0;
    unsigned long long programInode = 0;
    struct rlimit limits[RLIM_NLIMITS] = {};
};

// Why a run served from this server could come out otherwise than a direct
// run of the client's `calvenne` would, or nullopt when it cannot: another
// program, an environment that differs where it steers the program (or is
// read before a run starts), limits the server cannot give, or a request to
// serve.
std::optional<std::string> fallBackReason(const ServedRequest &request, const ServerSide &server);

// Whether a variable is one of those a served run must share with the server.
bool steersTheRun(const std::string &name);

} // namespace calvenne::app
