#pragma once
// The database a server test runs on: an SQLite file in the test's folder, or, in the run that
// RUBBLE_TEST_STORE=postgresql marks, a schema of its own (dropped afterwards) on the PostgreSQL server that
// scripts/with-postgres started and named in RUBBLE_TEST_POSTGRES. scripts/test sets
// RUBBLE_POSTGRES_EXPECTED=1: there a missing PostgreSQL fails those tests instead of skipping them.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "server/PostgresConnection.h"

namespace rubble::testing_support {

class TestDatabase {
  public:
    static bool onPostgres() {
        const char* store = std::getenv("RUBBLE_TEST_STORE");
        return store && std::string(store) == "postgresql";
    }
    static bool postgresExpected() {
        const char* expected = std::getenv("RUBBLE_POSTGRES_EXPECTED");
        return expected && std::string(expected) == "1";
    }
    static std::string postgresServer() {
        const char* address = std::getenv("RUBBLE_TEST_POSTGRES");
        return address ? address : "";
    }

    explicit TestDatabase(const std::filesystem::path& folder) {
        if (!onPostgres()) {
            address_ = (folder / "users.db").string();
            return;
        }
        std::random_device random;
        schema_ = "test_" + std::to_string(random()) + "_" + std::to_string(random());
        server::PgConnection(postgresServer()).exec(("CREATE SCHEMA " + schema_).c_str());
        const std::string base = postgresServer();
        address_ =
            base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
    }
    ~TestDatabase() {
        if (schema_.empty()) return;
        try {
            server::PgConnection(postgresServer()).exec(("DROP SCHEMA " + schema_ + " CASCADE").c_str());
        } catch (...) {
            // the server is gone: its folder goes with it
        }
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // What --db takes.
    const std::string& address() const { return address_; }

  private:
    std::string address_;
    std::string schema_;
};

}  // namespace rubble::testing_support
