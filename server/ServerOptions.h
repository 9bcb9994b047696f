#pragma once
// rubble-server's command line and its configuration file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rubble::server {

// What the configuration file can set; SIGHUP reads the file again and applies every value but `threads`.
struct ServerSettings {
    bool maintenance = false;            // the status reply says maintenance; lookups and registrations wait
    std::int64_t dailyQuota = 500;       // registrations a UTC day, all addresses together
    double requestsPerMinute = 120;      // per address; 0 turns the limit off
    double requestBurst = 30;            // requests an address may send at once
    double registrationsPerHour = 5;     // per address; 0 turns the limit off
    double uploadsPerHour = 5;           // community levels per user; 0 turns the limit off
    std::int64_t reportsToHide = 3;      // reports from different accounts that hide a level
    int threads = 64;                    // threads that answer requests; connections hold none
    int maxConnections = 10000;          // open connections in all
    int maxConnectionsPerAddress = 256;  // from one address; 0: no cap (behind a front on one address)
    double handshakeSeconds = 10;        // a TLS handshake's deadline
    double requestSeconds = 10;          // a whole request's (headers and body), and a reply's
    // The addresses of TLS fronts (a proxy such as nginx) whose "X-Real-IP" header names the client: the
    // limits then count the client, not the front. Any other sender's header is ignored.
    std::vector<std::string> trustedProxies;
};

struct ServerOptions {
    std::string host;
    int port = 0;  // 0: any free port
    std::string certFile;
    std::string keyFile;
    std::string dbFile;
    std::optional<std::string> configFile;
    bool maintenance = false;  // --maintenance: maintenance whatever the file says
    // --allow-origin, once per origin: the web pages that may call the server from a browser.
    std::vector<std::string> allowedOrigins;
    bool help = false;
};

struct ServerParseResult {
    ServerOptions options;
    std::string error;  // empty when the line was understood
};

ServerParseResult parseServerCommandLine(const std::vector<std::string>& args);
const char* serverUsageText();

// Reads `key = value` lines ('#' starts a comment) into `settings`. Returns an error naming the line, or
// empty.
std::string loadServerConfig(const std::string& file, ServerSettings& settings);

}  // namespace rubble::server
