/*
 * Builds the statements of a paged list, runs them, and gathers the texts a list offers as filter
 * choices. A PageFilter keeps the condition text and its values in step, and the same filter feeds
 * both the count and the page, so the total and the rows follow the same conditions. visit_page
 * ties these together, while column_choices and row_choices stand apart from paging.
 */
#include "db/page_sql.hpp"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "db/sqlite.hpp"

namespace brovika::db {

PageFilter::PageFilter(std::string_view always) {
    if (!always.empty()) where_ = fmt::format(" WHERE {}", always);
}

// The number comes from the values held so far: with two already added, "total_score >= ?{}"
// becomes " AND total_score >= ?3". The text must be built before the push, or it would say ?4.
// `condition` is a format string, so a literal brace in it has to be doubled.
void PageFilter::add(std::string_view condition, Cell value) {
    where_ += where_.empty() ? " WHERE " : " AND ";
    // Only the parameter's number goes into the text; the value itself is bound.
    where_ += fmt::format(fmt::runtime(condition), params_.size() + 1);
    params_.push_back(std::move(value));
}

std::string_view pick_order(std::span<const PageOrder> orders, std::size_t index, bool descending) {
    const PageOrder& o = orders[index];
    return descending ? o.descending : o.ascending;
}

std::string page_query(const PageSql& p) {
    const std::size_t n = p.filter.params().size();
    // With three filter values the limit is ?4 and the offset ?5, the order in which visit_page
    // appends them.
    return fmt::format("SELECT {} FROM {}{} ORDER BY {} LIMIT ?{} OFFSET ?{}", p.columns, p.table,
                       p.filter.sql(), p.order, n + 1, n + 2);
}

std::string page_count_query(const PageSql& p) {
    return fmt::format("SELECT COUNT(*) FROM {}{}", p.table, p.filter.sql());
}

Result<std::int64_t> visit_page(sqlite3* conn, const PageSql& p, const ListWindow& window,
                                std::span<const ColumnSpec> columns, const QueryTexts& texts,
                                std::string_view count_context, const CellRowVisit& visit) {
    CellRow params = p.filter.params();
    auto total = count_cells(conn, page_count_query(p), params);
    if (!total) {
        if (count_context.empty()) return fail(total.error());
        return fail(total.error().context(std::string(count_context)));
    }
    // The count statement has no parameters for these two, so they join only after it has run.
    params.emplace_back(window.limit);
    params.emplace_back(window.offset);
    if (auto r = visit_cells(conn, page_query(p), params, columns, texts, visit); !r)
        return fail(r.error());
    return *total;
}

Result<void> column_choices(sqlite3* conn, std::string_view sql,
                            std::span<const ChoiceColumn> columns) {
    for (const ChoiceColumn& c : columns) {
        auto texts = column_texts(conn, fmt::format(fmt::runtime(sql), c.column));
        if (!texts) return fail(texts.error());
        *c.into = std::move(*texts);
    }
    return {};
}

Result<void> row_choices(sqlite3* conn, std::string_view sql, std::span<const ChoiceColumn> columns,
                         std::span<const std::string_view> left_out) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error());
    std::vector<std::set<std::string, std::less<>>> seen(columns.size());
    for (;;) {
        const int rc = stmt->step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return fail(sqlite_error(conn));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int at = static_cast<int>(i);
            const auto* text = sqlite3_column_text(stmt->get(), at);
            if (!text) continue;
            const std::string_view value(
                reinterpret_cast<const char*>(text),
                static_cast<std::size_t>(sqlite3_column_bytes(stmt->get(), at)));
            if (std::ranges::find(left_out, value) != left_out.end()) continue;
            // The transparent comparator searches by view, so a string is built only for a text
            // not seen before.
            if (!seen[i].contains(value)) seen[i].emplace(value);
        }
    }
    // The lists are replaced only after the last row, so a failing step leaves them as they were.
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i].into->assign(seen[i].begin(), seen[i].end());
    return {};
}

}  // namespace brovika::db
