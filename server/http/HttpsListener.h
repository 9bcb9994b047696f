#pragma once
// HTTPS on Boost.Beast over Boost.Asio (OpenSSL). Every connection is a chain of asynchronous steps run by a
// small pool of threads, so an idle or slow client holds a socket and a few kilobytes, never a thread:
//   TLS handshake    within `handshakeSeconds` of the connection's arrival;
//   whole request    headers and body within `requestSeconds` of the previous reply (or of the handshake),
//                    however slowly the bytes trickle in; a kept-alive connection waits no longer;
//   reply            written within `requestSeconds`.
// A connection over `maxConnections` in all or `maxPerAddress` from one address is closed as it arrives.
// The handler runs on the pool's threads, one request of a connection at a time.
#include <functional>
#include <memory>
#include <string>

#include "server/http/HttpMessage.h"

namespace rubble::server {

struct ListenerLimits {
    int maxConnections = 10000;
    int maxPerAddress = 256;  // 0: no cap per address (behind a front that connects from one address)
    double handshakeSeconds = 10;
    double requestSeconds = 10;
};

class HttpsListener {
  public:
    using Handler = std::function<void(const HttpRequest&, HttpReply&)>;
    using Logger = std::function<void(std::string)>;

    // Loads the certificate chain and key; throws std::runtime_error when either cannot be loaded. A body
    // over `bodyLimit` bytes is not read: the handler gets the request with bodyTooLarge set.
    HttpsListener(const std::string& certFile, const std::string& keyFile, std::size_t bodyLimit,
                  Handler handler, Logger log);
    ~HttpsListener();
    HttpsListener(const HttpsListener&) = delete;
    HttpsListener& operator=(const HttpsListener&) = delete;

    // For the connections that arrive from now on; safe from any thread.
    void setLimits(const ListenerLimits& limits);
    // Listens with a backlog sized for bursts of new connections and returns the port (a free one for 0).
    // Throws std::runtime_error when the address cannot be had.
    int bind(const std::string& host, int port);
    // Serves on `threads` threads (the caller's among them) until stop(); a request being answered gets its
    // reply before run() returns.
    void run(int threads);
    // Safe from any thread, before run() too.
    void stop();
    bool running() const;
    int openConnections() const;

  private:
    struct Impl;
    class Session;
    std::shared_ptr<Impl> impl_;
};

}  // namespace rubble::server
