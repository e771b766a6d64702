#pragma once

namespace calvenne::app {

// Runs `calvenne serve [--socket PATH]`: a resident process that runs
// `calvenne ARGS...` for calvenne-run clients, each run in a process forked
// from it, so a run starts without loading the program. Returns the exit
// status: 0 when stopped by SIGINT, SIGTERM or SIGHUP, 2 for bad usage or a
// socket it may not or cannot use (another server on it), 1 otherwise.
int runServeCommand(int argc, char **argv);

} // namespace calvenne::app
