#include "ServedRequest.h"

#include <algorithm>
#include <map>

namespace calvenne::app {

namespace {

// A run takes the client's environment, but these variables are read before
// it starts (by the dynamic loader, the C library's allocator, the
// sanitizers) or choose what the program is and how it speaks (locale, time
// zone, Qt, our own settings, where programs and files are looked for): a
// run whose values differ from the server's falls back to a direct run.
constexpr const char *kSteeringNames[] = {
    "LANG",   "LANGUAGE",       "TZ",         "PATH",    "HOME",
    "TMPDIR", "GLIBC_TUNABLES", "GCONV_PATH", "LOCPATH", "NLSPATH"};
constexpr const char *kSteeringPrefixes[] = {
    "LC_", "QT_", "CALVENNE_", "XDG_", "LD_", "MALLOC_", "G_", "GIO_", "ASAN_", "UBSAN_", "LSAN_"};
// Chooses the server a client talks to, nothing of the run.
constexpr const char *kSocketVariable = RUN_SOCKET_VARIABLE;

// NAME -> value of the variables that steer a run.
std::map<std::string, std::string> steering(const std::vector<std::string> &environment)
{
    std::map<std::string, std::string> values;
    for (const std::string &entry : environment) {
        const std::size_t equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        if (steersTheRun(name))
            values.emplace(name,
                           equals == std::string::npos ? std::string() : entry.substr(equals));
    }
    return values;
}

} // namespace

bool steersTheRun(const std::string &name)
{
    if (name == kSocketVariable)
        return false;
    return std::any_of(std::begin(kSteeringNames), std::end(kSteeringNames),
                       [&](const char *steering) { return name == steering; })
           || std::any_of(std::begin(kSteeringPrefixes), std::end(kSteeringPrefixes),
                          [&](const char *prefix) { return name.rfind(prefix, 0) == 0; });
}

std::optional<ServedRequest> decodeRequest(const RunRequest &header, const std::string &payload)
{
    ServedRequest request;
    request.header = header;
    std::size_t start = 0;
    const std::size_t total = std::size_t(header.argc) + header.envc;
    for (std::size_t i = 0; i < total; ++i) {
        const std::size_t end = payload.find('\0', start);
        if (end == std::string::npos)
            return std::nullopt;
        auto &list = i < header.argc ? request.arguments : request.environment;
        list.push_back(payload.substr(start, end - start));
        start = end + 1;
    }
    if (start != payload.size() || request.arguments.empty())
        return std::nullopt;
    return request;
}

std::optional<std::string> fallBackReason(const ServedRequest &request, const ServerSide &server)
{
    const RunRequest &header = request.header;
    if (header.programDevice != server.programDevice || header.programInode != server.programInode)
        return "the client's calvenne is another program than the server's";
    if (request.arguments.size() > 1 && request.arguments[1] == "serve")
        return "a server is not served";
    const auto ours = steering(server.environment);
    const auto theirs = steering(request.environment);
    if (ours != theirs) {
        for (const auto &[name, value] : theirs) {
            const auto found = ours.find(name);
            if (found == ours.end() || found->second != value)
                return "the environment differs from the server's in " + name;
        }
        for (const auto &[name, value] : ours) {
            if (!theirs.count(name))
                return "the environment differs from the server's in " + name;
        }
    }
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        const rlim_t hard = server.limits[resource].rlim_max;
        if (hard != RLIM_INFINITY
            && (header.limits[resource].hard > hard || header.limits[resource].soft > hard))
            return "a resource limit is above the server's";
    }
    return std::nullopt;
}

} // namespace calvenne::app
