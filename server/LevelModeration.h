#pragma once
// What players and administrators do to the community levels beyond sharing them: one vote per account and
// level (the "top" order), one report per account and level, after `reportsToHide` of which the level is
// hidden from lists and downloads until an administrator looks at it, and banned accounts, whose levels are
// hidden and who may neither upload, vote nor report. The checks and the change are one transaction, in
// SQLite (server/SqliteLevelModeration.h) or PostgreSQL (server/PostgresLevelModeration.h). Safe from any
// thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    virtual ~LevelModeration() = default;

    virtual VoteOutcome vote(std::int64_t levelId, std::string_view userId) = 0;
    // Counted hides the level when it reaches `reportsToHide` reports.
    virtual VoteOutcome report(std::int64_t levelId, std::string_view userId, std::int64_t reportsToHide) = 0;

    // For the administrator: the levels with reports, most reported first; hiding and showing again (which
    // forgets the reports, so that the level starts afresh); banning an account by its name. False when
    // there is no such level or account.
    virtual std::vector<ReportedLevel> reported() = 0;
    virtual bool setHidden(std::int64_t levelId, bool hidden) = 0;
    virtual bool ban(std::string_view userName) = 0;
};

}  // namespace rubble::server
