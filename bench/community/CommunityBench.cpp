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
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "BenchUtil.h"
#include "server/GameServer.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr int kClients = 32;
constexpr int kRounds = 5;
constexpr double kPhaseSeconds = 2.0;  // 5 rounds of 2 s each side: 10 s of load on each server
constexpr int kUsers = 1000;
constexpr int kLevelsPerUser = 100;  // 100,000 levels
constexpr int kThreads = 64;

const char* const kSyllables[] = {"ka", "to", "ri", "mu", "be", "la", "do", "si", "ne", "po",
                                  "gu", "fa", "zi", "ho", "ve", "ta", "mi", "ro", "cu", "de"};

std::string levelName(std::mt19937& random) {
    std::uniform_int_distribution<int> syllable(0, 19), length(2, 4);
    std::string name;
    for (int n = length(random); n > 0; --n) name += kSyllables[syllable(random)];
    return name + "_" + std::to_string(random() % 1000);
}

// What a client asks for: three pages for one search.
std::string nextTarget(std::mt19937& random, long i) {
    std::uniform_int_distribution<int> page(0, 49), syllable(0, 19);
    if (i % 4 == 3) return std::string("/levels.php?q=") + kSyllables[syllable(random)] + kSyllables[syllable(random)];
    return std::string("/levels.php?order=") + (i % 2 ? "downloads" : "new") + "&page=" + std::to_string(page(random));
}

struct PhaseResult {
    long requests = 0;
    long errors = 0;
    std::vector<double> latenciesMs;
};

PhaseResult runPhase(int port, const std::string& ca, int round) {
    std::vector<PhaseResult> perClient(kClients);
    std::vector<std::thread> threads;
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kPhaseSeconds));
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            PhaseResult& r = perClient[std::size_t(c)];
            httplib::SSLClient client("127.0.0.1", port);
            client.set_ca_cert_path(ca.c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(unsigned(c * 7919 + round));
            for (long i = 0; Clock::now() < end; ++i) {
                const std::string target = nextTarget(random, i);
                const auto start = Clock::now();
                auto res = client.Get(target.c_str());
                r.latenciesMs.push_back(elapsedMs(start));
                ++r.requests;
                if (!res || res->status != 200 || res->body.rfind("success:more=", 0) != 0) ++r.errors;
            }
        });
    }
    for (auto& t : threads) t.join();
    PhaseResult total;
    for (auto& r : perClient) {
        total.requests += r.requests;
        total.errors += r.errors;
        total.latenciesMs.insert(total.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
    }
    return total;
}

// The bare side: the same three queries on a read-only connection per worker thread, the same reply text.
struct BareQueries {
    sqlite3* db = nullptr;
    sqlite3_stmt* list[2] = {nullptr, nullptr};
    sqlite3_stmt* search = nullptr;
    explicit BareQueries(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        const char* columns = "SELECT l.id, l.name, u.name, l.pieces, l.uploaded_at, l.downloads FROM levels l ";
        const char* join = " JOIN users u ON u.id = l.user_id ";
        sqlite3_prepare_v2(db, (std::string(columns) + join + " ORDER BY l.uploaded_at DESC, l.id DESC LIMIT 21 OFFSET ?1").c_str(), -1, &list[0], nullptr);
        sqlite3_prepare_v2(db, (std::string(columns) + join + " ORDER BY l.downloads DESC, l.id DESC LIMIT 21 OFFSET ?1").c_str(), -1, &list[1], nullptr);
        sqlite3_prepare_v2(db, (std::string(columns) + "INDEXED BY levels_name" + join +
                                " WHERE l.name COLLATE NOCASE >= ?2 AND l.name COLLATE NOCASE < ?3"
                                " ORDER BY l.uploaded_at DESC, l.id DESC LIMIT 21 OFFSET ?1").c_str(), -1, &search, nullptr);
    }
    ~BareQueries() {
        for (sqlite3_stmt* s : {list[0], list[1], search}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    std::string run(const httplib::Request& req) {
        const std::string q = req.get_param_value("q");
        sqlite3_stmt* s = !q.empty() ? search : list[req.get_param_value("order") == "downloads" ? 1 : 0];
        sqlite3_bind_int64(s, 1, 20 * std::atoll(req.get_param_value("page").c_str()));
        if (!q.empty()) {
            const std::string after = q + '\xFF';
            sqlite3_bind_text(s, 2, q.data(), int(q.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, after.data(), int(after.size()), SQLITE_TRANSIENT);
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

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rubble-bench-community-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path dir = pattern;
    if (std::system((std::string(RUBBLE_SOURCE_DIR "/scripts/server-cert '") + (dir / "certs").string() +
                     "' >/dev/null").c_str()) != 0)
        return 1;
    const std::string ca = (dir / "certs/ca.pem").string(), cert = (dir / "certs/server.pem").string(),
                      key = (dir / "certs/server.key").string(), db = (dir / "server.db").string();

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
    settings.threads = kThreads;
    std::ofstream log("/dev/null");
    server::GameServer ours(options, settings, log);

    std::string level;
    for (int i = 0; i < 12; ++i) level += "a_Rectangle(Clone)//" + std::to_string(i) + "//0.5//2//0//0//0//1//1//1//b_Stone\n";
    std::mt19937 random(42);
    const auto seedStart = Clock::now();
    for (int u = 0; u < kUsers; ++u) {
        const std::string id = ours.store().registerUser("seed_author_" + std::to_string(u), 1 << 30, 0).id;
        std::vector<std::string> names;
        for (int l = 0; l < kLevelsPerUser; ++l) names.push_back(levelName(random) + "_" + std::to_string(l));
        ours.levels().bulkInsert(id, names, level, 12, 1700000000 + std::int64_t(u) * kLevelsPerUser);
    }
    std::printf("stored %d levels in %.1f s\n", kUsers * kLevelsPerUser, elapsedMs(seedStart) / 1000);
    const int oursPort = ours.bind();
    std::thread oursThread([&] { ours.run(); });

    httplib::SSLServer bare(cert.c_str(), key.c_str());
    bare.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    bare.set_keep_alive_max_count(1000);
    bare.set_keep_alive_timeout(5);
    bare.set_tcp_nodelay(true);
    bare.Get("/levels.php", [&db](const httplib::Request& req, httplib::Response& res) {
        thread_local BareQueries queries(db);
        res.set_content(queries.run(req), "text/plain");
    });
    const int barePort = bare.bind_to_any_port("127.0.0.1");
    std::thread bareThread([&] { bare.listen_after_bind(); });
    while (!ours.running() || !bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    PhaseResult oursTotal, bareTotal;
    double oursSeconds = 0, bareSeconds = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        PhaseResult o = runPhase(oursPort, ca, round);
        oursSeconds += elapsedMs(t0) / 1000;
        t0 = Clock::now();
        PhaseResult b = runPhase(barePort, ca, round);
        bareSeconds += elapsedMs(t0) / 1000;
        std::printf("round %d: ours %ld requests, bare %ld requests\n", round + 1, o.requests, b.requests);
        for (PhaseResult* t : {&oursTotal, &bareTotal}) {
            const PhaseResult& p = t == &oursTotal ? o : b;
            t->requests += p.requests;
            t->errors += p.errors;
            t->latenciesMs.insert(t->latenciesMs.end(), p.latenciesMs.begin(), p.latenciesMs.end());
        }
    }
    ours.stop();
    bare.stop();
    oursThread.join();
    bareThread.join();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    if (oursTotal.errors || bareTotal.errors)
        std::printf("errors: ours %ld, bare %ld\n", oursTotal.errors, bareTotal.errors);
    const double pagesPerS = double(oursTotal.requests) / oursSeconds;
    const double barePerS = double(bareTotal.requests) / bareSeconds;
    std::printf("bare_pages_per_s=%.0f bare_p99_ms=%.2f ratio=%.3f\n", barePerS, percentile(bareTotal.latenciesMs, 0.99),
                pagesPerS / barePerS);
    std::printf("pages_per_s=%.0f p99_ms=%.2f\n", pagesPerS, percentile(oursTotal.latenciesMs, 0.99));
    return 0;
}
