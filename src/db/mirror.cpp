/*
 * Lists, fills and empties the local copies of the cloud's inventory tables. Listing streams rows
 * straight out of SQLite to a visitor instead of collecting them. Pulled rows are matched by cloud
 * id, while the local uuid remains the key by which a row is updated. The wipe and the check for
 * unsent local work both look at the outbox as well as the tables, because a change may be waiting
 * there as an event.
 */
#include "db/mirror.hpp"

#include <string>

#include "db/columns.hpp"
#include "db/sqlite.hpp"

namespace brovika::db {

const char* table_name(MirrorTable t) {
    switch (t) {
        case MirrorTable::beans:
            return "beans";
        case MirrorTable::suppliers:
            return "suppliers";
        case MirrorTable::warehouse_locations:
            return "warehouse_locations";
        case MirrorTable::dry_inventory:
            return "dry_inventory";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new table is left out.
    return "beans";
}

// visit_mirror_rows reads these columns by position, 0 to 6, so the list and the reads there must
// change together.
std::string mirror_list_query(MirrorTable table) {
    return std::string(
               "SELECT local_uuid, id, data, sync_status, created_at, updated_at, "
               "deleted_at FROM ") +
           table_name(table) + " WHERE deleted_at IS NULL ORDER BY created_at DESC";
}

Result<void> visit_mirror_rows(sqlite3* conn, MirrorTable table,
                               const std::function<void(const MirrorRowView&)>& visit) {
    auto stmt = Statement::prepare(conn, mirror_list_query(table));
    if (!stmt) return fail(stmt.error().context("preparing list query"));
    // One view serves all rows, so the visitor must copy whatever it wants to keep: its texts
    // point into SQLite's memory, which the next step reuses.
    MirrorRowView r;
    for (bool first = true;; first = false) {
        const int rc = stmt->step();
        if (rc == SQLITE_DONE) break;
        // The first step runs the query, so a failure there is reported as such; a later one is
        // blamed on reading a row. Rows already visited by then are not taken back.
        if (rc != SQLITE_ROW)
            return fail(sqlite_error(conn).context(first ? "running list query" : "mapping row"));
        sqlite3_stmt* s = stmt->get();
        if (column_is(s, 1, SQLITE_INTEGER))
            r.id = sqlite3_column_int64(s, 1);
        else if (column_is(s, 1, SQLITE_TEXT))
            r.id = column_view(s, 1);
        else
            r.id = std::monostate();
        if (!read_text(s, 0, r.local_uuid) || !read_text(s, 2, r.data) ||
            !read_text(s, 3, r.sync_status) || !read_int(s, 4, r.created_at) ||
            !read_int(s, 5, r.updated_at) || !read_int(s, 6, r.deleted_at))
            return fail(Error("invalid column type").context("mapping row"));
        visit(r);
    }
    return {};
}

// Lookup and write are two statements with no transaction of their own. The lookup doesn't filter
// on `deleted_at`, so a soft-deleted row is found and updated rather than inserted a second time.
Result<void> upsert_mirror_row(sqlite3* conn, const Stamps& s, MirrorTable table,
                               const CloudRow& row) {
    const std::string name = table_name(table);
    constexpr const char* kLookup = "looking up existing row by cloud id";
    auto find = Statement::prepare(conn, "SELECT local_uuid FROM " + name + " WHERE id = ?1");
    if (!find) return fail(find.error().context(kLookup));
    bind_cloud_id(find->get(), 1, row.id);
    auto lookup = query_optional(conn, *find, first_text_or_none);
    if (!lookup) return fail(lookup.error().context(kLookup));
    const std::optional<std::string> found = std::move(*lookup);
    find = Statement();

    // The pulled copy replaces `data` and `deleted_at` whatever status the row had, so a row
    // deleted here comes back when the cloud's copy is live. `created_at` and the local uuid are
    // kept.
    if (found) {
        constexpr const char* kUpdate = "updating mirrored row";
        auto stmt = Statement::prepare(conn, "UPDATE " + name +
                                                 " SET data = ?2, sync_status = 'synced', "
                                                 "updated_at = ?3, deleted_at = ?4 WHERE "
                                                 "local_uuid = ?1");
        if (!stmt) return fail(stmt.error().context(kUpdate));
        stmt->bind(1, *found).bind(2, row.data).bind(3, row.updated_at);
        stmt->bind(4, row.deleted_at);
        if (auto r = run(*stmt, conn); !r) return fail(r.error().context(kUpdate));
        return {};
    }

    constexpr const char* kInsert = "inserting mirrored row";
    const std::string local_uuid = s.uuid();
    auto stmt = Statement::prepare(
        conn, "INSERT INTO " + name +
                  " (local_uuid, id, data, sync_status, created_at, updated_at, deleted_at) "
                  "VALUES (?1, ?2, ?3, 'synced', ?4, ?5, ?6)");
    if (!stmt) return fail(stmt.error().context(kInsert));
    stmt->bind(1, local_uuid).bind(3, row.data).bind(4, row.created_at).bind(5, row.updated_at);
    bind_cloud_id(stmt->get(), 2, row.id);
    stmt->bind(6, row.deleted_at);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context(kInsert));
    return {};
}

// A lot from receive_lot has the status 'pending_push', not 'local_only', so it counts through its
// open event: 0 + 0 + 1 gives true. Events that have failed count too, since their `completed_at`
// is still NULL.
Result<bool> has_local_inventory_data(sqlite3* conn) {
    constexpr const char* kContext = "counting local-only rows";
    auto stmt = Statement::prepare(
        conn,
        "SELECT (SELECT COUNT(*) FROM beans WHERE sync_status = 'local_only') + "
        "(SELECT COUNT(*) FROM dry_inventory WHERE sync_status = 'local_only') + "
        "(SELECT COUNT(*) FROM sync_outbox WHERE completed_at IS NULL)");
    if (!stmt) return fail(stmt.error().context(kContext));
    if (stmt->step() != SQLITE_ROW) return fail(sqlite_error(conn).context(kContext));
    return stmt->column_int64(0) > 0;
}

Result<void> truncate_inventory(sqlite3* conn) {
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting wipe txn"));
    // The outbox keeps the events whose rows stay (roasts, coffee profiles, cuppings).
    constexpr const char* kDeletes[] = {
        "DELETE FROM beans",
        "DELETE FROM suppliers",
        "DELETE FROM warehouse_locations",
        "DELETE FROM dry_inventory",
        "DELETE FROM bean_purchases",
        "DELETE FROM inventory_transactions",
        "DELETE FROM sync_outbox WHERE event_type IN ('supplier.upsert', 'bean.upsert', "
        "'receive') OR event_type GLOB 'lot.*' OR event_type GLOB 'schedule.*'",
        "DELETE FROM schedules",
    };
    for (const char* sql : kDeletes)
        if (auto r = exec(conn, sql); !r) return fail(r.error().context("clearing table"));
    return txn->commit("committing wipe");
}

}  // namespace brovika::db
