/*
 * Turns JSON records into rows of database cells and writes such rows back as JSON objects.
 * Reading goes from read_records through read_record to read_member, where a member's CellKind
 * picks the conversion; the first refusal travels back up and no partial result is returned.
 * Writing goes from rows_json through write_row to one visit per cell. Cells carry no names, so
 * position is the link both ways: the order of the members on reading, of the columns on writing.
 */
#include "commands/cell_json.hpp"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "json/messages.hpp"
#include "json/value.hpp"

namespace brovika::commands {

namespace {

// Wraps a typed read into a cell; a refusal keeps its error unchanged.
template <class V>
json::ReadResult<db::Cell> cell_of(json::ReadResult<V> r) {
    if (!r) return tl::unexpected(std::move(r.error()));
    return db::Cell(std::move(*r));
}

// A null gets here only for a required member: json keeps it as text, num_or_null makes it an
// empty cell, and the other kinds leave it to their reader.
json::ReadResult<db::Cell> read_member(CellKind kind, const nlohmann::json& v) {
    switch (kind) {
        case CellKind::text:
            return cell_of(json::string_from_value(v));
        case CellKind::integer:
            return cell_of(json::integer_from_value<std::int64_t>(v));
        case CellKind::real:
            return cell_of(json::f64_from_value(v));
        case CellKind::boolean:
            return cell_of(json::bool_from_value(v));
        case CellKind::json:
            // compact, object members in key order
            return db::Cell(json::to_string(v));
        case CellKind::num_or_null: {
            auto n = read_num_or_null(v);
            if (!n) return tl::unexpected(std::move(n.error()));
            // Built in place: moving a Cell here trips GCC 12's maybe-uninitialized under ASan.
            if (!*n) return json::ReadResult<db::Cell>(tl::in_place);
            return json::ReadResult<db::Cell>(tl::in_place, **n);
        }
    }
    return json::ReadResult<db::Cell>(tl::in_place);
}

// A cell or a view of one.
template <class Cell>
void write_cell(json::Writer& w, const Cell& cell) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The type is matched exactly, with no conversion, so a boolean is never written as an
            // integer; the text of either row type lands in the last branch.
            if constexpr (std::is_same_v<V, std::monostate>)
                w.null();
            else if constexpr (std::is_same_v<V, std::int64_t>)
                w.i64(v);
            else if constexpr (std::is_same_v<V, double>)
                w.f64(v);
            else if constexpr (std::is_same_v<V, bool>)
                w.boolean(v);
            else
                w.string(v);
        },
        cell);
}

template <class Row>
void write_cells(json::Writer& w, const Row& row, std::span<const db::ColumnSpec> columns) {
    w.begin_object();
    // The columns set the count, so the row needs a cell for each of them, in the same order.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        w.key(columns[i].name);
        write_cell(w, row[i]);
    }
    w.end_object();
}

}  // namespace

json::ReadResult<db::CellRow> read_record(const nlohmann::json& v, std::string_view record,
                                          std::span<const RecordMember> members) {
    if (!v.is_object())
        return json::read_error(
            json::invalid_type(json::found::of(v), json::expect::record(record)));
    db::CellRow cells;
    cells.reserve(members.size());
    for (const RecordMember& m : members) {
        const auto it = v.find(m.name);
        if (it == v.end() && m.required) return json::read_error(json::missing_field(m.name));
        // An absent or null optional member still takes its place as an empty cell, or the cells
        // after it would slide into the wrong columns. With members a (text, required) and b
        // (real), {"c":1,"a":"x"} gives two cells, x and empty.
        if (it == v.end() || (it->is_null() && !m.required)) {
            cells.emplace_back();
            continue;
        }
        auto cell = read_member(m.kind, *it);
        if (!cell) return tl::unexpected(std::move(cell.error()));
        cells.push_back(std::move(*cell));
    }
    return cells;
}

json::ReadResult<std::vector<db::CellRow>> read_records(const nlohmann::json& v,
                                                        std::string_view record,
                                                        std::span<const RecordMember> members) {
    if (!v.is_array())
        return json::read_error(json::invalid_type(json::found::of(v), json::expect::sequence));
    std::vector<db::CellRow> rows;
    rows.reserve(v.size());
    for (const auto& element : v) {
        auto row = read_record(element, record, members);
        if (!row) return tl::unexpected(std::move(row.error()));
        rows.push_back(std::move(*row));
    }
    return rows;
}

json::ReadResult<std::optional<std::int64_t>> read_num_or_null(const nlohmann::json& v) {
    if (v.is_null()) return std::optional<std::int64_t>();
    if (!v.is_number())
        return json::read_error("data did not match any variant of untagged enum NumOrNull");
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::optional<std::int64_t>();
    const double r = std::round(d);                 // halves away from zero
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    // The bounds are tested before the cast, which is undefined for a double out of range. 2^63
    // does not fit and gives the maximum; -2^63 fits exactly and is cast. So 2.5 gives 3, -2.5
    // gives -3 and 1e19 gives 9223372036854775807.
    if (r >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (r < -kTop) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

void write_row(json::Writer& w, const db::CellRow& row, std::span<const db::ColumnSpec> columns) {
    write_cells(w, row, columns);
}
void write_row(json::Writer& w, const db::CellViewRow& row,
               std::span<const db::ColumnSpec> columns) {
    write_cells(w, row, columns);
}

std::string rows_json(std::span<const db::CellRow> rows, std::span<const db::ColumnSpec> columns) {
    json::Writer w;
    w.begin_array();
    for (const auto& row : rows) write_row(w, row, columns);
    w.end_array();
    return w.take();
}

}  // namespace brovika::commands
