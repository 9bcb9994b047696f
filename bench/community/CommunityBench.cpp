// The community list under load: 100,000 stored levels, 32 HTTPS clients on loopback with kept-alive
// connections asking for pages (newest or most downloaded, anywhere in the first 50) and name searches, for
// 10 s, interleaved with the same clients asking a bare cpp-httplib server that runs the same SQL on plain
// SQLite connections of its own over the same TLS set-up. Lines before the last:
//   round N: ..., then  bare_pages_per_s=<n> bare_p99_ms=<p99> ratio=<pages_per_s/bare_pages_per_s>
// Last line:
//   pages_per_s=<n> p99_ms=<p99>
// Goal: p99 under 10 ms (and a ratio near 1: the server adds little to the query it runs).
#include <httplib.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/ServerComparison.h"
#include "server/GameServer.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

// Seeding stores kUsers * kLevelsPerUser rows, and the spacing of upload times below depends on
// kLevelsPerUser too.
constexpr int kUsers = 1000;
constexpr int kLevelsPerUser = 100;  // 100,000 levels

// Twenty entries of two letters each: the 0 to 19 ranges in levelName and nextTarget index this
// table, so its length and those bounds must change together.
const char* const kSyllables[] = {"ka", "to", "ri", "mu", "be", "la", "do", "si", "ne", "po",
                                  "gu", "fa", "zi", "ho", "ve", "ta", "mi", "ro", "cu", "de"};

// Gives two to four syllables and a number, such as "kato_17". Since there are at least two
// syllables, a search for two of them matches about 1 name in 400, or some 250 of the 100,000
// levels, which is more than one page.
std::string levelName(std::mt19937& random) {
    std::uniform_int_distribution<int> syllable(0, 19), length(2, 4);
    std::string name;
    for (int n = length(random); n > 0; --n) name += kSyllables[syllable(random)];
    return name + "_" + std::to_string(random() % 1000);
}

// What a client asks for: three pages for one search.
std::string nextTarget(std::mt19937& random, long i) {
    // Pages count from 0, so the deepest one, 49, skips 49 * 20 = 980 rows.
    std::uniform_int_distribution<int> page(0, 49), syllable(0, 19);
    // Over i = 0, 1, 2, 3 the requests are newest, most downloaded, newest, then a search.
    if (i % 4 == 3)
        return std::string("/levels.php?q=") + kSyllables[syllable(random)] + kSyllables[syllable(random)];
    return std::string("/levels.php?order=") + (i % 2 ? "downloads" : "new") +
           "&page=" + std::to_string(page(random));
}

// Both servers get the same pages and searches and must answer with a page.
LoadResult runPhase(int port, const std::string& ca, int round) {
    return runHttpsLoad(
        port, ca, round,
        [](std::mt19937& random, int, long i) {
            return LoadRequest{nextTarget(random, i), true};
        },
        [](const httplib::Result& res) {
            // A failed connection gives an empty result, which is tested before it is
            // dereferenced. rfind from position 0 is a prefix test, and it stops before the digit
            // because the bare side writes 0 there whatever follows the page.
            return res && res->status == 200 && res->body.rfind("success:more=", 0) == 0;
        });
}

// The bare side: the same three queries on a read-only connection per worker thread, the same reply text.
struct BareQueries {
    // SQLITE_OPEN_NOMUTEX leaves the connection without a lock of its own, so one object must stay
    // on one thread; the thread_local in main sees to that.
    sqlite3* db = nullptr;
    // Index 0 is newest first, index 1 is most downloaded first.
    sqlite3_stmt* list[2] = {nullptr, nullptr};
    sqlite3_stmt* search = nullptr;
    explicit BareQueries(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        const char* columns =
            "SELECT l.id, l.name, u.name, l.pieces, l.uploaded_at, l.downloads FROM levels l ";
        const char* join = " JOIN users u ON u.id = l.user_id ";
        // LIMIT is 21 for a page of 20, so one row past the page is fetched. The id breaks ties
        // between equal times, which keeps the order of pages fixed.
        sqlite3_prepare_v2(
            db,
            (std::string(columns) + join + " ORDER BY l.uploaded_at DESC, l.id DESC LIMIT 21 OFFSET ?1")
                .c_str(),
            -1, &list[0], nullptr);
        sqlite3_prepare_v2(
            db,
            (std::string(columns) + join + " ORDER BY l.downloads DESC, l.id DESC LIMIT 21 OFFSET ?1")
                .c_str(),
            -1, &list[1], nullptr);
        // INDEXED BY makes the prepare fail rather than fall back to a table scan if levels_name
        // cannot serve the query. The offset stays ?1 here, so run binds it the same way for all
        // three statements.
        sqlite3_prepare_v2(db,
                           (std::string(columns) + "INDEXED BY levels_name" + join +
                            " WHERE l.name COLLATE NOCASE >= ?2 AND l.name COLLATE NOCASE < ?3"
                            " ORDER BY l.uploaded_at DESC, l.id DESC LIMIT 21 OFFSET ?1")
                               .c_str(),
                           -1, &search, nullptr);
    }
    ~BareQueries() {
        // Statements go before the connection: sqlite3_close refuses to close while any are left.
        // Both calls accept null.
        for (sqlite3_stmt* s : {list[0], list[1], search}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    std::string run(const httplib::Request& req) {
        const std::string q = req.get_param_value("q");
        // A search term wins over the order, and any order other than "downloads" means newest
        // first.
        sqlite3_stmt* s = !q.empty() ? search : list[req.get_param_value("order") == "downloads" ? 1 : 0];
        // A missing page parameter reads as an empty string, which atoll turns into 0, the first
        // page.
        sqlite3_bind_int64(s, 1, 20 * std::atoll(req.get_param_value("page").c_str()));
        if (!q.empty()) {
            // The byte 0xFF occurs in no UTF-8 text, so the range from "kato" up to "kato\xFF"
            // holds the names that start with "kato", in either case.
            const std::string after = q + '\xFF';
            // SQLITE_TRANSIENT has SQLite copy the text, needed because `after` is gone before the
            // first step.
            sqlite3_bind_text(s, 2, q.data(), int(q.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, after.data(), int(after.size()), SQLITE_TRANSIENT);
        }
        std::string body = "success:more=0\n";
        // The step comes before the count test, so the 21st row is fetched but not written.
        for (int n = 0; sqlite3_step(s) == SQLITE_ROW && n < 20; ++n) {
            for (int c = 0; c < 6; ++c) {
                if (c) body += '\t';
                body += reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            }
            body += '\n';
        }
        // The loop can stop with the statement still on a row. Without the reset, the next
        // request's binds on it would be refused.
        sqlite3_reset(s);
        return body;
    }
};

}  // namespace

int main() {
    const auto certs = makeBenchCertificates("rubble-bench-community", RUBBLE_SOURCE_DIR);
    if (!certs) return 1;
    const std::filesystem::path& dir = certs->dir;
    // These are references into certs, which therefore has to stay in scope for the whole run.
    const std::string &ca = certs->ca, &cert = certs->cert, &key = certs->key,
                      db = (dir / "server.db").string();

    server::ServerOptions options;
    options.host = "127.0.0.1";
    options.certFile = cert;
    options.keyFile = key;
    options.dbFile = db;
    server::ServerSettings settings;
    settings.requestsPerMinute = 0;
    settings.registrationsPerHour = 0;
    settings.uploadsPerHour = 0;
    settings.dailyQuota = 1 << 30;
    settings.threads = kServerThreads;
    // Declared before the server that writes to it, so it is destroyed after it.
    std::ofstream log("/dev/null");
    server::GameServer ours(options, settings, log);

    // Twelve lines, the same count that is passed to bulkInsert below.
    std::string level;
    for (int i = 0; i < 12; ++i)
        level += "a_Rectangle(Clone)//" + std::to_string(i) + "//0.5//2//0//0//0//1//1//1//b_Stone\n";
    // A fixed seed gives the same names, and so the same search results, on every run.
    std::mt19937 random(42);
    const auto seedStart = Clock::now();
    for (int u = 0; u < kUsers; ++u) {
        const std::string id = ours.store().registerUser("seed_author_" + std::to_string(u), 1 << 30, 0).id;
        std::vector<std::string> names;
        // The level number at the end keeps names distinct within one user.
        for (int l = 0; l < kLevelsPerUser; ++l) names.push_back(levelName(random) + "_" + std::to_string(l));
        // Start times lie kLevelsPerUser apart: user 0 begins at 1700000000, user 1 at 1700000100.
        ours.levels().bulkInsert(id, names, level, 12, 1700000000 + std::int64_t(u) * kLevelsPerUser);
    }
    std::printf("stored %d levels in %.1f s\n", kUsers * kLevelsPerUser, elapsedMs(seedStart) / 1000);

    httplib::SSLServer bare(cert.c_str(), key.c_str());
    setUpBareServer(bare);
    bare.Get("/levels.php", [&db](const httplib::Request& req, httplib::Response& res) {
        // Built on a worker thread's first request and kept for its later ones, so opening and
        // preparing are paid once per thread.
        thread_local BareQueries queries(db);
        res.set_content(queries.run(req), "text/plain");
    });

    const ServerComparison run = compareServers(
        ours, bare, [&](int port, bool, int round) { return runPhase(port, ca, round); },
        [](int round, const LoadResult& o, const LoadResult& b) {
            std::printf("round %d: ours %ld requests, bare %ld requests\n", round + 1, o.requests,
                        b.requests);
        });
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up still lets the results print.
    std::filesystem::remove_all(dir, ec);

    // Each side's requests are divided by its own running time. A ratio below 1 means the full
    // server is slower: 4500 against 5000 pages per second gives 0.900.
    const double pagesPerS = double(run.ours.requests) / run.oursSeconds;
    const double barePerS = double(run.bare.requests) / run.bareSeconds;
    std::printf("bare_pages_per_s=%.0f bare_p99_ms=%.2f ratio=%.3f\n", barePerS,
                percentile(run.bare.latenciesMs, 0.99), pagesPerS / barePerS);
    std::printf("pages_per_s=%.0f p99_ms=%.2f\n", pagesPerS, percentile(run.ours.latenciesMs, 0.99));
    return 0;
}
