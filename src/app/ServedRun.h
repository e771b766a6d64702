#pragma once

#include "RunProtocol.h"
#include "ServedRequest.h"

#include <sys/types.h>

namespace calvenne::app {

// In a process the server forked for a client: becomes the run
// `calvenne ARGS...` would be in the client's place (its working folder,
// standard descriptors, environment, umask and limits, and none of the
// server's descriptors) and exits with its status. `program` is this
// program's path, the run's argv[0].
[[noreturn]] void becomeServedRun(const ServedRequest &request,
                                  const int (&descriptors)[kRunDescriptorCount],
                                  const std::string &program, pid_t server);

} // namespace calvenne::app
