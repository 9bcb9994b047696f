// The status check that never waits (the browser's form of CheckConnectionSync): it answers at once from the
// last finished check and keeps one request in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "game/Scripts/Online/BackgroundStatusCheck.h"

namespace rubble {
namespace {

using namespace std::chrono_literals;

// Hands out requests and leaves them in flight until the test finishes them.
class HeldRequests : public HttpClient {
  public:
    HttpRequestPtr get(const std::string& url) override {
        urls.push_back(url);
        return sent.emplace_back(std::make_shared<HttpRequest>());
    }
    HttpRequestPtr post(const std::string&, std::string, const std::string&, const HttpHeaders&) override {
        ADD_FAILURE() << "the status check only reads";
        return std::make_shared<HttpRequest>();
    }
    void poll() override {}
    std::size_t pending() const override { return 0; }

    std::vector<std::string> urls;
    std::vector<HttpRequestPtr> sent;
};

TEST(BackgroundStatusCheck, AnswersFromTheLastFinishedCheckWithOneRequestInFlight) {
    HeldRequests client;
    BackgroundStatusCheck check("https://127.0.0.1:1/", 10);
    const auto t0 = BackgroundStatusCheck::Clock::time_point{};

    EXPECT_FALSE(check.ask(client, t0));  // nothing known yet
    EXPECT_FALSE(check.ask(client, t0 + 1s));
    ASSERT_EQ(client.sent.size(), 1u) << "a second ask while the first is in flight sends nothing";
    EXPECT_EQ(client.urls[0], "https://127.0.0.1:1/");

    client.sent[0]->finish(200, "status: open");
    EXPECT_TRUE(check.ask(client, t0 + 2s));
    ASSERT_EQ(client.sent.size(), 2u) << "the answer is used and the next check sent";

    client.sent[1]->finish(200, "status: maintenance");
    EXPECT_FALSE(check.ask(client, t0 + 3s));

    client.sent[2]->finish(200, "status: open");
    EXPECT_TRUE(check.ask(client, t0 + 4s));
    // No reply within the limit is a failure; the late reply of that request is never read.
    EXPECT_TRUE(check.ask(client, t0 + 13s));
    EXPECT_FALSE(check.ask(client, t0 + 14s));
    ASSERT_EQ(client.sent.size(), 5u);
    client.sent[3]->finish(200, "status: open");
    EXPECT_FALSE(check.ask(client, t0 + 15s));

    client.sent[4]->fail("connection refused");
    EXPECT_FALSE(check.ask(client, t0 + 16s));
}

}  // namespace
}  // namespace rubble
