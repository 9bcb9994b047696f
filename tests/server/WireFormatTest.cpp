// The game's HTTP client against our server: what a player types reaches the server whole, and names the
// server does not accept are refused without touching anything stored.
#include <thread>

#include "engine/services/HttpClient.h"
#include "tests/server/ServerFixture.h"

namespace rubble::testing_support {
namespace {

class WireFormat : public ServerFixture {
  protected:
    std::string gameGet(const std::string& pathAndQuery) {
        HttpSettings settings;
        settings.caFile = TestCerts::main().ca().string();
        auto client = makeHttpClient(settings);
        HttpRequestPtr r = client->get(url() + pathAndQuery);
        for (int i = 0; i < 10000 && !r->done(); ++i) {
            client->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(r->done());
        return r->failed() ? "<" + r->error() + ">" : r->text();
    }
    std::string registerName(const std::string& name) {
        return gameGet("/create_user.php?username=" + encodeQueryValue(name));
    }
};

TEST_F(WireFormat, NamesAreStoredWholeOrRefusedWhole) {
    startServer();
    ASSERT_EQ(registerName("existing_user").rfind("success:", 0), 0u);

    // Each would leave a valid name if it were cut at its first special character.
    const char* refused[] = {"abcdef&username=ghijkl",
                             "abcdef=ghijkl",
                             "abcdef#ghijkl",
                             "abcdef%41ghijkl",
                             "abcdef\xC3\xA9ghij",
                             "abcdef ghijkl",
                             "abcdef+ghijkl",
                             "abcdef' OR 1=1 --",
                             "' OR 1=1 --",
                             "existing_user' --",
                             "abcde",
                             "abcdefghijklmnopqrstuvwxy"};
    for (const char* name : refused) EXPECT_EQ(registerName(name), "failed:invalid_username") << name;
    EXPECT_EQ(server_->store().userCount(), 1);

    // None of the cut-off names was taken on the way.
    const std::string reply = registerName("abcdef");
    EXPECT_EQ(reply.substr(reply.size() - 7), "/abcdef") << reply;
    EXPECT_EQ(registerName("existing_user"), "failed:username_already_exists");
    EXPECT_EQ(registerName("abcdefghijklmnopqrstuvwx").rfind("success:", 0), 0u);  // 24 characters
    EXPECT_EQ(server_->store().userCount(), 3);
}

TEST_F(WireFormat, AnotherAuthorityIsRefusedByTheGame) {
    startServer();
    HttpSettings settings;
    settings.caFile = TestCerts::other().ca().string();
    auto client = makeHttpClient(settings);
    HttpRequestPtr r = client->get(url() + "/");
    for (int i = 0; i < 10000 && !r->done(); ++i) {
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(r->done());
    EXPECT_TRUE(r->failed());
    EXPECT_TRUE(r->text().empty());
}

}  // namespace
}  // namespace rubble::testing_support
