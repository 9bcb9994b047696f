// Slow and idle clients against the server in-process: they hold sockets, never the threads that answer
// everyone else, and each step of a connection has a deadline however slowly its bytes come.
#include <openssl/ssl.h>

#include <csignal>

#include "tests/server/ServerFixture.h"
#include "tests/support/SlowClients.h"

namespace rubble::testing_support {
namespace {

using Clock = std::chrono::steady_clock;

class SlowClientsTest : public ServerFixture {
  protected:
    // A client that writes to a connection the server has refused gets EPIPE, not a signal that ends it.
    SlowClientsTest() { std::signal(SIGPIPE, SIG_IGN); }

    // Few threads, so that a server that gave each connection one would be starved at once.
    server::ServerSettings settings(double deadlineSeconds, int perAddress, int inAll = 10000) {
        auto s = unlimitedSettings();
        s.threads = 2;
        s.handshakeSeconds = deadlineSeconds;
        s.requestSeconds = deadlineSeconds;
        s.maxConnectionsPerAddress = perAddress;
        s.maxConnections = inAll;
        return s;
    }
};

TEST_F(SlowClientsTest, EveryProbeIsAnsweredWhileAThousandSlowClientsHoldConnections) {
    startServer(settings(30, 64));
    SlowClients slow(port_, 1000, 50);
    ASSERT_EQ(slow.size(), 1000u);
    for (int i = 0; i < 20; ++i) {
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path(TestCerts::main().ca().c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        auto res = client.Get("/");
        ASSERT_TRUE(res) << "probe " << i;
        EXPECT_EQ(res->body, "status: open");
    }
    EXPECT_EQ(slow.stillOpen(), 1000u);  // served beside them, not by dropping them
}

// A TLS client on a connection of its own: the handshake done, it sends a request's first line and then one
// header byte every 50 ms. True when the server closed the connection before `giveUp`.
bool serverClosesATrickledRequest(int port, Clock::duration giveUp) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(ctx, TestCerts::main().ca().c_str(), nullptr);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    const int fd = connectFrom("127.0.0.1", port);
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    bool closed = false;
    if (SSL_connect(ssl) == 1) {
        const std::string start = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        SSL_write(ssl, start.data(), static_cast<int>(start.size()));
        for (const auto end = Clock::now() + giveUp; Clock::now() < end && !closed;) {
            closed = SSL_write(ssl, "a", 1) <= 0 || closedByPeer(fd, 50);
        }
    }
    SSL_free(ssl);
    ::close(fd);
    SSL_CTX_free(ctx);
    return closed;
}

TEST_F(SlowClientsTest, AHandshakeAndAWholeRequestEachHaveOneDeadline) {
    startServer(settings(0.5, 64));
    // Silent after connecting: closed at the handshake's deadline.
    const int silent = connectFrom("127.0.0.1", port_);
    ASSERT_GE(silent, 0);
    EXPECT_FALSE(closedByPeer(silent, 100));
    EXPECT_TRUE(closedByPeer(silent, 3000));
    ::close(silent);
    // A byte every 50 ms would restart a per-read timeout for ever; the request's deadline still comes.
    EXPECT_TRUE(serverClosesATrickledRequest(port_, std::chrono::seconds(4)));
    EXPECT_EQ(body("/"), "status: open");
}

TEST_F(SlowClientsTest, ConnectionsAreCappedPerAddressAndInAll) {
    startServer(settings(30, 3, 5));
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(connectFrom("127.0.0.2", port_));
    const int fourth = connectFrom("127.0.0.2", port_);
    EXPECT_TRUE(closedByPeer(fourth, 2000)) << "a fourth connection from one address";
    for (int fd : held) EXPECT_FALSE(closedByPeer(fd, 0));
    held.push_back(connectFrom("127.0.0.3", port_));
    held.push_back(connectFrom("127.0.0.4", port_));
    EXPECT_FALSE(closedByPeer(held.back(), 300)) << "another address is served";
    const int sixth = connectFrom("127.0.0.5", port_);
    EXPECT_TRUE(closedByPeer(sixth, 2000)) << "a sixth connection in all";
    for (int fd : {fourth, sixth}) ::close(fd);
    for (int fd : held) ::close(fd);
    // The slots come back as the connections go.
    for (int i = 0; i < 50 && body("/") != "status: open"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(body("/"), "status: open");
}

}  // namespace
}  // namespace rubble::testing_support
