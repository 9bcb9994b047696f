// rubble-server under load: 32 HTTPS clients on loopback with kept-alive connections send lookups, and one
// registration in a hundred (registrations are held to a daily quota; lookups come with every account screen),
// for 10 s, interleaved with the same clients asking a bare cpp-httplib server for a fixed text over the same
// TLS set-up. Last line:
//   lookups_per_s=<n> p99_ms=<p99> bare_per_s=<n> ratio=<lookups_per_s/bare_per_s>
// Goal: ratio at least 0.5 and p99 under 20 ms.
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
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
constexpr int kThreads = 64;  // each kept-alive connection holds a worker

struct PhaseResult {
    long lookups = 0;
    long requests = 0;
    long errors = 0;
    std::vector<double> latenciesMs;
};

// Runs every client against one server for the phase's length.
PhaseResult runPhase(int port, const std::string& ca, bool ours, const std::vector<std::string>& ids, int round) {
    std::vector<PhaseResult> perClient(kClients);
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kPhaseSeconds));
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            PhaseResult& r = perClient[std::size_t(c)];
            httplib::SSLClient client("127.0.0.1", port);
            client.set_ca_cert_path(ca.c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(unsigned(c * 7919 + round));
            std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
            for (long i = 0; Clock::now() < end; ++i) {
                const bool registration = ours && i % 100 == 99;
                std::string target = "/";
                if (ours)
                    target = registration ? "/create_user.php?username=bench_" + std::to_string(round) + "_" +
                                                std::to_string(c) + "_" + std::to_string(i)
                                          : "/get_user.php?uid=" + ids[pick(random)];
                const auto start = Clock::now();
                auto res = client.Get(target.c_str());
                const double ms = elapsedMs(start);
                ++r.requests;
                const bool ok = res && res->status == 200 &&
                                (ours ? res->body.rfind("success:", 0) == 0 : res->body == "status: open");
                if (!ok) ++r.errors;
                if (!registration) {
                    ++r.lookups;
                    r.latenciesMs.push_back(ms);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    PhaseResult total;
    for (auto& r : perClient) {
        total.lookups += r.lookups;
        total.requests += r.requests;
        total.errors += r.errors;
        total.latenciesMs.insert(total.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
    }
    return total;
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rubble-bench-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path dir = pattern;
    if (std::system((std::string(RUBBLE_SOURCE_DIR "/scripts/server-cert '") + (dir / "certs").string() + "' >/dev/null").c_str()) != 0)
        return 1;
    const std::string ca = (dir / "certs/ca.pem").string(), cert = (dir / "certs/server.pem").string(),
                      key = (dir / "certs/server.key").string();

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
    settings.threads = kThreads;
    std::ofstream log("/dev/null");  // the request log costs what writing it costs, and is kept nowhere
    server::GameServer ours(options, settings, log);
    std::vector<std::string> ids;
    for (int i = 0; i < kUsers; ++i)
        ids.push_back(ours.store().registerUser("seed_user_" + std::to_string(i), 1 << 30, 0).id);
    const int oursPort = ours.bind();
    std::thread oursThread([&] { ours.run(); });

    // The bare library: the same TLS certificate, worker count and keep-alive settings, a fixed reply.
    httplib::SSLServer bare(cert.c_str(), key.c_str());
    bare.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    bare.set_keep_alive_max_count(1000);
    bare.set_keep_alive_timeout(5);
    bare.set_tcp_nodelay(true);
    bare.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("status: open", "text/plain"); });
    const int barePort = bare.bind_to_any_port("127.0.0.1");
    std::thread bareThread([&] { bare.listen_after_bind(); });
    while (!ours.running() || !bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    PhaseResult oursTotal, bareTotal;
    double oursSeconds = 0, bareSeconds = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        PhaseResult o = runPhase(oursPort, ca, true, ids, round);
        oursSeconds += elapsedMs(t0) / 1000;
        t0 = Clock::now();
        PhaseResult b = runPhase(barePort, ca, false, ids, round);
        bareSeconds += elapsedMs(t0) / 1000;
        std::printf("round %d: ours %ld lookups + %ld registrations, bare %ld requests\n", round + 1, o.lookups,
                    o.requests - o.lookups, b.requests);
        oursTotal.lookups += o.lookups;
        oursTotal.requests += o.requests;
        oursTotal.errors += o.errors;
        oursTotal.latenciesMs.insert(oursTotal.latenciesMs.end(), o.latenciesMs.begin(), o.latenciesMs.end());
        bareTotal.requests += b.requests;
        bareTotal.errors += b.errors;
    }
    ours.stop();
    bare.stop();
    oursThread.join();
    bareThread.join();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    if (oursTotal.errors || bareTotal.errors)
        std::printf("errors: ours %ld, bare %ld\n", oursTotal.errors, bareTotal.errors);
    const double lookupsPerS = double(oursTotal.lookups) / oursSeconds;
    const double barePerS = double(bareTotal.requests) / bareSeconds;
    std::printf("lookups_per_s=%.0f p99_ms=%.2f bare_per_s=%.0f ratio=%.3f\n", lookupsPerS,
                percentile(oursTotal.latenciesMs, 0.99), barePerS, lookupsPerS / barePerS);
    return 0;
}
