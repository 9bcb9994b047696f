#include "server/PostgresRequestLimit.h"

#include <algorithm>
#include <charconv>

namespace rubble::server {

namespace {

constexpr const char* kNow = "extract(epoch FROM clock_timestamp())::float8";
// Addresses settled by one statement (two parameters each).
constexpr std::size_t kBatch = 500;
// Once in so many settlements, the buckets that have filled up again leave the database.
constexpr unsigned kSettlementsBetweenSweeps = 600;

// The statement that settles `count` addresses: $1 the burst, $2 the rate a second, then each address and
// the requests let through for it. A new bucket starts full; each is brought up to date, charged, and kept
// no lower than minus one burst. The rows are taken in the order of their addresses, so that two servers
// settling at once wait for each other instead of deadlocking.
std::string settleSql(std::size_t count) {
    std::string values;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) values += ", ";
        values += "($" + std::to_string(3 + 2 * i) + "::text, $" + std::to_string(4 + 2 * i) + "::float8)";
    }
    // The charge of a row that exists comes back through `excluded`: its tokens are the burst less it.
    return std::string("INSERT INTO request_allowances AS a (address, tokens, updated_at)") +
           " SELECT v.address, $1::float8 - v.spent, " + kNow + " FROM (VALUES " + values +
           ") AS v (address, spent) ORDER BY v.address" +
           " ON CONFLICT (address) DO UPDATE SET tokens = greatest(-$1::float8, least($1::float8, a.tokens + "
           "(" +
           kNow + " - a.updated_at) * $2::float8) - ($1::float8 - excluded.tokens)), updated_at = " + kNow +
           " RETURNING address, tokens";
}

}  // namespace

PostgresRequestLimit::PostgresRequestLimit(std::shared_ptr<PgPool> pool)
    : pool_(std::move(pool)), settler_([this] { settleEvery(); }) {}

PostgresRequestLimit::~PostgresRequestLimit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    settler_.join();
}

void PostgresRequestLimit::configure(double perMinute, double burst) {
    std::lock_guard lock(mutex_);
    perSecond_ = std::max(0.0, perMinute) / 60.0;
    burst_ = std::max(1.0, burst);
    enabled_ = perSecond_ > 0;
}

bool PostgresRequestLimit::allow(const std::string& address) {
    if (!enabled_) return true;
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    if (perSecond_ <= 0) return true;
    if (views_.size() > pruneAbove_) {
        forgetFull(now);
        pruneAbove_ = std::max<std::size_t>(10000, 2 * views_.size());
    }
    // An address this server has not seen is taken to have its whole burst until the next settlement says
    // otherwise.
    auto [it, fresh] = views_.try_emplace(address, View{burst_, now, 0});
    View& v = it->second;
    if (!fresh) {
        v.tokens =
            std::min(burst_, v.tokens + std::chrono::duration<double>(now - v.at).count() * perSecond_);
        v.at = now;
    }
    if (v.tokens < 1) return false;
    v.tokens -= 1;
    if (v.unsettled == 0) toSettle_.push_back(address);
    v.unsettled += 1;
    return true;
}

void PostgresRequestLimit::forgetFull(Clock::time_point now) {
    for (auto it = views_.begin(); it != views_.end();) {
        const View& v = it->second;
        const double earned = std::chrono::duration<double>(now - v.at).count() * perSecond_;
        if (v.unsettled == 0 && v.tokens + earned >= burst_)
            it = views_.erase(it);
        else
            ++it;
    }
}

void PostgresRequestLimit::settleEvery() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kSettleInterval, [this] { return stopping_; });
        if (stopping_) break;
        lock.unlock();
        settle();
        lock.lock();
    }
}

void PostgresRequestLimit::settle() {
    // What was let through since the last settlement, taken off the views; requests that come meanwhile
    // count towards the next one.
    std::vector<std::pair<std::string, double>> spent;
    double burst = 0, perSecond = 0;
    {
        std::lock_guard lock(mutex_);
        for (const std::string& address : toSettle_) {
            View& v = views_[address];
            spent.emplace_back(address, v.unsettled);
            v.unsettled = 0;
        }
        toSettle_.clear();
        burst = burst_;
        perSecond = perSecond_;
    }
    const bool sweep = ++settlements_ % kSettlementsBetweenSweeps == 0;
    if (spent.empty() && !sweep) return;
    std::vector<std::pair<std::string, double>> answered;
    try {
        auto db = pool_->lease();
        if (sweep) {
            // A bucket untouched for longer than it takes to fill from minus one burst is full: as good as
            // none.
            db->exec(
                ("DELETE FROM request_allowances WHERE updated_at < " + std::string(kNow) + " - $1").c_str(),
                PgParams().real(perSecond > 0 ? 2 * burst / perSecond + 60 : 3600));
        }
        for (std::size_t from = 0; from < spent.size(); from += kBatch) {
            const std::size_t count = std::min(kBatch, spent.size() - from);
            PgParams params;
            params.real(burst).real(perSecond);
            for (std::size_t i = from; i < from + count; ++i)
                params.text(spent[i].first).real(spent[i].second);
            const PgResult r = db->exec(settleSql(count).c_str(), params);
            for (int row = 0; row < r.rows(); ++row) {
                const std::string tokens = r.text(row, 1);
                double value = 0;
                std::from_chars(tokens.data(), tokens.data() + tokens.size(), value);
                answered.emplace_back(r.text(row, 0), value);
            }
        }
    } catch (const std::exception&) {
        // The database is away: the counts wait for the next settlement, and this server limits alone.
        std::lock_guard lock(mutex_);
        for (const auto& [address, n] : spent) {
            View& v = views_[address];
            if (v.unsettled == 0) toSettle_.push_back(address);
            v.unsettled += n;
        }
        return;
    }
    // The buckets as all servers together have left them; what this server let through since the
    // statement was sent is still to be settled, and comes off the view meanwhile.
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    for (const auto& [address, tokens] : answered) {
        View& v = views_[address];
        v.tokens = std::min(burst_, tokens) - v.unsettled;
        v.at = now;
    }
}

}  // namespace rubble::server
