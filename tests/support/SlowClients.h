#pragma once
// Connections that hold a server's sockets and finish nothing, for the tests and the server benchmark: half
// idle (connected, silent), half trickling (the first bytes of a TLS handshake record, then one byte more
// every 200 ms). They connect from loopback addresses 127.0.0.2 and up, `perAddress` from each, so that a cap
// per address does not refuse them. Loopback only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace rubble::testing_support {

// One TCP connection to 127.0.0.1:`port` from `source` (an address of 127/8); -1 when it cannot be made.
inline int connectFrom(const std::string& source, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the server has closed the connection (or reset it) within `waitMs`.
inline bool closedByPeer(int fd, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// Lets this process hold as many descriptors as it may: a thousand connections need two thousand in-process.
inline void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

class SlowClients {
  public:
    SlowClients(int port, int count, int perAddress) {
        raiseDescriptorLimit();
        for (int i = 0; i < count; ++i) {
            const std::string source = "127.0.0." + std::to_string(2 + i / perAddress);
            const int fd = connectFrom(source, port);
            if (fd < 0) continue;
            if (i % 2 == 1) {
                // A handshake record's header announcing 512 bytes, of which none follow yet.
                const char header[] = {0x16, 0x03, 0x01, 0x02, 0x00};
                if (::send(fd, header, sizeof header, MSG_NOSIGNAL) == sizeof header)
                    trickling_.push_back(fd);
            }
            fds_.push_back(fd);
        }
        trickler_ = std::thread([this] {
            while (!done_) {
                for (int fd : trickling_) ::send(fd, "\x01", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int i = 0; i < 20 && !done_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~SlowClients() {
        done_ = true;
        trickler_.join();
        for (int fd : fds_) ::close(fd);
    }
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // Connections made.
    std::size_t size() const { return fds_.size(); }
    // Of those, the ones the server still holds open.
    std::size_t stillOpen() const {
        std::size_t n = 0;
        for (int fd : fds_)
            if (!closedByPeer(fd, 0)) ++n;
        return n;
    }

  private:
    std::vector<int> fds_;
    std::vector<int> trickling_;
    std::atomic<bool> done_{false};
    std::thread trickler_;
};

}  // namespace rubble::testing_support
