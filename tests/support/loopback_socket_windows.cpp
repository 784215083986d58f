/*
 * Carries the loopback TCP operations over Winsock, converting between SOCKET and the signed
 * Socket at each call. bound must come first, as it starts Winsock, which the other calls rely on.
 * After listenOn, accept yields the connections that receive and sendAll work on.
 */
#include <winsock2.h>

#include <mutex>

#include "loopback_socket.h"

namespace quillo::testing::loopback {

namespace {

void startWinsockOnce() {
  static std::once_flag started;
  // Threads that get here together wait until the first has finished starting Winsock.
  std::call_once(started, [] {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  });
}

SOCKET handle(Socket socket) { return static_cast<SOCKET>(socket); }

}  // namespace

Socket bound(int& port) {
  startWinsockOnce();
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  // The port is still 0 at bind, so the system picks one, and getsockname reads it back.
  if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (s != INVALID_SOCKET) closesocket(s);
    return kNoSocket;
  }
  port = ntohs(address.sin_port);
  return static_cast<Socket>(s);
}

bool listenOn(Socket socket) { return listen(handle(socket), 8) == 0; }

bool readable(Socket socket, int ms) {
  WSAPOLLFD p{handle(socket), POLLRDNORM, 0};
  return WSAPoll(&p, 1, ms) > 0;
}

Socket accept(Socket listener) {
  const SOCKET connection = ::accept(handle(listener), nullptr, nullptr);
  if (connection == INVALID_SOCKET) return kNoSocket;
  // Winsock takes this timeout as a DWORD of milliseconds, so the constant goes in undivided.
  const DWORD stall = kSendStallMs;
  setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&stall), sizeof stall);
  return static_cast<Socket>(connection);
}

long receive(Socket socket, char* data, size_t size) { return recv(handle(socket), data, int(size), 0); }

bool sendAll(Socket socket, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    // One send may take only part of the data, so the loop goes on from where it stopped.
    const int sent = send(handle(socket), p, int(size), 0);
    if (sent <= 0) return false;
    p += sent;
    size -= size_t(sent);
  }
  return true;
}

void resetOnClose(Socket socket) {
  // Lingering for zero seconds makes closesocket reset the connection.
  const linger abort{1, 0};
  setsockopt(handle(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
}

void close(Socket socket) { closesocket(handle(socket)); }

}  // namespace quillo::testing::loopback
