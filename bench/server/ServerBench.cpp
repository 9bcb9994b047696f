// rubble-server under load: 32 HTTPS clients on loopback with kept-alive connections send lookups, and one
// registration in a hundred (registrations are held to a daily quota; lookups come with every account
// screen), for 10 s, interleaved with the same clients asking a bare cpp-httplib server for a fixed text over
// the same TLS set-up. Then a probe (a fresh TLS connection asking for the status) in rounds with and without
// 1,000 slow connections open (half idle, half trickling a handshake). Then, on the PostgreSQL server named
// by RUBBLE_TEST_POSTGRES (bench/server/run starts one), the same clients download levels (a read and a
// counted write each) from one server and from two servers on that database, in turns: each server has
// kScaleThreads workers, so the second one brings what a second machine would. Last line:
//   lookups_per_s=<n> p99_ms=<p99> bare_per_s=<n> ratio=<lookups_per_s/bare_per_s>
//   quiet_probe_p99_ms=<p99 without them> slow_clients_p99_ms=<p99 with them>
//   scale_ratio=<downloads a second with two servers / with one> (nan without PostgreSQL)
// Goal: ratio at least 0.5, p99 under 20 ms, slow_clients_p99_ms at most 100, scale_ratio at least 1.6.
#include <httplib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/ServerComparison.h"
#include "server/GameServer.h"
#include "tests/support/SlowClients.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr int kUsers = 1000;

// Our server gets lookups of random seeded users and one registration in a hundred (its time is left out of
// the latencies); the bare one its fixed text.
LoadResult runPhase(int port, const std::string& ca, bool ours, const std::vector<std::string>& ids,
                    int round) {
    return runHttpsLoad(
        port, ca, round,
        [&](std::mt19937& random, int c, long i) -> LoadRequest {
            if (!ours) return {"/", true};
            if (i % 100 == 99)
                return {"/create_user.php?username=bench_" + std::to_string(round) + "_" + std::to_string(c) +
                            "_" + std::to_string(i),
                        false};
            std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
            return {"/get_user.php?uid=" + ids[pick(random)], true};
        },
        [ours](const httplib::Result& res) {
            return res && res->status == 200 &&
                   (ours ? res->body.rfind("success:", 0) == 0 : res->body == "status: open");
        });
}

// The status asked for on fresh connections, `count` times one after another; each one's milliseconds.
std::vector<double> probe(int port, const std::string& ca, int count) {
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        httplib::SSLClient client("127.0.0.1", port);
        client.set_ca_cert_path(ca.c_str());
        client.enable_server_certificate_verification(true);
        client.set_read_timeout(30);
        const auto start = Clock::now();
        auto res = client.Get("/");
        ms.push_back(res && res->body == "status: open" ? elapsedMs(start) : 30000.0);
    }
    return ms;
}

// Probes with and without 1,000 slow connections open, in turns; the two sets of latencies.
std::pair<std::vector<double>, std::vector<double>> slowClientRounds(const server::ServerOptions& options,
                                                                     server::ServerSettings settings,
                                                                     const std::string& ca) {
    std::ofstream log("/dev/null");
    server::GameServer server(options, settings, log);
    const int port = server.bind();
    std::thread serving([&] { server.run(); });
    while (!server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<double> quiet, slow;
    for (int round = 0; round < 4; ++round) {
        auto q = probe(port, ca, 50);
        quiet.insert(quiet.end(), q.begin(), q.end());
        testing_support::SlowClients holders(port, 1000, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto s = probe(port, ca, 50);
        slow.insert(slow.end(), s.begin(), s.end());
        std::printf("slow round %d: %zu connections held, probe p99 %.1f ms (%.1f ms without them)\n",
                    round + 1, holders.stillOpen(), percentile(s, 0.99), percentile(q, 0.99));
    }
    server.stop();
    serving.join();
    return {quiet, slow};
}

constexpr int kScaleThreads = 8;
constexpr int kScaleLevels = 1000;

// A server on its own thread for as long as it lives.
struct RunningServer {
    RunningServer(const server::ServerOptions& options, const server::ServerSettings& settings)
        : server(options, settings, log), port(server.bind()), serving([this] { server.run(); }) {
        while (!server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningServer() {
        server.stop();
        serving.join();
    }
    std::ofstream log{"/dev/null"};
    server::GameServer server;
    int port;
    std::thread serving;
};

// Downloads a second from one server and from two on the same PostgreSQL database, in turns, with the same
// clients (two sets of kLoadClients: both on the first server, or one set on each); two over one. Not a
// number without a database.
double scaleRatio(server::ServerOptions options, server::ServerSettings settings, const std::string& ca) {
    const char* address = std::getenv("RUBBLE_TEST_POSTGRES");
    if (!address || !*address) {
        std::printf("scale: no PostgreSQL (RUBBLE_TEST_POSTGRES); run through scripts/bench server\n");
        return std::nan("");
    }
    options.dbFile = address;
    settings.threads = kScaleThreads;
    RunningServer first(options, settings), second(options, settings);
    const std::string author = first.server.store().registerUser("scale_author", 1 << 30, 0).id;
    std::vector<std::string> names;
    for (int i = 0; i < kScaleLevels; ++i) names.push_back("Scale" + std::to_string(i));
    first.server.levels().bulkInsert(author, names, "Cube(Clone)//0//0.5//2//0//0//0//1//1//1//Wood\n", 1, 1);
    std::vector<std::int64_t> ids;
    for (int page = 0; page * server::LevelStore::kPageSize < kScaleLevels; ++page)
        for (const auto& l : first.server.levels().page(server::LevelOrder::Newest, page, "").levels)
            ids.push_back(l.id);
    const auto load = [&](int port, int round) {
        return runHttpsLoad(
            port, ca, round,
            [&](std::mt19937& random, int, long) -> LoadRequest {
                std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
                return {"/download_level.php?id=" + std::to_string(ids[pick(random)]), true};
            },
            [](const httplib::Result& res) {
                return res && res->status == 200 && res->body.rfind("success:", 0) == 0;
            });
    };
    const auto phase = [&](int portA, int portB, int round) {
        LoadResult a, b;
        std::thread other([&] { b = load(portB, round + 100); });
        a = load(portA, round);
        other.join();
        a.add(b);
        return a;
    };
    long one = 0, two = 0;
    for (int round = 0; round < kLoadRounds; ++round) {
        const LoadResult o = phase(first.port, first.port, round);
        const LoadResult t = phase(first.port, second.port, round);
        one += o.requests - o.errors;
        two += t.requests - t.errors;
        std::printf("scale round %d: one server %ld downloads, two servers %ld (errors %ld, %ld)\n",
                    round + 1, o.requests, t.requests, o.errors, t.errors);
    }
    return one > 0 ? double(two) / double(one) : std::nan("");
}

}  // namespace

int main() {
    const auto certs = makeBenchCertificates("rubble-bench-server", RUBBLE_SOURCE_DIR);
    if (!certs) return 1;
    const std::filesystem::path& dir = certs->dir;
    const std::string &ca = certs->ca, &cert = certs->cert, &key = certs->key;

    // Our server, in-process, with its limits off and a database of users to look up.
    server::ServerOptions options;
    options.host = "127.0.0.1";
    options.certFile = cert;
    options.keyFile = key;
    options.dbFile = (dir / "users.db").string();
    server::ServerSettings settings;
    settings.requestsPerMinute = 0;
    settings.registrationsPerHour = 0;
    settings.dailyQuota = 1 << 30;
    settings.threads = kServerThreads;
    std::ofstream log("/dev/null");  // the request log costs what writing it costs, and is kept nowhere
    server::GameServer ours(options, settings, log);
    std::vector<std::string> ids;
    for (int i = 0; i < kUsers; ++i)
        ids.push_back(ours.store().registerUser("seed_user_" + std::to_string(i), 1 << 30, 0).id);

    // The bare library: the same TLS certificate, worker count and keep-alive settings, a fixed reply.
    httplib::SSLServer bare(cert.c_str(), key.c_str());
    setUpBareServer(bare);
    bare.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("status: open", "text/plain");
    });

    const ServerComparison run = compareServers(
        ours, bare, [&](int port, bool isOurs, int round) { return runPhase(port, ca, isOurs, ids, round); },
        [](int round, const LoadResult& o, const LoadResult& b) {
            std::printf("round %d: ours %ld lookups + %ld registrations, bare %ld requests\n", round + 1,
                        o.timed, o.requests - o.timed, b.requests);
        });
    options.dbFile = (dir / "slow.db").string();
    const auto [quiet, slow] = slowClientRounds(options, settings, ca);
    const double scale = scaleRatio(options, settings, ca);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    const double lookupsPerS = double(run.ours.timed) / run.oursSeconds;
    const double barePerS = double(run.bare.requests) / run.bareSeconds;
    std::printf(
        "lookups_per_s=%.0f p99_ms=%.2f bare_per_s=%.0f ratio=%.3f quiet_probe_p99_ms=%.1f "
        "slow_clients_p99_ms=%.1f scale_ratio=%.2f\n",
        lookupsPerS, percentile(run.ours.latenciesMs, 0.99), barePerS, lookupsPerS / barePerS,
        percentile(quiet, 0.99), percentile(slow, 0.99), scale);
    return 0;
}
