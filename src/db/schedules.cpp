/*
 * Keeps the roast batches planned on this computer: creates, weighs, cancels and lists them, and
 * queues their changes in the outbox for the cloud. A negative number names a local row; a
 * positive one is a cloud id, for which no schedules row is changed. Creating a batch takes green
 * weight from lots and notes it in roast_scheduled ledger rows; cancelling finds those rows by
 * their text, gives the weight back and adds roast_unscheduled rows that stop a second refund.
 * Rows, ledger and event are committed together, while the local number is taken beforehand.
 * Because the ledger is searched as text, its member order must not change.
 */
#include "db/schedules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/columns.hpp"
#include "db/data_object.hpp"
#include "db/lots.hpp"
#include "db/outbox.hpp"
#include "db/page_sql.hpp"
#include "db/schema.hpp"
#include "db/sqlite.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

namespace brovika::db {

namespace {

// read_row takes these 22 columns by position, 0 to 21, so a column added here needs its place
// there. The trailing blank lets "FROM" follow directly, and unsynced_page cuts off the seven
// characters of "SELECT ".
constexpr const char* kColumns =
    "SELECT local_uuid, local_num, id, brovika_event_uuid, dry_inventory_id, bean_name_snapshot, "
    "green_weight_kg, scheduled_date, scheduled_time, roaster_id, assigned_user_id, "
    "roast_profile_id, roaster_name_snapshot, operator_name_snapshot, "
    "roast_profile_name_snapshot, batch_number, sync_status, weight_state, actual_green_kg, "
    "roast_status, actual_roasted_kg, created_at ";

// A schedule's ledger rows of one type: found through the ledger's index on the schedule they
// name (?1), then held to the LIKE pattern (?2) that has always matched their text.
const std::string kReservations = "FROM inventory_transactions WHERE " +
                                  std::string(kLedgerSchedule) +
                                  " = ?1 AND data LIKE '%roast_scheduled%' AND data LIKE ?2";
// Shaped like kReservations, so count_rows can run either with the same two bindings. An
// underscore in LIKE stands for any one character, yet '%roast_scheduled%' does not match a
// roast_unscheduled row: three characters stand between "roast" and "scheduled" there.
const std::string kReleases = "FROM inventory_transactions WHERE " + std::string(kLedgerSchedule) +
                              " = ?1 AND data LIKE '%roast_unscheduled%' AND data LIKE ?2";

// REAL, or an INTEGER widened.
bool read_f64(sqlite3_stmt* stmt, int i, double& out) {
    // The type is asked for before the value, because sqlite3_column_double converts instead of
    // refusing: a NULL or the text "abc" would read as 0.0.
    const int type = sqlite3_column_type(stmt, i);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    out = sqlite3_column_double(stmt, i);
    return true;
}
bool read_f64(sqlite3_stmt* stmt, int i, std::optional<double>& out) {
    // NULL is a valid value here and has to clear `out`: visit_schedules reads its rows into one
    // object, and the weight of the row before would stay otherwise.
    if (column_is(stmt, i, SQLITE_NULL)) return out.reset(), true;
    return read_f64(stmt, i, out.emplace());
}

// Stops at the first column of an unexpected type and leaves `r` partly filled. Both callers turn
// false into an "invalid column type" failure and do not use the row.
bool read_row(sqlite3_stmt* st, LocalScheduleRow& r) {
    return read_text(st, 0, r.local_uuid) && read_int(st, 1, r.local_num) &&
           read_int(st, 2, r.id) && read_text(st, 3, r.brovika_event_uuid) &&
           read_int(st, 4, r.dry_inventory_id) && read_text(st, 5, r.bean_name_snapshot) &&
           read_f64(st, 6, r.green_weight_kg) && read_text(st, 7, r.scheduled_date) &&
           read_text(st, 8, r.scheduled_time) && read_int(st, 9, r.roaster_id) &&
           read_int(st, 10, r.assigned_user_id) && read_int(st, 11, r.roast_profile_id) &&
           read_text(st, 12, r.roaster_name_snapshot) &&
           read_text(st, 13, r.operator_name_snapshot) &&
           read_text(st, 14, r.roast_profile_name_snapshot) && read_text(st, 15, r.batch_number) &&
           read_text(st, 16, r.sync_status) && read_text(st, 17, r.weight_state) &&
           read_f64(st, 18, r.actual_green_kg) && read_text(st, 19, r.roast_status) &&
           read_f64(st, 20, r.actual_roasted_kg) && read_int(st, 21, r.created_at);
}

// Grams as the ledger records them: toward zero, NaN as 0, beyond the range at its limit.
std::int64_t ledger_grams(double grams) {
    // NaN compares false with everything, so it would pass both range tests and reach the cast,
    // where converting it is undefined.
    if (std::isnan(grams)) return 0;
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    // 2^63 itself is one more than the largest 64-bit integer, hence `>=` here. The lower test is
    // strict, because -2^63 still fits.
    if (grams >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (grams < -kTop) return std::numeric_limits<std::int64_t>::min();
    // The cast drops the fraction: 12345.9 becomes 12345 and -0.5 becomes 0.
    return static_cast<std::int64_t>(grams);
}

// `where` starts at FROM and uses ?1 for the schedule and ?2 for the text pattern, as
// kReservations and kReleases do. COUNT(*) answers one row even when nothing matches, so anything
// but SQLITE_ROW is a failure.
Result<std::int64_t> count_rows(sqlite3* conn, const std::string& where,
                                std::string_view schedule_uuid, std::string_view pattern) {
    auto stmt = Statement::prepare(conn, "SELECT COUNT(*) " + where);
    if (!stmt) return fail(stmt.error());
    stmt->bind(1, schedule_uuid).bind(2, pattern);
    if (stmt->step() != SQLITE_ROW) return fail(sqlite_error(conn));
    return stmt->column_int64(0);
}

// `now` comes from the caller, so that a ledger row carries the same time as the change it
// records. The row starts without a cloud id or an event uuid.
Result<void> insert_ledger_row(sqlite3* conn, std::string_view uuid, std::string_view data,
                               std::int64_t now) {
    auto stmt = Statement::prepare(conn,
                                   "INSERT INTO inventory_transactions (local_uuid, id, data, "
                                   "brovika_event_uuid, sync_status, created_at) VALUES (?1, "
                                   "NULL, ?2, NULL, 'local_only', ?3)");
    if (!stmt) return fail(stmt.error());
    stmt->bind(1, uuid).bind(2, data).bind(3, now);
    return run(*stmt, conn);
}

std::string not_found(std::int64_t n) { return fmt::format("Local schedule not found: {}", n); }

// How a payload names a schedule: the cloud id when there is one, else the local uuid.
struct Reference {
    // reference_of sets at least one of the two. That is what lets write_uuid_ref use local_uuid
    // without a test when there is no cloud id.
    std::optional<std::int64_t> cloud_id;
    std::optional<std::string> local_uuid;  // also the outbox row's local uuid
};

// The reference of number n: n itself for a cloud id, else the local row's (missing row:
// "Local schedule not found: {}").
Result<Reference> reference_of(sqlite3* conn, std::int64_t n) {
    // A cloud id is taken as it is, without a query, so it works for a schedule that has no row on
    // this computer. Zero and negative numbers go through the lookup.
    if (n > 0) return Reference{n, std::nullopt};
    auto row = find_local_schedule(conn, n);
    if (!row) return fail(row.error());
    if (!*row) return fail(not_found(n));
    // For -1001 without a cloud id this gives the uuid alone. Once that row has the id 42 it gives
    // both: the payload then names 42, while the outbox row still carries the local uuid.
    return Reference{(*row)->id, std::move((*row)->local_uuid)};
}

// The payload's name of the schedule, in the place its member name sorts to.
void write_uuid_ref(json::Writer& w, const Reference& ref) {
    // Exactly one of write_uuid_ref and write_id_ref writes something for a reference. They are
    // two functions because other members may sort between their keys, as roasted_weight_kg does
    // in weigh_in_schedule.
    if (!ref.cloud_id) w.key("brovika_local_schedule_uuid").string(*ref.local_uuid);
}
void write_id_ref(json::Writer& w, const Reference& ref) {
    if (ref.cloud_id) w.key("schedule_id").i64(*ref.cloud_id);
}

// One lot a creation reserves on, by its local uuid, and the grams asked of it.
struct Reservation {
    std::string lot_uuid;
    double grams = 0;
};

// The lot an allocation names: its local uuid, or its cloud id looked up.
Result<std::string> allocation_lot(sqlite3* conn, const nlohmann::json& a) {
    // The local uuid wins when an allocation names both, and is returned without a query. An empty
    // or non-string one falls through to the cloud id.
    if (auto it = a.find("brovika_local_dry_inventory_uuid");
        it != a.end() && it->is_string() && !it->get<std::string>().empty())
        return it->get<std::string>();
    const auto it = a.find("dry_inventory_id");
    // The cloud id may be an integer or a text. Null, a fraction such as 3.5 or a missing member
    // leaves no way to name the lot.
    if (it == a.end() || !(it->is_number_integer() || it->is_string()))
        return fail("Lot not found");
    auto stmt = Statement::prepare(conn, "SELECT local_uuid FROM dry_inventory WHERE id = ?1");
    if (!stmt) return fail(stmt.error().context("loading lot for writeoff"));
    if (it->is_string())
        bind_cloud_id(stmt->get(), 1, it->get<std::string>());
    else
        bind_cloud_id(stmt->get(), 1, it->get<std::int64_t>());
    auto uuid = query_optional(conn, *stmt, first_text_or_none);
    if (!uuid) return fail(uuid.error().context("loading lot for writeoff"));
    if (!*uuid) return fail("Lot not found");
    return std::move(**uuid);
}

// The lots a creation reserves on: each allocation of the payload with a positive weight, one
// entry per lot in the order first named; without such allocations the input's one lot.
Result<std::vector<Reservation>> reservations(sqlite3* conn, const CreateLocalScheduleInput& in,
                                              std::string_view outbox_payload) {
    std::vector<Reservation> out;
    auto payload = json::parse_value(outbox_payload);
    // A payload that does not parse is no failure here. It counts as one without allocations, and
    // the input's own lot is used at the end.
    if (payload && payload->is_object()) {
        const auto it = payload->find("allocations");
        if (it != payload->end() && it->is_array()) {
            for (const auto& a : *it) {
                if (!a.is_object()) continue;
                const auto kg = a.find("weight_kg");
                // An allocation with a missing, non-numeric, zero or negative weight reserves
                // nothing and is passed over. If none remains, the fallback to the input's lot
                // applies.
                if (kg == a.end() || !kg->is_number() || !(kg->get<double>() > 0)) continue;
                auto lot = allocation_lot(conn, a);
                // A positive weight whose lot cannot be named fails the whole creation; passing
                // over it would reserve less green than the plan asks for.
                if (!lot) return fail(lot.error());
                const double grams = kg->get<double>() * 1000.0;
                // A lot named twice must become one reservation, since release_green refunds a
                // schedule and lot pair once and would pass over a second row. Allocations of 3 kg
                // and 2 kg on one lot give a single entry of 5000 g.
                auto same = std::find_if(out.begin(), out.end(),
                                         [&](const Reservation& r) { return r.lot_uuid == *lot; });
                if (same != out.end())
                    same->grams += grams;
                else
                    out.push_back({std::move(*lot), grams});
            }
        }
    }
    // Dereferences the input's lot uuid, so a caller must have checked that it is set, as
    // create_local_schedule does before it calls this.
    if (out.empty()) out.push_back({*in.dry_inventory_local_uuid, in.green_weight_kg * 1000.0});
    return out;
}

// brovika_event_uuid must be set, as it is dereferenced for ?3. The literals for sync_status and
// roast_status are repeated in the row create_local_schedule answers and have to change together;
// weight_state and the actual weights are left to the table's defaults.
Result<void> insert_schedule(sqlite3* conn, const LocalScheduleRow& r) {
    auto stmt = Statement::prepare(
        conn,
        "INSERT INTO schedules (local_uuid, local_num, id, brovika_event_uuid, dry_inventory_id, "
        "bean_name_snapshot, green_weight_kg, scheduled_date, scheduled_time, roaster_id, "
        "assigned_user_id, roast_profile_id, roaster_name_snapshot, operator_name_snapshot, "
        "roast_profile_name_snapshot, batch_number, sync_status, roast_status, created_at) "
        "VALUES (?1, ?2, NULL, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "'pending_push', 'planned', ?16)");
    if (!stmt) return fail(stmt.error());
    stmt->bind(1, r.local_uuid).bind(2, r.local_num).bind(3, *r.brovika_event_uuid);
    stmt->bind(4, r.dry_inventory_id).bind(5, r.bean_name_snapshot).bind(6, r.green_weight_kg);
    stmt->bind(7, r.scheduled_date).bind(8, r.scheduled_time).bind(9, r.roaster_id);
    stmt->bind(10, r.assigned_user_id).bind(11, r.roast_profile_id);
    stmt->bind(12, r.roaster_name_snapshot).bind(13, r.operator_name_snapshot);
    stmt->bind(14, r.roast_profile_name_snapshot).bind(15, r.batch_number);
    stmt->bind(16, r.created_at);
    return run(*stmt, conn);
}

// Gives the reserved grams of each (schedule, lot) back once and writes its release row.
Result<void> release_green(sqlite3* conn, const Stamps& s, const std::string& schedule_uuid,
                           std::int64_t now) {
    // The texts are collected first and the statement goes out of scope before the loop, because
    // the loop inserts into the very table this SELECT walks.
    std::vector<std::string> texts;
    {
        auto stmt = Statement::prepare(conn, "SELECT data " + kReservations);
        if (!stmt) return fail(stmt.error().context("preparing roast_scheduled lookup"));
        stmt->bind(1, schedule_uuid).bind(2, schedule_ledger_pattern(schedule_uuid));
        int rc;
        while ((rc = stmt->step()) == SQLITE_ROW)
            if (auto text = stmt->column_text(0)) texts.push_back(std::move(*text));
        if (rc != SQLITE_DONE)
            return fail(sqlite_error(conn).context("querying roast_scheduled rows"));
    }
    for (const auto& text : texts) {
        // A ledger row that does not parse, or has no text lot or numeric weight, is passed over
        // and does not stop the cancellation.
        auto data = json::parse_value(text);
        if (!data || !data->is_object()) continue;
        const auto lot = data->find("brovika_local_dry_inventory_uuid");
        const auto weight = data->find("weight");
        if (lot == data->end() || !lot->is_string() || weight == data->end() ||
            !weight->is_number())
            continue;
        const std::string lot_uuid = lot->get<std::string>();
        const double grams = weight->get<double>();

        // Names the lot and the schedule together, so the two counts below ask about this pair and
        // not about the other lots of the same schedule.
        const std::string pattern = schedule_lot_ledger_pattern(lot_uuid, schedule_uuid);
        auto reserved = count_rows(conn, kReservations, schedule_uuid, pattern);
        if (!reserved) return fail(reserved.error().context("checking roast_scheduled ledger"));
        auto released = count_rows(conn, kReleases, schedule_uuid, pattern);
        if (!released) return fail(released.error().context("checking roast_unscheduled ledger"));
        // A release row means the refund was made, by an earlier cancellation or an earlier turn
        // of this loop, so cancelling twice adds the weight once.
        if (*reserved == 0 || *released != 0) continue;

        auto lot_text =
            query_text(conn, "SELECT data FROM dry_inventory WHERE local_uuid = ?1", lot_uuid);
        if (!lot_text) return fail(lot_text.error().context("loading lot for refund"));
        // A lot that is gone has no balance to raise and is no failure. Its release row is still
        // written below, which settles the pair.
        if (*lot_text) {
            auto object = read_data_object(**lot_text);
            if (!object) return fail(object.error().context("parsing lot data"));
            const auto& old = (*object)["weight_balance"];
            // A missing or non-numeric balance counts as 0, so a refund of 5000 g leaves 5000. The
            // sum is taken before the member is overwritten; one that is not finite is stored as
            // null, as JSON has no number for it.
            const double sum = (old.is_number() ? old.get<double>() : 0.0) + grams;
            (*object)["weight_balance"] =
                std::isfinite(sum) ? nlohmann::json(sum) : nlohmann::json();
            auto write = Statement::prepare(
                conn, "UPDATE dry_inventory SET data = ?2, updated_at = ?3 WHERE local_uuid = ?1");
            if (!write) return fail(write.error().context("writing refunded lot"));
            write->bind(1, lot_uuid).bind(2, write_data_object(*object)).bind(3, now);
            if (auto r = run(*write, conn); !r)
                return fail(r.error().context("writing refunded lot"));
        }
        // Written after the balance and in the caller's transaction, so the refund and the row
        // that prevents its repetition stand or fall together.
        const std::string release =
            schedule_ledger_text("roast_unscheduled", lot_uuid, schedule_uuid, ledger_grams(grams));
        if (auto r = insert_ledger_row(conn, s.uuid(), release, now); !r)
            return fail(r.error().context("inserting roast_unscheduled ledger row"));
    }
    return {};
}

Result<std::optional<std::string>> read_target(sqlite3* conn, const std::string& key) {
    auto text =
        query_text(conn, "SELECT target_json FROM schedule_targets WHERE schedule_key = ?1", key);
    if (!text) return fail(text.error().context("reading schedule target"));
    return text;
}

// The local number wins when both are given: id 57 with -1001 gives "l:-1001", id 57 alone gives
// "c:57". Zero, or a positive local number without an id, gives no key. The prefixes keep the two
// kinds of number apart in one key column.
std::optional<std::string> target_key(std::optional<std::int64_t> schedule_id,
                                      std::optional<std::int64_t> local_num) {
    if (local_num && *local_num < 0) return "l:" + std::to_string(*local_num);
    if (schedule_id && *schedule_id > 0) return "c:" + std::to_string(*schedule_id);
    return std::nullopt;
}

}  // namespace

// Local numbers run downward from -1001 and so cannot meet the positive cloud ids, which lets the
// other functions tell the two apart by sign. The settings row holds the number last given out:
// after -1001 comes -1002.
Result<std::int64_t> allocate_local_num(sqlite3* conn) {
    std::int64_t next = -1001;
    {
        auto stmt = Statement::prepare(
            conn, "SELECT CAST(value AS INTEGER) FROM settings WHERE key = '_local_num_seq'");
        if (!stmt) return fail(stmt.error().context("reading local num sequence"));
        auto last = query_optional(conn, *stmt, [](const Statement& row) -> Result<std::int64_t> {
            return row.column_int64(0);
        });
        if (!last) return fail(last.error().context("reading local num sequence"));
        if (*last) next = **last - 1;
    }
    auto stmt = Statement::prepare(conn,
                                   "INSERT INTO settings(key, value) VALUES('_local_num_seq', ?1) "
                                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!stmt) return fail(stmt.error().context("incrementing local num sequence"));
    stmt->bind(1, std::to_string(next));
    if (auto r = run(*stmt, conn); !r)
        return fail(r.error().context("incrementing local num sequence"));
    return next;
}

// An unknown number is a success holding nullopt, and each caller words its own message for it. A
// failure here means the query failed or a column had an unexpected type.
Result<std::optional<LocalScheduleRow>> find_local_schedule(sqlite3* conn, std::int64_t local_num) {
    constexpr const char* kFailure = "looking up schedule by local_num";
    auto stmt =
        Statement::prepare(conn, std::string(kColumns) + "FROM schedules WHERE local_num = ?1");
    if (!stmt) return fail(stmt.error().context(kFailure));
    stmt->bind(1, local_num);
    auto found = query_optional(conn, *stmt, [](const Statement& s) -> Result<LocalScheduleRow> {
        LocalScheduleRow row;
        if (!read_row(s.get(), row)) return fail("invalid column type");
        return row;
    });
    if (!found) return fail(found.error().context(kFailure));
    return found;
}

// Ties of one millisecond in the order they were numbered. Named, as the planner takes a NULL
// id on its unique index for one row and would sort every unsynced row for a page.
constexpr std::string_view kUnsynced = "schedules INDEXED BY idx_schedules_unsynced";
// Local numbers count downward, so descending order puts the older one first: -1001 before -1002.
constexpr std::string_view kUnsyncedOrder = "created_at ASC, local_num DESC";

std::string unsynced_schedules_query() {
    return fmt::format("{}FROM {} WHERE id IS NULL ORDER BY {}", kColumns, kUnsynced,
                       kUnsyncedOrder);
}

// The text count_rows prepares for its reservation checks, with ?1 and ?2 still open.
std::string reservation_count_query() { return "SELECT COUNT(*) " + kReservations; }

namespace {

// Each row of a schedules query with `params` bound to ?1, ?2, ..., read into one row in turn.
Result<void> visit_schedules(sqlite3* conn, const std::string& sql, std::span<const Cell> params,
                             const std::function<void(const LocalScheduleRow&)>& visit) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error().context("preparing schedules query"));
    // The order of `params` decides the numbering: the first cell goes to ?1, the second to ?2.
    for (std::size_t i = 0; i < params.size(); ++i)
        bind_cell(stmt->get(), static_cast<int>(i + 1), params[i]);
    // One object serves the whole walk and the next step overwrites it, so `visit` has to copy
    // whatever it keeps beyond the call.
    LocalScheduleRow row;
    int rc;
    while ((rc = stmt->step()) == SQLITE_ROW) {
        // A bad row ends the walk with a failure, but the rows before it have already been handed
        // to `visit`.
        if (!read_row(stmt->get(), row))
            return fail(Error("invalid column type").context("mapping schedule row"));
        visit(row);
    }
    // The loop ends on an error as well as on the last row; only SQLITE_DONE tells that the list
    // is whole.
    if (rc != SQLITE_DONE) return fail(sqlite_error(conn).context("running schedules query"));
    return {};
}

// Page and count statements share this filter, so the total counts exactly the rows that paging
// can reach. Without `show_completed`, finished and cancelled batches drop out of both.
PageSql unsynced_page(const UnsyncedPageQuery& q) {
    PageFilter filter(q.show_completed
                          ? "id IS NULL"
                          : "id IS NULL AND roast_status NOT IN ('completed', 'cancelled')");
    // Dates are compared as text, which follows the calendar as long as they are written year
    // first with leading zeros.
    filter.add("scheduled_date >= ?{}", q.date_from);
    // An empty date sorts before any other text, so `<=` alone would let undated schedules
    // through. The lower bound needs no such test, since an empty date fails it against any real
    // date.
    filter.add("scheduled_date <> '' AND scheduled_date <= ?{}", q.date_to);
    filter.add("operator_name_snapshot = ?{}", q.operator_name);
    filter.add("roaster_name_snapshot = ?{}", q.machine);
    filter.add("roast_profile_name_snapshot = ?{}", q.profile);
    // A missing batch number counts as empty text here, while a missing or empty bean name is
    // searched as a dash. A batch-less "Kenya" is thus searched as a blank followed by the name.
    if (!q.search.empty())
        filter.add(
            "instr(fold(COALESCE(batch_number, '') || ' ' || "
            "COALESCE(NULLIF(bean_name_snapshot, ''), '—')), fold(?{})) > 0",
            q.search);
    // kColumns without its SELECT, as page_query writes its own.
    return {std::string_view(kColumns).substr(7), kUnsynced, std::move(filter), kUnsyncedOrder};
}

}  // namespace

// Visits all schedules without a cloud id in one walk, completed and cancelled ones included,
// whereas visit_unsynced_page can leave those out.
Result<void> visit_unsynced_schedules(sqlite3* conn,
                                      const std::function<void(const LocalScheduleRow&)>& visit) {
    return visit_schedules(conn, unsynced_schedules_query(), {}, visit);
}

std::string unsynced_page_query(const UnsyncedPageQuery& q) { return page_query(unsynced_page(q)); }

std::string unsynced_count_query(const UnsyncedPageQuery& q) {
    return page_count_query(unsynced_page(q));
}

Result<std::int64_t> visit_unsynced_page(
    sqlite3* conn, const UnsyncedPageQuery& q,
    const std::function<void(const LocalScheduleRow&)>& visit) {
    const PageSql page = unsynced_page(q);
    CellRow params = page.filter.params();
    // Counting comes first, so a failed count hands no row to `visit`.
    auto total = count_cells(conn, page_count_query(page), params);
    if (!total) return fail(total.error().context("counting schedules"));
    // Appended after the count has run, as the count statement has no place for them. With three
    // filter parameters the limit becomes ?4 and the offset ?5, so the order of these two lines
    // matters.
    params.emplace_back(q.window.limit);
    params.emplace_back(q.window.offset);
    if (auto r = visit_schedules(conn, page_query(page), params, visit); !r) return fail(r.error());
    return *total;
}

Result<UnsyncedChoices> unsynced_schedule_choices(sqlite3* conn) {
    UnsyncedChoices out;
    // The blanks the page's trim takes off as well: space, tab, line feed, vertical tab, form
    // feed, carriage return.
    const ChoiceColumn columns[] = {
        {"operator_name_snapshot", &out.operator_name},
        {"roaster_name_snapshot", &out.machine},
        {"roast_profile_name_snapshot", &out.profile},
    };
    // SQLite lets WHERE use the alias, so the trimmed name is what gets compared: a name of blanks
    // alone becomes '' and is left out, and a NULL fails NOT IN as well. Trimming before DISTINCT
    // turns spellings that differ only in outer blanks into one choice.
    auto r = column_choices(conn,
                            "SELECT DISTINCT trim({0}, char(32, 9, 10, 11, 12, 13)) AS name "
                            "FROM schedules WHERE id IS NULL AND name NOT IN ('', '—') "
                            "ORDER BY name",
                            columns);
    if (!r) return fail(r.error().context("listing schedule names"));
    return out;
}

// A missing row and a row without a cloud id both answer nullopt, so a caller cannot tell an
// unknown uuid from an unsynced schedule by this alone.
Result<std::optional<std::int64_t>> find_schedule_cloud_id(sqlite3* conn,
                                                           std::string_view local_uuid) {
    constexpr const char* kFailure = "looking up schedule by local_uuid";
    auto stmt = Statement::prepare(conn, "SELECT id FROM schedules WHERE local_uuid = ?1");
    if (!stmt) return fail(stmt.error().context(kFailure));
    stmt->bind(1, local_uuid);
    auto id = query_optional(conn, *stmt,
                             [](const Statement& row) -> Result<std::optional<std::int64_t>> {
                                 std::optional<std::int64_t> value;
                                 if (!read_int(row.get(), 0, value))
                                     return fail("invalid column type");
                                 return value;
                             });
    if (!id) return fail(id.error().context(kFailure));
    return id;
}

// Written by hand to fix the member order and leave out blanks, as both patterns below match this
// text literally. Lot L, schedule S and 5000 g give
// {"type":"roast_scheduled","brovika_local_dry_inventory_uuid":"L","schedule_local_uuid":"S","weight":5000}.
// Reordering members or adding a space would hide new rows from the searches.
std::string schedule_ledger_text(std::string_view type, std::string_view lot_uuid,
                                 std::string_view schedule_uuid, std::int64_t grams) {
    std::string out = R"({"type":)";
    json::append_string(out, type);
    out += R"(,"brovika_local_dry_inventory_uuid":)";
    json::append_string(out, lot_uuid);
    out += R"(,"schedule_local_uuid":)";
    json::append_string(out, schedule_uuid);
    out += R"(,"weight":)" + std::to_string(grams) + "}";
    return out;
}

// The quoted form of the uuid is part of the pattern, so a uuid that is merely the start of a
// longer one does not match. What stands before and after the member is left open.
std::string schedule_ledger_pattern(std::string_view schedule_uuid) {
    std::string out = R"(%"schedule_local_uuid":)";
    json::append_string(out, schedule_uuid);
    return out + "%";
}

// Expects the schedule member straight after the lot member, as schedule_ledger_text writes them.
// A text with the same members in another order is not counted.
std::string schedule_lot_ledger_pattern(std::string_view lot_uuid, std::string_view schedule_uuid) {
    std::string out = R"(%"brovika_local_dry_inventory_uuid":)";
    json::append_string(out, lot_uuid);
    out += R"(,"schedule_local_uuid":)";
    json::append_string(out, schedule_uuid);
    return out + "%";
}

Result<LocalScheduleRow> create_local_schedule(sqlite3* conn, const Stamps& s,
                                               const CreateLocalScheduleInput& in,
                                               std::string_view outbox_payload) {
    // Filled here, inserted, and answered to the caller without being read back, so its values
    // must agree with what insert_schedule stores.
    LocalScheduleRow row;
    row.brovika_event_uuid = s.uuid();
    row.created_at = s.now();
    row.local_uuid = s.uuid();
    // Stands ahead of the transaction: if the creation fails after taking -1001, the next one gets
    // -1002 and the numbers show a gap.
    auto num = allocate_local_num(conn);  // commits on its own: the number stays used
    if (!num) return fail(num.error());
    row.local_num = *num;
    row.dry_inventory_id = in.dry_inventory_id;
    row.bean_name_snapshot = in.bean_name_snapshot;
    row.green_weight_kg = in.green_weight_kg;
    row.scheduled_date = in.scheduled_date;
    row.scheduled_time = in.scheduled_time;
    row.roaster_id = in.roaster_id;
    row.assigned_user_id = in.assigned_user_id;
    row.roast_profile_id = in.roast_profile_id;
    row.roaster_name_snapshot = in.roaster_name_snapshot;
    row.operator_name_snapshot = in.operator_name_snapshot;
    row.roast_profile_name_snapshot = in.roast_profile_name_snapshot;
    row.batch_number = in.batch_number;
    row.sync_status = "pending_push";
    // Not among the inserted columns; this value goes to the caller alone.
    row.weight_state = "pending";
    row.roast_status = "planned";

    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    if (auto r = insert_schedule(conn, row); !r)
        return fail(r.error().context("inserting local schedule"));

    // The input's lot uuid decides whether anything is reserved at all. Without it, or with a
    // weight of 0, the payload's allocations are not looked at and no ledger row is written.
    const bool reserve = in.dry_inventory_local_uuid && !in.dry_inventory_local_uuid->empty() &&
                         in.green_weight_kg > 0;
    if (reserve) {
        auto existing = count_rows(conn, kReservations, row.local_uuid,
                                   schedule_ledger_pattern(row.local_uuid));
        if (!existing)
            return fail(existing.error().context("checking existing roast_scheduled ledger"));
        if (*existing == 0) {
            auto lots = reservations(conn, in, outbox_payload);
            if (!lots) return fail(lots.error());
            for (const auto& lot : *lots) {
                // The ledger notes the grams deplete_lot_weight answers, not the grams asked for.
                // Asked for 5000 and answering 3000, it leads to a row of 3000, and a later
                // cancellation gives back 3000.
                auto removed = deplete_lot_weight(conn, lot.lot_uuid, lot.grams, row.created_at);
                if (!removed) return fail(removed.error());
                const std::string text = schedule_ledger_text(
                    "roast_scheduled", lot.lot_uuid, row.local_uuid, ledger_grams(*removed));
                if (auto r = insert_ledger_row(conn, s.uuid(), text, row.created_at); !r)
                    return fail(r.error().context("inserting roast_scheduled ledger row"));
            }
        }
    }
    // Uses the event uuid stored in the schedule's row, so the row and its outbox event can be
    // matched. Queued before the commit, so neither exists without the other.
    if (auto r = enqueue_outbox_event(conn, *row.brovika_event_uuid, "schedule.create",
                                      outbox_payload, row.local_uuid, row.created_at);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return row;
}

Result<std::string> mark_schedule_weighed(sqlite3* conn, const Stamps& s, std::int64_t n,
                                          double kg) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    // Only a local number has its row updated; for a cloud id the queued event alone carries the
    // weight.
    if (n < 0) {
        auto stmt = Statement::prepare(conn,
                                       "UPDATE schedules SET weight_state = 'weighed_out', "
                                       "actual_green_kg = ?2 WHERE local_num = ?1");
        if (!stmt) return fail(stmt.error().context("marking local schedule weighed"));
        stmt->bind(1, n);
        stmt->bind(2, kg);
        if (auto r = run(*stmt, conn); !r)
            return fail(r.error().context("marking local schedule weighed"));
    }
    // An UPDATE that matches no row is no error, so a local number without a row is caught here.
    // The return then comes before the commit and before an event is queued.
    auto ref = reference_of(conn, n);
    if (!ref) return fail(ref.error());
    json::Writer w;
    // Members go out in alphabetical order. A weight of 12.5 for cloud id 42 gives
    // {"actual_green_kg":12.5,"schedule_id":42}.
    w.begin_object().key("actual_green_kg").f64(kg);
    write_uuid_ref(w, *ref);
    write_id_ref(w, *ref);
    w.end_object();
    if (auto r = enqueue_outbox_event(conn, event_uuid, "schedule.weighed_out", w.str(),
                                      ref->local_uuid, now);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return event_uuid;
}

// Opens no transaction, so that complete_roast can call it within its own. A number without a row
// changes nothing and still succeeds. `failure` is the context put on an error, which lets the
// caller name the step in its own words.
Result<void> set_schedule_status(sqlite3* conn, std::int64_t local_num, std::string_view status,
                                 const char* failure) {
    auto stmt =
        Statement::prepare(conn, "UPDATE schedules SET roast_status = ?2 WHERE local_num = ?1");
    if (!stmt) return fail(stmt.error().context(failure));
    stmt->bind(1, local_num).bind(2, status);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context(failure));
    return {};
}

Result<std::string> weigh_in_schedule(sqlite3* conn, const Stamps& s, std::int64_t n, double kg,
                                      std::optional<std::int64_t> agtron_whole,
                                      std::optional<std::int64_t> agtron_ground) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    // The roasted weight is what completes a local batch: status and weight are set in one
    // statement, so neither is seen without the other.
    if (n < 0) {
        auto stmt = Statement::prepare(conn,
                                       "UPDATE schedules SET roast_status = 'completed', "
                                       "actual_roasted_kg = ?2 WHERE local_num = ?1");
        if (!stmt) return fail(stmt.error().context("recording local roasted weigh-in"));
        stmt->bind(1, n);
        stmt->bind(2, kg);
        if (auto r = run(*stmt, conn); !r)
            return fail(r.error().context("recording local roasted weigh-in"));
    }
    auto ref = reference_of(conn, n);
    if (!ref) return fail(ref.error());

    // Keys are written in alphabetical order, with the uuid ahead of roasted_weight_kg and the
    // cloud id behind it, and just one of these two appears.
    json::Writer w;
    w.begin_object();
    w.key("agtron_ground").optional(agtron_ground);
    w.key("agtron_whole").optional(agtron_whole);
    write_uuid_ref(w, *ref);
    w.key("roasted_weight_kg").f64(kg);
    write_id_ref(w, *ref);
    w.end_object();

    // The captured roasts of this batch, under its cloud id or its local number.
    const std::string batch =
        "(?1 IS NOT NULL AND roast_schedule_id = ?1) OR (?2 IS NOT NULL AND "
        "schedule_local_num = ?2)";
    // Both statements below number the batch the same way and need their own bindings. A positive
    // n fills ?1 alone. A local number fills ?2, and ?1 too once the row has a cloud id, so roasts
    // captured before and after the sync are both found.
    auto bind_batch = [&](Statement& stmt) {
        stmt.bind(1, ref->cloud_id);
        if (n > 0)
            stmt.bind_null(2);
        else
            stmt.bind(2, n);
    };
    // The loss is a percentage with one decimal: 12 kg green and 10.1 kg roasted give 0.15833,
    // times 1000 and rounded 158, divided by 10 gives 15.8. Without a positive green weight the
    // old loss stays, as there is nothing to divide by.
    auto roasts = Statement::prepare(
        conn, std::string("UPDATE roasts SET roasted_weight_kg = ?3, weight_loss_pct = CASE WHEN "
                          "green_weight_kg > 0 THEN ROUND((green_weight_kg - ?3) / green_weight_kg "
                          "* 1000.0) / 10.0 ELSE weight_loss_pct END WHERE ") +
                  batch);
    if (!roasts) return fail(roasts.error().context("applying roasted weight to captured roast"));
    bind_batch(*roasts);
    roasts->bind(3, kg);
    if (auto r = run(*roasts, conn); !r)
        return fail(r.error().context("applying roasted weight to captured roast"));
    // Counts the rows of the UPDATE just run, so no other write may come between. Zero means no
    // roast was captured for this batch, and there is no payload to patch.
    if (sqlite3_changes(conn) > 0) {
        // Copies the two values from the columns just written, so the record text and the columns
        // agree. json_valid leaves out text on which json_set would fail, and the parentheses keep
        // the OR inside `batch` from slipping past that test.
        auto patch = Statement::prepare(
            conn, std::string("UPDATE roasts SET payload = json_set(payload, "
                              "'$.roasted_weight_kg', roasted_weight_kg, '$.weight_loss_pct', "
                              "weight_loss_pct) WHERE json_valid(payload) AND (") +
                      batch + ")");
        if (!patch) return fail(patch.error().context("patching captured roast payload"));
        bind_batch(*patch);
        if (auto r = run(*patch, conn); !r)
            return fail(r.error().context("patching captured roast payload"));
    }
    if (auto r = enqueue_outbox_event(conn, event_uuid, "schedule.weigh_in_roasted", w.str(),
                                      ref->local_uuid, now);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return event_uuid;
}

Result<std::string> cancel_schedule(sqlite3* conn, const Stamps& s, std::int64_t n) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    if (n < 0) {
        // Read first because the ledger names a schedule by its uuid, not by its number.
        auto row = find_local_schedule(conn, n);
        if (!row) return fail(row.error());
        if (!*row) return fail(fmt::format("schedule not found: {}", n));
        // Gives the green back in the same transaction as the status and the event, so a failure
        // further down does not leave a refunded batch still planned. Cancelling a second time
        // finds the release rows and refunds nothing.
        if (auto r = release_green(conn, s, (*row)->local_uuid, now); !r) return fail(r.error());
        auto stmt = Statement::prepare(
            conn, "UPDATE schedules SET roast_status = 'cancelled' WHERE local_num = ?1");
        if (!stmt) return fail(stmt.error().context("marking local schedule cancelled"));
        stmt->bind(1, n);
        if (auto r = run(*stmt, conn); !r)
            return fail(r.error().context("marking local schedule cancelled"));
    }
    // A cloud id arrives here directly: its cancellation is the queued event alone, with no lot or
    // row changed on this computer.
    auto ref = reference_of(conn, n);
    if (!ref) return fail(ref.error());
    json::Writer w;
    w.begin_object();
    write_uuid_ref(w, *ref);
    write_id_ref(w, *ref);
    w.end_object();
    if (auto r = enqueue_outbox_event(conn, event_uuid, "schedule.cancel", w.str(), ref->local_uuid,
                                      now);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return event_uuid;
}

Result<bool> set_schedule_target(sqlite3* conn, const Stamps& s,
                                 std::optional<std::int64_t> schedule_id,
                                 std::optional<std::int64_t> local_num,
                                 const std::optional<std::string>& target_json) {
    const std::int64_t now = s.now();
    const auto key = target_key(schedule_id, local_num);
    // No usable number is answered with false and writes nothing; it is not treated as a failure.
    if (!key) return false;
    // No text means the target is to be cleared. Deleting a key that is not there succeeds and
    // answers true as well.
    if (!target_json) {
        auto stmt =
            Statement::prepare(conn, "DELETE FROM schedule_targets WHERE schedule_key = ?1");
        if (!stmt) return fail(stmt.error().context("clearing schedule target"));
        stmt->bind(1, *key);
        if (auto r = run(*stmt, conn); !r)
            return fail(r.error().context("clearing schedule target"));
        return true;
    }
    // There is one target per key, so saving again replaces the text and its time.
    auto stmt = Statement::prepare(conn,
                                   "INSERT INTO schedule_targets (schedule_key, target_json, "
                                   "updated_at) VALUES (?1, ?2, ?3) ON CONFLICT(schedule_key) DO "
                                   "UPDATE SET target_json = excluded.target_json, updated_at = "
                                   "excluded.updated_at");
    if (!stmt) return fail(stmt.error().context("saving schedule target"));
    stmt->bind(1, *key).bind(2, *target_json).bind(3, now);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context("saving schedule target"));
    return true;
}

Result<std::optional<std::string>> get_schedule_target(sqlite3* conn,
                                                       std::optional<std::int64_t> schedule_id,
                                                       std::optional<std::int64_t> local_num) {
    // Looks in up to three places: the local key, the cloud key, then the local key of the row
    // that has this cloud id. For id 57 alone with the target under "l:-1001", "c:57" misses, the
    // row with id 57 names -1001, and "l:-1001" answers.
    if (local_num && *local_num < 0) {
        auto found = read_target(conn, "l:" + std::to_string(*local_num));
        // A failure and a hit both end the search; only a lookup that worked and found nothing
        // goes on to the cloud id.
        if (!found || *found) return found;
    }
    if (!schedule_id || *schedule_id <= 0) return std::optional<std::string>();
    auto found = read_target(conn, "c:" + std::to_string(*schedule_id));
    if (!found || *found) return found;
    // A schedule made here keeps its target under its local number after it reached the cloud.
    auto stmt = Statement::prepare(
        conn, "SELECT local_num FROM schedules WHERE id = ?1 AND local_num IS NOT NULL");
    if (!stmt) return std::optional<std::string>();
    stmt->bind(1, *schedule_id);
    auto num = query_optional(conn, *stmt, [](const Statement& row) -> Result<std::int64_t> {
        std::int64_t value = 0;
        if (!read_int(row.get(), 0, value)) return fail("invalid column type");
        return value;
    });
    // Only a negative number can lead to an "l:" key, as target_key writes those for negative
    // numbers alone.
    if (!num || !*num || **num >= 0) return std::optional<std::string>();
    return read_target(conn, "l:" + std::to_string(**num));
}

}  // namespace brovika::db
