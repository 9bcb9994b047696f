#include "server/CrossOrigin.h"

#include <algorithm>

namespace rubble::server {

namespace {

// What the game's HTTP client sends: lookups and registrations are GETs, an upload is a POST of text with the
// user's id in a header of its own.
constexpr const char* kMethods = "GET, POST";
constexpr const char* kHeaders = "Content-Type, X-Rubble-User";
// A browser may keep the preflight's answer this many seconds before asking again.
constexpr const char* kPreflightMaxAge = "600";

}  // namespace

CrossOrigin::CrossOrigin(std::vector<std::string> allowedOrigins) : allowed_(std::move(allowedOrigins)) {}

bool CrossOrigin::allows(const std::string& origin) const {
    if (origin.empty()) return false;
    return std::any_of(allowed_.begin(), allowed_.end(),
                       [&](const std::string& a) { return a == "*" || a == origin; });
}

bool CrossOrigin::answerPreflight(const HttpRequest& req, HttpReply& res) const {
    if (req.method != "OPTIONS") return false;
    const std::string origin = req.header("Origin");
    if (!allows(origin)) {
        res.status = 403;
        res.setContent("failed:origin_not_allowed", "text/plain; charset=utf-8");
        return true;
    }
    res.status = 204;
    res.setHeader("Access-Control-Allow-Methods", kMethods);
    res.setHeader("Access-Control-Allow-Headers", kHeaders);
    res.setHeader("Access-Control-Max-Age", kPreflightMaxAge);
    return true;
}

void CrossOrigin::decorate(const HttpRequest& req, HttpReply& res) const {
    // The reply depends on the asking page, so a cache between must keep one per origin.
    if (!allowed_.empty()) res.setHeader("Vary", "Origin");
    const std::string origin = req.header("Origin");
    if (!allows(origin)) return;
    res.setHeader("Access-Control-Allow-Origin", origin);
    // A browser shows the page the rate limit's wait only when it may read the header.
    res.setHeader("Access-Control-Expose-Headers", "Retry-After");
}

}  // namespace rubble::server
