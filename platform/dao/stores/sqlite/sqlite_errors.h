#pragma once

struct sqlite3;

namespace platform::dao {

// Maps an SQLite failure (result code of the last call on db) to the engine's error.
[[noreturn]] void raiseFromSqlite(int rc, sqlite3* db);

}  // namespace platform::dao
