/*
 * Turns the server's command line into ServerOptions, and a file of `key = value` lines into
 * ServerSettings. Both parsers stop at the first mistake and report it as text, where an empty
 * text means success. Parsing the command line only records the configuration file's name;
 * loadServerConfig reads the file on its own, so it can run again on a live server. Numbers go
 * through parseNumber, and each caller adds its own range check.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace rubble::server {

namespace {

// Strips carriage returns too, so a file with CRLF line ends reads the same as one with LF. Text
// that is all blanks gives an empty string.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The whole text must be one number: "12x", "" and "+5" are refused. For "12x" `out` has already
// become 12 when this returns false, so a caller must not use it after a failure.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseListen(const std::string& text, std::string& host, int& port) {
    // The last colon splits, since an IPv6 address has colons of its own: "[::1]:8443" gives host
    // "::1" and port 8443. A colon in first place means an empty host and is refused.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return parseNumber(text.substr(colon + 1), port) && port >= 0 && port <= 65535;
}

}  // namespace

// The text is written by hand: a new option or configuration key needs a line here as well as its
// branch in the parser.
const char* serverUsageText() {
    return "Usage: rubble-server --listen ADDR:PORT --cert FILE --key FILE --db FILE [--config FILE] "
           "[--maintenance]\n"
           "  --listen ADDR:PORT  address to serve HTTPS on; port 0 picks a free one (printed on the first "
           "line)\n"
           "  --cert FILE         the server's certificate chain (PEM)\n"
           "  --key FILE          the certificate's private key (PEM)\n"
           "  --db FILE|URL       the database: an SQLite file (created when missing), or a PostgreSQL\n"
           "                      address postgresql://USER@HOST[:PORT]/DB that several servers share\n"
           "  --config FILE       settings, `key = value` a line: maintenance (on|off), daily_quota,\n"
           "                      requests_per_minute, request_burst, registrations_per_hour, "
           "uploads_per_hour,\n"
           "                      reports_to_hide,\n"
           "                      threads, max_connections, max_connections_per_address,\n"
           "                      handshake_timeout, request_timeout (seconds), trusted_proxies;\n"
           "                      SIGHUP reads the file again\n"
           "  --maintenance       answer \"status: maintenance\" until stopped\n"
           "  --allow-origin ORIGIN  a web page (scheme://host[:port], or * for any) that may call the "
           "server\n"
           "                      from a browser; may be given more than once\n"
           "  --help              show this text\n"
           "rubble-server admin --db FILE|URL reports | hide ID | unhide ID | ban USER\n"
           "                      the reported levels; hide or show one again; ban an account\n"
           "SIGTERM or SIGINT stops the server after the requests in progress.\n";
}

// `args` starts at the first option, without the program's name, which would be refused as an
// unknown option. On an error the options are filled only up to the bad argument, so look at
// `error` before using them. A repeated option overrides the earlier one, except --allow-origin,
// which adds up.
ServerParseResult parseServerCommandLine(const std::vector<std::string>& args) {
    ServerParseResult r;
    ServerOptions& o = r.options;
    // Port 0 is a valid request, so the port cannot show whether --listen was given.
    bool listenGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so that the loop does not take it for an option. The value
        // may look like anything: "--cert --key" names a certificate file "--key".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Returns before the check for needed options, so --help works alone. A mistake
            // earlier on the line has already been returned.
            o.help = true;
            return r;
        } else if (a == "--maintenance") {
            o.maintenance = true;
        } else if (a == "--listen") {
            if (!value(v)) return r;
            if (!parseListen(v, o.host, o.port))
                return r.error = "--listen needs ADDR:PORT, not '" + v + "'", r;
            listenGiven = true;
        } else if (a == "--cert") {
            if (!value(o.certFile)) return r;
        } else if (a == "--key") {
            if (!value(o.keyFile)) return r;
        } else if (a == "--db") {
            if (!value(o.dbFile)) return r;
        } else if (a == "--allow-origin") {
            if (!value(v)) return r;
            // Only the "://" is looked for: "example.org" is refused, and the rest of the origin
            // is kept as written.
            if (v != "*" && v.find("://") == std::string::npos)
                return r.error = "--allow-origin needs scheme://host[:port] or *, not '" + v + "'", r;
            o.allowedOrigins.push_back(v);
        } else if (a == "--config") {
            if (!value(v)) return r;
            o.configFile = v;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // One missing option is reported at a time, in this order. An option given an empty value
    // counts as missing.
    if (!listenGiven)
        r.error = "--listen is needed";
    else if (o.certFile.empty())
        r.error = "--cert is needed";
    else if (o.keyFile.empty())
        r.error = "--key is needed";
    else if (o.dbFile.empty())
        r.error = "--db is needed";
    return r;
}

// A key that the file leaves out keeps the value `settings` came in with, so a reload that should
// fall back to the defaults must pass in fresh settings. Of a repeated key the last line counts.
std::string loadServerConfig(const std::string& file, ServerSettings& settings) {
    std::ifstream in(file);
    if (!in) return "cannot read " + file;
    // Work on a copy: an error on any line leaves the caller's settings untouched, so a reload of
    // a broken file changes nothing.
    ServerSettings s = settings;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that the number in an error is
        // the one an editor shows.
        ++number;
        // The cut comes before the line is split, so no value can hold a '#'.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        // The first '=' splits; later ones belong to the value.
        const auto eq = line.find('=');
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) return where + "expected key = value";
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        bool ok = true;
        if (key == "maintenance") {
            ok = value == "on" || value == "off";
            // Any word but "on" stores false here, but for one that is not "off" `ok` is false and
            // the copy is dropped below.
            s.maintenance = value == "on";
        } else if (key == "daily_quota") {
            // The field's type decides what parses: "5.5" fails for this integer, as parsing stops
            // at the dot, while the rates below are doubles and take it.
            ok = parseNumber(value, s.dailyQuota) && s.dailyQuota >= 0;
        } else if (key == "requests_per_minute") {
            ok = parseNumber(value, s.requestsPerMinute) && s.requestsPerMinute >= 0;
        } else if (key == "request_burst") {
            // A request costs one whole token, so a bucket that holds less than 1 could never let
            // one through.
            ok = parseNumber(value, s.requestBurst) && s.requestBurst >= 1;
        } else if (key == "registrations_per_hour") {
            ok = parseNumber(value, s.registrationsPerHour) && s.registrationsPerHour >= 0;
        } else if (key == "uploads_per_hour") {
            ok = parseNumber(value, s.uploadsPerHour) && s.uploadsPerHour >= 0;
        } else if (key == "reports_to_hide") {
            ok = parseNumber(value, s.reportsToHide) && s.reportsToHide >= 1;
        } else if (key == "threads") {
            ok = parseNumber(value, s.threads) && s.threads >= 1 && s.threads <= 1024;
        } else if (key == "max_connections") {
            ok = parseNumber(value, s.maxConnections) && s.maxConnections >= 1;
        } else if (key == "max_connections_per_address") {
            ok = parseNumber(value, s.maxConnectionsPerAddress) && s.maxConnectionsPerAddress >= 0;
        } else if (key == "handshake_timeout") {
            ok = parseNumber(value, s.handshakeSeconds) && s.handshakeSeconds > 0;
        } else if (key == "request_timeout") {
            ok = parseNumber(value, s.requestSeconds) && s.requestSeconds > 0;
        } else if (key == "trusted_proxies") {
            // Addresses separated by commas, as the front connects from them ("127.0.0.1, ::1").
            s.trustedProxies.clear();
            // `<=` lets the last piece end the loop: for "a,b" start goes 0, 2, then 4, past the
            // size of 3. A trailing comma gives an empty piece, which is skipped, and an empty
            // value leaves the list empty.
            for (std::size_t start = 0; start <= value.size();) {
                const std::size_t comma = std::min(value.find(',', start), value.size());
                const std::string address = trim(value.substr(start, comma - start));
                if (!address.empty()) s.trustedProxies.push_back(address);
                start = comma + 1;
            }
        } else {
            // A misspelt key fails the whole load rather than leaving its setting silently
            // unchanged.
            return where + "unknown key '" + key + "'";
        }
        if (!ok) return where + "bad value '" + value + "' for " + key;
    }
    settings = s;
    return {};
}

}  // namespace rubble::server
