#pragma once
// The whole schema of the local database and its idempotent migrations.
#include <sqlite3.h>

#include <string_view>

#include "core/error.hpp"

namespace brovika::db {

// The schedule a green ledger row names (inventory_transactions.data), as the ledger's index
// idx_inv_tx_schedule holds it: NULL for a text that is not JSON or names none, so no text can
// fail a write. A lookup spells it exactly so, or SQLite scans the whole ledger instead.
inline constexpr std::string_view kLedgerSchedule =
    "CASE WHEN json_valid(data) THEN json_extract(data, '$.schedule_local_uuid') END";

// Brings the connection's database to the current schema. Safe to run on every open: each
// statement changes nothing on a database that already has it. Errors carry "creating schema",
// "creating schedule_targets" or "indexing the ledger" over SQLite's text.
Result<void> run_migrations(sqlite3* conn);

}  // namespace brovika::db
