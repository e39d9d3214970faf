/*
 * Reads and writes two small tables, settings and chart_analyses, each holding one text per key.
 * Single reads go through query_text, which tells a missing row from a failed query; writes
 * prepare a statement, bind the values and run it to the end. Writes are upserts, so callers need
 * not check first whether a row exists. Saving blank or empty shapes removes the row instead, a
 * test that rests on the white space trimming defined here.
 */
#include "db/settings.hpp"

#include "db/sqlite.hpp"

namespace brovika::db {

namespace {

// Length in bytes of the White_Space code point that `s` starts (or ends, when `at_end`) with,
// 0 when there is none.
size_t white_space_len(std::string_view s, bool at_end) {
    // Unicode White_Space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A,
    // U+2028, U+2029, U+202F, U+205F, U+3000, in UTF-8.
    static constexpr std::string_view kMulti[] = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
        "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
        "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
        "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    if (s.empty()) return 0;
    const char c = at_end ? s.back() : s.front();
    // Testing one byte is enough at either end: in UTF-8 each byte of a multi-byte character is
    // 0x80 or above, so it cannot pass for a space or a tab.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (auto ws : kMulti) {
        // Without this test a short text would make the subtraction below wrap around, and substr
        // would throw.
        if (s.size() < ws.size()) continue;
        if ((at_end ? s.substr(s.size() - ws.size()) : s.substr(0, ws.size())) == ws)
            return ws.size();
    }
    return 0;
}

}  // namespace

// Each pass drops one whole code point. For a no-break space, a space and then "[]", the first
// loop removes 2 bytes, then 1, then stops. The result points into the caller's buffer and lives
// no longer than it.
std::string_view trim_unicode_white_space(std::string_view text) {
    while (size_t n = white_space_len(text, false)) text.remove_prefix(n);
    while (size_t n = white_space_len(text, true)) text.remove_suffix(n);
    return text;
}

Result<std::optional<std::string>> get_setting(sqlite3* conn, std::string_view key) {
    auto value = query_text(conn, "SELECT value FROM settings WHERE key = ?1", key);
    if (!value) return fail(value.error().context("reading setting"));
    return value;
}

Result<void> set_setting(sqlite3* conn, std::string_view key, std::string_view value) {
    auto stmt = Statement::prepare(conn,
                                   "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!stmt) return fail(stmt.error().context("writing setting"));
    stmt->bind(1, key).bind(2, value);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context("writing setting"));
    return {};
}

Result<std::map<std::string, std::string>> all_settings(sqlite3* conn) {
    // A bare underscore in LIKE matches any character, so without the escape the pattern would
    // shut out every key that is not empty. With it, _schema_version is left out and a_b is kept.
    auto stmt = Statement::prepare(
        conn, "SELECT key, value FROM settings WHERE key NOT LIKE '\\_%' ESCAPE '\\'");
    if (!stmt) return fail(stmt.error().context("preparing settings query"));
    std::map<std::string, std::string> out;
    for (;;) {
        const int rc = stmt->step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return fail(sqlite_error(conn).context("reading settings row"));
        auto key = stmt->column_text(0);
        auto value = stmt->column_text(1);
        // A NULL fails the whole read, so a caller does not get a map with entries silently left
        // out.
        if (!key || !value)
            return fail(Error("invalid column type Null").context("reading settings row"));
        out[std::move(*key)] = std::move(*value);
    }
    return out;
}

Result<std::optional<std::string>> get_chart_analysis(sqlite3* conn, std::string_view target) {
    auto value = query_text(conn, "SELECT shapes FROM chart_analyses WHERE target = ?1", target);
    if (!value) return fail(value.error().context("reading chart analysis"));
    return value;
}

Result<void> save_chart_analysis(sqlite3* conn, std::string_view target, std::string_view shapes) {
    const auto trimmed = trim_unicode_white_space(shapes);
    // Only the exact text counts as empty: " [] " deletes the row, while "[ ]" is stored. Deleting
    // a target that has no row succeeds too.
    if (trimmed.empty() || trimmed == "[]") {
        auto stmt = Statement::prepare(conn, "DELETE FROM chart_analyses WHERE target = ?1");
        if (!stmt) return fail(stmt.error().context("clearing chart analysis"));
        stmt->bind(1, target);
        if (auto r = run(*stmt, conn); !r)
            return fail(r.error().context("clearing chart analysis"));
        return {};
    }
    // strftime gives whole seconds, so 1700000000 is stored as 1700000000000, in milliseconds.
    auto stmt = Statement::prepare(conn,
                                   "INSERT INTO chart_analyses(target, shapes, updated_at) "
                                   "VALUES(?1, ?2, CAST(strftime('%s','now') AS INTEGER) * 1000) "
                                   "ON CONFLICT(target) DO UPDATE SET shapes = excluded.shapes, "
                                   "updated_at = excluded.updated_at");
    if (!stmt) return fail(stmt.error().context("writing chart analysis"));
    stmt->bind(1, target).bind(2, shapes);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context("writing chart analysis"));
    return {};
}

}  // namespace brovika::db
