// Helpers for tests that wait on real sockets: frames until a condition holds, and free loopback ports.
#pragma once

#include "support/test_world.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace pellomar::testing {

/// Runs frames until `done` holds, or five seconds of real time pass.
template <class F>
bool frameUntil(TestWorld& world, F done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// A socket bound to a port the system chose on loopback; returns the socket and writes the port.
inline int boundSocket(int type, uint16_t& port) {
    int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

/// A TCP port nothing listens on.
inline uint16_t closedPort() {
    uint16_t port = 0;
    ::close(boundSocket(SOCK_STREAM, port));
    return port;
}

} // namespace pellomar::testing
