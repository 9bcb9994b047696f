// The three requests against the server in-process: status, registration, lookup, quota, limits, TLS.
#include <regex>

#include "tests/server/ServerFixture.h"

namespace rubble::testing_support {
namespace {

using Server = ServerFixture;

// A successful registration reply in full: group 1 is the 32-digit lowercase hex id, group 2 the
// name, which \w+ keeps to letters, digits and underscores.
const std::regex kSuccess("success:([0-9a-f]{32})/(\\w+)");

// Gives the id out of a registration reply, or an empty string when the reply is not a success, so
// tests check for a refusal with empty(). The id is copied out of the match before returning, so
// passing the temporary that body() returns is fine.
std::string registeredId(const std::string& reply) {
    std::smatch m;
    return std::regex_match(reply, m, kSuccess) ? m[1].str() : std::string();
}

TEST_F(Server, StatusFollowsTheMaintenanceSwitch) {
    startServer();
    EXPECT_EQ(body("/"), "status: open");
    // The second path extends a known one, so a handler matched by prefix instead of by the whole
    // path would fail here.
    for (const char* unknown : {"/status", "/get_user.php/x", "/index.php"}) {
        auto res = request(unknown);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << unknown;
    }
    auto settings = unlimitedSettings();
    settings.maintenance = true;
    // Settings are swapped on the running server; the replies on either side of this call come
    // from the same instance, with no restart between them.
    server_->applySettings(settings);
    EXPECT_EQ(body("/"), "status: maintenance");
    // Nobody holds the id "x", yet the reply is 503 and not the unknown-user refusal: maintenance
    // decides the answer whatever the id.
    auto lookup = request("/get_user.php?uid=x");
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->status, 503);
    server_->applySettings(unlimitedSettings());
    EXPECT_EQ(body("/"), "status: open");
}

TEST_F(Server, PagesOnAnAllowedOriginMayCallFromABrowser) {
    const std::string page = "http://127.0.0.1:8080";
    startServer(unlimitedSettings(), {page});
    // The calls below need their own Origin headers and the OPTIONS method, so they go through a
    // client built here, which still verifies the server against the test authority.
    httplib::SSLClient client("127.0.0.1", port_);
    client.set_ca_cert_path(TestCerts::main().ca().c_str());
    client.enable_server_certificate_verification(true);

    // The preflight a browser sends before an upload (a POST with the user's header).
    auto preflight = client.Options("/upload_level.php?name=x",
                                    {{"Origin", page},
                                     {"Access-Control-Request-Method", "POST"},
                                     {"Access-Control-Request-Headers", "content-type,x-rubble-user"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), page);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "GET, POST");
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "Content-Type, X-Rubble-User");

    // Every reply lets the page read it: a status, a refusal and an unknown path alike.
    for (const char* target : {"/", "/get_user.php?uid=nobody", "/no_such_page"}) {
        SCOPED_TRACE(target);
        auto res = client.Get(target, {{"Origin", page}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), page);
        // Tells caches that the reply depends on the Origin header, so a copy stored for one page
        // is not handed to another.
        EXPECT_EQ(res->get_header_value("Vary"), "Origin");
    }

    // Another page gets no permission, and its preflight is refused; a client without an origin is served as
    // before.
    auto other = client.Get("/", {{"Origin", "https://elsewhere.example"}});
    // The foreign page's request is still answered in full. It is the missing Allow-Origin header
    // that makes a browser withhold the reply from the page.
    ASSERT_TRUE(other);
    EXPECT_EQ(other->body, "status: open");
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    auto refused = client.Options(
        "/", {{"Origin", "https://elsewhere.example"}, {"Access-Control-Request-Method", "GET"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
    EXPECT_EQ(body("/"), "status: open");
}

TEST_F(Server, RegistersAndLooksUpUsers) {
    startServer();
    const std::string reply = body("/create_user.php?username=bob_the_builder");
    const std::string id = registeredId(reply);
    ASSERT_FALSE(id.empty()) << reply;
    EXPECT_EQ(reply, "success:" + id + "/bob_the_builder");
    EXPECT_EQ(body("/get_user.php?uid=" + id),
              "success:USERNAME=bob_the_builder\nNB_UPLOADS=0\nLAST_UPLOAD=none");

    // Names are unique whatever their letter case; ids differ from user to user.
    EXPECT_EQ(body("/create_user.php?username=BOB_the_builder"), "failed:username_already_exists");
    const std::string second = registeredId(body("/create_user.php?username=alice_2000"));
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, id);
    // Three registrations were sent and one was refused as a duplicate, so two users show that the
    // refusal stored nothing.
    EXPECT_EQ(server_->store().userCount(), 2);

    // In order: an empty id, a well-formed id nobody holds, SQL text that decodes to ' OR 1=1 --,
    // and a real id with one digit too many. All must get the same reply as a missing uid.
    for (const std::string& uid :
         std::vector<std::string>{"", "0123456789abcdef0123456789abcdef", "%27%20OR%201%3D1%20--", id + "0"})
        EXPECT_EQ(body("/get_user.php?uid=" + uid), "failed:unknown_user") << uid;
    EXPECT_EQ(body("/get_user.php"), "failed:unknown_user");

    // %0A decodes to a line feed, and the rest of the path imitates a log entry with status 200.
    // The log must show the line feed as a question mark and end the line with the real status,
    // 404.
    auto forged = request("/x%0A127.0.0.1%20GET%20/forged%20200");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 404);

    // Neither ids nor query strings reach the log, and a request writes no line of its own into it.
    stopServer();
    const std::string log = log_.str();
    EXPECT_NE(log.find("GET /create_user.php 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(id), std::string::npos);
    EXPECT_EQ(log.find("username="), std::string::npos);
    EXPECT_EQ(log.find("bob_the_builder"), std::string::npos);
    EXPECT_NE(log.find("GET /x?127.0.0.1 GET /forged 200 404\n"), std::string::npos) << log;
}

TEST_F(Server, DailyQuotaCountsEveryAddress) {
    auto settings = unlimitedSettings();
    // The other limits stay as unlimitedSettings() gives them, so the third registration is
    // refused by the quota of 2.
    settings.dailyQuota = 2;
    startServer(settings);
    EXPECT_FALSE(registeredId(body("/create_user.php?username=first_user")).empty());
    EXPECT_FALSE(registeredId(body("/create_user.php?username=second_user")).empty());
    EXPECT_EQ(body("/create_user.php?username=third_user"), "failed:qota_exceeded");
    EXPECT_EQ(server_->store().userCount(), 2);
}

TEST_F(Server, RateLimitsPerAddress) {
    auto settings = unlimitedSettings();
    settings.requestsPerMinute = 60;
    // Refused registrations spend burst tokens too: three registrations and one status request use
    // up the 4, and the fifth request gets 429. At 60 a minute a token comes back each second, so
    // the five requests must finish within about a second.
    settings.requestBurst = 4;
    settings.registrationsPerHour = 2;
    startServer(settings);
    EXPECT_FALSE(registeredId(body("/create_user.php?username=first_user")).empty());
    EXPECT_FALSE(registeredId(body("/create_user.php?username=second_user")).empty());
    EXPECT_EQ(body("/create_user.php?username=third_user"), "failed:too_many_registrations");
    EXPECT_EQ(body("/"), "status: open");  // the fourth request of the burst
    auto limited = request("/");
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->body, "failed:rate_limited");
    EXPECT_EQ(server_->store().userCount(), 2);
}

TEST_F(Server, ReloadedSettingsKeepWhatEachAddressHasSpent) {
    auto settings = unlimitedSettings();
    settings.requestsPerMinute = 1;
    settings.requestBurst = 2;
    startServer(settings);
    EXPECT_EQ(body("/"), "status: open");
    EXPECT_EQ(body("/"), "status: open");
    EXPECT_EQ(body("/"), "failed:rate_limited");
    // If applying settings refilled the buckets, this address would have 2 tokens again and the
    // next request would be served.
    server_->applySettings(settings);  // what SIGHUP does
    EXPECT_EQ(body("/"), "failed:rate_limited");
}

TEST_F(Server, OnlyATrustedFrontNamesTheClientItForwards) {
    auto settings = unlimitedSettings();
    settings.requestsPerMinute = 1;
    settings.requestBurst = 1;
    settings.trustedProxies = {"127.0.0.1"};
    startServer(settings);
    auto from = [&](const char* client) {
        httplib::SSLClient c("127.0.0.1", port_);
        c.set_ca_cert_path(TestCerts::main().ca().c_str());
        c.enable_server_certificate_verification(true);
        auto res = c.Get("/", {{"X-Real-IP", client}});
        return res ? res->body : "<error>";
    };
    EXPECT_EQ(from("203.0.113.1"), "status: open");
    EXPECT_EQ(from("203.0.113.1"), "failed:rate_limited");
    EXPECT_EQ(from("203.0.113.2"), "status: open");  // each client its own allowance
    EXPECT_NE(log_.str().find("203.0.113.2 GET / 200"), std::string::npos);
    // From an address that is no front, the header names nobody: the connection's address counts.
    settings.trustedProxies = {"192.0.2.1"};
    // Both requests below now count against 127.0.0.1. Its single token is still unspent, because
    // the earlier requests were charged to the addresses in their headers; the first request takes
    // it and the second is refused.
    server_->applySettings(settings);
    EXPECT_EQ(from("203.0.113.3"), "status: open");
    EXPECT_EQ(from("203.0.113.4"), "failed:rate_limited");
}

TEST_F(Server, ClientsThatTrustAnotherAuthorityRefuseIt) {
    startServer();
    // The certificate does not verify against the other authority, so the handshake fails and
    // there is no HTTP reply at all. The request after it shows that the server itself was up.
    auto res = request("/", TestCerts::other());
    EXPECT_FALSE(res);
    EXPECT_EQ(body("/"), "status: open");
}

// The time is passed in, so nothing sleeps. Two tokens go at t0 and the third call fails; by 1.1 s
// about 1.1 tokens are back, one is spent, and the 0.2 held at 1.2 s is too little.
TEST(RateLimiter, EarnsTokensBackOverTime) {
    server::RateLimiter limiter;
    limiter.configure(60, 2);  // one a second
    const auto t0 = server::RateLimiter::Clock::now();
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_FALSE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("b", t0));  // each address has its own bucket
    EXPECT_TRUE(limiter.allow("a", t0 + std::chrono::milliseconds(1100)));
    EXPECT_FALSE(limiter.allow("a", t0 + std::chrono::milliseconds(1200)));
}

// Forgetting a bucket is harmless only when it is full, since an unknown address starts full as
// well. A spent bucket dropped too early would let its address through again, which the samples
// taken every 997 addresses would catch.
TEST(RateLimiter, ASweepOverManyAddressesForgetsOnlyFullBuckets) {
    server::RateLimiter limiter;
    limiter.configure(1, 1);  // one a minute
    const auto t0 = server::RateLimiter::Clock::now();
    for (int i = 0; i < 25000; ++i) ASSERT_TRUE(limiter.allow("busy" + std::to_string(i), t0));
    // Sweeps have run on the way (past 10,000 and 20,000 buckets) and dropped none of the spent ones.
    for (int i = 0; i < 25000; i += 997) EXPECT_FALSE(limiter.allow("busy" + std::to_string(i), t0));
    // Two minutes earn more than the single token a bucket can hold, so all the busy buckets are
    // full by now and may be dropped.
    const auto later = t0 + std::chrono::minutes(2);
    for (int i = 0; i < 60000; ++i) ASSERT_TRUE(limiter.allow("fresh" + std::to_string(i), later));
    EXPECT_TRUE(limiter.allow("busy0", later));  // earned back, forgotten or not
    // Its token was spent at this same instant, so the sweeps among the later fresh addresses must
    // have kept its bucket.
    EXPECT_FALSE(limiter.allow("fresh5", later));
}

}  // namespace
}  // namespace rubble::testing_support
