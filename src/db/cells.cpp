/*
 * Moves values between typed cells and SQLite statements. Parameters go in through one binder, and
 * rows come out through one strict reader shared by an owning form, whose texts are copies, and a
 * view form, whose texts still belong to the statement. The visiting queries prepare, bind, then
 * step, reading each row into a single reused view row before handing it on. Counting and
 * single-column queries step the statement themselves and skip the column specs.
 */
#include "db/cells.hpp"

#include <fmt/format.h>

#include "db/columns.hpp"
#include "db/sqlite.hpp"

namespace brovika::db {

// SQLITE_TRANSIENT makes SQLite take its own copy of a text, so the cell may change or go away
// before the statement is stepped.
void bind_cell(sqlite3_stmt* stmt, int index, const Cell& cell) {
    if (const auto* i = std::get_if<std::int64_t>(&cell))
        sqlite3_bind_int64(stmt, index, *i);
    else if (const auto* d = std::get_if<double>(&cell))
        sqlite3_bind_double(stmt, index, *d);
    else if (const auto* s = std::get_if<std::string>(&cell))
        sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else if (const auto* b = std::get_if<bool>(&cell))
        sqlite3_bind_int64(stmt, index, *b ? 1 : 0);
    else
        sqlite3_bind_null(stmt, index);
}

namespace {

// Used only to word the type mismatch message in read_row.
const char* storage_name(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "Integer";
        case SQLITE_FLOAT:
            return "Real";
        case SQLITE_TEXT:
            return "Text";
        case SQLITE_BLOB:
            return "Blob";
        default:
            return "Null";
    }
}

// A text into a kept cell, in the buffer it has.
void put_text(Cell& cell, std::string_view text) {
    // Assigning into a string already held reuses its capacity, so reading many rows into one
    // CellRow need not allocate for each text.
    if (auto* s = std::get_if<std::string>(&cell))
        s->assign(text);
    else
        cell.emplace<std::string>(text);
}
void put_text(CellView& cell, std::string_view text) { cell = text; }

// The specs are matched to the result by position, so they must follow the query's select order.
// On failure the row is left half updated: cells before the bad column are new, later ones are
// not.
template <class Row>
Result<void> read_row(sqlite3_stmt* stmt, std::span<const ColumnSpec> columns, Row& row) {
    row.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = static_cast<int>(i);
        // Asked before any value is fetched, because SQLite leaves the reported type undefined
        // once a fetch has converted the value.
        const int type = sqlite3_column_type(stmt, c);
        const ColumnSpec& spec = columns[i];
        auto& cell = row[i];
        // A NULL in a column that is not nullable falls through to the switch, where no kind
        // accepts it, and ends as the "Null" type error.
        if (type == SQLITE_NULL && spec.nullable) {
            cell = std::monostate();
            continue;
        }
        bool ok = false;
        switch (spec.kind) {
            case ColumnKind::text:
                ok = type == SQLITE_TEXT;
                if (ok) put_text(cell, column_view(stmt, c));
                break;
            case ColumnKind::integer:
            case ColumnKind::boolean:
                ok = type == SQLITE_INTEGER;
                // Any nonzero integer reads as true, so a stored 2 gives true.
                if (ok && spec.kind == ColumnKind::boolean)
                    cell = sqlite3_column_int64(stmt, c) != 0;
                else if (ok)
                    cell = static_cast<std::int64_t>(sqlite3_column_int64(stmt, c));
                break;
            case ColumnKind::real:
                ok = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
                if (ok) cell = sqlite3_column_double(stmt, c);
                break;
        }
        // The index is 0-based, unlike bind positions: a text in an integer third column reports
        // "Invalid column type Text at index: 2".
        if (!ok)
            return fail(fmt::format("Invalid column type {} at index: {}, name: {}",
                                    storage_name(type), i, spec.name));
    }
    return {};
}

}  // namespace

Result<void> read_cells_into(sqlite3_stmt* stmt, std::span<const ColumnSpec> columns,
                             CellRow& row) {
    return read_row(stmt, columns, row);
}

Result<void> read_cells_into(sqlite3_stmt* stmt, std::span<const ColumnSpec> columns,
                             CellViewRow& row) {
    return read_row(stmt, columns, row);
}

Result<CellRow> read_cells(sqlite3_stmt* stmt, std::span<const ColumnSpec> columns) {
    CellRow row;
    if (auto r = read_cells_into(stmt, columns, row); !r) return fail(r.error());
    return row;
}

Result<void> visit_cells(sqlite3* conn, std::string_view sql, std::span<const ColumnSpec> columns,
                         const QueryTexts& texts, const CellRowVisit& visit) {
    return visit_cells(conn, sql, {}, columns, texts, visit);
}

Result<void> visit_cells(sqlite3* conn, std::string_view sql, std::span<const Cell> params,
                         std::span<const ColumnSpec> columns, const QueryTexts& texts,
                         const CellRowVisit& visit) {
    auto in = [](Error e, std::string_view context) {
        return context.empty() ? e : e.context(std::string(context));
    };
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(in(stmt.error(), texts.prepare));
    for (std::size_t i = 0; i < params.size(); ++i)
        bind_cell(stmt->get(), static_cast<int>(i + 1), params[i]);
    CellViewRow row;
    for (;;) {
        const int rc = stmt->step();
        if (rc == SQLITE_DONE) break;
        // Rows visited before a failure are not taken back, so a visitor may have seen part of the
        // result when an error is returned.
        if (rc != SQLITE_ROW) return fail(in(sqlite_error(conn), texts.step));
        if (auto r = read_cells_into(stmt->get(), columns, row); !r)
            return fail(in(r.error(), texts.step));
        visit(row);
    }
    return {};
}

Result<std::int64_t> count_cells(sqlite3* conn, std::string_view sql,
                                 std::span<const Cell> params) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error());
    for (std::size_t i = 0; i < params.size(); ++i)
        bind_cell(stmt->get(), static_cast<int>(i + 1), params[i]);
    // A query that yields no row also takes the error path; a plain COUNT(*) gives one row even on
    // an empty table.
    if (stmt->step() != SQLITE_ROW) return fail(sqlite_error(conn));
    return static_cast<std::int64_t>(sqlite3_column_int64(stmt->get(), 0));
}

Result<std::vector<std::string>> column_texts(sqlite3* conn, std::string_view sql) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error());
    std::vector<std::string> out;
    for (;;) {
        const int rc = stmt->step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return fail(sqlite_error(conn));
        // The text is fetched before its byte count, so the count is that of the UTF-8 form.
        // Numbers are converted to text here, not refused as in read_row.
        if (const auto* text = sqlite3_column_text(stmt->get(), 0))
            out.emplace_back(reinterpret_cast<const char*>(text),
                             static_cast<std::size_t>(sqlite3_column_bytes(stmt->get(), 0)));
    }
    return out;
}

}  // namespace brovika::db
