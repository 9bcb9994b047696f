#pragma once
// A thin layer over libpq for the PostgreSQL stores: a statement's parameters (always sent apart from the
// SQL, never spliced into it), its result, errors as exceptions, and a pool of connections shared by the
// worker threads. A connection that broke (the database restarted) is opened again on its next use.
#include <libpq-fe.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rubble::server {

// A failed statement; `sqlState` is PostgreSQL's five-character error code ("25006": read-only).
struct PgError : std::runtime_error {
    PgError(const std::string& what, std::string state)
        : std::runtime_error(what), sqlState(std::move(state)) {}
    std::string sqlState;
};

class PgParams {
  public:
    PgParams& text(std::string_view value);
    PgParams& integer(std::int64_t value);
    PgParams& real(double value);
    PgParams& bytes(std::string_view value);  // for a bytea column: sent as binary, byte for byte

    std::size_t size() const { return values_.size(); }
    const std::vector<std::string>& values() const { return values_; }
    const std::vector<int>& formats() const { return formats_; }

  private:
    std::vector<std::string> values_;
    std::vector<int> formats_;
};

class PgResult {
  public:
    explicit PgResult(PGresult* result) : result_(result, &PQclear) {}

    int rows() const { return PQntuples(result_.get()); }
    bool null(int row, int column) const { return PQgetisnull(result_.get(), row, column) == 1; }
    // The value as it came: text, or the raw bytes of a binary result.
    std::string text(int row, int column) const;
    std::int64_t integer(int row, int column) const;
    // The rows an INSERT, UPDATE or DELETE changed.
    std::int64_t changed() const;

  private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

class PgConnection {
  public:
    explicit PgConnection(std::string address) : address_(std::move(address)) {}
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement; `binaryResult` gives bytea columns as raw bytes (and every column in binary).
    PgResult exec(const char* sql, const PgParams& params = {}, bool binaryResult = false);
    // Runs several statements with no parameters (the schema's steps).
    void script(const char* sql);
    // Runs `body` between BEGIN and COMMIT; anything it throws rolls the transaction back.
    template <class F>
    auto transaction(F&& body) {
        exec("BEGIN");
        try {
            auto result = body();
            exec("COMMIT");
            return result;
        } catch (...) {
            if (conn_ && PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
            throw;
        }
    }

  private:
    void connect();
    void check(PGresult* result);

    std::string address_;
    PGconn* conn_ = nullptr;
};

class PgPool {
  public:
    static constexpr std::size_t kConnections = 16;

    // Connects once now, so that a wrong address or an unreachable database fails at start; throws PgError.
    explicit PgPool(std::string address);

    // This thread's connection, held until the lease ends.
    class Lease {
      public:
        Lease(std::mutex& mutex, PgConnection& connection) : lock_(mutex), connection_(connection) {}
        PgConnection* operator->() { return &connection_; }
        PgConnection& operator*() { return connection_; }

      private:
        std::unique_lock<std::mutex> lock_;
        PgConnection& connection_;
    };
    Lease lease();

  private:
    struct Slot {
        std::mutex mutex;
        std::unique_ptr<PgConnection> connection;
    };
    std::array<Slot, kConnections> slots_;
};

}  // namespace rubble::server
