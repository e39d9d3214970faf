#pragma once
// The mirror tables of the cloud's inventory (green coffees, suppliers, warehouse locations,
// lots): listing, taking in pulled rows, and the wipe. Each function runs on a connection its
// caller holds locked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/outbox.hpp"
#include "db/stamps.hpp"

namespace brovika::db {

enum class MirrorTable : std::uint8_t { beans, suppliers, warehouse_locations, dry_inventory };
const char* table_name(MirrorTable t);

// A row as the lists answer it, seen where SQLite holds it: the texts end with the visit. `id` is
// what SQLite holds: an integer, a text, or none for NULL and any other kind.
struct MirrorRowView {
    std::string_view local_uuid;
    std::variant<std::monostate, std::int64_t, std::string_view> id;
    std::string_view data;
    std::string_view sync_status;
    std::int64_t created_at = 0;
    std::int64_t updated_at = 0;
    std::optional<std::int64_t> deleted_at;
};

// A row pulled from the cloud.
struct CloudRow {
    CloudId id;
    std::string data;
    std::int64_t created_at = 0;
    std::int64_t updated_at = 0;
    std::optional<std::int64_t> deleted_at;
};

// Live rows, newest created first, each handed to `visit` as it is read.
Result<void> visit_mirror_rows(sqlite3* conn, MirrorTable table,
                               const std::function<void(const MirrorRowView&)>& visit);
// The statement visit_mirror_rows runs, for measuring it apart from the command.
std::string mirror_list_query(MirrorTable table);

// Updates the row holding the cloud id, or inserts it under a new local uuid; "synced" either way.
Result<void> upsert_mirror_row(sqlite3* conn, const Stamps& s, MirrorTable table,
                               const CloudRow& row);

// Local-only green coffees or lots, or any queued event.
Result<bool> has_local_inventory_data(sqlite3* conn);

// Empties the inventory tables, the ledger and the schedules in one transaction, with the queued
// and completed events of those kinds; events of roasts, profiles and cuppings stay.
Result<void> truncate_inventory(sqlite3* conn);

}  // namespace brovika::db
