/*
 * Chooses the database backend by the prefix of the URL: SQLite gets just the path, PostgreSQL the
 * whole URL.
 */
#include "StorageFactory.h"

#include "PostgresStorage.h"
#include "SqliteStorage.h"
#include "StorageError.h"

namespace vorlo::server {

std::unique_ptr<Storage> openStorage(const std::string& url) {
    // "sqlite:" has 7 characters, so the prefix without a path ends in the throw.
    if (url.rfind("sqlite:", 0) == 0 && url.size() > 7) {
        return std::make_unique<SqliteStorage>(url.substr(7));
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<PostgresStorage>(url);
    }
    throw StorageError("--db must be sqlite:PATH or postgresql://...");
}

} // namespace vorlo::server
