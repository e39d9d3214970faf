#pragma once
// The roast archive: every finished roast's record with a few members copied into columns.
// Every function runs on a connection its caller holds locked; each writes at most one statement.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json_fwd.hpp>

#include "core/error.hpp"
#include "db/cells.hpp"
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

// Columns of `RoastListRow` and `RoastDetail`, keyed as the replies name them.
std::span<const ColumnSpec> roast_list_columns();
std::span<const ColumnSpec> roast_detail_columns();

// Newest first, each row handed to `visit` as it is read (see visit_cells); failures carry
// SQLite's or the reader's own message only.
Result<void> visit_roasts(sqlite3* conn, const CellRowVisit& visit);
// The statement visit_roasts runs, for measuring it apart from the command.
std::string_view roast_list_query();
Result<std::optional<CellRow>> get_roast(sqlite3* conn, std::string_view local_uuid);

}  // namespace brovika::db
