#pragma once
// An allowance (a token bucket) kept in the PostgreSQL database, so that it holds for every server on it:
// `key` may spend `perHour` at once and earns them back at `perHour` an hour, on the database's clock.
#include <string_view>

#include "server/PostgresConnection.h"

namespace rubble::server {

// Takes one from `key`'s allowance; false when it is spent. A rate of 0 turns the limit off.
bool spendAllowance(PgPool& pool, std::string_view key, double perHour);

}  // namespace rubble::server
