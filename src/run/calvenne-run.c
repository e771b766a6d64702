/* calvenne-run: `calvenne` with the same arguments, run by a resident
 * `calvenne serve` when one answers on this machine, else by exec'ing the
 * `calvenne` installed beside this program.
 *
 * The point is the start: this program links the C library only, so it
 * starts in about a millisecond, where `calvenne` pays for loading Qt. It
 * hands the server its arguments, environment, working folder, umask,
 * limits and standard descriptors; the server decides whether its run would
 * give what a direct run gives (else it says "fall back"), forks the run and
 * tells its wait status when it ends. Signals that end a run (INT, TERM,
 * HUP) are passed on; if this process is killed outright, the server sees
 * the connection close and ends the run as on SIGTERM. */
#define _GNU_SOURCE
#include "RunProtocol.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

extern char **environ;

static const int kForwarded[] = {SIGINT, SIGTERM, SIGHUP};

/* The `calvenne` beside this program. */
static char program[PATH_MAX];

static void findProgram(void)
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        fprintf(stderr, "calvenne-run: cannot tell where this program is: %s\n", strerror(errno));
        exit(2);
    }
    self[length] = '\0';
    char *slash = strrchr(self, '/');
    *slash = '\0';
    if (snprintf(program, sizeof program, "%s/calvenne", self) >= (int)sizeof program) {
        fprintf(stderr, "calvenne-run: the path %s is too long\n", self);
        exit(2);
    }
}

/* Runs `calvenne` in this process: what a direct run would be. Any signal
 * that came meanwhile is pending, and takes effect as the mask is lifted,
 * as it would have on `calvenne` starting. */
static void fallBack(char **argv, int signals)
{
    if (signals >= 0)
        close(signals);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, NULL);
    argv[0] = program;
    execv(program, argv);
    fprintf(stderr, "calvenne-run: cannot run %s: %s\n", program, strerror(errno));
    exit(127);
}

static int socketPath(struct sockaddr_un *address)
{
    address->sun_family = AF_UNIX;
    const char *chosen = getenv(RUN_SOCKET_VARIABLE);
    const char *runtime = getenv("XDG_RUNTIME_DIR");
    int length;
    if (chosen && *chosen)
        length = snprintf(address->sun_path, sizeof address->sun_path, "%s", chosen);
    else if (runtime && *runtime == '/')
        length = snprintf(address->sun_path, sizeof address->sun_path, "%s/%s/%s", runtime,
                          RUN_SOCKET_FOLDER, RUN_SOCKET_NAME);
    else
        length = snprintf(address->sun_path, sizeof address->sun_path, "/tmp/%s-%u/%s",
                          RUN_SOCKET_FOLDER, (unsigned)getuid(), RUN_SOCKET_NAME);
    return length > 0 && length < (int)sizeof address->sun_path;
}

/* A connection to a server of this user, or -1. */
static int connectToServer(void)
{
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    if (!socketPath(&address))
        return -1;
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0)
        return -1;
    struct ucred peer;
    socklen_t size = sizeof peer;
    /* Another user's process at that path would get our descriptors. */
    if (connect(server, (struct sockaddr *)&address, sizeof address) != 0
        || getsockopt(server, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || peer.uid != getuid()) {
        close(server);
        return -1;
    }
    return server;
}

static int sendAll(int server, const char *bytes, size_t size)
{
    while (size > 0) {
        const ssize_t sent = send(server, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return 0;
        bytes += sent;
        size -= (size_t)sent;
    }
    return 1;
}

static int sendRequest(int server, int argc, char **argv)
{
    struct RunRequest request;
    memset(&request, 0, sizeof request);
    request.magic = kRunRequestMagic;
    struct stat programStat;
    if (stat(program, &programStat) != 0)
        return 0;
    request.programDevice = programStat.st_dev;
    request.programInode = programStat.st_ino;
    const mode_t mask = umask(0);
    umask(mask);
    request.umask = mask;
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        struct rlimit limit;
        if (getrlimit(resource, &limit) != 0)
            return 0;
        request.limits[resource].soft = limit.rlim_cur;
        request.limits[resource].hard = limit.rlim_max;
    }
    size_t payload = 0;
    for (int i = 0; i < argc; ++i)
        payload += strlen(argv[i]) + 1;
    int envc = 0;
    for (; environ[envc]; ++envc)
        payload += strlen(environ[envc]) + 1;
    if (payload > kRunMaxPayload)
        return 0;
    request.payloadBytes = (uint32_t)payload;
    request.argc = (uint32_t)argc;
    request.envc = (uint32_t)envc;

    /* The working folder goes as a descriptor: a path could name another
     * folder by the time the server looks. O_PATH: a folder we may enter
     * but not list is still ours to work in. */
    int descriptors[kRunDescriptorCount];
    descriptors[kRunDescriptorCwd] = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptors[kRunDescriptorCwd] < 0)
        return 0;
    for (int standard = 0; standard < 3; ++standard) {
        /* A closed standard descriptor cannot be passed on: a direct run
         * would see it closed, so that one is run directly. */
        if (fcntl(standard, F_GETFD) < 0) {
            close(descriptors[kRunDescriptorCwd]);
            return 0;
        }
        descriptors[kRunDescriptorStdin + standard] = standard;
    }
    char control[CMSG_SPACE(sizeof descriptors)];
    memset(control, 0, sizeof control);
    struct iovec part = {&request, sizeof request};
    struct msghdr message = {0};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    struct cmsghdr *rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof descriptors);
    memcpy(CMSG_DATA(rights), descriptors, sizeof descriptors);
    ssize_t sent;
    do
        sent = sendmsg(server, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    close(descriptors[kRunDescriptorCwd]);
    if (sent <= 0 || !sendAll(server, (const char *)&request + sent, sizeof request - (size_t)sent))
        return 0;
    for (int i = 0; i < argc; ++i) {
        if (!sendAll(server, argv[i], strlen(argv[i]) + 1))
            return 0;
    }
    for (int i = 0; i < envc; ++i) {
        if (!sendAll(server, environ[i], strlen(environ[i]) + 1))
            return 0;
    }
    return 1;
}

/* Ends this process the way the run ended. A run killed by a signal is
 * reported as a shell would see a direct run: by the same signal (with no
 * core of this process, which did nothing wrong); should that signal not
 * end us, by 128 + its number. */
static void endAs(int status)
{
    if (WIFEXITED(status))
        exit(WEXITSTATUS(status));
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : SIGKILL;
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction fallen;
    memset(&fallen, 0, sizeof fallen);
    fallen.sa_handler = SIG_DFL;
    sigaction(signal, &fallen, NULL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, NULL);
    raise(signal);
    exit(128 + signal);
}

/* Reads the one-byte answer, and for the end of the run its status.
 * Returns 0 at the end of the stream. */
static int readAnswer(int server, char *answer, int *status)
{
    ssize_t got;
    do
        got = recv(server, answer, 1, 0);
    while (got < 0 && errno == EINTR);
    if (got != 1)
        return 0;
    if (*answer != kRunAnswerEnded)
        return 1;
    size_t have = 0;
    int32_t wire = 0;
    while (have < sizeof wire) {
        got = recv(server, (char *)&wire + have, sizeof wire - have, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return 0;
        have += (size_t)got;
    }
    *status = wire;
    return 1;
}

int main(int argc, char **argv)
{
    findProgram();
    /* From here until the run ends, the signals meant for the run are taken
     * as data, to be passed on or, on falling back, left pending for
     * `calvenne` itself. */
    sigset_t forwarded;
    sigemptyset(&forwarded);
    for (size_t i = 0; i < sizeof kForwarded / sizeof kForwarded[0]; ++i)
        sigaddset(&forwarded, kForwarded[i]);
    sigprocmask(SIG_BLOCK, &forwarded, NULL);
    const int signals = signalfd(-1, &forwarded, SFD_CLOEXEC | SFD_NONBLOCK);
    const int server = signals < 0 ? -1 : connectToServer();
    if (server < 0 || !sendRequest(server, argc, argv))
        fallBack(argv, signals);

    char answer = 0;
    int status = 0;
    if (!readAnswer(server, &answer, &status) || answer != kRunAnswerStarted) {
        close(server);
        fallBack(argv, signals);
    }
    struct pollfd watched[2] = {{server, POLLIN, 0}, {signals, POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[1].revents & POLLIN) {
            struct signalfd_siginfo got;
            while (read(signals, &got, sizeof got) == sizeof got) {
                const char number = (char)got.ssi_signo;
                if (!sendAll(server, &number, 1))
                    break;
            }
        }
        if (watched[0].revents) {
            if (readAnswer(server, &answer, &status) && answer == kRunAnswerEnded)
                endAs(status);
            break;
        }
    }
    fprintf(stderr, "calvenne-run: the server ended before the run did\n");
    return 1;
}
