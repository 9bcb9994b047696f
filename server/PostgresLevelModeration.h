#pragma once
// Votes, reports, hiding and bans in a PostgreSQL database that several servers share. The level's row is
// locked while its vote or report is counted, so two servers counting at once count both.
#include <memory>

#include "server/LevelModeration.h"
#include "server/PostgresConnection.h"

namespace rubble::server {

class PostgresLevelModeration final : public LevelModeration {
  public:
    explicit PostgresLevelModeration(std::shared_ptr<PgPool> pool) : pool_(std::move(pool)) {}

    VoteOutcome vote(std::int64_t levelId, std::string_view userId) override;
    VoteOutcome report(std::int64_t levelId, std::string_view userId, std::int64_t reportsToHide) override;
    std::vector<ReportedLevel> reported() override;
    bool setHidden(std::int64_t levelId, bool hidden) override;
    bool ban(std::string_view userName) override;

  private:
    // A vote or a report: the same checks, another table.
    VoteOutcome judge(std::int64_t levelId, std::string_view userId, bool isReport,
                      std::int64_t reportsToHide);

    std::shared_ptr<PgPool> pool_;
};

}  // namespace rubble::server
