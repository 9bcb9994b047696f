#include "server/GameServer.h"

#include <algorithm>
#include <chrono>
#include <optional>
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
      storage_(openStorage(options.dbFile)),
      store_(*storage_.users),
      community_(storage_),
      crossOrigin_(options.allowedOrigins),
      requests_(*storage_.requests),
      threads_(settings.threads),
      // An upload carries a level file; the level check refuses one over its size with a clear reason, and
      // the listener reads no body far beyond that.
      listener_(
          options.certFile, options.keyFile, 4 * kMaxLevelBytes,
          [this](const HttpRequest& req, HttpReply& res) { handle(req, res); },
          [this](std::string line) { logLine(std::move(line)); }) {
    applySettings(settings);
}

GameServer::~GameServer() = default;

int GameServer::bind() {
    return listener_.bind(options_.host, options_.port);
}

void GameServer::run() {
    listener_.run(threads_);
}

void GameServer::stop() {
    listener_.stop();
}

bool GameServer::running() const {
    return listener_.running();
}

void GameServer::handle(const HttpRequest& sent, HttpReply& res) {
    // Behind a trusted front the client is the one it names; its connection's address is the front's.
    std::optional<HttpRequest> forwarded;
    if (const auto proxies = trustedProxies_.load();
        proxies && std::find(proxies->begin(), proxies->end(), sent.remoteAddr) != proxies->end()) {
        if (std::string client = sent.header("X-Real-IP"); !client.empty() && client.size() <= 64) {
            forwarded = sent;
            forwarded->remoteAddr = loggable(client);
        }
    }
    const HttpRequest& req = forwarded ? *forwarded : sent;
    try {
        route(req, res);
    } catch (const std::exception& e) {
        logLine("error in " + loggable(req.path) + ": " + e.what());
        res = HttpReply{};
        res.status = 500;
        res.setContent("failed:server_error", kText);
    }
    // Every reply, a 404 or a 429 among them, so that a page can read why it failed.
    crossOrigin_.decorate(req, res);
    logLine(req.remoteAddr + " " + loggable(req.method) + " " + loggable(req.path) + " " +
            std::to_string(res.status));
}

void GameServer::route(const HttpRequest& req, HttpReply& res) {
    if (crossOrigin_.answerPreflight(req, res)) return;
    if (req.bodyTooLarge) {
        res.status = 413;
        res.setContent("failed:too_large", kText);
        return;
    }
    if (CommunityLevels::handles(req)) {
        if (admit(req, res)) community_.serve(req, res, maintenance_, readOnly());
        return;
    }
    void (GameServer::*answer)(const HttpRequest&, HttpReply&) = nullptr;
    if (req.method == "GET") {
        if (req.path == "/get_user.php")
            answer = &GameServer::getUser;
        else if (req.path == "/")
            answer = &GameServer::status;
        else if (req.path == "/create_user.php")
            answer = &GameServer::createUser;
    }
    if (!answer) {
        res.status = 404;
        return;
    }
    if (admit(req, res)) (this->*answer)(req, res);
}

void GameServer::applySettings(const ServerSettings& settings) {
    maintenance_ = settings.maintenance || options_.maintenance;
    dailyQuota_ = settings.dailyQuota;
    requests_.configure(settings.requestsPerMinute, settings.requestBurst);
    community_.configure(settings.uploadsPerHour, settings.reportsToHide);
    store_.configureRegistrations(settings.registrationsPerHour);
    trustedProxies_.store(std::make_shared<const std::vector<std::string>>(settings.trustedProxies));
    ListenerLimits limits;
    limits.maxConnections = settings.maxConnections;
    limits.maxPerAddress = settings.maxConnectionsPerAddress;
    limits.handshakeSeconds = settings.handshakeSeconds;
    limits.requestSeconds = settings.requestSeconds;
    listener_.setLimits(limits);
}

void GameServer::logLine(std::string line) {
    line += '\n';
    std::lock_guard lock(logMutex_);
    log_.write(line.data(),
               static_cast<std::streamsize>(line.size()));  // one write: one system call to stderr
}

bool GameServer::admit(const HttpRequest& req, HttpReply& res) {
    if (requests_.allow(req.remoteAddr)) return true;
    res.status = 429;
    res.setHeader("Retry-After", "60");
    res.setContent("failed:rate_limited", kText);
    return false;
}

bool GameServer::readOnly() {
    return store_.readOnly() || community_.store().readOnly();
}

// A database that cannot be written is a server in maintenance to the game: it can look and download, but
// neither register nor upload.
void GameServer::status(const HttpRequest&, HttpReply& res) {
    res.setContent(maintenance_ || readOnly() ? "status: maintenance" : "status: open", kText);
}

void GameServer::getUser(const HttpRequest& req, HttpReply& res) {
    if (maintenance_) {
        res.status = 503;
        res.setContent("failed:maintenance", kText);
        return;
    }
    const std::string uid = req.param("uid");
    std::optional<User> user;
    if (looksLikeUserId(uid)) user = store_.findById(uid);
    if (!user) {
        res.setContent("failed:unknown_user", kText);
        return;
    }
    res.setContent("success:USERNAME=" + user->name + "\nNB_UPLOADS=" + std::to_string(user->nbUploads) +
                       "\nLAST_UPLOAD=" + user->lastUpload.value_or("none"),
                   kText);
}

void GameServer::createUser(const HttpRequest& req, HttpReply& res) {
    if (maintenance_) {
        res.status = 503;
        res.setContent("failed:maintenance", kText);
        return;
    }
    if (readOnly()) {
        res.status = 503;
        res.setContent("failed:maintenance", kText);
        return;
    }
    if (!store_.allowRegistration(req.remoteAddr)) {
        res.setContent("failed:too_many_registrations", kText);
        return;
    }
    // The listener has decoded the query: the name is exactly the bytes the player typed.
    const std::string name = req.param("username");
    if (!isValidUserName(name)) {
        res.setContent("failed:invalid_username", kText);
        return;
    }
    const RegisterResult r = store_.registerUser(name, dailyQuota_, nowUnix());
    switch (r.outcome) {
        case RegisterOutcome::Created:
            res.setContent("success:" + r.id + "/" + name, kText);
            break;
        case RegisterOutcome::QuotaExceeded:
            res.setContent("failed:qota_exceeded", kText);
            break;
        case RegisterOutcome::NameTaken:
            res.setContent("failed:username_already_exists", kText);
            break;
    }
}

}  // namespace rubble::server
