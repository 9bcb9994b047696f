#pragma once
// The game server in-process on a free loopback port with real TLS, a fresh database per test (SQLite, or
// PostgreSQL in the run that asks for it: tests/server/TestDatabase.h), and a client that trusts the test
// authority.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "tests/engine/storage/TestFolders.h"
#include "tests/server/TestDatabase.h"
#include "tests/support/TestCerts.h"

namespace rubble::testing_support {

// Limits off and a large quota, so that a test sets only what it examines.
inline server::ServerSettings unlimitedSettings() {
    server::ServerSettings s;
    s.requestsPerMinute = 0;
    s.registrationsPerHour = 0;
    s.uploadsPerHour = 0;
    s.dailyQuota = 1000000;
    s.threads = 8;
    return s;
}

class ServerFixture : public ::testing::Test {
  protected:
    ~ServerFixture() override { stopServer(); }

    void SetUp() override {
        if (TestDatabase::onPostgres() && TestDatabase::postgresServer().empty()) {
            if (TestDatabase::postgresExpected())
                FAIL() << "RUBBLE_TEST_POSTGRES is not set: PostgreSQL did not start (scripts/with-postgres)";
            GTEST_SKIP() << "no PostgreSQL: run the tests through scripts/with-postgres";
        }
        database_.emplace(folder.path());
    }

    // The --db of this test's database.
    const std::string& database() const { return database_->address(); }

    void startServer(const server::ServerSettings& settings = unlimitedSettings(),
                     std::vector<std::string> allowedOrigins = {}) {
        server::ServerOptions o = serverOptions();
        o.allowedOrigins = std::move(allowedOrigins);
        server_ = std::make_unique<server::GameServer>(o, settings, log_);
        port_ = server_->bind();
        thread_ = std::thread([this] { server_->run(); });
        while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A server on this test's database, on a free loopback port.
    server::ServerOptions serverOptions() const {
        server::ServerOptions o;
        o.host = "127.0.0.1";
        o.certFile = TestCerts::main().cert().string();
        o.keyFile = TestCerts::main().key().string();
        o.dbFile = database();
        return o;
    }
    void stopServer() {
        if (!server_) return;
        server_->stop();
        thread_.join();
        server_.reset();
    }

    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

    // GET through cpp-httplib's client; the body, or "<error>" when the request failed.
    httplib::Result request(const std::string& target, const TestCerts& trust = TestCerts::main()) {
        httplib::SSLClient client("127.0.0.1", port_);
        client.set_ca_cert_path(trust.ca().c_str());
        client.enable_server_certificate_verification(true);
        return client.Get(target.c_str());
    }
    std::string body(const std::string& target) {
        auto res = request(target);
        return res ? res->body : "<error>";
    }

    TempFolder folder;
    std::optional<TestDatabase> database_;  // outlives the server
    std::ostringstream log_;
    std::unique_ptr<server::GameServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace rubble::testing_support
