#include "WorkerLimits.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace calvenne::frontend {

void applyWorkerLimits(qint64 memoryLimit, qint64 inherited)
{
    // A worker ends with its supervisor, even one that is killed: it must
    // not go on writing files nobody will report.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A limit on what the worker maps for its data, not on resident memory:
    // what a deck asks for beyond it fails as an allocation (and the deck
    // with "out of memory") rather than the kernel's killing the worker, or
    // the node's swapping, later. Not the address space: every drawing
    // thread's malloc arena reserves 64 MiB of it that it never uses.
    if (memoryLimit > 0) {
        const auto bytes = rlim_t(memoryLimit + inherited);
        const rlimit memory{bytes, bytes};
        ::setrlimit(RLIMIT_DATA, &memory);
    }
}

qint64 mappedDataBytes()
{
    std::FILE *status = std::fopen("/proc/self/status", "re");
    if (!status)
        return 0;
    char line[256];
    long long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmData: %lld kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return qint64(kib) * 1024;
}

} // namespace calvenne::frontend
