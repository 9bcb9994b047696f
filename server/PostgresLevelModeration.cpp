/*
 * Counts votes and reports, hides and shows levels, and bans users, each change in one transaction
 * on a leased connection. Votes and reports share one path, which checks the user, locks the
 * level, records who acted and only then raises the level's counter. Hiding is a flag on the level
 * that reports, moderators and bans all set, and a hidden level takes no further votes or reports.
 */
#include "server/PostgresLevelModeration.h"

namespace rubble::server {

VoteOutcome PostgresLevelModeration::judge(std::int64_t levelId, std::string_view userId, bool isReport,
                                           std::int64_t reportsToHide) {
    auto db = pool_->lease();
    // An early return still commits, but nothing has been written by then; only an exception rolls
    // back.
    return db->transaction([&] {
        const PgResult user = db->exec("SELECT banned FROM users WHERE id = $1", PgParams().text(userId));
        if (user.rows() == 0) return VoteOutcome::UnknownUser;
        if (user.integer(0, 0) != 0) return VoteOutcome::Banned;
        const PgResult level = db->exec("SELECT user_id FROM levels WHERE id = $1 AND hidden = 0 FOR UPDATE",
                                        PgParams().integer(levelId));
        if (level.rows() == 0) return VoteOutcome::UnknownLevel;
        if (level.text(0, 0) == userId) return VoteOutcome::OwnLevel;
        const char* insert =
            isReport ? "INSERT INTO reports (level_id, user_id) VALUES ($1, $2) ON CONFLICT DO NOTHING"
                     : "INSERT INTO votes (level_id, user_id) VALUES ($1, $2) ON CONFLICT DO NOTHING";
        // A repeat by the same user inserts no row and so changes 0, which keeps the counter from
        // rising twice.
        if (db->exec(insert, PgParams().integer(levelId).text(userId)).changed() == 0)
            return VoteOutcome::AlreadyCounted;
        if (isReport) {
            // Both expressions read the row as it was before the update, hence the + 1 in each.
            // With 2 reports and a threshold of 3, this report stores 3 and hides the level. A
            // level already hidden stays so.
            db->exec(
                "UPDATE levels SET reports = reports + 1,"
                " hidden = CASE WHEN reports + 1 >= $2 THEN 1 ELSE hidden END WHERE id = $1",
                PgParams().integer(levelId).integer(reportsToHide));
        } else {
            db->exec("UPDATE levels SET votes = votes + 1 WHERE id = $1", PgParams().integer(levelId));
        }
        return VoteOutcome::Counted;
    });
}

VoteOutcome PostgresLevelModeration::vote(std::int64_t levelId, std::string_view userId) {
    return judge(levelId, userId, false, 0);
}

VoteOutcome PostgresLevelModeration::report(std::int64_t levelId, std::string_view userId,
                                            std::int64_t reportsToHide) {
    return judge(levelId, userId, true, reportsToHide);
}

// Levels hidden with no reports, as after a ban, are listed too, behind the reported ones; equal
// counts put the higher id first.
std::vector<ReportedLevel> PostgresLevelModeration::reported() {
    auto db = pool_->lease();
    const PgResult r = db->exec(
        "SELECT l.id, l.name, u.name, l.reports, l.hidden FROM levels l JOIN users u ON u.id = l.user_id"
        " WHERE l.reports > 0 OR l.hidden = 1 ORDER BY l.reports DESC, l.id DESC");
    std::vector<ReportedLevel> out;
    for (int row = 0; row < r.rows(); ++row)
        out.push_back(ReportedLevel{r.integer(row, 0), r.text(row, 1), r.text(row, 2), r.integer(row, 3),
                                    r.integer(row, 4) != 0});
    return out;
}

bool PostgresLevelModeration::setHidden(std::int64_t levelId, bool hidden) {
    auto db = pool_->lease();
    return db->transaction([&] {
        const bool found = db->exec(hidden ? "UPDATE levels SET hidden = 1 WHERE id = $1"
                                           : "UPDATE levels SET hidden = 0, reports = 0 WHERE id = $1",
                                    PgParams().integer(levelId))
                               .changed() > 0;
        // The counter went back to 0, so the report rows must go too: left in place, they would
        // make a new report from the same user count as a repeat.
        if (found && !hidden)
            db->exec("DELETE FROM reports WHERE level_id = $1", PgParams().integer(levelId));
        return found;
    });
}

// Matches the name without regard to case. The flag and the hiding of the user's levels commit
// together, and banning someone already banned still returns true.
bool PostgresLevelModeration::ban(std::string_view userName) {
    auto db = pool_->lease();
    return db->transaction([&] {
        const PgResult user = db->exec(
            "UPDATE users SET banned = 1 WHERE lower(name COLLATE \"C\") = lower($1::text COLLATE \"C\")"
            " RETURNING id",
            PgParams().text(userName));
        if (user.rows() == 0) return false;
        db->exec("UPDATE levels SET hidden = 1 WHERE user_id = $1", PgParams().text(user.text(0, 0)));
        return true;
    });
}

}  // namespace rubble::server
