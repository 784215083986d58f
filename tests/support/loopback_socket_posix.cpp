/*
 * Carries the loopback TCP operations over POSIX sockets, a Socket being a file descriptor widened
 * to intptr_t. bound and listenOn prepare the listener, and accept yields the connections that
 * receive and sendAll work on. Sockets are opened close-on-exec, so programs the process starts do
 * not inherit them.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "loopback_socket.h"

namespace quillo::testing::loopback {

Socket bound(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 at bind, so the system picks a free one, and getsockname reads it back.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return kNoSocket;
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool listenOn(Socket socket) { return listen(int(socket), 8) == 0; }

bool readable(Socket socket, int ms) {
  pollfd p{int(socket), POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

Socket accept(Socket listener) {
  const int connection = accept4(int(listener), nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return kNoSocket;
  const timeval stall{kSendStallMs / 1000, 0};
  setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
  return connection;
}

long receive(Socket socket, char* data, size_t size) { return long(recv(int(socket), data, size, 0)); }

bool sendAll(Socket socket, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE and end the
    // process.
    const ssize_t sent = send(int(socket), p, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    p += sent;
    size -= size_t(sent);
  }
  return true;
}

void resetOnClose(Socket socket) {
  // Lingering for zero seconds makes close drop unsent data and reset the connection.
  const linger abort{1, 0};
  setsockopt(int(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
}

void close(Socket socket) { ::close(int(socket)); }

}  // namespace quillo::testing::loopback
