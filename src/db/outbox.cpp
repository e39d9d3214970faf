/*
 * Keeps the queue of changes waiting to be sent to the cloud and ties the cloud's answers back to
 * local rows. An event is pending as long as its `completed_at` is NULL; failures only raise
 * `attempts` and record the error, while completing or discarding sets `completed_at` and keeps
 * the row. When a completion brings a cloud id, write_back puts it on the local row the event
 * names. If a pull has already inserted a row under that id, merge_twin folds that copy into the
 * local row first.
 */
#include "db/outbox.hpp"

#include <array>

#include "core/log.hpp"
#include "db/columns.hpp"
#include "db/sqlite.hpp"

namespace brovika::db {

// An id that isn't an integer is taken as text. SQLITE_TRANSIENT makes SQLite copy the text at
// once, so the id need not outlive the statement.
void bind_cloud_id(sqlite3_stmt* stmt, int index, const CloudId& id) {
    if (const auto* n = std::get_if<std::int64_t>(&id))
        sqlite3_bind_int64(stmt, index, *n);
    else {
        const auto& text = std::get<std::string>(id);
        sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

// Opens no transaction, so that callers can put the event in the same one as their row change.
// `attempts`, `completed_at` and `result` aren't set here and take the table's defaults; the event
// is pending only if `completed_at` starts out NULL.
Result<void> enqueue_outbox_event(sqlite3* conn, std::string_view event_uuid,
                                  std::string_view event_type, std::string_view payload,
                                  const std::optional<std::string>& local_uuid,
                                  std::int64_t created_at) {
    constexpr const char* kContext = "enqueueing outbox event";
    auto stmt = Statement::prepare(conn,
                                   "INSERT INTO sync_outbox (event_uuid, event_type, payload, "
                                   "local_uuid, created_at) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!stmt) return fail(stmt.error().context(kContext));
    stmt->bind(1, event_uuid).bind(2, event_type).bind(3, payload).bind(4, local_uuid);
    stmt->bind(5, created_at);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context(kContext));
    return {};
}

// Oldest first, so events are read in the order they were made; events with the same `created_at`
// have no fixed order among themselves. visit_pending_events reads the columns by position, 0 to
// 8. Attempts aren't filtered, so an event that has failed often is still listed.
std::string_view outbox_pending_query() {
    return "SELECT event_uuid, event_type, payload, local_uuid, created_at, attempts, last_error, "
           "completed_at, result FROM sync_outbox WHERE completed_at IS NULL ORDER BY created_at "
           "ASC";
}

Result<void> visit_pending_events(sqlite3* conn,
                                  const std::function<void(const OutboxEventView&)>& visit) {
    auto stmt = Statement::prepare(conn, outbox_pending_query());
    if (!stmt) return fail(stmt.error().context("preparing outbox query"));
    // Refilled for each row, with texts that SQLite owns and reuses at the next step; a visitor
    // that keeps them must copy them.
    OutboxEventView e;
    for (bool first = true;; first = false) {
        const int rc = stmt->step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW)
            return fail(
                sqlite_error(conn).context(first ? "running outbox query" : "mapping outbox row"));
        sqlite3_stmt* s = stmt->get();
        if (!read_text(s, 0, e.event_uuid) || !read_text(s, 1, e.event_type) ||
            !read_text(s, 2, e.payload) || !read_text(s, 3, e.local_uuid) ||
            !read_int(s, 4, e.created_at) || !read_int(s, 5, e.attempts) ||
            !read_text(s, 6, e.last_error) || !read_int(s, 7, e.completed_at) ||
            !read_text(s, 8, e.result))
            return fail(Error("invalid column type").context("mapping outbox row"));
        visit(e);
    }
    return {};
}

// For events that need no row change alongside them: a single INSERT stands or falls by itself, so
// there is no transaction. The returned uuid is what the completing, failing, resetting and
// discarding functions take.
Result<std::string> enqueue_generic_event(sqlite3* conn, const Stamps& s,
                                          std::string_view event_type, std::string_view payload,
                                          const std::optional<std::string>& local_uuid) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    if (auto r = enqueue_outbox_event(conn, event_uuid, event_type, payload, local_uuid, now); !r)
        return fail(r.error());
    return event_uuid;
}

namespace {

// A table the completion writes the cloud id into, and the columns a pulled copy of a row
// carries from the cloud (empty where nothing pulls rows into the table).
struct WriteBack {
    const char* table;
    // Null marks a table without a merge, and write_back tests this field before looking for a
    // copy. Otherwise the list must match `cloud_values` in number and order, because merge_twin
    // assigns one to the other as a row.
    const char* cloud_columns;  // "(a, b)" list as the merge copies it
    const char* cloud_values;   // the same columns read from the copy `twin`
};

constexpr const char* kMirrorColumns = "(data, updated_at, deleted_at)";
constexpr const char* kMirrorValues = "twin.data, twin.updated_at, twin.deleted_at";

// Columns left out here, such as `created_at`, keep the local row's value in a merge. In the
// coffee profile entry, `coffee_profiles.curve_points` means the row being updated, since the copy
// is only known as `twin`; COALESCE takes the copy's curve unless it is NULL. The array size is
// fixed, so a new table needs the 8 raised too.
constexpr std::array<WriteBack, 8> kWriteBack = {{
    {"dry_inventory", kMirrorColumns, kMirrorValues},
    {"inventory_transactions", nullptr, nullptr},
    {"beans", kMirrorColumns, kMirrorValues},
    {"suppliers", kMirrorColumns, kMirrorValues},
    {"warehouse_locations", kMirrorColumns, kMirrorValues},
    {"schedules", nullptr, nullptr},
    // a pull never wipes the curve saved here
    {"coffee_profiles",
     "(name, description, is_active, default_green_weight, target_charge_temperature, "
     "target_drop_temperature, target_development_time_seconds, "
     "target_first_crack_time_seconds, target_loss_percent, target_agtron_whole, "
     "target_agtron_ground, compatible_roaster_ids, curve_points, machine_settings, updated_at, "
     "deleted_at)",
     "twin.name, twin.description, twin.is_active, twin.default_green_weight, "
     "twin.target_charge_temperature, twin.target_drop_temperature, "
     "twin.target_development_time_seconds, twin.target_first_crack_time_seconds, "
     "twin.target_loss_percent, twin.target_agtron_whole, twin.target_agtron_ground, "
     "twin.compatible_roaster_ids, COALESCE(twin.curve_points, coffee_profiles.curve_points), "
     "twin.machine_settings, twin.updated_at, twin.deleted_at"},
    {"cuppings",
     "(roast_schedule_id, bean_id, cupper_user_id, coffee_name_snapshot, cupper_name_snapshot, "
     "roast_label_snapshot, cupping_date, brew_method, fragrance_aroma, flavor, aftertaste, "
     "acidity, body, balance, uniformity, clean_cup, sweetness, overall, total_score, "
     "defect_taints, defect_faults, notes, flavor_descriptors, updated_at, deleted_at)",
     "twin.roast_schedule_id, twin.bean_id, twin.cupper_user_id, twin.coffee_name_snapshot, "
     "twin.cupper_name_snapshot, twin.roast_label_snapshot, twin.cupping_date, "
     "twin.brew_method, twin.fragrance_aroma, twin.flavor, twin.aftertaste, twin.acidity, "
     "twin.body, twin.balance, twin.uniformity, twin.clean_cup, twin.sweetness, twin.overall, "
     "twin.total_score, twin.defect_taints, twin.defect_faults, twin.notes, "
     "twin.flavor_descriptors, twin.updated_at, twin.deleted_at"},
}};

// One statement with ?1 the local uuid and ?2 the cloud id or the copy's uuid; the SQLite
// result code.
int step_with(sqlite3* conn, const std::string& sql, const std::string& local_uuid,
              const CloudId* cloud_id, const std::string* twin, int* changes = nullptr) {
    // Uses the plain SQLite calls so that write_back gets the bare result code and can ask the
    // connection which constraint failed.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Bound even for the statement in merge_twin that uses only ?2: numbering a parameter 2 makes
    // SQLite count two, so index 1 exists.
    sqlite3_bind_text64(stmt, 1, local_uuid.data(), local_uuid.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    // `cloud_id` and `twin` share ?2, so a caller passes at most one of them.
    if (cloud_id) bind_cloud_id(stmt, 2, *cloud_id);
    if (twin)
        sqlite3_bind_text64(stmt, 2, twin->data(), twin->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // An UPDATE that matches nothing also ends in SQLITE_DONE; the row count is what tells the two
    // cases apart.
    if (changes) *changes = sqlite3_changes(conn);
    return rc;
}

// The row a pull inserted under this cloud id, when no outbox event names it.
std::optional<std::string> pulled_twin(sqlite3* conn, const WriteBack& wb,
                                       const std::string& local_uuid, const CloudId& cloud_id) {
    // A copy that an outbox event names, completed or not, carries work done here and must not be
    // merged away, so it is left out. A failed query gives the same answer as no copy, and
    // write_back then reports the constraint error it already holds.
    auto stmt = Statement::prepare(
        conn, std::string("SELECT twin.local_uuid FROM ") + wb.table +
                  " AS twin WHERE twin.id = ?2 AND twin.local_uuid <> ?1 AND NOT EXISTS "
                  "(SELECT 1 FROM sync_outbox o WHERE o.local_uuid = twin.local_uuid)");
    if (!stmt) return std::nullopt;
    stmt->bind(1, local_uuid);
    bind_cloud_id(stmt->get(), 2, cloud_id);
    auto twin = query_optional(conn, *stmt, first_text_or_none);
    if (!twin) return std::nullopt;
    return std::move(*twin);
}

// The local row takes the copy's cloud data, the copy goes, and the local row takes the id.
bool merge_twin(sqlite3* conn, const WriteBack& wb, const std::string& local_uuid,
                const CloudId& cloud_id, const std::string& twin) {
    // Three steps whose order matters. With local row A (no id) and pulled copy B (id 42), A first
    // takes B's cloud columns, which needs B still there; then B is deleted, which frees the
    // unique id; then A takes 42. The chain stops at the first failure, and the caller rolls back
    // what was done.
    const std::string table = wb.table;
    const std::string copy = "UPDATE " + table + " SET " + wb.cloud_columns + " = (SELECT " +
                             wb.cloud_values + " FROM " + table +
                             " AS twin WHERE twin.local_uuid = ?2) WHERE local_uuid = ?1";
    const std::string drop = "DELETE FROM " + table + " WHERE local_uuid = ?2";
    const std::string take = "UPDATE " + table +
                             " SET id = ?2, sync_status = 'synced' WHERE local_uuid = ?1 AND id "
                             "IS NULL";
    int changed = 0;
    return step_with(conn, copy, local_uuid, nullptr, &twin) == SQLITE_DONE &&
           step_with(conn, drop, local_uuid, nullptr, &twin) == SQLITE_DONE &&
           step_with(conn, take, local_uuid, &cloud_id, nullptr, &changed) == SQLITE_DONE &&
           changed == 1;
}

// Writes the id into whichever table holds the local row. Failures are logged and skipped: the
// row then keeps no id and its old status.
void write_back(sqlite3* conn, const std::string& local_uuid, const CloudId& cloud_id) {
    // An event doesn't say which table its row is in, so all are tried; where the uuid is absent,
    // the UPDATE changes nothing and still counts as done. The savepoint around each table undoes
    // a half-finished merge without losing the completion mark set earlier in the same
    // transaction.
    for (const WriteBack& wb : kWriteBack) {
        (void)exec(conn, "SAVEPOINT write_back");
        // With `id IS NULL`, completing an event for a row that already has a cloud id leaves both
        // its id and its status alone.
        const std::string sql = std::string("UPDATE ") + wb.table +
                                " SET id = ?2, sync_status = 'synced' WHERE local_uuid = ?1 AND "
                                "id IS NULL";
        const int rc = step_with(conn, sql, local_uuid, &cloud_id, nullptr);
        bool done = rc == SQLITE_DONE;
        // Taken before pulled_twin runs, because its own query would replace the connection's
        // error message.
        std::string why = done ? "" : sqlite3_errmsg(conn);
        // Only a uniqueness clash suggests that a pull got there first. The extended code is asked
        // for because the plain result code may say no more than that some constraint failed.
        if (!done && sqlite3_extended_errcode(conn) == SQLITE_CONSTRAINT_UNIQUE &&
            wb.cloud_columns) {
            if (auto twin = pulled_twin(conn, wb, local_uuid, cloud_id)) {
                done = merge_twin(conn, wb, local_uuid, cloud_id, *twin);
                if (!done) why = sqlite3_errmsg(conn);
            }
        }
        // ROLLBACK TO undoes the work but leaves the savepoint open, so the RELEASE below is
        // needed on both paths.
        if (!done) {
            (void)exec(conn, "ROLLBACK TO write_back");
            BROVIKA_EVENT(log::Level::Warn, log::kTargetDb, "outbox write-back skipped",
                          {"table", wb.table}, {"error", log::quoted(why)});
        }
        (void)exec(conn, "RELEASE write_back");
    }
}

// `b` is bound as ?2 only when given, so the SQL must mention ?2 exactly when the caller passes
// it.
Result<void> run_one(sqlite3* conn, const char* sql, std::string_view a,
                     const std::optional<std::string_view>& b, const char* context) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error().context(context));
    stmt->bind(1, a);
    if (b) stmt->bind(2, *b);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context(context));
    return {};
}

}  // namespace

// The mark, the lookup and the write-back share one transaction. A failed mark or lookup ends the
// call before the commit, but a failed write-back is only logged, so the event still completes and
// isn't sent again. Without a cloud id, or when the event has no local uuid, only the mark is
// made.
Result<void> complete_outbox_event(sqlite3* conn, const Stamps& s, std::string_view event_uuid,
                                   const std::optional<CloudId>& cloud_id,
                                   std::string_view result_json) {
    const std::int64_t now = s.now();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));

    auto mark = Statement::prepare(conn,
                                   "UPDATE sync_outbox SET completed_at = ?2, result = ?3, "
                                   "last_error = NULL WHERE event_uuid = ?1");
    if (!mark) return fail(mark.error().context("marking outbox completed"));
    mark->bind(1, event_uuid).bind(2, now).bind(3, result_json);
    if (auto r = run(*mark, conn); !r) return fail(r.error().context("marking outbox completed"));

    if (cloud_id) {
        constexpr const char* kLookup = "looking up local_uuid for outbox";
        auto find =
            Statement::prepare(conn, "SELECT local_uuid FROM sync_outbox WHERE event_uuid = ?1");
        if (!find) return fail(find.error().context(kLookup));
        find->bind(1, event_uuid);
        auto lookup = query_optional(conn, *find, first_text_or_none);
        if (!lookup) return fail(lookup.error().context(kLookup));
        const std::optional<std::string> local_uuid = std::move(*lookup);
        // Ends the read before write_back starts changing tables on the same connection.
        find = Statement();
        if (local_uuid) write_back(conn, *local_uuid, *cloud_id);
    }

    return txn->commit("committing outbox completion");
}

// Leaves `completed_at` alone, so the event stays pending and is listed again; an event at 2
// attempts goes to 3, and the new error replaces the last one.
Result<void> fail_outbox_event(sqlite3* conn, std::string_view event_uuid, std::string_view error) {
    return run_one(conn,
                   "UPDATE sync_outbox SET attempts = attempts + 1, last_error = ?2 WHERE "
                   "event_uuid = ?1",
                   event_uuid, error, "recording outbox failure");
}

// Takes in every unfinished event at once, skipping those already at 0; `last_error` is kept, so
// the reason for the earlier failures can still be read.
Result<void> reset_outbox_attempts(sqlite3* conn) {
    auto stmt = Statement::prepare(
        conn, "UPDATE sync_outbox SET attempts = 0 WHERE completed_at IS NULL AND attempts > 0");
    if (!stmt) return fail(stmt.error().context("resetting outbox attempts"));
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context("resetting outbox attempts"));
    return {};
}

// The `completed_at` condition makes this do nothing for a finished or unknown event, and that
// still counts as success.
Result<void> reset_outbox_event(sqlite3* conn, std::string_view event_uuid) {
    return run_one(conn,
                   "UPDATE sync_outbox SET attempts = 0 WHERE event_uuid = ?1 AND completed_at "
                   "IS NULL",
                   event_uuid, std::nullopt, "resetting single outbox event");
}

// Closes the event instead of deleting it, so it leaves the pending list but still names its local
// row for pulled_twin and discard_lot. The local row itself isn't touched and gets no cloud id. An
// event that has already completed keeps its real result.
Result<void> discard_outbox_event(sqlite3* conn, const Stamps& s, std::string_view event_uuid) {
    const std::int64_t now = s.now();
    auto stmt = Statement::prepare(conn,
                                   "UPDATE sync_outbox SET completed_at = ?2, result = "
                                   "'{\"discarded\":true}' WHERE event_uuid = ?1 AND "
                                   "completed_at IS NULL");
    if (!stmt) return fail(stmt.error().context("discarding outbox event"));
    stmt->bind(1, event_uuid).bind(2, now);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context("discarding outbox event"));
    return {};
}

}  // namespace brovika::db
