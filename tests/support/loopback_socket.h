// The few TCP operations the local HTTP server needs, on 127.0.0.1, over the
// platform's own sockets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillo::testing::loopback {

using Socket = intptr_t;  // -1 when there is none
constexpr Socket kNoSocket = -1;

// A socket bound to a free port of 127.0.0.1; `port` is set to it.
Socket bound(int& port);
bool listenOn(Socket socket);
// Whether `socket` becomes readable (or has a connection waiting) within `ms`.
bool readable(Socket socket, int ms);
// A connection whose peer takes nothing for kSendStallMs fails its send, so
// that a client that gave up on an answer without closing cannot keep the
// server from stopping.
constexpr int kSendStallMs = 5000;
Socket accept(Socket listener);
// Bytes received, 0 at the end, negative on failure.
long receive(Socket socket, char* data, size_t size);
// False when the peer has gone.
bool sendAll(Socket socket, const void* data, size_t size);
// Makes the next close send a reset instead of an orderly end.
void resetOnClose(Socket socket);
void close(Socket socket);

}  // namespace quillo::testing::loopback
