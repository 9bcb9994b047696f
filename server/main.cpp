// rubble-server: the game's HTTPS server. Prints "listening on ADDR:PORT" as its first line, logs requests to
// standard error, reads its configuration again on SIGHUP and stops cleanly on SIGTERM or SIGINT.
// `rubble-server admin ...` runs an administrator's command instead (server/AdminCommand.h).
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "server/AdminCommand.h"
#include "server/GameServer.h"
#include "server/ServerOptions.h"

using namespace rubble::server;

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "admin")
        return runAdminCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    ServerParseResult parsed = parseServerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.options.help) {
        std::printf("%s", serverUsageText());
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rubble-server: %s\n%s", parsed.error.c_str(), serverUsageText());
        return 2;
    }
    const ServerOptions& options = parsed.options;
    ServerSettings settings;
    if (options.configFile) {
        const std::string error = loadServerConfig(*options.configFile, settings);
        if (!error.empty()) {
            std::fprintf(stderr, "rubble-server: %s\n", error.c_str());
            return 2;
        }
    }

    // Signals go to one thread that waits for them, so the handlers may do real work (stop, reload).
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR2}) sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        GameServer server(options, settings, std::cerr);
        const int port = server.bind();
        std::printf("listening on %s:%d\n", options.host.c_str(), port);
        std::fflush(stdout);

        std::atomic<bool> served{false};  // run() has returned
        std::thread signalThread([&] {
            for (;;) {
                int s = 0;
                if (sigwait(&signals, &s) != 0) continue;
                if (s == SIGHUP && options.configFile) {
                    ServerSettings fresh = settings;
                    const std::string error = loadServerConfig(*options.configFile, fresh);
                    if (error.empty()) {
                        server.applySettings(fresh);
                        std::cerr << "configuration read again\n";
                    } else {
                        std::cerr << "configuration kept: " << error << '\n';
                    }
                } else if (s == SIGTERM || s == SIGINT) {
                    std::cerr << "stopping\n";
                    // A signal that comes before the server has begun to serve must still stop it.
                    while (!served) {
                        server.stop();
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    return;
                } else if (s == SIGUSR2) {
                    return;  // the server ended by itself
                }
            }
        });
        server.run();
        served = true;
        pthread_kill(signalThread.native_handle(), SIGUSR2);
        signalThread.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rubble-server: %s\n", e.what());
        return 1;
    }
    std::cerr << "stopped\n";
    return 0;
}
