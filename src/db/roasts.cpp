/*
 * Turns a finished roast's JSON into a table row and reads the table back as a full list, pages,
 * filter choices and single records. The record text is stored untouched, while roast_columns
 * copies some members into columns that the queries filter and sort by without parsing the record.
 * complete_roast runs insert_roast in one transaction with the outbox event, the batch status and
 * the lot's weight, and takes the queued event as the sign that the rest was done before. Column
 * specs and SELECT lists match by position, so a change to one needs the same change in the other.
 */
#include "db/roasts.hpp"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "db/lots.hpp"
#include "db/outbox.hpp"
#include "db/page_sql.hpp"
#include "db/sqlite.hpp"
#include "json/value.hpp"

namespace brovika::db {

namespace {

// Numbers are not turned into text: a batch_number of "12" is kept, a bare 12 gives NULL.
Cell text_of(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    return {};
}

// An integer written without fraction or exponent within the signed 64-bit range.
Cell integer_of(const nlohmann::json& v) {
    if (auto n = json::integer_from_value<std::int64_t>(v)) return *n;
    return {};
}

// Accepts JSON integers as well and widens them, so a total_seconds of 600 is stored as 600.0.
Cell number_of(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    return {};
}

// Answers a reference into `object`, or to one shared null when the member is missing, so callers
// can test the type without a lookup of their own. The reference is good only as long as `object`
// lives.
const nlohmann::json& member(const nlohmann::json& object, const char* name) {
    static const nlohmann::json kNull;
    const auto it = object.find(name);
    return it == object.end() ? kNull : *it;
}

}  // namespace

CellRow roast_columns(const nlohmann::json& record) {
    // Slots start as NULL and stay so unless a member of the right type fills them. insert_roast
    // binds them by index, so moving a slot here means moving its binding there.
    CellRow row(14);
    if (!record.is_object()) return row;
    row[0] = text_of(member(record, "brovika_event_uuid"));
    row[1] = integer_of(member(record, "roast_schedule_id"));
    const nlohmann::json& meta = member(record, "meta");
    if (meta.is_object()) {
        const char* names[] = {"bean_name", "profile_name", "machine_name", "operator_name",
                               "batch_number"};
        for (std::size_t i = 0; i < 5; ++i) row[2 + i] = text_of(member(meta, names[i]));
    }
    const char* numbers[] = {"total_seconds", "green_weight_kg", "roasted_weight_kg",
                             "weight_loss_pct"};
    // Slots 7 to 10 come from the record itself, unlike the five names above, which sit under
    // `meta`.
    for (std::size_t i = 0; i < 4; ++i) row[7 + i] = number_of(member(record, numbers[i]));
    row[11] = text_of(member(record, "started_at"));
    row[12] = text_of(member(record, "dropped_at"));
    const Cell local = integer_of(member(record, "schedule_local_num"));
    // Local numbers are negative, as allocate_local_num counts down from -1001. Zero or a positive
    // number here cannot name a local schedule and leaves the column NULL.
    if (const auto* n = std::get_if<std::int64_t>(&local); n && *n < 0) row[13] = *n;
    return row;
}

Result<void> insert_roast(sqlite3* conn, const Stamps& s, std::string_view local_uuid,
                          std::string_view payload_json) {
    const std::int64_t now = s.now();
    // Parsed for the columns alone; the text bound to ?4 is the caller's. Valid JSON that is no
    // object is still stored, with its copied columns NULL.
    auto record = json::parse_value(payload_json);
    if (!record)
        return fail(Error(record.error().to_string()).context("parsing roast payload JSON"));
    const CellRow columns = roast_columns(*record);

    constexpr const char* kContext = "inserting roast";
    auto stmt = Statement::prepare(
        conn,
        "INSERT INTO roasts (local_uuid, brovika_event_uuid, roast_schedule_id, payload, "
        "bean_name, profile_name, machine_name, operator_name, batch_number, total_seconds, "
        "green_weight_kg, roasted_weight_kg, weight_loss_pct, started_at, dropped_at, created_at, "
        "schedule_local_num) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
        "?15, ?16, ?17) ON CONFLICT(local_uuid) DO UPDATE SET "
        "brovika_event_uuid = excluded.brovika_event_uuid, "
        "roast_schedule_id = excluded.roast_schedule_id, payload = excluded.payload, "
        "bean_name = excluded.bean_name, profile_name = excluded.profile_name, "
        "machine_name = excluded.machine_name, operator_name = excluded.operator_name, "
        "batch_number = excluded.batch_number, total_seconds = excluded.total_seconds, "
        "green_weight_kg = excluded.green_weight_kg, "
        "roasted_weight_kg = excluded.roasted_weight_kg, "
        "weight_loss_pct = excluded.weight_loss_pct, started_at = excluded.started_at, "
        "dropped_at = excluded.dropped_at, schedule_local_num = excluded.schedule_local_num");
    if (!stmt) return fail(stmt.error().context(kContext));
    stmt->bind(1, local_uuid).bind(4, payload_json).bind(16, now);
    // Slots count from 0 and parameters from 1, and ?1 is the uuid, so the first two slots shift
    // by two.
    bind_cell(stmt->get(), 2, columns[0]);
    bind_cell(stmt->get(), 3, columns[1]);
    // From here the shift is three, because the payload takes ?4 in between: bean_name goes from
    // slot 2 to ?5 and dropped_at from slot 12 to ?15.
    for (int i = 2; i < 13; ++i) bind_cell(stmt->get(), i + 3, columns[static_cast<size_t>(i)]);
    bind_cell(stmt->get(), 17, columns[13]);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context(kContext));
    return {};
}

Result<bool> complete_roast(sqlite3* conn, const Stamps& s, std::string_view local_uuid,
                            std::string_view payload_json, const RoastCompletion& done) {
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    // Read inside the transaction, so that two calls cannot both find no event.
    auto queued = query_text(conn,
                             "SELECT event_uuid FROM sync_outbox WHERE local_uuid = ?1 AND "
                             "event_type = 'roast.complete' LIMIT 1",
                             local_uuid);
    if (!queued) return fail(queued.error().context("looking up roast.complete event"));
    // The record is written before the event is looked at, so a repeated call can still bring a
    // newer record. A later failure returns before the commit.
    if (auto r = insert_roast(conn, s, local_uuid, payload_json); !r) return fail(r.error());
    // The event is committed together with the status and lot changes, so finding it means those
    // went through. Without this gate a repeated call for a roast of 12000 g would take 24000 g
    // from the lot.
    if (!*queued) {
        const std::string owner(local_uuid);
        if (auto r = enqueue_generic_event(conn, s, "roast.complete", done.outbox_payload, owner);
            !r)
            return fail(r.error());
        if (done.schedule_local_num && done.schedule_status)
            if (auto r =
                    set_schedule_status(conn, *done.schedule_local_num, done.schedule_status->word,
                                        done.schedule_status->failure);
                !r)
                return fail(r.error());
        // A lot gone from this computer (deleted, or pulled away by a sync) takes nothing: the
        // roast counts for more than the lot's balance, as a missing batch changes nothing.
        auto lot_here = done.lot_uuid ? query_text(conn,
                                                   "SELECT local_uuid FROM dry_inventory WHERE "
                                                   "local_uuid = ?1",
                                                   *done.lot_uuid)
                                      : Result<std::optional<std::string>>(std::nullopt);
        // Without a lot in `done` the lookup is a success holding nothing, so a roast with no lot
        // and one whose lot is gone take the same path.
        if (!lot_here) return fail(lot_here.error().context("looking up the green lot"));
        if (*lot_here) {
            if (done.green_grams > 0)
                if (auto r = deplete_lot_weight(conn, *done.lot_uuid, done.green_grams, s.now());
                    !r)
                    return fail(r.error());
            // Runs for a lot that is here even when no grams are taken, as finishing the roast
            // ends the lot's roast status either way.
            if (auto r = set_lot_status(conn, s, *done.lot_uuid, std::nullopt); !r)
                return fail(r.error());
        }
    }
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    // `queued` was read before the event was added, so it still tells what this call found on
    // arrival.
    return !*queued;
}

namespace {

constexpr ColumnKind T = ColumnKind::text;
constexpr ColumnKind I = ColumnKind::integer;
constexpr ColumnKind R = ColumnKind::real;

// In the order of both list queries below. The third value comes from a COALESCE, so
// roastScheduleId can be a negative local number when no cloud id is known.
constexpr std::array<ColumnSpec, 15> kList = {{
    {"localUuid", T, false},
    {"brovikaEventUuid", T},
    {"roastScheduleId", I},
    {"beanName", T},
    {"profileName", T},
    {"machineName", T},
    {"operatorName", T},
    {"batchNumber", T},
    {"totalSeconds", R},
    {"greenWeightKg", R},
    {"roastedWeightKg", R},
    {"weightLossPct", R},
    {"startedAt", T},
    {"droppedAt", T},
    {"createdAt", I, false},
}};

// In the order of get_roast's SELECT. Here roastScheduleId is the bare column without the list's
// fallback, and the bean, machine and operator names are left to the payload.
constexpr std::array<ColumnSpec, 11> kDetail = {{
    {"localUuid", T, false},
    {"brovikaEventUuid", T},
    {"roastScheduleId", I},
    {"payload", T, false},
    {"totalSeconds", R},
    {"greenWeightKg", R},
    {"roastedWeightKg", R},
    {"weightLossPct", R},
    {"startedAt", T},
    {"droppedAt", T},
    {"createdAt", I, false},
}};

}  // namespace

// Both spans point at arrays of static storage and stay valid for the whole run.
std::span<const ColumnSpec> roast_list_columns() { return kList; }
std::span<const ColumnSpec> roast_detail_columns() { return kDetail; }

// A roast with no roast_schedule_id and local number -1001 shows -1001; once the schedules row of
// that number has the id 57, the same roast shows 57 without being rewritten.
std::string_view roast_list_query() {
    // A local schedule's number gives way to its cloud id once the schedule is synced.
    return "SELECT local_uuid, brovika_event_uuid, COALESCE(roast_schedule_id, (SELECT s.id FROM "
           "schedules s WHERE s.local_num = roasts.schedule_local_num), schedule_local_num), "
           "bean_name, profile_name, machine_name, operator_name, batch_number, total_seconds, "
           "green_weight_kg, roasted_weight_kg, weight_loss_pct, started_at, dropped_at, "
           "created_at FROM roasts ORDER BY created_at DESC";
}

Result<void> visit_roasts(sqlite3* conn, const CellRowVisit& visit) {
    return visit_cells(conn, roast_list_query(), kList, {}, visit);
}

namespace {

constexpr std::string_view kListColumns =
    "local_uuid, brovika_event_uuid, COALESCE(roast_schedule_id, (SELECT s.id FROM schedules s "
    "WHERE s.local_num = roasts.schedule_local_num), schedule_local_num), bean_name, "
    "profile_name, machine_name, operator_name, batch_number, total_seconds, green_weight_kg, "
    "roasted_weight_kg, weight_loss_pct, started_at, dropped_at, created_at";

// The numbers as one JSON array, so that any count of them is one parameter.
std::string json_integers(const std::vector<std::int64_t>& numbers) {
    // The numbers 7 and -1001 give "[7,-1001]". An empty vector gives "[]", from which json_each
    // yields no rows, so a filter on no schedules matches no roast.
    std::string out = "[";
    for (const std::int64_t n : numbers) {
        if (out.size() > 1) out += ',';
        out += std::to_string(n);
    }
    return out + "]";
}

// Each matches its covering index in one direction or the other; NULLs come last newest first.
// In the order of RoastOrder.
constexpr PageOrder kRoastOrders[] = {
    {"started_at DESC, local_uuid ASC", "started_at ASC, local_uuid DESC"},
    {"created_at DESC, local_uuid ASC", "created_at ASC, local_uuid DESC"},
};

// The page and the count statement are both built from this one filter, so the total and the rows
// agree on which roasts pass.
PageSql roast_page(const RoastPageQuery& q) {
    PageFilter filter;
    filter.add("bean_name = ?{}", q.coffee);
    filter.add("operator_name = ?{}", q.operator_name);
    filter.add("machine_name = ?{}", q.machine);
    filter.add("profile_name = ?{}", q.profile);
    // The schedule reference as the list's third column reads it: the cloud id, else the local
    // schedule's cloud id, else its local number. Spelled as two indexed lookups, by cloud id and
    // by the local numbers that name an asked schedule, rather than the column's expression,
    // which read every roast (60-100 ms at 100,000); the unary plus keeps the planner off the
    // null lookup, which matches every roast of an offline plant.
    if (q.schedules)
        filter.add(
            "(roast_schedule_id IN (SELECT value FROM json_each(?{0}))"
            " OR (+roast_schedule_id IS NULL AND schedule_local_num IN ("
            "SELECT s.local_num FROM schedules s WHERE s.id IN (SELECT value FROM json_each(?{0}))"
            " UNION SELECT value FROM json_each(?{0}) WHERE NOT EXISTS (SELECT 1 FROM schedules s"
            " WHERE s.local_num = value AND s.id IS NOT NULL))))",
            json_integers(*q.schedules));
    // Batch "12" of "Kenya" is searched as one text, so "2 ken" matches across the blank. With
    // instr, a percent sign or underscore in the search is plain text, which LIKE would read as a
    // wildcard.
    if (!q.search.empty())
        filter.add(
            "instr(fold(COALESCE(batch_number, '—') || ' ' || COALESCE(bean_name, '—')), "
            "fold(?{})) > 0",
            q.search);
    return {kListColumns, "roasts", std::move(filter),
            pick_order(kRoastOrders, static_cast<std::size_t>(q.order), q.window.descending)};
}

}  // namespace

std::string roast_page_query(const RoastPageQuery& q) { return page_query(roast_page(q)); }

std::string roast_count_query(const RoastPageQuery& q) { return page_count_query(roast_page(q)); }

// Rows are read through kList, so a page row has the same shape as one from visit_roasts.
Result<std::int64_t> visit_roast_page(sqlite3* conn, const RoastPageQuery& q,
                                      const CellRowVisit& visit) {
    return visit_page(conn, roast_page(q), q.window, kList, {}, {}, visit);
}

std::string_view roast_choices_query() {
    // The names stand in the covering indexes too: one pass over one of them, never a record.
    return "SELECT bean_name, operator_name, machine_name, profile_name FROM roasts";
}

Result<RoastChoices> roast_choices(sqlite3* conn) {
    RoastChoices out;
    // The pointers lead into `out`, which has to stay in place until row_choices has filled it.
    const ChoiceColumn columns[] = {
        {"bean_name", &out.coffee},
        {"operator_name", &out.operator_name},
        {"machine_name", &out.machine},
        {"profile_name", &out.profile},
    };
    constexpr std::string_view kNoName[] = {"", "—"};
    auto r = row_choices(conn, roast_choices_query(), columns, kNoName);
    if (!r) return fail(r.error());
    return out;
}

// An unknown uuid is a success holding nullopt. The upsert in insert_roast relies on local_uuid
// being unique, so there is at most one row.
Result<std::optional<CellRow>> get_roast(sqlite3* conn, std::string_view local_uuid) {
    auto stmt = Statement::prepare(
        conn,
        "SELECT local_uuid, brovika_event_uuid, roast_schedule_id, payload, total_seconds, "
        "green_weight_kg, roasted_weight_kg, weight_loss_pct, started_at, dropped_at, created_at "
        "FROM roasts WHERE local_uuid = ?1");
    if (!stmt) return fail(stmt.error());
    stmt->bind(1, local_uuid);
    return query_optional(conn, *stmt,
                          [](const Statement& row) { return read_cells(row.get(), kDetail); });
}

}  // namespace brovika::db
