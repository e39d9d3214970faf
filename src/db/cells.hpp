#pragma once
// Rows as lists of typed cells: what the archive, coffee profile and cupping tables bind and
// read, column by column, without a struct per table.
#include <cstdint>
#include <functional>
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
// The same read from a stepped row without a copy: a text is SQLite's own, valid until the
// statement steps on or ends.
using CellView = std::variant<std::monostate, std::int64_t, double, std::string_view, bool>;
using CellViewRow = std::vector<CellView>;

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
// The same into `row`, whose texts keep their buffers from the row read before.
Result<void> read_cells_into(sqlite3_stmt* stmt, std::span<const ColumnSpec> columns, CellRow& row);
// The same as views of the statement's texts.
Result<void> read_cells_into(sqlite3_stmt* stmt, std::span<const ColumnSpec> columns,
                             CellViewRow& row);

// Where a query's failures are reported: preparing, binding (never with no parameters) and
// stepping or reading a row. Empty texts pass SQLite's own message on unchanged.
struct QueryTexts {
    std::string_view prepare;
    std::string_view step;
};

// Every row of a parameterless query, handed to `visit` as it is read. The row views the
// statement's own texts and is read into again for the next, so it is valid only during its
// visit: a list is written from it without copying a text.
using CellRowVisit = std::function<void(const CellViewRow&)>;
Result<void> visit_cells(sqlite3* conn, std::string_view sql, std::span<const ColumnSpec> columns,
                         const QueryTexts& texts, const CellRowVisit& visit);
// The same with `params` bound to ?1, ?2, ... in order.
Result<void> visit_cells(sqlite3* conn, std::string_view sql, std::span<const Cell> params,
                         std::span<const ColumnSpec> columns, const QueryTexts& texts,
                         const CellRowVisit& visit);

// The integer in the first column of a query's first row, with `params` bound as above: what a
// COUNT(*) answers.
Result<std::int64_t> count_cells(sqlite3* conn, std::string_view sql, std::span<const Cell> params);

// A window of a list in one of its orders: `offset` rows skipped, at most `limit` kept.
struct ListWindow {
    std::int64_t offset = 0;
    std::int64_t limit = 50;
    bool descending = true;
};

// The texts of one column of a query, in the query's order (a NULL is left out).
Result<std::vector<std::string>> column_texts(sqlite3* conn, std::string_view sql);

}  // namespace brovika::db
