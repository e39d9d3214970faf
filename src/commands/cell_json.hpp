#pragma once
// Rows of cells to and from JSON: record arguments read member by member into cells, and rows
// answered as objects under their columns' names.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "db/cells.hpp"
#include "json/error.hpp"
#include "json/writer.hpp"

namespace brovika::commands {

// How a member's JSON value becomes a cell.
enum class CellKind : std::uint8_t {
    text,
    integer,
    real,
    boolean,
    json,         // any value, kept as its compact text with object members in key order
    num_or_null,  // read_num_or_null
};

struct RecordMember {
    std::string_view name;
    CellKind kind;
    bool required = false;
};

// An object of the record's members, one cell each in their order; other members are ignored,
// absent and null optional ones are none. `record` names the record in a refusal.
json::ReadResult<db::CellRow> read_record(const nlohmann::json& v, std::string_view record,
                                          std::span<const RecordMember> members);
// An array of such objects.
json::ReadResult<std::vector<db::CellRow>> read_records(const nlohmann::json& v,
                                                        std::string_view record,
                                                        std::span<const RecordMember> members);

// The integer targets of a local profile: any number, rounded half away from zero and
// saturated; null or a non-finite value gives none; anything else is refused.
json::ReadResult<std::optional<std::int64_t>> read_num_or_null(const nlohmann::json& v);

// A row as an object under the columns' names (read or viewed), and rows as an array of such
// objects.
void write_row(json::Writer& w, const db::CellRow& row, std::span<const db::ColumnSpec> columns);
void write_row(json::Writer& w, const db::CellViewRow& row,
               std::span<const db::ColumnSpec> columns);
std::string rows_json(std::span<const db::CellRow> rows, std::span<const db::ColumnSpec> columns);

}  // namespace brovika::commands
