// Two servers on one PostgreSQL database, as behind a front: what one writes the other serves, and the daily
// quota, each user's upload allowance and each address's registration and request allowances hold for both
// together. Runs on PostgreSQL only.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "server/PostgresRequestLimit.h"
#include "server/PostgresSchema.h"
#include "server/PostgresUserStore.h"
#include "server/Storage.h"
#include "tests/server/ServerFixture.h"

namespace rubble::testing_support {
namespace {

class TwoInstances : public ServerFixture {
  protected:
    void start(const server::ServerSettings& settings) {
        startServer(settings);
        portA_ = port_;
        second_ = std::make_unique<server::GameServer>(serverOptions(), settings, log_);
        portB_ = second_->bind();
        secondThread_ = std::thread([this] { second_->run(); });
        while (!second_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        if (!second_) return;
        second_->stop();
        secondThread_.join();
        second_.reset();
    }

    // The reply of server A (0) or B (1).
    std::string on(int instance, const std::string& target) {
        port_ = instance == 0 ? portA_ : portB_;
        return body(target);
    }
    std::string uploadOn(int instance, const std::string& uid, const std::string& name) {
        httplib::SSLClient client("127.0.0.1", instance == 0 ? portA_ : portB_);
        client.set_ca_cert_path(TestCerts::main().ca().c_str());
        client.enable_server_certificate_verification(true);
        auto res = client.Post("/upload_level.php?name=" + name, httplib::Headers{{"X-Rubble-User", uid}},
                               "Cube(Clone)//0//0.5//2//0//0//0//1//1//1//Wood\n", "text/plain");
        return res ? res->body : "<error>";
    }

    // Waits until the servers have settled this address's bucket in the database down to `tokens` (or
    // below), so that a test does not depend on how soon a busy machine runs their settling.
    void waitUntilSettledTo(double tokens) {
        server::PgConnection db(database());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            const server::PgResult r =
                db.exec("SELECT tokens FROM request_allowances WHERE address = '127.0.0.1'");
            if (r.rows() == 1 && std::stod(r.text(0, 0)) <= tokens + 0.5) return;
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the bucket was not settled down to " << tokens;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::unique_ptr<server::GameServer> second_;
    std::thread secondThread_;
    int portA_ = 0, portB_ = 0;
};

TEST_F(TwoInstances, ServersStartingTogetherTakeTheSchemaStepsOnce) {
    std::vector<std::thread> starting;
    std::atomic<int> failures{0};
    for (int i = 0; i < 4; ++i)
        starting.emplace_back([&] {
            try {
                server::openStorage(database());
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    for (std::thread& t : starting) t.join();
    EXPECT_EQ(failures, 0);
    server::PgConnection db(database());
    const server::PgResult version = db.exec("SELECT version FROM schema_version");
    ASSERT_EQ(version.rows(), 1);
    EXPECT_EQ(version.integer(0, 0), server::kPostgresSchemaVersion);
    server::openStorage(database());  // and again, up to date: nothing to do
    EXPECT_EQ(db.exec("SELECT version FROM schema_version").integer(0, 0), server::kPostgresSchemaVersion);
}

TEST_F(TwoInstances, ADatabaseFromBeforeTheSearchTermsFindsItsLevelsOnceMigrated) {
    {
        server::Storage storage = server::openStorage(database());
        server::PgConnection db(database());
        // The database as it was at step 4, with a level stored then.
        db.script(
            "DROP TRIGGER level_terms_kept ON levels; DROP FUNCTION keep_level_terms();"
            " DROP TABLE level_terms; DROP FUNCTION level_terms_of(text); DROP TABLE request_allowances;"
            " UPDATE schema_version SET version = 4");
        const std::string id = storage.users->registerUser("old_timer", 10, 1).id;
        storage.levels->bulkInsert(id, {"Kept_from_before", "Other"}, "x", 1, 5);
    }
    server::Storage storage = server::openStorage(database());
    const auto found = storage.levels->page(server::LevelOrder::Newest, 0, "kEPT_FROM_b");
    ASSERT_EQ(found.levels.size(), 1u);
    EXPECT_EQ(found.levels[0].name, "Kept_from_before");
    EXPECT_EQ(storage.levels->download(found.levels[0].id), "x");
    EXPECT_EQ(storage.levels->page(server::LevelOrder::MostDownloaded, 0, "k").levels.at(0).downloads, 1);
}

TEST_F(TwoInstances, ARegistrationOnOneIsSeenByTheOther) {
    start(unlimitedSettings());
    const std::string reply = on(0, "/create_user.php?username=alice_author");
    ASSERT_EQ(reply.rfind("success:", 0), 0u) << reply;
    const std::string id = reply.substr(8, 32);
    EXPECT_EQ(on(1, "/get_user.php?uid=" + id),
              "success:USERNAME=alice_author\nNB_UPLOADS=0\nLAST_UPLOAD=none");
    EXPECT_EQ(on(1, "/create_user.php?username=ALICE_AUTHOR"), "failed:username_already_exists");
    // An upload on B shows in A's list at once, and in A's lookups once A's cached copy has aged out.
    EXPECT_EQ(uploadOn(1, id, "Tower"), "success:stored");
    EXPECT_NE(on(0, "/levels.php?order=new&page=0").find("\tTower\talice_author\t"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::seconds(server::PostgresUserStore::kCacheSeconds) +
                                std::chrono::milliseconds(100));
    EXPECT_EQ(on(0, "/get_user.php?uid=" + id),
              "success:USERNAME=alice_author\nNB_UPLOADS=1\nLAST_UPLOAD=Tower");
}

TEST_F(TwoInstances, TheDailyQuotaAndTheUploadAllowanceAreSpentAcrossBoth) {
    auto settings = unlimitedSettings();
    settings.dailyQuota = 3;
    settings.uploadsPerHour = 2;
    start(settings);
    const std::string first = on(0, "/create_user.php?username=player_1");
    ASSERT_EQ(first.rfind("success:", 0), 0u) << first;
    ASSERT_EQ(on(1, "/create_user.php?username=player_2").rfind("success:", 0), 0u);
    ASSERT_EQ(on(0, "/create_user.php?username=player_3").rfind("success:", 0), 0u);
    EXPECT_EQ(on(1, "/create_user.php?username=player_4"), "failed:qota_exceeded");
    EXPECT_EQ(on(0, "/create_user.php?username=player_5"), "failed:qota_exceeded");

    const std::string id = first.substr(8, 32);
    EXPECT_EQ(uploadOn(0, id, "One"), "success:stored");
    EXPECT_EQ(uploadOn(1, id, "Two"), "success:stored");
    EXPECT_EQ(uploadOn(0, id, "Three"), "failed:too_many_uploads");
    EXPECT_EQ(uploadOn(1, id, "Three"), "failed:too_many_uploads");
}

TEST_F(TwoInstances, AnAddresssRegistrationAllowanceIsSpentAcrossBoth) {
    auto settings = unlimitedSettings();
    settings.registrationsPerHour = 2;
    start(settings);
    EXPECT_EQ(on(0, "/create_user.php?username=player_1").rfind("success:", 0), 0u);
    EXPECT_EQ(on(1, "/create_user.php?username=player_2").rfind("success:", 0), 0u);
    EXPECT_EQ(on(0, "/create_user.php?username=player_3"), "failed:too_many_registrations");
    EXPECT_EQ(on(1, "/create_user.php?username=player_3"), "failed:too_many_registrations");
}

// Requests one after another, each settled before the next: the burst is spent across both. A server learns
// what the other spent when it next settles its own requests, so it may let one more through on its last
// view of the bucket (the bound); that one is a debt, and both refuse from then on.
TEST_F(TwoInstances, AnAddresssRequestAllowanceIsSpentAcrossBoth) {
    auto settings = unlimitedSettings();
    settings.requestsPerMinute = 1;  // nothing earned back during the test
    settings.requestBurst = 6;
    start(settings);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(on(i % 2, "/"), "status: open") << i;
        waitUntilSettledTo(5 - i);
    }
    int beyond = 0;
    for (int i = 0; i < 4; ++i) {
        if (on(i % 2, "/") == "status: open") waitUntilSettledTo(-++beyond);
    }
    EXPECT_LE(beyond, 1);
    EXPECT_EQ(on(0, "/"), "failed:rate_limited");
    EXPECT_EQ(on(1, "/"), "failed:rate_limited");
}

// Requests faster than the servers settle: each lets through at most its own view, one burst, and once both
// have settled the overshoot is a debt that keeps the address refused on both.
TEST_F(TwoInstances, ABurstOnBothAtOnceGetsAtMostOneBurstFromEachThenWaits) {
    auto settings = unlimitedSettings();
    settings.requestsPerMinute = 1;
    settings.requestBurst = 4;
    start(settings);
    int answered[2] = {0, 0};
    for (int instance = 0; instance < 2; ++instance)
        for (int i = 0; i < 6; ++i) answered[instance] += on(instance, "/") == "status: open";
    EXPECT_LE(answered[0], 4);
    EXPECT_LE(answered[1], 4);
    EXPECT_GE(answered[0] + answered[1], 4);
    waitUntilSettledTo(std::max(-4, 4 - answered[0] - answered[1]));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(on(0, "/"), "failed:rate_limited");
        EXPECT_EQ(on(1, "/"), "failed:rate_limited");
        std::this_thread::sleep_for(2 * server::PostgresRequestLimit::kSettleInterval);
    }
}

}  // namespace
}  // namespace rubble::testing_support
