#pragma once
// The platform's HTTP client: requests run in the background and are moved along once a frame, so a routine
// waits for one with WaitUntil{[r] { return r->done(); }} and a frame never blocks. The desktop build fills
// it with libcurl (CurlHttpClient.cpp); a browser build fills it with fetch.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rubble {

// One request: in flight until done(), then either failed() with an error text, or a status and a body.
class HttpRequest {
  public:
    bool done() const { return done_; }
    // The client reports an error: no connection, a refused certificate, an HTTP status of 400 or more, a
    // reply larger than the client accepts, a deadline of the settings passed.
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    // The whole reply body as text (what arrived, also for an HTTP error status).
    const std::string& text() const { return body_; }

    // For the client that runs the request.
    void finish(long status, std::string body);
    void fail(std::string error, long status = 0, std::string body = {});

  private:
    bool done_ = false;
    long status_ = 0;
    std::string error_;
    std::string body_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;
// Extra request headers, name and value (values without line breaks).
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpSettings {
    // A PEM file of the authorities to trust instead of the system's (a private or local game server).
    std::string caFile;
    // A reply longer than this is an error, never a cut success; no reply of the game comes near it.
    std::size_t maxReplyBytes = 1 << 20;
    // Setting up a connection (name, TCP, TLS) fails after this many real milliseconds, and a whole request
    // (connection, sending, the last byte of the reply) after this many: a server that accepts and never
    // answers, or trickles its reply, ends in a failed request like any other.
    long connectTimeoutMs = 10'000;
    long requestTimeoutMs = 30'000;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // HTTPS only; certificate and host name checks are always on.
    virtual HttpRequestPtr get(const std::string& url) = 0;
    virtual HttpRequestPtr post(const std::string& url, std::string body, const std::string& contentType,
                                const HttpHeaders& headers = {}) = 0;
    // Moves every request along without waiting; the engine calls it once a frame. A request that only the
    // client still holds (its caller let go of it) may be cancelled here.
    virtual void poll() = 0;
    // Requests not yet done.
    virtual std::size_t pending() const = 0;
};

// The client of this build (libcurl on the desktop).
std::unique_ptr<HttpClient> makeHttpClient(const HttpSettings& settings);

// A query value percent-encoded as UTF-8: the unreserved characters (letters, digits, "-", ".", "_", "~")
// stay, every other byte becomes %XX.
std::string encodeQueryValue(std::string_view value);

}  // namespace rubble
