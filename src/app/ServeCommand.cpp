/*
 * Runs the serve command as a single-threaded poll loop. The loop accepts local clients of the
 * same user and, from each, reads a fixed RunRequest header, its payload and one set of passed
 * descriptors, then forks a run for the request. Each client gets a one-byte answer, started or
 * fall back. While its run lasts, the signal bytes the client sends are forwarded to the run, and
 * when the run ends its wait status is sent back, learned through a pidfd. Stop signals arrive
 * through a signalfd; after one, the server takes no new clients and keeps going until every run
 * it forked has been reaped.
 */
#include "ServeCommand.h"

#include "ServePreparation.h"
#include "ServeSocket.h"
#include "ServedRequest.h"
#include "ServedRun.h"
#include "WorkerProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <list>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace calvenne::app {

namespace {

constexpr const char *kUsage = "usage: calvenne serve [--socket PATH]\n";

// One client, from its request to the end of its run.
struct Client {
    int socket = -1;
    // Grows across reads until it holds the header and payloadBytes more; it is cleared and
    // released once decoded.
    std::string received; // the header, then the payload
    // Filled only by one SCM_RIGHTS message carrying exactly kRunDescriptorCount descriptors; -1
    // marks an empty slot.
    int descriptors[kRunDescriptorCount] = {-1, -1, -1, -1};
    // Nonzero while a forked run has not been reaped; finish leaves such a client alone.
    pid_t run = 0;
    int runEnded = -1; // the run's pidfd: readable when it ends
    // Once set, the socket is no longer polled and the run's end is not sent back.
    bool gone = false; // the client hung up

    ~Client()
    {
        for (const int descriptor : descriptors)
            if (descriptor >= 0)
                ::close(descriptor);
        if (socket >= 0)
            ::close(socket);
        if (runEnded >= 0)
            ::close(runEnded);
    }
};

void say(const std::string &text)
{
    std::fprintf(stderr, "calvenne serve: %s\n", text.c_str());
}

class Server {
public:
    Server(ListeningSocket listening, ServerSide side, std::string program, int stopSignals)
        : m_listening(std::move(listening)), m_side(std::move(side)), m_program(std::move(program)),
          m_stopSignals(stopSignals)
    {
    }

    int run()
    {
        // After a stop the loop keeps running while any client still has a run, so that each run
        // is reaped.
        while (!m_stopping
               || std::any_of(m_clients.begin(), m_clients.end(),
                              [](const Client &client) { return client.run > 0; })) {
            // Rebuilt each round because clients come and go; handlers[i] answers watched[i].
            std::vector<pollfd> watched;
            std::vector<std::function<void(short)>> handlers;
            watched.push_back({m_stopSignals, POLLIN, 0});
            handlers.push_back([this](short) { stop(); });
            if (!m_stopping) {
                watched.push_back({m_listening.socket, POLLIN, 0});
                handlers.push_back([this](short) { accept(); });
            }
            // Iterators into a std::list stay valid when other clients are added, so the handlers
            // may hold them; removal waits until the end of the round.
            for (auto client = m_clients.begin(); client != m_clients.end(); ++client) {
                if (client->socket >= 0 && !client->gone) {
                    watched.push_back({client->socket, POLLIN, 0});
                    handlers.push_back([this, client](short) { heard(client); });
                }
                if (client->runEnded >= 0) {
                    watched.push_back({client->runEnded, POLLIN, 0});
                    handlers.push_back([this, client](short) { reap(client); });
                }
            }
            if (::poll(watched.data(), watched.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                say(std::string("cannot wait: ") + std::strerror(errno));
                return 1;
            }
            // A handler may end a client: each is called once, then the
            // finished clients go.
            for (std::size_t i = 0; i < watched.size(); ++i)
                if (watched[i].revents)
                    handlers[i](watched[i].revents);
            // A socket of -1 marks a finished client; a client with a run keeps its socket until
            // reap.
            m_clients.remove_if([](const Client &client) { return client.socket < 0; });
        }
        return 0;
    }

private:
    using ClientIt = std::list<Client>::iterator;

    void stop()
    {
        signalfd_siginfo got;
        // Drains every queued signal record so that the nonblocking signalfd stops being readable.
        while (::read(m_stopSignals, &got, sizeof got) == sizeof got) {
        }
        if (m_stopping)
            return;
        // Unlinking and closing the listening socket stops new connections. Running runs get
        // SIGTERM and are reaped later, and idle clients are finished at once.
        m_stopping = true;
        ::unlink(m_listening.path.c_str());
        ::close(m_listening.socket);
        for (Client &client : m_clients) {
            if (client.run > 0)
                ::kill(client.run, SIGTERM);
            else
                finish(client);
        }
    }

    void accept()
    {
        // Nonblocking, so receive can read until EAGAIN without stalling the loop.
        const int socket =
            ::accept4(m_listening.socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0)
            return;
        // Only this user's processes may have runs made in our name.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
            || peer.uid != ::getuid()) {
            ::close(socket);
            return;
        }
        Client &client = m_clients.emplace_back();
        client.socket = socket;
    }

    void heard(ClientIt client)
    {
        if (client->run > 0) {
            heardDuringRun(*client);
            return;
        }
        if (!receive(*client)) {
            finish(*client);
            return;
        }
        if (client->received.size() < sizeof(RunRequest))
            return;
        RunRequest header;
        std::memcpy(&header, client->received.data(), sizeof header);
        // A wrong magic number, or a payload larger than kRunMaxPayload, ends the client before
        // anything more is buffered.
        if (header.magic != kRunRequestMagic || header.payloadBytes > kRunMaxPayload) {
            finish(*client);
            return;
        }
        // The loop waits for more bytes until the whole payload is here; the request is then
        // decoded from the bytes that follow the header.
        if (client->received.size() < sizeof header + header.payloadBytes)
            return;
        const auto request = decodeRequest(header, client->received.substr(sizeof header));
        client->received.clear();
        client->received.shrink_to_fit();
        // A request that does not decode, or that came without all kRunDescriptorCount
        // descriptors, is dropped without an answer.
        if (!request
            || std::count(std::begin(client->descriptors), std::end(client->descriptors), -1) > 0) {
            finish(*client);
            return;
        }
        // When a run from the server would differ from what the client would get on its own, the
        // client is told to fall back and no run is started.
        const auto reason =
            differentGroups(client->socket)
                ? std::optional<std::string>("the client's groups are not the server's")
                : fallBackReason(*request, m_side);
        if (reason) {
            say("a client runs calvenne itself: " + *reason);
            answer(*client, kRunAnswerFallBack);
            finish(*client);
            return;
        }
        start(*client, *request);
    }

    // Takes in what the client sent; false when it hung up or broke the
    // protocol.
    bool receive(Client &client)
    {
        char buffer[65536];
        // The control buffer has room for kRunDescriptorCount descriptors; a message carrying more
        // than fits sets MSG_CTRUNC, and the client is dropped.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof client.descriptors)];
        for (;;) {
            iovec part{buffer, sizeof buffer};
            msghdr message{};
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t got = ::recvmsg(client.socket, &message, MSG_CMSG_CLOEXEC);
            // EAGAIN means everything sent so far has been read, so the client stays and waits for
            // more; any other error ends it.
            if (got < 0)
                return errno == EAGAIN || errno == EINTR;
            if (got == 0)
                return false;
            for (cmsghdr *header = CMSG_FIRSTHDR(&message); header;
                 header = CMSG_NXTHDR(&message, header)) {
                if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
                    continue;
                // The number of descriptors is worked out from the control message's length less
                // its header.
                const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                int passed[kRunDescriptorCount + 8];
                std::memcpy(passed, CMSG_DATA(header),
                            std::min(count, std::size(passed)) * sizeof(int));
                // A set is taken only once and only when it is complete; any other set is closed,
                // so nothing leaks, and the client is ended.
                const bool expected = count == kRunDescriptorCount && client.descriptors[0] < 0;
                for (std::size_t i = 0; i < std::min(count, std::size(passed)); ++i) {
                    if (expected)
                        client.descriptors[i] = passed[i];
                    else
                        ::close(passed[i]);
                }
                if (!expected)
                    return false;
            }
            if (message.msg_flags & MSG_CTRUNC)
                return false;
            client.received.append(buffer, std::size_t(got));
            // The buffer is bounded by the header plus the largest payload, so a client cannot
            // make it grow without end.
            if (client.received.size() > sizeof(RunRequest) + kRunMaxPayload)
                return false;
        }
    }

    // A client in another group (newgrp, sg) may reach other files than a
    // run of ours would.
    static bool differentGroups(int socket)
    {
        ucred peer{};
        socklen_t size = sizeof peer;
        // The peer's primary group must equal the server's effective group, and failing to learn
        // it counts as a difference.
        if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
            || peer.gid != ::getegid())
            return true;
        // Sized by what each side holds: NGROUPS_MAX would be 256 KiB apiece.
        std::vector<gid_t> ours(std::size_t(std::max(0, ::getgroups(0, nullptr))));
        // A count that changed between the two calls counts as different.
        if (::getgroups(int(ours.size()), ours.data()) != int(ours.size()))
            return true;
        // One slot more than ours, so a peer with more groups gets ERANGE instead of being cut
        // short to an equal-looking list.
        std::vector<gid_t> theirs(ours.size() + 1);
        socklen_t bytes = socklen_t(theirs.size() * sizeof(gid_t));
        if (::getsockopt(socket, SOL_SOCKET, SO_PEERGROUPS, theirs.data(), &bytes) != 0)
            return true; // ERANGE: more groups than ours
        theirs.resize(bytes / sizeof(gid_t));
        // Sorted so that the comparison ignores order and tests the two sets of group ids.
        std::sort(theirs.begin(), theirs.end());
        std::sort(ours.begin(), ours.end());
        return theirs != ours;
    }

    void start(Client &client, const ServedRequest &request)
    {
        // Nothing buffered here is written a second time by the run.
        std::fflush(nullptr);
        const pid_t server = ::getpid();
        const pid_t run = ::fork();
        if (run == 0)
            becomeServedRun(request, client.descriptors, m_program, server);
        // Once the fork has been tried, the server closes its copies of the passed descriptors,
        // whether or not the fork succeeded.
        for (int &descriptor : client.descriptors) {
            ::close(descriptor);
            descriptor = -1;
        }
        // A pidfd turns the run's end into a pollable event. Without one, the run is killed and
        // reaped at once so that no child is left unwatched, and the client falls back.
        const int ended = run > 0 ? int(::syscall(SYS_pidfd_open, run, 0)) : -1;
        if (run > 0 && ended < 0) {
            ::kill(run, SIGKILL);
            ::waitpid(run, nullptr, 0);
        }
        if (ended < 0) {
            answer(client, kRunAnswerFallBack);
            finish(client);
            return;
        }
        ::fcntl(ended, F_SETFD, FD_CLOEXEC);
        client.run = run;
        client.runEnded = ended;
        answer(client, kRunAnswerStarted);
    }

    // During a run the client sends the signals it was sent; its hang-up
    // (killed outright, say) ends the run as SIGTERM would.
    void heardDuringRun(Client &client)
    {
        char received[64];
        const ssize_t got = ::recv(client.socket, received, sizeof received, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // A read of 0, or an error other than EAGAIN or EINTR, means the client hung up; the run
        // gets SIGTERM and is reaped later.
        if (got <= 0) {
            client.gone = true;
            ::kill(client.run, SIGTERM);
            return;
        }
        // Each byte is taken as a signal number; only SIGINT, SIGTERM and SIGHUP are passed to the
        // run, and any other byte is ignored.
        for (ssize_t i = 0; i < got; ++i) {
            if (received[i] == SIGINT || received[i] == SIGTERM || received[i] == SIGHUP)
                ::kill(client.run, received[i]);
        }
    }

    void reap(ClientIt client)
    {
        int status = 0;
        // WNOHANG: when no child is ready to be reaped, waitpid returns 0 and the client is kept
        // for a later round.
        const pid_t reaped = ::waitpid(client->run, &status, WNOHANG);
        if (reaped == 0)
            return;
        client->run = 0;
        if (reaped > 0 && !client->gone) {
            // The answer is kRunAnswerEnded followed by the raw 32-bit wait status in host byte
            // order; a client that is gone gets nothing.
            char ended[1 + sizeof(int32_t)] = {kRunAnswerEnded};
            const int32_t wire = status;
            std::memcpy(ended + 1, &wire, sizeof wire);
            ::send(client->socket, ended, sizeof ended, MSG_NOSIGNAL);
        }
        finish(*client);
    }

    // With MSG_NOSIGNAL and the result ignored, a client that has hung up raises no SIGPIPE and
    // the loop goes on.
    static void answer(Client &client, char what) { ::send(client.socket, &what, 1, MSG_NOSIGNAL); }

    // The client is done with: it goes from the list at the end of the round.
    static void finish(Client &client)
    {
        // A client with a run still going keeps its socket until reap clears the run.
        if (client.run > 0)
            return;
        ::close(client.socket);
        client.socket = -1;
    }

    ListeningSocket m_listening;
    const ServerSide m_side;
    const std::string m_program;
    const int m_stopSignals;
    std::list<Client> m_clients;
    bool m_stopping = false;
};

// `serve [--socket PATH]`: the socket's path, empty for the default; false
// on bad usage.
bool parseServeArguments(int argc, char **argv, std::string &socket)
{
    // Starts after the first two arguments. The last --socket given wins, and any other argument
    // is bad usage.
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // An empty PATH, as in "--socket ''" or "--socket=", is bad usage: neither branch accepts
        // it.
        if (argument == "--socket" && i + 1 < argc && *argv[i + 1])
            socket = argv[++i];
        else if (argument.rfind("--socket=", 0) == 0 && argument.size() > 9)
            socket = argument.substr(9);
        else
            return false;
    }
    return true;
}

ServerSide serverSide(const std::string &program)
{
    ServerSide side;
    // Records the server's environment, the program file's device and inode, and every resource
    // limit; this is handed to fallBackReason with each request.
    for (char **entry = environ; *entry; ++entry)
        side.environment.emplace_back(*entry);
    struct stat status {};
    ::stat(program.c_str(), &status);
    side.programDevice = status.st_dev;
    side.programInode = status.st_ino;
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource)
        ::getrlimit(resource, &side.limits[resource]);
    return side;
}

} // namespace

int runServeCommand(int argc, char **argv)
{
    std::string socketPath;
    if (!parseServeArguments(argc, argv, socketPath)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // What the server was started with is not for its runs; and 0, 1 and 2
    // stay taken, so that what clients pass never lands on them.
    ::close_range(3, ~0U, 0);
    std::signal(SIGPIPE, SIG_IGN);
    // Each of descriptors 0, 1 and 2 that is closed is reopened on /dev/null; open takes the
    // lowest free descriptor, so each one lands in the missing slot.
    for (int standard = 0; standard < 3; ++standard)
        if (::fcntl(standard, F_GETFD) < 0)
            ::open("/dev/null", O_RDWR);
    prepareServer(argv);
    // A fork copies only the calling thread.
    if (!frontend::canForkWorkers()) {
        say("the server has started threads and cannot fork runs");
        return 1;
    }
    char self[4096];
    // The program's own path as the kernel reports it, leaving one byte spare. Each run is given
    // this path, and serverSide stats it for the file's identity.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        say(std::string("cannot tell where this program is: ") + std::strerror(errno));
        return 1;
    }
    const std::string program(self, std::size_t(length));

    const bool defaultPath = socketPath.empty();
    const auto listening = listenOn(defaultPath ? defaultSocketPath() : socketPath, defaultPath);
    if (const auto *problem = std::get_if<SocketProblem>(&listening)) {
        say(problem->reason);
        return problem->exitStatus;
    }
    sigset_t stopping;
    sigemptyset(&stopping);
    // The signals are blocked first, so they only queue for the signalfd and never end the server
    // through their default action.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopping, signal);
    ::sigprocmask(SIG_BLOCK, &stopping, nullptr);
    const int stopSignals = ::signalfd(-1, &stopping, SFD_CLOEXEC | SFD_NONBLOCK);
    if (stopSignals < 0) {
        say(std::string("cannot watch for signals: ") + std::strerror(errno));
        return 1;
    }
    const ListeningSocket &socket = std::get<ListeningSocket>(listening);
    say("serving on " + socket.path);
    // Runs until a stop signal and every run it started have been handled, and returns 1 if poll
    // fails.
    return Server(socket, serverSide(program), program, stopSignals).run();
}

} // namespace calvenne::app
