#pragma once
// The roast archive: every finished roast's record with a few members copied into columns.
// Every function runs on a connection its caller holds locked.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json_fwd.hpp>

#include "core/error.hpp"
#include "db/cells.hpp"
#include "db/schedules.hpp"
#include "db/stamps.hpp"

namespace brovika::db {

// The columns a record fills, in the table's insert order: brovika_event_uuid,
// roast_schedule_id, bean_name, profile_name, machine_name, operator_name, batch_number,
// total_seconds, green_weight_kg, roasted_weight_kg, weight_loss_pct, started_at, dropped_at,
// schedule_local_num. A member of another JSON type gives NULL; so does every one of a record
// that is no object.
CellRow roast_columns(const nlohmann::json& record);

// Stores the record text unchanged; the same uuid again replaces all but created_at.
// "parsing roast payload JSON", "inserting roast".
Result<void> insert_roast(sqlite3* conn, const Stamps& s, std::string_view local_uuid,
                          std::string_view payload_json);

// What finishing a roast changes beside its record.
struct RoastCompletion {
    std::string outbox_payload;  // queued as "roast.complete" for the roast's uuid
    // The local batch and the status it takes (see set_schedule_status); none for no batch.
    std::optional<std::int64_t> schedule_local_num;
    const ScheduleStatus* schedule_status = nullptr;
    // The green lot: `green_grams` taken from it when above 0, its roast status removed.
    std::optional<std::string> lot_uuid;
    double green_grams = 0;
};

// The record, its event, the batch's status and the lot's depletion in one transaction, all or
// nothing. When a "roast.complete" event of this uuid is queued already, an earlier call went
// through: the record is replaced as insert_roast does and nothing else is written again. True
// when this call queued the event.
Result<bool> complete_roast(sqlite3* conn, const Stamps& s, std::string_view local_uuid,
                            std::string_view payload_json, const RoastCompletion& done);

// Columns of `RoastListRow` and `RoastDetail`, keyed as the replies name them.
std::span<const ColumnSpec> roast_list_columns();
std::span<const ColumnSpec> roast_detail_columns();

// Newest first, each row handed to `visit` as it is read (see visit_cells); failures carry
// SQLite's or the reader's own message only.
Result<void> visit_roasts(sqlite3* conn, const CellRowVisit& visit);
// The statement visit_roasts runs, for measuring it apart from the command.
std::string_view roast_list_query();

// Orders a page of the list may take; each is read from an index, ties broken by uuid.
enum class RoastOrder : std::uint8_t { started_at, created_at };

// A page of the list as the roasts screen asks for it. A chosen name matches exactly; the search
// looks for its text, ASCII case folded, in the batch number, a blank and the coffee (a dash for
// either when it has none); `schedules` keeps the roasts whose schedule reference, as the list
// shows it, is one of them.
struct RoastPageQuery {
    ListWindow window;
    RoastOrder order = RoastOrder::started_at;
    std::string search;
    std::optional<std::string> coffee;
    std::optional<std::string> operator_name;
    std::optional<std::string> machine;
    std::optional<std::string> profile;
    std::optional<std::vector<std::int64_t>> schedules;
};

// The page's rows handed to `visit` (as visit_roasts does), answering how many rows pass the
// filters in all. The two statements, for measuring and for their query plans.
Result<std::int64_t> visit_roast_page(sqlite3* conn, const RoastPageQuery& q,
                                      const CellRowVisit& visit);
std::string roast_page_query(const RoastPageQuery& q);
std::string roast_count_query(const RoastPageQuery& q);

// The distinct names the screen's filters offer, without empty ones and dashes.
struct RoastChoices {
    std::vector<std::string> coffee, operator_name, machine, profile;
};
// The statement `roast_choices` reads, for its query plan.
std::string_view roast_choices_query();
Result<RoastChoices> roast_choices(sqlite3* conn);

Result<std::optional<CellRow>> get_roast(sqlite3* conn, std::string_view local_uuid);

}  // namespace brovika::db
