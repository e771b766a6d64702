#pragma once

namespace calvenne::app {

// What `calvenne ARGS...` does, but `serve`: opens the window, prints help or
// the version, or converts; returns the exit status. In a program's main, or
// in a process `calvenne serve` forked for a client (ServeCommand.h).
int runCommandLine(int argc, char **argv);

} // namespace calvenne::app
