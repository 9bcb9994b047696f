// The HTTP client service on loopback with real TLS: replies, errors, the size cap, and query encoding.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpService.h"
#include "tests/support/ScriptedTlsServer.h"

namespace rubble {
namespace {

using testing_support::ScriptedTlsServer;
using testing_support::TestCerts;

// Trusts the test authority only through caFile, so a server holding a certificate from
// TestCerts::main() is accepted. The default cap is 1 << 20, or 1,048,576 bytes; a test passes a
// smaller one to run into it.
std::unique_ptr<HttpClient> trustingClient(std::size_t maxBytes = 1 << 20) {
    HttpSettings settings;
    settings.caFile = TestCerts::main().ca().string();
    settings.maxReplyBytes = maxBytes;
    return makeHttpClient(settings);
}

// Requests advance only while poll() is called, so this loop drives the client by hand. It gives
// up after 10000 rounds of at least 1 ms each, roughly ten seconds. The ASSERT at the end leaves
// only this helper; the calling test carries on with its own checks.
void pollUntilDone(HttpClient& client, const HttpRequest& r) {
    for (int i = 0; i < 10000 && !r.done(); ++i) {
        client.poll();
        if (!r.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(r.done());
}

// Encoding goes byte by byte: é is the two bytes C3 A9 and becomes %C3%A9. Letters, digits and - .
// _ ~ pass unchanged, and a space becomes %20, not a plus sign.
TEST(HttpClient, EncodesQueryValuesAsUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"bob_the-builder.2~", "bob_the-builder.2~"},
        {"a&b=c", "a%26b%3Dc"},
        {"#%+ /?", "%23%25%2B%20%2F%3F"},
        {"\xC3\xA9", "%C3%A9"},
        {"' OR 1=1 --", "%27%20OR%201%3D1%20--"},
        {"", ""},
    };
    for (const auto& [value, encoded] : cases) EXPECT_EQ(encodeQueryValue(value), encoded) << value;
}

TEST(HttpClient, ReadsRepliesAndReportsErrors) {
    ScriptedTlsServer server;
    server.reply("/ok", "status: open");
    server.reply("/broken", "failed:server_error", 500);
    server.reply("/big", std::string(2000, 'x'));
    auto client = trustingClient(1000);

    auto ok = client->get(server.url() + "/ok");
    auto broken = client->get(server.url() + "/broken");
    auto big = client->get(server.url() + "/big");
    auto plain = client->get("http://127.0.0.1:" + std::to_string(server.port()) + "/ok");
    EXPECT_FALSE(ok->done());  // nothing blocks: the reply comes with a later poll
    // The list holds addresses of the handles, so no handle is copied and **r reaches the request
    // itself.
    for (auto* r : {&ok, &broken, &big, &plain}) pollUntilDone(*client, **r);
    // Finished requests leave the pending count even though their handles are still held here.
    EXPECT_EQ(client->pending(), 0u);

    EXPECT_FALSE(ok->failed());
    EXPECT_EQ(ok->status(), 200);
    EXPECT_EQ(ok->text(), "status: open");
    // A 500 counts as failed, yet its status and body stay readable, so a caller can still use the
    // server's own error text.
    EXPECT_TRUE(broken->failed());
    EXPECT_EQ(broken->status(), 500);
    EXPECT_EQ(broken->text(), "failed:server_error");
    EXPECT_TRUE(big->failed()) << "a reply over the cap is an error, not a cut success";
    EXPECT_NE(big->error().find("larger than 1000"), std::string::npos) << big->error();
    EXPECT_TRUE(plain->failed()) << "only HTTPS";
}

TEST(HttpClient, RefusesAServerItDoesNotTrust) {
    ScriptedTlsServer stranger(TestCerts::other());
    stranger.reply("/", "status: open");
    auto client = trustingClient();
    auto r = client->get(stranger.url() + "/");
    pollUntilDone(*client, *r);
    EXPECT_TRUE(r->failed());
    EXPECT_TRUE(r->text().empty());
    // The refusal comes during the handshake: the server never saw a request, so nothing of the
    // path or query was sent.
    EXPECT_TRUE(stranger.received().empty());

    // Without a CA file only the system's authorities count, and our test authority is not one of them.
    ScriptedTlsServer server;
    server.reply("/", "status: open");
    auto system = makeHttpClient(HttpSettings{});
    auto s = system->get(server.url() + "/");
    pollUntilDone(*system, *s);
    EXPECT_TRUE(s->failed());
}

TEST(HttpClient, ConnectionSetUpFailsWhenNothingAnswers) {
    // A listener that takes the connection but never speaks TLS.
    httplib::Server silent;
    // Binding also starts listening, but no accept loop runs. The system completes the TCP
    // connection by itself, and the client is then left waiting for a handshake answer, which
    // connectTimeoutMs has to end.
    const int port = silent.bind_to_any_port("127.0.0.1");
    HttpSettings settings;
    settings.caFile = TestCerts::main().ca().string();
    settings.connectTimeoutMs = 1000;
    auto client = makeHttpClient(settings);
    auto r = client->get("https://127.0.0.1:" + std::to_string(port) + "/");
    pollUntilDone(*client, *r);
    EXPECT_TRUE(r->failed());
    EXPECT_FALSE(r->error().empty());
}

TEST(HttpClient, AWholeRequestEndsAtItsDeadlineAndALetGoRequestIsCancelled) {
    ScriptedTlsServer server;
    server.reply("/never", "late", 200, /*held=*/true);
    HttpSettings settings;
    settings.caFile = TestCerts::main().ca().string();
    // The reply is held back until release(), so only this 300 ms limit can finish the request.
    // The five seconds checked below leave room for a slow machine.
    settings.requestTimeoutMs = 300;
    auto client = makeHttpClient(settings);
    const auto start = std::chrono::steady_clock::now();
    auto r = client->get(server.url() + "/never");
    pollUntilDone(*client, *r);
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find("time limit"), std::string::npos) << r->error();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Nobody holds the second request any more: the next poll closes it, long before its deadline.
    settings.requestTimeoutMs = 60'000;
    auto patient = makeHttpClient(settings);
    patient->get(server.url() + "/never");
    // Dropping the handle alone does not remove the request; it still counts until the next
    // poll().
    EXPECT_EQ(patient->pending(), 1u);
    patient->poll();
    EXPECT_EQ(patient->pending(), 0u);
    server.release();
}

TEST(HttpClient, TheServiceMovesRequestsAlongOncePerFrame) {
    ScriptedTlsServer server;
    server.reply("/slow", "late", 200, /*held=*/true);
    Engine engine;
    HttpSettings settings;
    settings.caFile = TestCerts::main().ca().string();
    // No poll() is called in this test: engine.frame() has to do it through the installed service.
    HttpClient& client = HttpService::install(engine, settings).client();
    auto r = client.get(server.url() + "/slow");
    // Fifty frames pass while the reply is held, showing that a frame neither waits for the
    // request nor drops it.
    for (int i = 0; i < 50; ++i) {
        engine.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(r->done());
    EXPECT_EQ(client.pending(), 1u);
    server.release();
    for (int i = 0; i < 5000 && !r->done(); ++i) {
        engine.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(r->done());
    EXPECT_EQ(r->text(), "late");
}

}  // namespace
}  // namespace rubble
