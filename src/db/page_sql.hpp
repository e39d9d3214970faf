#pragma once
// One page of a list as SQL: a filter of fixed conditions whose values are all bound parameters,
// one order of a fixed list, and the count of the rows that pass beside the page.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/cells.hpp"

namespace brovika::db {

// One order a list offers, written for each direction.
struct PageOrder {
    std::string_view descending;
    std::string_view ascending;
};

// The WHERE clause of a page and its parameters, ?1 onwards in the order the conditions came.
class PageFilter {
public:
    // `always`: what every row of the list meets, filters or none (empty: nothing).
    explicit PageFilter(std::string_view always = {});

    // `condition` is fixed SQL in which "?{}" stands for `value`'s parameter.
    void add(std::string_view condition, Cell value);
    // Only when given.
    template <typename T>
    void add(std::string_view condition, const std::optional<T>& value) {
        if (value) add(condition, Cell(*value));
    }

    // "" or " WHERE ...".
    const std::string& sql() const { return where_; }
    const CellRow& params() const { return params_; }

private:
    std::string where_;
    CellRow params_;
};

// What one list's page reads: the columns of `table` that pass `filter`, in `order`.
struct PageSql {
    std::string_view columns;
    std::string_view table;
    PageFilter filter;
    std::string_view order;
};

// The order `orders[index]` in the window's direction.
std::string_view pick_order(std::span<const PageOrder> orders, std::size_t index, bool descending);

// The page's statement, its limit and offset the two parameters after the filter's.
std::string page_query(const PageSql& p);
std::string page_count_query(const PageSql& p);

// Counts the rows that pass, then hands the window's rows to `visit` (see visit_cells). A failing
// count carries `count_context` around SQLite's message when it is not empty.
Result<std::int64_t> visit_page(sqlite3* conn, const PageSql& p, const ListWindow& window,
                                std::span<const ColumnSpec> columns, const QueryTexts& texts,
                                std::string_view count_context, const CellRowVisit& visit);

// A filter's names: for each column, the texts of `sql` with "{0}" standing for the column's
// name (fixed, never input), into its list.
struct ChoiceColumn {
    std::string_view column;
    std::vector<std::string>* into;
};
Result<void> column_choices(sqlite3* conn, std::string_view sql,
                            std::span<const ChoiceColumn> columns);

// The same in one pass: `sql` selects the columns in their order, and each column's list gets its
// distinct texts other than `left_out`, in byte order (as SQLite's own ORDER BY).
Result<void> row_choices(sqlite3* conn, std::string_view sql, std::span<const ChoiceColumn> columns,
                         std::span<const std::string_view> left_out);

}  // namespace brovika::db
