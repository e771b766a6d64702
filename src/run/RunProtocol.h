/* What calvenne-run and `calvenne serve` say to each other over the server's
 * Unix socket. Both ends are on one machine and from one build (the server
 * refuses a client whose calvenne is another file), so the numbers go as the
 * machine holds them. Plain C: the client links nothing but the C library. */
#pragma once

#include <stdint.h>
#include <sys/resource.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    kRunRequestMagic = 0x31525643, /* "CVR1" */
    /* The descriptors that come with the request, in this order. */
    kRunDescriptorCwd = 0,
    kRunDescriptorStdin,
    kRunDescriptorStdout,
    kRunDescriptorStderr,
    kRunDescriptorCount,
    /* argv and the environment, with their NUL bytes: more than the kernel
     * lets a program start with is refused. */
    kRunMaxPayload = 8 * 1024 * 1024,
};

/* Sent first, with the descriptors; `payloadBytes` bytes follow: `argc`
 * NUL-ended arguments (the first one the program's name), then `envc`
 * NUL-ended environment entries. */
struct RunRequest {
    uint32_t magic;
    uint32_t payloadBytes;
    uint32_t argc;
    uint32_t envc;
    uint32_t umask;
    uint32_t padding;
    /* The `calvenne` beside the client, which it would run itself. */
    uint64_t programDevice;
    uint64_t programInode;
    struct {
        uint64_t soft;
        uint64_t hard;
    } limits[RLIM_NLIMITS];
};

/* The server's answers: one byte, and for kRunAnswerEnded the wait status
 * (int32_t) of the run. */
enum {
    kRunAnswerFallBack = 'F', /* run `calvenne` yourself */
    kRunAnswerStarted = 'S',
    kRunAnswerEnded = 'X',
};

/* Where the server listens unless told otherwise: $CALVENNE_SOCKET, else
 * $XDG_RUNTIME_DIR/calvenne/socket, else /tmp/calvenne-<uid>/socket. */
#define RUN_SOCKET_VARIABLE "CALVENNE_SOCKET"
#define RUN_SOCKET_FOLDER "calvenne"
#define RUN_SOCKET_NAME "socket"

/* After kRunAnswerStarted the client sends one byte per signal it got: the
 * signal's number, which the server passes on to the run. */

#ifdef __cplusplus
}
#endif
