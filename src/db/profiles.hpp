#pragma once
// Coffee profiles and cuppings: the mirror of the tenant's tables plus the rows made here. Rows
// arrive as cells in their record's member order (see each function); every function runs on a
// connection its caller holds locked.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/cells.hpp"
#include "db/greens.hpp"
#include "db/stamps.hpp"

namespace brovika::db {

// ---- coffee profiles ----

// The 21 columns in table order, keyed by column name.
std::span<const ColumnSpec> coffee_profile_columns();

// Live profiles by name, ASCII case folded, each handed to `visit` as it is read (see
// visit_cells). The statement, for measuring it apart from the command.
Result<void> visit_coffee_profiles(sqlite3* conn, const CellRowVisit& visit);
std::string coffee_profile_list_query();

// Pulled rows, 19 cells each: id, brovika_event_uuid, name, description, is_active, the three
// temperatures and weight, the two times, loss, the two colours, the three JSON texts,
// created_at, updated_at, deleted_at. Matched by id, then by event uuid; one statement each, the
// first failure ends the batch.
Result<void> upsert_coffee_profiles(sqlite3* conn, const Stamps& s, std::span<const CellRow> rows);

// A profile made here, 14 cells from name to machine_settings, stored with its
// "coffee_profile.upsert" event in one transaction.
Result<CreatedRow> create_local_coffee_profile(sqlite3* conn, const Stamps& s, const CellRow& input,
                                               std::string_view outbox_payload);

// ---- cuppings ----

// The 31 columns in table order, keyed by column name.
std::span<const ColumnSpec> cupping_columns();

// Live cuppings by date, then cloud id, newest first, undated last; each handed to `visit` as it
// is read (see visit_cells). The statement, for measuring it apart from the command.
Result<void> visit_cuppings(sqlite3* conn, const CellRowVisit& visit);
std::string cupping_list_query();

// Orders a page of cuppings may take, newest or highest first when descending; each is read
// from an index, ties broken by cloud id, then by row.
enum class CuppingOrder : std::uint8_t { cupping_date, total_score };

// A page of live cuppings as the cuppings screen asks for it. Coffee and cupper match the trimmed
// snapshot; `min_score` keeps totals at least that (never a cupping without one); `date_from`
// (YYYY-MM-DD) keeps cuppings dated that day or later; the search looks for its text, ASCII case
// folded, in the coffee, roast, cupper, date and notes as the screen shows them.
struct CuppingPageQuery {
    ListWindow window;
    CuppingOrder order = CuppingOrder::cupping_date;
    std::string search;
    std::optional<std::string> coffee;
    std::optional<std::string> cupper;
    std::optional<double> min_score;
    std::optional<std::string> date_from;
};

// The page's rows handed to `visit`, answering how many live cuppings pass the filters in all.
// The two statements, for measuring and for their query plans.
Result<std::int64_t> visit_cupping_page(sqlite3* conn, const CuppingPageQuery& q,
                                        const CellRowVisit& visit);
std::string cupping_page_query(const CuppingPageQuery& q);
std::string cupping_count_query(const CuppingPageQuery& q);

// The distinct trimmed coffee and cupper snapshots of live cuppings, none empty.
struct CuppingChoices {
    std::vector<std::string> coffee, cupper;
};
Result<CuppingChoices> cupping_choices(sqlite3* conn);

// Pulled rows, 27 cells each: id, the 22 mirrored members from roast_schedule_id to notes
// (without schedule_local_uuid), flavor_descriptors, created_at, updated_at, deleted_at.
// Matched by id only.
Result<void> upsert_cuppings(sqlite3* conn, const Stamps& s, std::span<const CellRow> rows);

// A cupping made here, 24 cells from roast_schedule_id to flavor_descriptors, stored with its
// "cupping.upsert" event in one transaction.
Result<CreatedRow> create_local_cupping(sqlite3* conn, const Stamps& s, const CellRow& input,
                                        std::string_view outbox_payload);

}  // namespace brovika::db
