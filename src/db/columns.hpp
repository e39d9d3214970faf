#pragma once
// Reading typed columns of a stepped row strictly: a value of another storage class is a
// failure, never a conversion.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace brovika::db {

inline bool column_is(sqlite3_stmt* stmt, int i, int type) {
    return sqlite3_column_type(stmt, i) == type;
}

// The text as SQLite holds it: valid until the statement steps on or ends.
inline std::string_view column_view(sqlite3_stmt* stmt, int i) {
    const auto* text = sqlite3_column_text(stmt, i);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(stmt, i))};
}

inline std::string column_string(sqlite3_stmt* stmt, int i) {
    return std::string(column_view(stmt, i));
}

// TEXT into `out`; false for any other class.
// TEXT into `out`, in the buffer it has; false for any other class.
inline bool read_text(sqlite3_stmt* stmt, int i, std::string& out) {
    if (!column_is(stmt, i, SQLITE_TEXT)) return false;
    out.assign(column_view(stmt, i));
    return true;
}
inline bool read_text(sqlite3_stmt* stmt, int i, std::optional<std::string>& out) {
    if (column_is(stmt, i, SQLITE_NULL)) return out.reset(), true;
    if (!column_is(stmt, i, SQLITE_TEXT)) return false;
    if (out)
        out->assign(column_view(stmt, i));
    else
        out.emplace(column_view(stmt, i));
    return true;
}
// The same without a copy, valid as column_view's.
inline bool read_text(sqlite3_stmt* stmt, int i, std::string_view& out) {
    if (!column_is(stmt, i, SQLITE_TEXT)) return false;
    out = column_view(stmt, i);
    return true;
}
inline bool read_text(sqlite3_stmt* stmt, int i, std::optional<std::string_view>& out) {
    if (column_is(stmt, i, SQLITE_NULL)) return out.reset(), true;
    if (!column_is(stmt, i, SQLITE_TEXT)) return false;
    out = column_view(stmt, i);
    return true;
}
inline bool read_int(sqlite3_stmt* stmt, int i, std::int64_t& out) {
    if (!column_is(stmt, i, SQLITE_INTEGER)) return false;
    out = sqlite3_column_int64(stmt, i);
    return true;
}
inline bool read_int(sqlite3_stmt* stmt, int i, std::optional<std::int64_t>& out) {
    if (column_is(stmt, i, SQLITE_NULL)) return out.reset(), true;
    if (!column_is(stmt, i, SQLITE_INTEGER)) return false;
    out = sqlite3_column_int64(stmt, i);
    return true;
}

}  // namespace brovika::db
