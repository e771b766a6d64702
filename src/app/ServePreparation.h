#pragma once

namespace calvenne::app {

// Does once, in the server, the work every run would otherwise repeat from
// scratch in its own process: binding every library function (the server
// restarts itself bound at load; returns only in the bound process), loading
// the locale, registering the reader library's types. Runs forked after
// this share the result. Nothing of it starts a thread.
void prepareServer(char **argv);

} // namespace calvenne::app
