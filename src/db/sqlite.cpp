/*
 * Wraps SQLite's C calls so that failures come back as Result values and statements are finalized
 * by their owner. A query is prepared, bound by position and stepped, either by run, which ignores
 * rows, or by query_optional, which reads one. Errors are taken from the connection through
 * sqlite_error, so they must be read before another call on that connection replaces them.
 */
#include "db/sqlite.hpp"

#include <cerrno>

namespace brovika::db {

Error sqlite_error(sqlite3* conn) {
    // SQLite leaves the handle null when it cannot allocate a connection, so there is nothing to
    // ask for a message.
    if (!conn) return Error("out of memory");
    // A full disk reaches SQLite as SQLITE_FULL, or as a failed write whose errno says so.
    const int code = sqlite3_extended_errcode(conn) & 0xFF;
    if (code == SQLITE_FULL) return os_error(ENOSPC);
    if (code == SQLITE_IOERR) {
        const int err = sqlite3_system_errno(conn);
        if (err == ENOSPC || err == EDQUOT) return os_error(err);
    }
    return Error(sqlite3_errmsg(conn));
}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test a self-move would finalize the statement and leave the object empty.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Result<Statement> Statement::prepare(sqlite3* conn, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        return fail(sqlite_error(conn));
    }
    // SQLite reports success with a null statement for text that is blank or only a comment.
    if (!stmt) return fail("empty statement");
    return Statement(stmt);
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before the step.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

Statement& Statement::bind_null(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

std::optional<std::string> Statement::column_text(int index) const {
    const auto* text = sqlite3_column_text(stmt_, index);
    if (!text) return std::nullopt;
    // The length is asked for after the text, because fetching the text may convert the value and
    // change its size. Using it keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
}

Result<std::string> first_text(const Statement& row) {
    auto text = row.column_text(0);
    if (!text) return fail("invalid column type Null at index 0");
    return std::move(*text);
}

Result<std::optional<std::string>> first_text_or_none(const Statement& row) {
    return row.column_text(0);
}

Result<std::optional<std::string>> query_text(sqlite3* conn, std::string_view sql,
                                              std::string_view key) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) return fail(stmt.error());
    stmt->bind(1, key);
    return query_optional(conn, *stmt, first_text);
}

Result<void> exec(sqlite3* conn, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(conn, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Error e = sqlite_error(conn);
        // Only an error that still has the connection's own text is replaced by exec's message;
        // one with other text stays.
        if (message && e.message() == sqlite3_errmsg(conn)) e = Error(message);
        sqlite3_free(message);
        return fail(std::move(e));
    }
    return {};
}

Result<void> run(Statement& stmt, sqlite3* conn) {
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return fail(sqlite_error(conn));
    return {};
}

}  // namespace brovika::db
