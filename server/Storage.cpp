/*
 * Turns one database address into the four stores the server works with. A PostgreSQL address
 * gives stores built on one shared connection pool; any other text goes to the SQLite stores as a
 * file path, and the request limit is then built without a database.
 */
#include "server/Storage.h"

#include "server/PostgresConnection.h"
#include "server/PostgresLevelModeration.h"
#include "server/PostgresLevelStore.h"
#include "server/PostgresRequestLimit.h"
#include "server/PostgresSchema.h"
#include "server/PostgresUserStore.h"
#include "server/SqliteLevelModeration.h"
#include "server/SqliteLevelStore.h"
#include "server/SqliteUserStore.h"

namespace rubble::server {

bool isPostgresAddress(std::string_view db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

Storage openStorage(const std::string& db, std::size_t cachedUsers) {
    Storage s;
    if (isPostgresAddress(db)) {
        auto pool = std::make_shared<PgPool>(db);
        // The lease is a temporary, gone when this statement ends, before the stores are built.
        migratePostgres(*pool->lease());
        s.users = std::make_unique<PostgresUserStore>(pool, cachedUsers);
        s.levels = std::make_unique<PostgresLevelStore>(pool);
        s.moderation = std::make_unique<PostgresLevelModeration>(pool);
        s.requests = std::make_unique<PostgresRequestLimit>(pool);
        return s;
    }
    s.users = std::make_unique<SqliteUserStore>(db, cachedUsers);  // first: it sets the database up
    s.levels = std::make_unique<SqliteLevelStore>(db);
    s.moderation = std::make_unique<SqliteLevelModeration>(db);
    s.requests = std::make_unique<LocalRequestLimit>();
    return s;
}

}  // namespace rubble::server
