#pragma once
// What the server benchmarks share to compare rubble-server with a bare cpp-httplib server: a folder with a
// fresh test certificate, the bare server set up like ours, the load (HTTPS clients on loopback, each on one
// kept-alive connection, sending requests back to back for a phase's length and timing each) and the rounds
// that load each server in turn.
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchUtil.h"
#include "server/GameServer.h"

namespace rubble::bench {

// The load both server benchmarks put on each side: 32 clients (a benchmark may ask for more), 5 rounds of
// 2 s each (10 s in all), and the worker count of both servers (each kept-alive connection holds a worker of
// the bare one).
inline constexpr int kLoadClients = 32;
inline constexpr int kLoadRounds = 5;
inline constexpr double kLoadPhaseSeconds = 2.0;
inline constexpr int kServerThreads = 64;

// A temporary folder holding a certificate authority and a server certificate made by scripts/server-cert.
struct BenchCertificates {
    std::filesystem::path dir;
    std::string ca, cert, key;
};

// Makes the folder under the system's temporary one (named `prefix` and six random characters); none when
// the folder or the certificates cannot be made. `sourceDir` is the project's, where the script lives.
inline std::optional<BenchCertificates> makeBenchCertificates(const std::string& prefix,
                                                              const std::string& sourceDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    BenchCertificates c;
    c.dir = pattern;
    if (std::system(
            (sourceDir + "/scripts/server-cert '" + (c.dir / "certs").string() + "' >/dev/null").c_str()) !=
        0)
        return std::nullopt;
    c.ca = (c.dir / "certs/ca.pem").string();
    c.cert = (c.dir / "certs/server.pem").string();
    c.key = (c.dir / "certs/server.key").string();
    return c;
}

// The bare library's side of a comparison: the same worker count and keep-alive settings as our server.
inline void setUpBareServer(httplib::SSLServer& bare) {
    bare.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    bare.set_keep_alive_max_count(1000);
    bare.set_keep_alive_timeout(5);
    bare.set_tcp_nodelay(true);
}

// One client's next request: its target, and whether its time counts among the latencies.
struct LoadRequest {
    std::string target;
    bool timed = true;
};

// What the clients of one phase did together.
struct LoadResult {
    long requests = 0;
    long timed = 0;  // requests whose time is in `latenciesMs`
    long errors = 0;
    std::vector<double> latenciesMs;

    void add(const LoadResult& other) {
        requests += other.requests;
        timed += other.timed;
        errors += other.errors;
        latenciesMs.insert(latenciesMs.end(), other.latenciesMs.begin(), other.latenciesMs.end());
    }
};

// Runs `clients` clients against the server on `port` for one phase. Client c draws from a generator seeded
// with c * 7919 + round and asks `next(random, c, i)` for its i-th request; `ok` judges each reply.
inline LoadResult runHttpsLoad(
    int port, const std::string& ca, int round,
    const std::function<LoadRequest(std::mt19937& random, int client, long i)>& next,
    const std::function<bool(const httplib::Result& reply)>& ok, int clients = kLoadClients) {
    std::vector<LoadResult> perClient(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(kLoadPhaseSeconds));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            LoadResult& r = perClient[std::size_t(c)];
            httplib::SSLClient client("127.0.0.1", port);
            client.set_ca_cert_path(ca.c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(unsigned(c * 7919 + round));
            for (long i = 0; Clock::now() < end; ++i) {
                const LoadRequest request = next(random, c, i);
                const auto start = Clock::now();
                auto res = client.Get(request.target.c_str());
                const double ms = elapsedMs(start);
                ++r.requests;
                if (!ok(res)) ++r.errors;
                if (request.timed) {
                    ++r.timed;
                    r.latenciesMs.push_back(ms);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    LoadResult total;
    for (const LoadResult& r : perClient) total.add(r);
    return total;
}

// Both sides after the rounds: what each did and the seconds its phases took.
struct ServerComparison {
    LoadResult ours, bare;
    double oursSeconds = 0, bareSeconds = 0;
};

// Serves ours and the bare server on threads of their own and runs the rounds of `phase(port, isOurs,
// round)`, ours first in each, so that both meet the machine in the same state; `roundDone` prints a round's
// line. Then stops both, and prints the error counts when there were any.
inline ServerComparison compareServers(
    server::GameServer& ours, httplib::SSLServer& bare,
    const std::function<LoadResult(int port, bool isOurs, int round)>& phase,
    const std::function<void(int round, const LoadResult& ours, const LoadResult& bare)>& roundDone) {
    const int oursPort = ours.bind();
    std::thread oursThread([&] { ours.run(); });
    const int barePort = bare.bind_to_any_port("127.0.0.1");
    std::thread bareThread([&] { bare.listen_after_bind(); });
    while (!ours.running() || !bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    ServerComparison result;
    for (int round = 0; round < kLoadRounds; ++round) {
        auto t0 = Clock::now();
        LoadResult o = phase(oursPort, true, round);
        result.oursSeconds += elapsedMs(t0) / 1000;
        t0 = Clock::now();
        LoadResult b = phase(barePort, false, round);
        result.bareSeconds += elapsedMs(t0) / 1000;
        roundDone(round, o, b);
        result.ours.add(o);
        result.bare.add(b);
    }
    ours.stop();
    bare.stop();
    oursThread.join();
    bareThread.join();
    if (result.ours.errors || result.bare.errors)
        std::printf("errors: ours %ld, bare %ld\n", result.ours.errors, result.bare.errors);
    return result;
}

}  // namespace rubble::bench
