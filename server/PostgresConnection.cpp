/*
 * Sends SQL to PostgreSQL through libpq and turns its answers into C++ values or PgError. Callers
 * take a lease from the pool, build parameters by chaining, run a statement and read cells from
 * the result, which owns libpq's memory. Connections open lazily: running a statement first
 * connects if there is no healthy connection, and every result passes the same status check before
 * a caller sees it.
 */
#include "server/PostgresConnection.h"

#include <atomic>
#include <charconv>

namespace rubble::server {

PgParams& PgParams::text(std::string_view value) {
    values_.emplace_back(value);
    formats_.push_back(0);
    return *this;
}

PgParams& PgParams::integer(std::int64_t value) {
    return text(std::to_string(value));
}

// Writes the shortest text that reads back as the same double, whatever the locale: 0.5 is sent as
// "0.5". Such text fits well within the 64 bytes.
PgParams& PgParams::real(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return text(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

PgParams& PgParams::bytes(std::string_view value) {
    values_.emplace_back(value);
    formats_.push_back(1);
    return *this;
}

std::string PgResult::text(int row, int column) const {
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

// Parses decimal text, so it does not suit a binary result. libpq gives NULL as an empty string,
// which throws here; ask null() first where a column may be NULL.
std::int64_t PgResult::integer(int row, int column) const {
    const char* value = PQgetvalue(result_.get(), row, column);
    const char* end = value + PQgetlength(result_.get(), row, column);
    std::int64_t n = 0;
    if (std::from_chars(value, end, n).ec != std::errc()) throw PgError("database: not a number", "");
    return n;
}

// libpq gives the count as text, empty for statements that have none; parsing that fails and
// leaves 0.
std::int64_t PgResult::changed() const {
    const char* tuples = PQcmdTuples(result_.get());
    std::int64_t n = 0;
    std::from_chars(tuples, tuples + std::char_traits<char>::length(tuples), n);
    return n;
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

void PgConnection::connect() {
    PQfinish(conn_);
    conn_ = PQconnectdb(address_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw PgError("cannot connect to the database: " + message, "08001");
    }
    // Notices (a table that already exists, and the like) are not the server's log's business.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PgResult PgConnection::exec(const char* sql, const PgParams& params, bool binaryResult) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) connect();
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& v : params.values()) {
        values.push_back(v.data());
        lengths.push_back(static_cast<int>(v.size()));
    }
    PGresult* raw = PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr, values.data(),
                                 lengths.data(), params.formats().data(), binaryResult ? 1 : 0);
    // Takes ownership before the check, so that a throw still frees the result.
    PgResult result(raw);
    check(raw);
    return result;
}

void PgConnection::check(PGresult* raw) {
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // A failure without a server report, such as a lost connection, has no SQLSTATE and leaves
        // the state empty.
        const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        throw PgError(std::string("database: ") + PQerrorMessage(conn_), state ? state : "");
    }
}

void PgConnection::script(const char* sql) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) connect();
    PGresult* raw = PQexec(conn_, sql);
    PgResult result(raw);
    check(raw);
}

PgPool::PgPool(std::string address) {
    for (Slot& slot : slots_) slot.connection = std::make_unique<PgConnection>(address);
    lease()->exec("SELECT 1");
}

// The lease holds a plain mutex, so a thread must let one go before taking another. With 16
// connections, the threads numbered 0 and 16 share the first and wait for each other.
PgPool::Lease PgPool::lease() {
    // Each thread gets the next number at its first lease, so the worker threads spread evenly over the
    // connections (a hash of their ids would put some on one connection and leave others idle).
    static std::atomic<unsigned> threadsSeen{0};
    thread_local const unsigned thisThread = threadsSeen++;
    Slot& slot = slots_[thisThread % kConnections];
    return Lease(slot.mutex, *slot.connection);
}

}  // namespace rubble::server
