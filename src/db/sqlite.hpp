#pragma once
// Thin RAII and error helpers over the SQLite C interface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <sqlite3.h>

#include "core/error.hpp"

namespace brovika::db {

// The connection's latest SQLite error text as an error (the innermost cause of a chain).
Error sqlite_error(sqlite3* conn);

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();

    static Result<Statement> prepare(sqlite3* conn, std::string_view sql);

    sqlite3_stmt* get() const { return stmt_; }

    // Binding by 1-based position; failures show at step time through SQLite's own error.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind_null(int index);
    // NULL for none.
    template <class T>
    Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind_null(index);
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(stmt_); }

    std::optional<std::string> column_text(int index) const;
    std::int64_t column_int64(int index) const { return sqlite3_column_int64(stmt_, index); }

private:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs one or more statements with no parameters and no rows wanted.
Result<void> exec(sqlite3* conn, const char* sql);

// Runs one statement to completion; the error carries SQLite's text.
Result<void> run(Statement& stmt, sqlite3* conn);

namespace detail {
template <class T>
struct Optional {
    using type = std::optional<T>;
};
template <class T>
struct Optional<std::optional<T>> {
    using type = std::optional<T>;
};
}  // namespace detail

// Steps a query that answers at most one row: none when it answers no row, else what `read`
// makes of the row, a Result (a failure fails the query). A reader that answers an optional
// makes its none read like no row. A failed step is the connection's error.
template <class Read>
auto query_optional(sqlite3* conn, Statement& stmt, Read&& read)
    -> Result<typename detail::Optional<
        typename std::invoke_result_t<Read&, const Statement&>::value_type>::type> {
    using Out = typename detail::Optional<
        typename std::invoke_result_t<Read&, const Statement&>::value_type>::type;
    const int rc = stmt.step();
    if (rc == SQLITE_DONE) return Out();
    if (rc != SQLITE_ROW) return fail(sqlite_error(conn));
    auto value = read(std::as_const(stmt));
    if (!value) return fail(std::move(value.error()));
    return Out(std::move(*value));
}

// Readers of query_optional: the first column's text, NULL refused or read as none.
Result<std::string> first_text(const Statement& row);
Result<std::optional<std::string>> first_text_or_none(const Statement& row);

// The first column's text (NULL refused) of the one row `sql` may answer with `key` bound to ?1.
Result<std::optional<std::string>> query_text(sqlite3* conn, std::string_view sql,
                                              std::string_view key);

}  // namespace brovika::db
