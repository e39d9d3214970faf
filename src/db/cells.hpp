#pragma once
// Rows as lists of typed cells: what the archive, coffee profile and cupping tables bind and
// read, column by column, without a struct per table.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "core/error.hpp"

namespace brovika::db {

// NULL, INTEGER, REAL, TEXT, or an INTEGER column read as a boolean.
using Cell = std::variant<std::monostate, std::int64_t, double, std::string, bool>;
using CellRow = std::vector<Cell>;

enum class ColumnKind : std::uint8_t { text, integer, real, boolean };

struct ColumnSpec {
    std::string_view name;  // the key a reply writes the value under
    ColumnKind kind;
    bool nullable = true;
};

// Binds a cell by 1-based position (a boolean as 1 or 0).
void bind_cell(sqlite3_stmt* stmt, int index, const Cell& cell);

// Reads the stepped row strictly: TEXT as text, INTEGER as integer (or boolean), REAL columns
// also take INTEGER values; NULL only where allowed. The failure names the column.
Result<CellRow> read_cells(sqlite3_stmt* stmt, std::span<const ColumnSpec> columns);

// Where a query's failures are reported: preparing, binding (never with no parameters) and
// stepping or reading a row. Empty texts pass SQLite's own message on unchanged.
struct QueryTexts {
    std::string_view prepare;
    std::string_view step;
};

// Every row of a parameterless query.
Result<std::vector<CellRow>> query_cells(sqlite3* conn, std::string_view sql,
                                         std::span<const ColumnSpec> columns,
                                         const QueryTexts& texts);

}  // namespace brovika::db
