#include "WorkerProcess.h"

#include "ForkedWorker.h"
#include "StartedWorker.h"
#include "Supervisor.h"

#include <dirent.h>

namespace calvenne::frontend {

std::unique_ptr<WorkerProcess> startWorkerProcess(const WorkerCommand &command, bool forked,
                                                  WorkerProcess::Events events)
{
    // A worker that cannot be forked is started: if that fails too, it is
    // told as a start that failed.
    if (forked && command.forkedWorker) {
        if (auto worker = ForkedWorker::start(command, events))
            return worker;
    }
    return std::make_unique<StartedWorker>(command, std::move(events));
}

bool canForkWorkers()
{
    DIR *tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return false;
    int threads = 0;
    while (const dirent *entry = ::readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++threads;
    }
    ::closedir(tasks);
    return threads == 1;
}

} // namespace calvenne::frontend
