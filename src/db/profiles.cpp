/*
 * Reads, mirrors and creates coffee profiles and cuppings in SQLite, with rows passed as cells
 * whose position alone says which column they belong to. Reads build their SELECT from the column
 * tables and hand rows to the caller's visitor; the paged cupping list adds filters and a total
 * through visit_page. Pulled rows go through the upserts, which look for a local uuid, then update
 * that row or insert one under a new uuid, marked 'synced'. Rows made here go through
 * create_local, which stores them as 'pending_push' together with an outbox event. Cell order and
 * parameter numbers must change together.
 */
#include "db/profiles.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "db/outbox.hpp"
#include "db/page_sql.hpp"
#include "db/sqlite.hpp"

namespace brovika::db {

namespace {

constexpr ColumnKind T = ColumnKind::text;
constexpr ColumnKind I = ColumnKind::integer;
constexpr ColumnKind R = ColumnKind::real;
constexpr ColumnKind B = ColumnKind::boolean;

// The order counts beyond reading: column_list writes these names into the SELECT and into both
// profile INSERTs, whose VALUES are matched by position. Moving or adding a column means
// renumbering those VALUES and the cells that fill them.
constexpr std::array<ColumnSpec, 21> kProfile = {{
    {"local_uuid", T, false},
    {"id", I},
    {"brovika_event_uuid", T},
    {"name", T, false},
    {"description", T},
    {"is_active", B, false},
    {"default_green_weight", R},
    {"target_charge_temperature", R},
    {"target_drop_temperature", R},
    {"target_development_time_seconds", I},
    {"target_first_crack_time_seconds", I},
    {"target_loss_percent", R},
    {"target_agtron_whole", I},
    {"target_agtron_ground", I},
    {"compatible_roaster_ids", T},
    {"curve_points", T},
    {"machine_settings", T},
    {"sync_status", T, false},
    {"created_at", I, false},
    {"updated_at", I, false},
    {"deleted_at", I},
}};

// create_local_cupping takes its INSERT columns from this table, so its VALUES follow this order.
// upsert_cuppings spells out its own column list and has to be kept in step by hand.
constexpr std::array<ColumnSpec, 31> kCupping = {{
    {"local_uuid", T, false},
    {"id", I},
    {"brovika_event_uuid", T},
    {"roast_schedule_id", I},
    {"schedule_local_uuid", T},
    {"bean_id", I},
    {"cupper_user_id", I},
    {"coffee_name_snapshot", T},
    {"cupper_name_snapshot", T},
    {"roast_label_snapshot", T},
    {"cupping_date", T},
    {"brew_method", T},
    {"fragrance_aroma", R},
    {"flavor", R},
    {"aftertaste", R},
    {"acidity", R},
    {"body", R},
    {"balance", R},
    {"uniformity", R},
    {"clean_cup", R},
    {"sweetness", R},
    {"overall", R},
    {"total_score", R},
    {"defect_taints", I},
    {"defect_faults", I},
    {"notes", T},
    {"flavor_descriptors", T},
    {"sync_status", T, false},
    {"created_at", I, false},
    {"updated_at", I, false},
    {"deleted_at", I},
}};

std::string column_list(std::span<const ColumnSpec> columns) {
    std::string out;
    for (const ColumnSpec& c : columns) {
        if (!out.empty()) out += ", ";
        out += c.name;
    }
    return out;
}

// An absent is_active counts as active.
Cell active_flag(const Cell& given) {
    if (std::holds_alternative<std::monostate>(given)) return true;
    return given;
}

// The local uuid a one-parameter lookup finds; nullopt when none.
Result<std::optional<std::string>> find_uuid(sqlite3* conn, const char* sql, const Cell& key,
                                             const char* context) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error().context(context));
    bind_cell(stmt->get(), 1, key);
    auto found = query_optional(conn, *stmt, first_text_or_none);
    if (!found) return fail(found.error().context(context));
    return found;
}

// Prepares `sql`, binds `cells` from ?1 on and runs it once.
Result<void> write(sqlite3* conn, const std::string& sql, std::span<const Cell> cells,
                   const char* context) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error().context(context));
    // SQLite numbers parameters from 1, so cells[0] is ?1. A parameter left without a cell reads
    // as NULL rather than raising an error, so a list that is one cell short would go unnoticed
    // here.
    for (std::size_t i = 0; i < cells.size(); ++i)
        bind_cell(stmt->get(), static_cast<int>(i) + 1, cells[i]);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context(context));
    return {};
}

// Inserts the row and queues its event, both or neither.
Result<CreatedRow> create_local(sqlite3* conn, const Stamps& s, const char* insert_sql,
                                const char* insert_context, const char* event_type,
                                const CellRow& input, std::string_view outbox_payload) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    std::string local_uuid = s.uuid();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    CellRow cells;
    // The three extra cells are the two uuids in front and the time at the end. A profile's 14
    // input cells thus become ?3 to ?16 with the time at ?17; a cupping's 24 become ?3 to ?26 with
    // the time at ?27.
    cells.reserve(input.size() + 3);
    cells.emplace_back(local_uuid);
    cells.emplace_back(event_uuid);
    cells.insert(cells.end(), input.begin(), input.end());
    cells.emplace_back(now);
    if (auto r = write(conn, insert_sql, cells, insert_context); !r) return fail(r.error());
    // The event carries the same event uuid, local uuid and time as the row, which is what links
    // the two later.
    if (auto r =
            enqueue_outbox_event(conn, event_uuid, event_type, outbox_payload, local_uuid, now);
        !r)
        return fail(r.error());
    // Any return above this leaves the transaction uncommitted, so a failed enqueue does not keep
    // the row.
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return CreatedRow{std::move(local_uuid), std::move(event_uuid)};
}

}  // namespace

// ---- coffee profiles ----

std::span<const ColumnSpec> coffee_profile_columns() { return kProfile; }

std::string coffee_profile_list_query() {
    // The names come from the same table that visit_cells is given, so result columns and their
    // specs line up.
    return "SELECT " + column_list(kProfile) +
           " FROM coffee_profiles WHERE deleted_at IS NULL ORDER BY name COLLATE NOCASE";
}

Result<void> visit_coffee_profiles(sqlite3* conn, const CellRowVisit& visit) {
    return visit_cells(conn, coffee_profile_list_query(), kProfile,
                       {"preparing coffee_profiles list", "mapping coffee_profile row"}, visit);
}

Result<void> upsert_coffee_profiles(sqlite3* conn, const Stamps& s, std::span<const CellRow> rows) {
    // The update leaves created_at and brovika_event_uuid alone. A pulled row without curve points
    // keeps the stored curve through COALESCE, whereas the other members are overwritten even by
    // NULL. The id is written as well, because a row found by its event uuid may not have one yet.
    static const std::string kUpdate =
        "UPDATE coffee_profiles SET name = ?2, description = ?3, is_active = ?4, "
        "default_green_weight = ?5, target_charge_temperature = ?6, target_drop_temperature = ?7, "
        "target_development_time_seconds = ?8, target_first_crack_time_seconds = ?9, "
        "target_loss_percent = ?10, target_agtron_whole = ?11, target_agtron_ground = ?12, "
        "compatible_roaster_ids = ?13, curve_points = COALESCE(?14, curve_points), "
        "machine_settings = ?15, updated_at = ?16, deleted_at = ?17, sync_status = 'synced', "
        "id = ?18 WHERE local_uuid = ?1";
    static const std::string kInsert =
        "INSERT INTO coffee_profiles (" + column_list(kProfile) +
        ") VALUES (?1, ?2, NULL, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
        "'synced', ?17, ?18, ?19)";
    // No transaction is opened here, so unless the caller holds one, rows written before a failure
    // stay written.
    for (const CellRow& row : rows) {
        // The lookup does not ask for deleted_at, so a deleted row is found and updated too, and a
        // pulled NULL deleted_at makes it live again.
        auto found = find_uuid(conn, "SELECT local_uuid FROM coffee_profiles WHERE id = ?1", row[0],
                               "looking up profile by cloud id");
        if (!found) return fail(found.error());
        const auto* event = std::get_if<std::string>(&row[1]);
        // This finds a row made here whose cloud id is not stored yet, so the pull updates it
        // instead of adding a second copy. An empty uuid is skipped, as it identifies no row.
        if (!*found && event && !event->empty()) {
            found = find_uuid(
                conn, "SELECT local_uuid FROM coffee_profiles WHERE brovika_event_uuid = ?1",
                row[1], "looking up profile by brovika_event_uuid");
            if (!found) return fail(found.error());
        }
        // name .. machine_settings, with is_active defaulted
        CellRow members(row.begin() + 2, row.begin() + 16);
        // The slice starts at row[2], the name, so is_active, row[4] of the pulled row, is
        // members[2].
        members[2] = active_flag(members[2]);
        if (*found) {
            CellRow cells;
            cells.emplace_back(**found);
            cells.insert(cells.end(), members.begin(), members.end());
            // row[16], created_at, is passed over: updated_at becomes ?16, deleted_at ?17 and the
            // id ?18.
            cells.push_back(row[17]);
            cells.push_back(row[18]);
            cells.push_back(row[0]);
            if (auto r = write(conn, kUpdate, cells, "updating coffee profile"); !r) return r;
        } else {
            CellRow cells;
            cells.emplace_back(s.uuid());
            cells.push_back(row[0]);
            cells.insert(cells.end(), members.begin(), members.end());
            // After the uuid, the id and 14 members fill ?1 to ?16, the three times take ?17 to
            // ?19. The pulled event uuid is not stored; the column gets NULL.
            cells.insert(cells.end(), row.begin() + 16, row.end());
            if (auto r = write(conn, kInsert, cells, "inserting coffee profile"); !r) return r;
        }
    }
    return {};
}

Result<CreatedRow> create_local_coffee_profile(sqlite3* conn, const Stamps& s, const CellRow& input,
                                               std::string_view outbox_payload) {
    // ?17 appears twice, so created_at and updated_at start out equal. The id stays NULL, since
    // the cloud has not named the row yet.
    static const std::string kInsert =
        "INSERT INTO coffee_profiles (" + column_list(kProfile) +
        ") VALUES (?1, NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
        "'pending_push', ?17, ?17, NULL)";
    CellRow cells = input;
    // Input cells start at the name, which puts is_active at index 2.
    cells[2] = active_flag(cells[2]);
    return create_local(conn, s, kInsert.c_str(), "inserting local coffee profile",
                        "coffee_profile.upsert", cells, outbox_payload);
}

// ---- cuppings ----

std::span<const ColumnSpec> cupping_columns() { return kCupping; }

std::string cupping_list_query() {
    // SQLite sorts NULL below any other value, so descending order puts undated cuppings at the
    // end.
    return "SELECT " + column_list(kCupping) +
           " FROM cuppings WHERE deleted_at IS NULL ORDER BY cupping_date DESC, id DESC";
}

Result<void> visit_cuppings(sqlite3* conn, const CellRowVisit& visit) {
    return visit_cells(conn, cupping_list_query(), kCupping,
                       {"preparing cuppings list", "mapping cupping row"}, visit);
}

namespace {

// PageSql holds its columns as a string_view, so the text must outlive the call that builds the
// page; a temporary string would leave the view dangling.
const std::string& cupping_column_list() {
    static const std::string kColumns = column_list(kCupping);
    return kColumns;
}

// Each follows its index forwards or backwards, so the rowid settles ties the same way a page
// later. In the order of CuppingOrder.
constexpr PageOrder kCuppingOrders[] = {
    {"cupping_date DESC, id DESC, rowid ASC", "cupping_date ASC, id ASC, rowid DESC"},
    {"total_score DESC, id DESC, rowid ASC", "total_score ASC, id ASC, rowid DESC"},
};

// Filters that are not given add neither text nor parameter, so numbers depend on the query: with
// only a cupper and a minimum score, the cupper is ?1, the score ?2, the limit ?3 and the offset
// ?4. A NULL total_score fails the comparison, which drops cuppings without a score. Dates compare
// as text, which works because year, month and day are zero-padded and in that order.
PageSql cupping_page(const CuppingPageQuery& q) {
    PageFilter filter("deleted_at IS NULL");
    filter.add("trim(coffee_name_snapshot) = ?{}", q.coffee);
    filter.add("trim(cupper_name_snapshot) = ?{}", q.cupper);
    filter.add("total_score >= ?{}", q.min_score);
    // A date that does not begin as one is never in a range.
    filter.add(
        "cupping_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND "
        "cupping_date >= ?{}",
        q.date_from);
    // The searched text joins coffee, roast, cupper, date and notes with spaces, so a search may
    // run across neighbours: "kenya #42" finds coffee "Kenya" with roast_schedule_id 42 and no
    // label. Each part has a fallback because || with a NULL gives NULL and would lose the whole
    // row. An id of 0 or NULL shows as the dash. instr takes % and _ literally, unlike LIKE. fold
    // is not built into SQLite, so the connection must have it registered.
    if (!q.search.empty())
        filter.add(
            "instr(fold(COALESCE(NULLIF(coffee_name_snapshot, ''), '—') || ' ' || "
            "COALESCE(NULLIF(roast_label_snapshot, ''), CASE WHEN roast_schedule_id <> 0 THEN '#' "
            "|| roast_schedule_id END, '—') || ' ' || COALESCE(NULLIF(cupper_name_snapshot, ''), "
            "'—') || ' ' || COALESCE(cupping_date, '') || ' ' || COALESCE(notes, '')), fold(?{})) "
            "> 0",
            q.search);
    return {cupping_column_list(), "cuppings", std::move(filter),
            pick_order(kCuppingOrders, static_cast<std::size_t>(q.order), q.window.descending)};
}

}  // namespace

std::string cupping_page_query(const CuppingPageQuery& q) { return page_query(cupping_page(q)); }

std::string cupping_count_query(const CuppingPageQuery& q) {
    return page_count_query(cupping_page(q));
}

Result<std::int64_t> visit_cupping_page(sqlite3* conn, const CuppingPageQuery& q,
                                        const CellRowVisit& visit) {
    // The direction is already fixed in the page's order text; the window is passed on for its
    // limit and offset.
    return visit_page(conn, cupping_page(q), q.window, kCupping,
                      {"preparing cuppings list", "mapping cupping row"}, "counting cuppings",
                      visit);
}

Result<CuppingChoices> cupping_choices(sqlite3* conn) {
    CuppingChoices out;
    // The pointers lead into `out`, so the lists are filled in place before it is returned.
    const ChoiceColumn columns[] = {
        {"coffee_name_snapshot", &out.coffee},
        {"cupper_name_snapshot", &out.cupper},
    };
    // Trimming here matches the comparison in cupping_page: " Kenya" and "Kenya" give one choice,
    // and choosing it finds both rows. A NULL snapshot fails the <> '' test as well, so it adds no
    // choice.
    auto r = column_choices(conn,
                            "SELECT DISTINCT trim({0}) FROM cuppings WHERE deleted_at IS NULL "
                            "AND trim({0}) <> '' ORDER BY 1",
                            columns);
    if (!r) return fail(r.error());
    return out;
}

Result<void> upsert_cuppings(sqlite3* conn, const Stamps& s, std::span<const CellRow> rows) {
    // schedule_local_uuid, brovika_event_uuid and created_at are not set, so a cupping made here
    // keeps its local links when the pulled copy arrives.
    static const std::string kUpdate =
        "UPDATE cuppings SET roast_schedule_id = ?2, bean_id = ?3, cupper_user_id = ?4, "
        "coffee_name_snapshot = ?5, cupper_name_snapshot = ?6, roast_label_snapshot = ?7, "
        "cupping_date = ?8, brew_method = ?9, fragrance_aroma = ?10, flavor = ?11, "
        "aftertaste = ?12, acidity = ?13, body = ?14, balance = ?15, uniformity = ?16, "
        "clean_cup = ?17, sweetness = ?18, overall = ?19, total_score = ?20, "
        "defect_taints = ?21, defect_faults = ?22, notes = ?23, flavor_descriptors = ?24, "
        "sync_status = 'synced', updated_at = ?25, deleted_at = ?26 WHERE local_uuid = ?1";
    static const std::string kInsert =
        "INSERT INTO cuppings (local_uuid, id, brovika_event_uuid, roast_schedule_id, "
        "schedule_local_uuid, bean_id, cupper_user_id, coffee_name_snapshot, "
        "cupper_name_snapshot, roast_label_snapshot, cupping_date, brew_method, fragrance_aroma, "
        "flavor, aftertaste, acidity, body, balance, uniformity, clean_cup, sweetness, overall, "
        "total_score, defect_taints, defect_faults, notes, flavor_descriptors, sync_status, "
        "created_at, updated_at, deleted_at) VALUES (?1, ?2, NULL, ?3, NULL, ?4, ?5, ?6, ?7, ?8, "
        "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, "
        "'synced', ?26, ?27, ?28)";
    for (const CellRow& row : rows) {
        auto found = find_uuid(conn, "SELECT local_uuid FROM cuppings WHERE id = ?1", row[0],
                               "looking up cupping by cloud id");
        if (!found) return fail(found.error());
        if (*found) {
            CellRow cells;
            cells.emplace_back(**found);
            // row[1] to row[23], roast_schedule_id to flavor_descriptors, become ?2 to ?24.
            // row[24], created_at, is left out, so updated_at and deleted_at follow as ?25 and
            // ?26.
            cells.insert(cells.end(), row.begin() + 1, row.begin() + 24);
            cells.push_back(row[25]);
            cells.push_back(row[26]);
            if (auto r = write(conn, kUpdate, cells, "updating cupping"); !r) return r;
        } else {
            CellRow cells;
            cells.emplace_back(s.uuid());
            // The 27 pulled cells go in unchanged as ?2 to ?28, behind the new local uuid.
            cells.insert(cells.end(), row.begin(), row.end());
            if (auto r = write(conn, kInsert, cells, "inserting cupping"); !r) return r;
        }
    }
    return {};
}

Result<CreatedRow> create_local_cupping(sqlite3* conn, const Stamps& s, const CellRow& input,
                                        std::string_view outbox_payload) {
    // Unlike a pulled row, the input includes schedule_local_uuid, as ?4, so a cupping can point
    // to a schedule by its local uuid.
    static const std::string kInsert =
        "INSERT INTO cuppings (" + column_list(kCupping) +
        ") VALUES (?1, NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
        "?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, 'pending_push', ?27, ?27, NULL)";
    return create_local(conn, s, kInsert.c_str(), "inserting local cupping", "cupping.upsert",
                        input, outbox_payload);
}

}  // namespace brovika::db
