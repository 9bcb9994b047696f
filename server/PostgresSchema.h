#pragma once
// The server's PostgreSQL schema, in numbered steps as the SQLite one (server/SqliteSchema.h): the database
// records the last step it has taken (table schema_version) and takes the missing ones in order when a server
// connects, all in one transaction under an advisory lock, so that several servers starting at once take
// each step once. Add a step at the end; never change one that has shipped.
namespace rubble::server {

class PgConnection;

inline constexpr int kPostgresSchemaVersion = 5;

// Brings the database up to kPostgresSchemaVersion; throws PgError when a step fails (nothing is kept).
void migratePostgres(PgConnection& db);

}  // namespace rubble::server
