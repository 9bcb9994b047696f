// The community list under load: 1,000,000 stored levels, 64 HTTPS clients on loopback with kept-alive
// connections asking for pages (newest or most downloaded: the first, the last, or one anywhere between, the
// way the game asks for them, after the last row of the page before) and name searches, for 10 s,
// interleaved with the same clients asking a bare cpp-httplib server that runs the same SQL on plain SQLite
// connections of its own over the same TLS set-up. Lines before the last:
//   round N: ..., then one client alone asking 300 times for each kind of page: "alone: first_p99_ms=...
//   middle_... last_... search_..." (what a page costs without 63 others queueing beside it), then
//   bare_pages_per_s=<n> bare_p99_ms=<p99> ratio=<pages_per_s/bare_pages_per_s>
// Last line:
//   pages_per_s=<n> p99_ms=<p99> levels=<stored>
// Goal: p99 under 10 ms (and a ratio near 1: the server adds little to the query it runs).
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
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

constexpr int kUsers = 1000;
constexpr int kLevelsPerUser = 1000;  // 1,000,000 levels
constexpr std::int64_t kLevels = std::int64_t(kUsers) * kLevelsPerUser;
constexpr std::int64_t kFirstUpload = 1700000000;
constexpr int kClients = 64;  // as many as both servers' workers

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

// What a client asks for: three pages for one search. The levels were stored one a second in id order, none
// downloaded yet, so the row before page p (rank p * 20 - 1, newest first) is known: its upload time and id.
std::string nextTarget(std::mt19937& random, long i) {
    std::uniform_int_distribution<int> syllable(0, 19);
    if (i % 4 == 3)
        return std::string("/levels.php?q=") + kSyllables[syllable(random)] + kSyllables[syllable(random)];
    const bool downloads = i % 8 < 4;
    const std::int64_t lastPage = kLevels / 20 - 1;
    std::uniform_int_distribution<std::int64_t> anywhere(1, lastPage);
    const std::int64_t page = i % 3 == 0 ? 0 : i % 3 == 1 ? lastPage : anywhere(random);
    std::string target = std::string("/levels.php?order=") + (downloads ? "downloads" : "new");
    if (page == 0) return target;
    const std::int64_t id = kLevels - page * 20 + 1;
    const std::int64_t key = downloads ? 0 : kFirstUpload + id - 1;
    return target + "&page=" + std::to_string(page) + "&after=" + std::to_string(key) + "," +
           std::to_string(id);
}

// Both servers get the same pages and searches and must answer with a page.
LoadResult runPhase(int port, const std::string& ca, int round) {
    return runHttpsLoad(
        port, ca, round,
        [](std::mt19937& random, int, long i) {
            return LoadRequest{nextTarget(random, i), true};
        },
        // Every page the clients ask for is a whole one, searches too (each has some 2,500 matches).
        [](const httplib::Result& res) {
            return res && res->status == 200 && res->body.rfind("success:more=", 0) == 0 &&
                   std::count(res->body.begin(), res->body.end(), '\n') == 21;
        },
        kClients);
}

// The bare side: the same queries on a read-only connection per worker thread, the same reply text.
struct BareQueries {
    sqlite3* db = nullptr;
    sqlite3_stmt* list[2][2] = {};  // [order][after a cursor]
    sqlite3_stmt* search = nullptr;
    explicit BareQueries(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        const std::string columns =
            "SELECT l.id, l.name, u.name, l.pieces, l.uploaded_at, l.downloads FROM levels l ";
        const std::string join = " JOIN users u ON u.id = l.user_id ";
        for (int order = 0; order < 2; ++order) {
            const std::string key = order ? "l.downloads" : "l.uploaded_at";
            const std::string tail = " ORDER BY " + key + " DESC, l.id DESC LIMIT 21";
            sqlite3_prepare_v2(db, (columns + join + tail).c_str(), -1, &list[order][0], nullptr);
            const std::string merged = columns + join + " WHERE " + key + " = ?1 AND l.id < ?2 UNION ALL " +
                                       columns + join + " WHERE " + key + " < ?1 ORDER BY " +
                                       (order ? "6" : "5") + " DESC, 1 DESC LIMIT 21";
            sqlite3_prepare_v2(db, merged.c_str(), -1, &list[order][1], nullptr);
        }
        // A search walks its term's rows (a name's first bytes, kept beside the order keys) newest first;
        // the benchmark's searches are no longer than a term.
        sqlite3_prepare_v2(
            db,
            "SELECT t.level_id, l.name, u.name, l.pieces, t.uploaded_at, t.downloads FROM"
            " level_terms t JOIN levels l ON l.id = t.level_id JOIN users u ON u.id = l.user_id"
            " WHERE t.term = ?1 AND l.name COLLATE NOCASE >= ?1 AND l.name COLLATE NOCASE < ?2"
            " ORDER BY t.uploaded_at DESC, t.level_id DESC LIMIT 21",
            -1, &search, nullptr);
    }
    ~BareQueries() {
        for (sqlite3_stmt* s : {list[0][0], list[0][1], list[1][0], list[1][1], search}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    std::string run(const httplib::Request& req) {
        const std::string q = req.get_param_value("q"), after = req.get_param_value("after");
        sqlite3_stmt* s =
            !q.empty() ? search
                       : list[req.get_param_value("order") == "downloads" ? 1 : 0][after.empty() ? 0 : 1];
        if (!q.empty()) {
            const std::string end = q + '\xFF';
            sqlite3_bind_text(s, 1, q.data(), int(q.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, end.data(), int(end.size()), SQLITE_TRANSIENT);
        } else if (!after.empty()) {
            const std::size_t comma = after.find(',');
            sqlite3_bind_int64(s, 1, std::atoll(after.substr(0, comma).c_str()));
            sqlite3_bind_int64(s, 2, std::atoll(after.substr(comma + 1).c_str()));
        }
        std::string body = "success:more=0\n";
        for (int n = 0; sqlite3_step(s) == SQLITE_ROW && n < 20; ++n) {
            for (int c = 0; c < 6; ++c) {
                if (c) body += '\t';
                body += reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            }
            body += '\n';
        }
        sqlite3_reset(s);
        return body;
    }
};

// One client on a kept-alive connection asking for `target` `count` times in a row; the p99 in ms.
double aloneP99(int port, const std::string& ca, const std::string& target, int count) {
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(ca.c_str());
    client.enable_server_certificate_verification(true);
    client.set_keep_alive(true);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        auto res = client.Get(target.c_str());
        ms.push_back(res && res->status == 200 ? elapsedMs(start) : 1e6);
    }
    return percentile(ms, 0.99);
}

}  // namespace

int main() {
    const auto certs = makeBenchCertificates("rubble-bench-community", RUBBLE_SOURCE_DIR);
    if (!certs) return 1;
    const std::filesystem::path& dir = certs->dir;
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
    std::ofstream log("/dev/null");
    server::GameServer ours(options, settings, log);

    // A small level: the lists never read the file, and a million of them must fit a temporary folder.
    const std::string level = "a_Rectangle(Clone)//0//0.5//2//0//0//0//1//1//1//b_Stone\n";
    std::mt19937 random(42);
    const auto seedStart = Clock::now();
    for (int u = 0; u < kUsers; ++u) {
        const std::string id = ours.store().registerUser("seed_author_" + std::to_string(u), 1 << 30, 0).id;
        std::vector<std::string> names;
        for (int l = 0; l < kLevelsPerUser; ++l) names.push_back(levelName(random) + "_" + std::to_string(l));
        ours.levels().bulkInsert(id, names, level, 1, kFirstUpload + std::int64_t(u) * kLevelsPerUser);
    }
    std::printf("stored %lld levels in %.1f s\n", static_cast<long long>(kLevels),
                elapsedMs(seedStart) / 1000);

    httplib::SSLServer bare(cert.c_str(), key.c_str());
    setUpBareServer(bare);
    bare.Get("/levels.php", [&db](const httplib::Request& req, httplib::Response& res) {
        thread_local BareQueries queries(db);
        res.set_content(queries.run(req), "text/plain");
    });

    const ServerComparison run = compareServers(
        ours, bare, [&](int port, bool, int round) { return runPhase(port, ca, round); },
        [](int round, const LoadResult& o, const LoadResult& b) {
            std::printf("round %d: ours %ld requests, bare %ld requests\n", round + 1, o.requests,
                        b.requests);
        });
    {
        // The same database served again, for one client alone.
        server::GameServer alone(options, settings, log);
        const int port = alone.bind();
        std::thread serving([&] { alone.run(); });
        while (!alone.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::int64_t middle = kLevels / 2 + 1, last = 21;  // the ids of the rows before those pages
        const std::string after = "/levels.php?order=new&after=";
        std::printf(
            "alone: first_p99_ms=%.2f middle_p99_ms=%.2f last_p99_ms=%.2f search_p99_ms=%.2f\n",
            aloneP99(port, ca, "/levels.php?order=new", 300),
            aloneP99(port, ca,
                     after + std::to_string(kFirstUpload + middle - 1) + "," + std::to_string(middle), 300),
            aloneP99(port, ca, after + std::to_string(kFirstUpload + last - 1) + "," + std::to_string(last),
                     300),
            aloneP99(port, ca, "/levels.php?q=kato", 300));
        alone.stop();
        serving.join();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    const double pagesPerS = double(run.ours.requests) / run.oursSeconds;
    const double barePerS = double(run.bare.requests) / run.bareSeconds;
    std::printf("bare_pages_per_s=%.0f bare_p99_ms=%.2f ratio=%.3f\n", barePerS,
                percentile(run.bare.latenciesMs, 0.99), pagesPerS / barePerS);
    std::printf("pages_per_s=%.0f p99_ms=%.2f levels=%lld\n", pagesPerS,
                percentile(run.ours.latenciesMs, 0.99), static_cast<long long>(kLevels));
    return 0;
}
