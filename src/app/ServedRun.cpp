#include "ServedRun.h"

#include "CommandLineMain.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvenne::app {

void becomeServedRun(const ServedRequest &request, const int (&descriptors)[kRunDescriptorCount],
                     const std::string &program, pid_t server)
{
    // A server that is stopped (or killed) takes its runs with it, as a
    // terminal's hang-up would: each drops its unfinished output.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != server)
        ::_exit(128 + SIGTERM);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD})
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    // The server keeps 0, 1 and 2 open, so what came from the client lies
    // above them.
    if (::fchdir(descriptors[kRunDescriptorCwd]) != 0
        || ::dup2(descriptors[kRunDescriptorStdin], STDIN_FILENO) < 0
        || ::dup2(descriptors[kRunDescriptorStdout], STDOUT_FILENO) < 0
        || ::dup2(descriptors[kRunDescriptorStderr], STDERR_FILENO) < 0)
        ::_exit(127);
    // Everything else is the server's (its socket and lock, other clients'
    // connections): a direct run starts with none of it.
    ::close_range(3, ~0U, 0);

    ::umask(mode_t(request.header.umask));
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        const rlimit limit{rlim_t(request.header.limits[resource].soft),
                           rlim_t(request.header.limits[resource].hard)};
        ::setrlimit(resource, &limit);
    }
    ::clearenv();
    for (const std::string &entry : request.environment)
        ::putenv(const_cast<char *>(entry.c_str()));

    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (std::size_t i = 1; i < request.arguments.size(); ++i)
        argv.push_back(const_cast<char *>(request.arguments[i].c_str()));
    argv.push_back(nullptr);
    const int status = runCommandLine(int(argv.size() - 1), argv.data());
    // The run's objects are gone with its main; what is left to do at exit is
    // writing out the streams and unwinding every library's own state, which
    // the process's end makes moot (a third of a short run's time).
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace calvenne::app
