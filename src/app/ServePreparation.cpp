#include "ServePreparation.h"

#include "GsfLibrary.h"

#include <clocale>
#include <cstdlib>
#include <unistd.h>

namespace calvenne::app {

namespace {

// Set together with LD_BIND_NOW by the server for its own restart, so that
// both come off again and its runs see the environment it was started with.
constexpr const char *kBoundMarker = "CALVENNE_SERVE_BOUND_NOW";

// A run calls some thousand library functions; bound lazily, each run's
// process would look every one up again on its first call (a sixth of a
// small deck's time). Bound at the server's load, they are bound in every
// run forked from it.
void bindEveryFunction(char **argv)
{
    if (std::getenv(kBoundMarker)) {
        ::unsetenv(kBoundMarker);
        ::unsetenv("LD_BIND_NOW");
        return;
    }
    if (std::getenv("LD_BIND_NOW"))
        return;
    ::setenv("LD_BIND_NOW", "1", 1);
    ::setenv(kBoundMarker, "1", 1);
    ::execv("/proc/self/exe", argv);
    // Not restarted: served runs bind lazily, as direct ones do.
    ::unsetenv(kBoundMarker);
    ::unsetenv("LD_BIND_NOW");
}

} // namespace

void prepareServer(char **argv)
{
    bindEveryFunction(argv);
    // What QCoreApplication sets in each run; the locale's files are read
    // here once and kept.
    std::setlocale(LC_ALL, "");
    gsf::prepareGsf();
}

} // namespace calvenne::app
