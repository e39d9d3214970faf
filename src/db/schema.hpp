#pragma once
// The whole schema of the local database and its idempotent migrations.
#include <sqlite3.h>

#include "core/error.hpp"

namespace brovika::db {

// Brings the connection's database to the current schema. Safe to run on every open: each
// statement changes nothing on a database that already has it. Errors carry "creating schema" or
// "creating schedule_targets" over SQLite's text.
Result<void> run_migrations(sqlite3* conn);

}  // namespace brovika::db
