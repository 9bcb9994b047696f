#pragma once
// What players and administrators do to the community levels beyond sharing them: one vote per account and
// level (the "top" order), one report per account and level, after `reportsToHide` of which the level is
// hidden from lists and downloads until an administrator looks at it, and banned accounts, whose levels are
// hidden and who may neither upload, vote nor report. On a connection of its own to the server's database
// (prepared statements only); the checks and the change are one transaction. Safe from any thread.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace rubble::server {

enum class VoteOutcome { Counted, AlreadyCounted, UnknownLevel, UnknownUser, Banned, OwnLevel };

struct ReportedLevel {
    std::int64_t id = 0;
    std::string name;
    std::string author;
    std::int64_t reports = 0;
    bool hidden = false;
};

class LevelModeration {
  public:
    // Opens the database that UserStore has set up; throws std::runtime_error.
    explicit LevelModeration(const std::filesystem::path& file);
    ~LevelModeration();
    LevelModeration(const LevelModeration&) = delete;
    LevelModeration& operator=(const LevelModeration&) = delete;

    VoteOutcome vote(std::int64_t levelId, std::string_view userId);
    // Counted hides the level when it reaches `reportsToHide` reports.
    VoteOutcome report(std::int64_t levelId, std::string_view userId, std::int64_t reportsToHide);

    // For the administrator: the levels with reports, most reported first; hiding and showing again (which
    // forgets the reports, so that the level starts afresh); banning an account by its name. False when
    // there is no such level or account.
    std::vector<ReportedLevel> reported();
    bool setHidden(std::int64_t levelId, bool hidden);
    bool ban(std::string_view userName);

  private:
    // Runs `body` in one write transaction; its return value is the transaction's.
    template <class F>
    auto transaction(F&& body);
    [[noreturn]] void fail(const std::string& what);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace rubble::server
