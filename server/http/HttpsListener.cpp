#include "server/http/HttpsListener.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace rubble::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// Connections the kernel holds for us while the threads are busy; a short queue makes a burst of new
// clients wait a second for their SYN to be sent again. The kernel caps it at net.core.somaxconn.
constexpr int kBacklog = 4096;
constexpr std::size_t kHeaderLimit = 16 * 1024;
// A closing TLS connection gets this long to say goodbye before its socket is closed.
constexpr auto kShutdownGrace = std::chrono::seconds(2);

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

bool isHttpError(const beast::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_method).category();
}

}  // namespace

struct HttpsListener::Impl : std::enable_shared_from_this<Impl> {
    Impl(std::size_t limit, Handler h, Logger l)
        : tls(ssl::context::tls_server),
          acceptor(ioc),
          bodyLimit(limit),
          handler(std::move(h)),
          log(std::move(l)) {}

    // The acceptor's context, run by run()'s caller; the connections live on `workers`, one thread and one
    // context each (no lock between threads on the way), dealt out in turn.
    asio::io_context ioc{1};
    std::vector<std::unique_ptr<asio::io_context>> workers;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepWorking;
    std::size_t nextWorker = 0;
    ssl::context tls;
    tcp::acceptor acceptor;
    const std::size_t bodyLimit;
    const Handler handler;
    const Logger log;

    std::atomic<int> maxConnections{10000};
    std::atomic<int> maxPerAddress{256};
    std::atomic<double> handshakeSeconds{10};
    std::atomic<double> requestSeconds{10};
    std::atomic<bool> stopping{false};
    std::atomic<bool> serving{false};

    // The open connections, by address and in all, and each one's session so that stop() can reach it.
    std::mutex mutex;
    std::unordered_map<std::string, int> perAddress;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    std::condition_variable drained;  // the table has become empty

    void accept();
    bool admit(const std::string& address);
    void release(Session* session, const std::string& address);
};

class HttpsListener::Session : public std::enable_shared_from_this<Session> {
  public:
    Session(std::shared_ptr<Impl> owner, tcp::socket&& socket, std::string address)
        : owner_(std::move(owner)), address_(std::move(address)), stream_(std::move(socket), owner_->tls) {}

    void start() {
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->handshake(); });
    }
    // From stop(): a connection waiting for a request is closed; one being answered closes after its reply.
    void closeIfWaiting() {
        asio::post(stream_.get_executor(), [self = shared_from_this()] {
            if (!self->answering_) beast::get_lowest_layer(self->stream_).close();
        });
    }

  private:
    void handshake() {
        beast::get_lowest_layer(stream_).expires_after(seconds(owner_->handshakeSeconds));
        stream_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->readHeader();
        });
    }

    // One deadline for the whole request, set once: a client that sends a byte now and then gains nothing.
    void readHeader() {
        if (owner_->stopping) return shutdown();
        answering_ = false;
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(owner_->bodyLimit);
        beast::get_lowest_layer(stream_).expires_after(seconds(owner_->requestSeconds));
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
    }

    void onHeader(beast::error_code ec) {
        if (ec) return onReadFailed(ec);
        // A client that asks before sending its body (curl does for a few kilobytes) is told to go on,
        // unless the body would be refused anyway.
        const auto& header = parser_->get();
        const auto length = parser_->content_length();
        if (length && *length > owner_->bodyLimit) return answer(true);
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            auto go =
                std::make_shared<http::response<http::empty_body>>(http::status::continue_, header.version());
            http::async_write(stream_, *go,
                              [self = shared_from_this(), go](beast::error_code wec, std::size_t) {
                                  if (wec) return self->close();
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return self->onReadFailed(ec);
                             self->answer(false);
                         });
    }

    void onReadFailed(beast::error_code ec) {
        if (ec == http::error::end_of_stream) return shutdown();
        if (ec == http::error::body_limit && parser_->is_header_done()) return answer(true);
        // A request the parser cannot read gets a plain refusal; a timeout or a dropped connection, nothing.
        if (isHttpError(ec) && ec != http::error::partial_message) {
            owner_->log(address_ + " - - 400");
            reply_.emplace(http::status::bad_request, 11);
            reply_->set(http::field::content_type, "text/plain; charset=utf-8");
            reply_->body() = "failed:bad_request";
            reply_->keep_alive(false);
            return write();
        }
        close();
    }

    void answer(bool bodyTooLarge) {
        answering_ = true;
        auto& message = parser_->get();
        HttpRequest request;
        request.method = std::string(message.method_string());
        parseTarget(message.target(), request.path, request.params);
        for (const auto& field : message)
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        if (!bodyTooLarge) request.body = std::move(message.body());
        request.bodyTooLarge = bodyTooLarge;
        request.remoteAddr = address_;

        HttpReply reply;
        try {
            owner_->handler(request, reply);
        } catch (...) {
            reply = HttpReply{};
            reply.status = 500;
            reply.setContent("failed:server_error", "text/plain; charset=utf-8");
        }

        reply_.emplace(static_cast<http::status>(reply.status), message.version());
        for (auto& [name, value] : reply.headers) reply_->set(name, value);
        if (!reply.contentType.empty()) reply_->set(http::field::content_type, reply.contentType);
        reply_->body() = std::move(reply.body);
        // A body left unread leaves the connection's bytes unknown: it closes after the reply.
        reply_->keep_alive(message.keep_alive() && !bodyTooLarge && !owner_->stopping);
        write();
    }

    void write() {
        answering_ = true;
        reply_->prepare_payload();
        beast::get_lowest_layer(stream_).expires_after(seconds(owner_->requestSeconds));
        http::async_write(stream_, *reply_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            if (!self->reply_->keep_alive()) return self->shutdown();
            self->readHeader();
        });
    }

    void shutdown() {
        answering_ = false;
        beast::get_lowest_layer(stream_).expires_after(kShutdownGrace);
        stream_.async_shutdown([self = shared_from_this()](beast::error_code) { self->close(); });
    }

    void close() {
        beast::error_code ignored;
        beast::get_lowest_layer(stream_).socket().close(ignored);
    }

    // A session leaves the listener's table only once its stream, whose timers belong to its worker's
    // context, is gone: run() frees the contexts when the table is empty (members go in reverse order).
    struct Leave {
        Session* session;
        ~Leave() { session->owner_->release(session, session->address_); }
    };
    std::shared_ptr<Impl> owner_;
    std::string address_;
    Leave leave_{this};
    beast::ssl_stream<beast::tcp_stream> stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> reply_;
    bool answering_ = false;  // on the connection's thread only
};

bool HttpsListener::Impl::admit(const std::string& address) {
    std::lock_guard lock(mutex);
    if (static_cast<int>(sessions.size()) >= maxConnections) return false;
    const int cap = maxPerAddress;
    int& mine = perAddress[address];
    if (cap > 0 && mine >= cap) return false;
    ++mine;
    return true;
}

void HttpsListener::Impl::release(Session* session, const std::string& address) {
    std::lock_guard lock(mutex);
    sessions.erase(session);
    auto it = perAddress.find(address);
    if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
    if (sessions.empty()) drained.notify_all();
}

void HttpsListener::Impl::accept() {
    asio::io_context& home = workers.empty() ? ioc : *workers[nextWorker++ % workers.size()];
    acceptor.async_accept(home.get_executor(), [this](beast::error_code ec, tcp::socket socket) {
        if (stopping || !acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors, most likely: wait a moment rather than spin on the same failure.
            auto timer = std::make_shared<asio::steady_timer>(ioc, std::chrono::milliseconds(50));
            timer->async_wait([this, timer](beast::error_code) { accept(); });
            return;
        }
        beast::error_code addressError;
        const auto remote = socket.remote_endpoint(addressError);
        const std::string address = addressError ? std::string("?") : remote.address().to_string();
        if (admit(address)) {
            socket.set_option(tcp::no_delay(true), addressError);  // replies are a few bytes: send at once
            auto session = std::make_shared<Session>(shared_from_this(), std::move(socket), address);
            {
                std::lock_guard lock(mutex);
                sessions.emplace(session.get(), session);
            }
            session->start();
        } else {
            socket.close(addressError);
        }
        accept();
    });
}

HttpsListener::HttpsListener(const std::string& certFile, const std::string& keyFile, std::size_t bodyLimit,
                             Handler handler, Logger log)
    : impl_(std::make_shared<Impl>(bodyLimit, std::move(handler), std::move(log))) {
    beast::error_code ec;
    impl_->tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                           ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    impl_->tls.use_certificate_chain_file(certFile, ec);
    if (!ec) impl_->tls.use_private_key_file(keyFile, ssl::context::pem, ec);
    if (ec) throw std::runtime_error("cannot load the certificate " + certFile + " or the key " + keyFile);
}

HttpsListener::~HttpsListener() {
    stop();
}

void HttpsListener::setLimits(const ListenerLimits& limits) {
    impl_->maxConnections = limits.maxConnections;
    impl_->maxPerAddress = limits.maxPerAddress;
    impl_->handshakeSeconds = limits.handshakeSeconds;
    impl_->requestSeconds = limits.requestSeconds;
}

int HttpsListener::bind(const std::string& host, int port) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    const std::string where = host + (port ? ":" + std::to_string(port) : std::string());
    if (ec) throw std::runtime_error("cannot listen on " + where);
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    tcp::acceptor& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (!ec) a.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(kBacklog, ec);
    if (ec) throw std::runtime_error("cannot listen on " + where);
    return a.local_endpoint().port();
}

void HttpsListener::run(int threads) {
    Impl& impl = *impl_;
    for (int i = 1; i < threads; ++i) {
        impl.workers.push_back(std::make_unique<asio::io_context>(1));
        impl.keepWorking.push_back(asio::make_work_guard(*impl.workers.back()));
    }
    impl.serving = true;
    if (!impl.stopping) impl.accept();
    std::vector<std::thread> pool;
    for (auto& worker : impl.workers) pool.emplace_back([&context = *worker] { context.run(); });
    impl.ioc.run();  // until stop() closes the acceptor
    // The connections finish on their threads; each thread ends when its last connection has.
    impl.keepWorking.clear();
    for (std::thread& t : pool) t.join();
    {
        // stop() may still hold a session it was closing; its contexts must outlive it.
        std::unique_lock lock(impl.mutex);
        impl.drained.wait(lock, [&impl] { return impl.sessions.empty(); });
    }
    impl.workers.clear();
    impl.serving = false;
}

void HttpsListener::stop() {
    Impl& impl = *impl_;
    if (impl.stopping.exchange(true)) return;
    asio::post(impl.ioc, [&impl] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
    });
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(impl.mutex);
        for (auto& [raw, weak] : impl.sessions)
            if (auto s = weak.lock()) open.push_back(std::move(s));
    }
    for (auto& s : open) s->closeIfWaiting();
}

bool HttpsListener::running() const {
    return impl_->serving;
}

int HttpsListener::openConnections() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->sessions.size());
}

}  // namespace rubble::server
