#pragma once
// Reading typed columns of a stepped row strictly: a value of another storage class is a
// failure, never a conversion.
#include <cstdint>
#include <optional>
#include <string>

#include <sqlite3.h>

namespace brovika::db {

inline bool column_is(sqlite3_stmt* stmt, int i, int type) {
    return sqlite3_column_type(stmt, i) == type;
}

inline std::string column_string(sqlite3_stmt* stmt, int i) {
    const auto* text = sqlite3_column_text(stmt, i);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(stmt, i))};
}

// TEXT into `out`; false for any other class.
inline bool read_text(sqlite3_stmt* stmt, int i, std::string& out) {
    if (!column_is(stmt, i, SQLITE_TEXT)) return false;
    out = column_string(stmt, i);
    return true;
}
inline bool read_text(sqlite3_stmt* stmt, int i, std::optional<std::string>& out) {
    if (column_is(stmt, i, SQLITE_NULL)) return out.reset(), true;
    if (!column_is(stmt, i, SQLITE_TEXT)) return false;
    out = column_string(stmt, i);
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
