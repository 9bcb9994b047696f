#pragma once
// The game server: answers the status, user lookup and registration requests over HTTPS
// (server/http/HttpsListener.h holds the connections).
//   GET /                                 "status: open" or "status: maintenance"
//   GET /get_user.php?uid=ID              "success:USERNAME=..\nNB_UPLOADS=..\nLAST_UPLOAD=.." or
//   "failed:unknown_user" GET /create_user.php?username=NAME    "success:ID/NAME", "failed:qota_exceeded",
//                                         "failed:username_already_exists" or "failed:invalid_username"
// The community levels' requests are listed in server/CommunityLevels.h.
// Pages on the origins given with --allow-origin may call it from a browser (server/CrossOrigin.h).
// An address over its request rate gets 429 "failed:rate_limited". Logs name the path only: query strings
// carry ids, which are the players' proof of who they are.
#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "server/CommunityLevels.h"
#include "server/CrossOrigin.h"
#include "server/ServerOptions.h"
#include "server/Storage.h"
#include "server/http/HttpsListener.h"

namespace rubble::server {

class GameServer {
  public:
    // Opens the database and loads the certificate; throws std::runtime_error when either fails.
    // `log` receives one line per request and every error; it must outlive the server.
    GameServer(const ServerOptions& options, const ServerSettings& settings, std::ostream& log);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the listening socket and returns its port (the free one picked when the options said 0). From
    // here on connections queue up, even before run().
    int bind();
    // Serves until stop(); the requests in progress finish before it returns.
    void run();
    // Safe from any thread and from a signal-handling thread.
    void stop();
    // True from the moment run() serves until it returns.
    bool running() const;

    // New settings (maintenance, quota, limits) for the requests that follow.
    void applySettings(const ServerSettings& settings);

    UserStore& store() { return *storage_.users; }
    LevelStore& levels() { return *storage_.levels; }

  private:
    // Every request: routed, decorated for cross-origin pages, logged.
    void handle(const HttpRequest& req, HttpReply& res);
    void route(const HttpRequest& req, HttpReply& res);
    void status(const HttpRequest& req, HttpReply& res);
    void getUser(const HttpRequest& req, HttpReply& res);
    void createUser(const HttpRequest& req, HttpReply& res);
    bool admit(const HttpRequest& req, HttpReply& res);
    bool readOnly();
    void logLine(std::string line);

    ServerOptions options_;
    std::ostream& log_;
    std::mutex logMutex_;
    Storage storage_;
    UserStore& store_;
    CommunityLevels community_;
    CrossOrigin crossOrigin_;
    RequestLimit& requests_;
    std::atomic<bool> maintenance_{false};
    std::atomic<std::int64_t> dailyQuota_{0};
    int threads_ = 1;
    std::atomic<std::shared_ptr<const std::vector<std::string>>> trustedProxies_;
    HttpsListener listener_;
};

}  // namespace rubble::server
