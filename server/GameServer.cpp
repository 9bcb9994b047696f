#include "server/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "server/LevelCheck.h"
#include "server/UserId.h"

namespace rubble::server {

namespace {

constexpr const char* kText = "text/plain; charset=utf-8";

std::int64_t nowUnix() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A client's path as it may go into a log line: control characters (a decoded %0A among them) become '?', so
// a request cannot write lines of its own into the log.
std::string loggable(const std::string& path) {
    std::string out = path.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

GameServer::GameServer(const ServerOptions& options, const ServerSettings& settings, std::ostream& log)
    : options_(options),
      log_(log),
      store_(options.dbFile),
      community_(options.dbFile, store_),
      crossOrigin_(options.allowedOrigins) {
    auto https = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!https->is_valid())
        throw std::runtime_error("cannot load the certificate " + options.certFile + " or the key " +
                                 options.keyFile);
    http_ = std::move(https);
    applySettings(settings);
    const auto threads = static_cast<std::size_t>(settings.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Clients keep their connection for many requests: a TLS handshake costs far more than a lookup.
    http_->set_keep_alive_max_count(1000);
    http_->set_keep_alive_timeout(5);
    // Replies are a few bytes: send them at once rather than wait for the client's acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    // An upload carries a level file; the level check refuses one over its size with a clear reason.
    http_->set_payload_max_length(4 * kMaxLevelBytes);

    // Three fixed paths, told apart by plain comparison before the library's pattern routing; anything else
    // falls through to it and gets its 404.
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        using Handled = httplib::Server::HandlerResponse;
        if (crossOrigin_.answerPreflight(req, res)) return Handled::Handled;
        if (CommunityLevels::handlesBeforeBody(req)) {
            if (admit(req, res)) community_.serve(req, res, maintenance_);
            return Handled::Handled;
        }
        if (req.method != "GET") return Handled::Unhandled;
        void (GameServer::*route)(const httplib::Request&, httplib::Response&) = nullptr;
        if (req.path == "/get_user.php")
            route = &GameServer::getUser;
        else if (req.path == "/")
            route = &GameServer::status;
        else if (req.path == "/create_user.php")
            route = &GameServer::createUser;
        if (!route) return Handled::Unhandled;
        if (admit(req, res)) (this->*route)(req, res);
        return Handled::Handled;
    });
    // The pre-routing handler runs before a body is read: the upload, which has one, is a plain route.
    http_->Post(CommunityLevels::kUploadPath, [this](const httplib::Request& req, httplib::Response& res) {
        if (admit(req, res)) community_.serve(req, res, maintenance_);
    });
    // Every reply, a 404 or a 429 among them, so that a page can read why it failed.
    http_->set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { crossOrigin_.decorate(req, res); });
    http_->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            logLine("error in " + loggable(req.path) + ": " + what);
            res.status = 500;
            res.set_content("failed:server_error", kText);
        });
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        logLine(req.remote_addr + " " + loggable(req.method) + " " + loggable(req.path) + " " +
                std::to_string(res.status));
    });
}

GameServer::~GameServer() = default;

int GameServer::bind() {
    if (options_.port == 0) {
        const int port = http_->bind_to_any_port(options_.host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + options_.host);
        return port;
    }
    if (!http_->bind_to_port(options_.host, options_.port))
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    return options_.port;
}

void GameServer::run() {
    http_->listen_after_bind();
}

void GameServer::stop() {
    http_->stop();
}

bool GameServer::running() const {
    return http_->is_running();
}

void GameServer::applySettings(const ServerSettings& settings) {
    maintenance_ = settings.maintenance || options_.maintenance;
    dailyQuota_ = settings.dailyQuota;
    requests_.configure(settings.requestsPerMinute, settings.requestBurst);
    community_.configure(settings.uploadsPerHour);
    registrations_.configure(settings.registrationsPerHour / 60.0, settings.registrationsPerHour);
}

void GameServer::logLine(std::string line) {
    line += '\n';
    std::lock_guard lock(logMutex_);
    log_.write(line.data(),
               static_cast<std::streamsize>(line.size()));  // one write: one system call to stderr
}

bool GameServer::admit(const httplib::Request& req, httplib::Response& res) {
    if (requests_.allow(req.remote_addr)) return true;
    res.status = 429;
    res.set_header("Retry-After", "60");
    res.set_content("failed:rate_limited", kText);
    return false;
}

void GameServer::status(const httplib::Request&, httplib::Response& res) {
    res.set_content(maintenance_ ? "status: maintenance" : "status: open", kText);
}

void GameServer::getUser(const httplib::Request& req, httplib::Response& res) {
    if (maintenance_) {
        res.status = 503;
        res.set_content("failed:maintenance", kText);
        return;
    }
    const std::string uid = req.get_param_value("uid");
    std::optional<User> user;
    if (looksLikeUserId(uid)) user = store_.findById(uid);
    if (!user) {
        res.set_content("failed:unknown_user", kText);
        return;
    }
    res.set_content("success:USERNAME=" + user->name + "\nNB_UPLOADS=" + std::to_string(user->nbUploads) +
                        "\nLAST_UPLOAD=" + user->lastUpload.value_or("none"),
                    kText);
}

void GameServer::createUser(const httplib::Request& req, httplib::Response& res) {
    if (maintenance_) {
        res.status = 503;
        res.set_content("failed:maintenance", kText);
        return;
    }
    if (!registrations_.allow(req.remote_addr)) {
        res.set_content("failed:too_many_registrations", kText);
        return;
    }
    // httplib has decoded the query: the name is exactly the bytes the player typed.
    const std::string name = req.get_param_value("username");
    if (!isValidUserName(name)) {
        res.set_content("failed:invalid_username", kText);
        return;
    }
    const RegisterResult r = store_.registerUser(name, dailyQuota_, nowUnix());
    switch (r.outcome) {
        case RegisterOutcome::Created:
            res.set_content("success:" + r.id + "/" + name, kText);
            break;
        case RegisterOutcome::QuotaExceeded:
            res.set_content("failed:qota_exceeded", kText);
            break;
        case RegisterOutcome::NameTaken:
            res.set_content("failed:username_already_exists", kText);
            break;
    }
}

}  // namespace rubble::server
