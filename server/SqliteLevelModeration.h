#pragma once
// Votes, reports, hiding and bans on a connection of its own to the server's SQLite database (prepared
// statements only).
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/LevelModeration.h"

struct sqlite3;

namespace rubble::server {

class SqliteLevelModeration final : public LevelModeration {
  public:
    // Opens the database that UserStore has set up; throws std::runtime_error.
    explicit SqliteLevelModeration(const std::filesystem::path& file);
    ~SqliteLevelModeration();
    SqliteLevelModeration(const SqliteLevelModeration&) = delete;
    SqliteLevelModeration& operator=(const SqliteLevelModeration&) = delete;

    VoteOutcome vote(std::int64_t levelId, std::string_view userId) override;
    VoteOutcome report(std::int64_t levelId, std::string_view userId, std::int64_t reportsToHide) override;
    std::vector<ReportedLevel> reported() override;
    bool setHidden(std::int64_t levelId, bool hidden) override;
    bool ban(std::string_view userName) override;

  private:
    // Runs `body` in one write transaction; its return value is the transaction's.
    template <class F>
    auto transaction(F&& body);
    [[noreturn]] void fail(const std::string& what);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace rubble::server
