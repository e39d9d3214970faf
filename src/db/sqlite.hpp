#pragma once
// Thin RAII and error helpers over the SQLite C interface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    Statement& bind_null(int index);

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

}  // namespace brovika::db
