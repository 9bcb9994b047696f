// rubble-server under load: 32 HTTPS clients on loopback with kept-alive connections send lookups, and one
// registration in a hundred (registrations are held to a daily quota; lookups come with every account
// screen), for 10 s, interleaved with the same clients asking a bare cpp-httplib server for a fixed text over
// the same TLS set-up. Then a probe (a fresh TLS connection asking for the status) in rounds with and without
// 1,000 slow connections open (half idle, half trickling a handshake). Last line:
//   lookups_per_s=<n> p99_ms=<p99> bare_per_s=<n> ratio=<lookups_per_s/bare_per_s>
//   quiet_probe_p99_ms=<p99 without them> slow_clients_p99_ms=<p99 with them>
// Goal: ratio at least 0.5, p99 under 20 ms, slow_clients_p99_ms at most 100.
#include <httplib.h>

#include <cstdio>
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
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    const double lookupsPerS = double(run.ours.timed) / run.oursSeconds;
    const double barePerS = double(run.bare.requests) / run.bareSeconds;
    std::printf(
        "lookups_per_s=%.0f p99_ms=%.2f bare_per_s=%.0f ratio=%.3f quiet_probe_p99_ms=%.1f "
        "slow_clients_p99_ms=%.1f\n",
        lookupsPerS, percentile(run.ours.latenciesMs, 0.99), barePerS, lookupsPerS / barePerS,
        percentile(quiet, 0.99), percentile(slow, 0.99));
    return 0;
}
