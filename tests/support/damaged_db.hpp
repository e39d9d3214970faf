#pragma once
// A small database file with one page overwritten: a sound schema and settings, and the tree of
// chart_analyses spread over many pages whose root page is garbage. The schema's own statements
// never read that tree, so the file still opens and migrates; only a check of the whole file, or
// a read of that table, finds the damage.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace brovika::testing {

// Fills chart_analyses in the (closed, checkpointed) database `file` and overwrites its root page.
inline void damage_chart_analyses(const std::filesystem::path& file) {
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string());
    auto exec = [&](const std::string& sql) {
        if (sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(conn));
    };
    auto number = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
        const long long n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    };
    exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "INSERT OR REPLACE INTO chart_analyses(target, shapes, updated_at) "
        "SELECT 'roast-' || i, printf('%.900c', 's'), i FROM n");
    const long long root =
        number("SELECT rootpage FROM sqlite_master WHERE name = 'chart_analyses'");
    const long long page = number("PRAGMA page_size");
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close_v2(conn);
    if (root < 2 || page <= 0) throw std::runtime_error("chart_analyses has no tree of its own");
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((root - 1) * page);
    const std::string garbage(static_cast<std::size_t>(page), '\x5a');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

}  // namespace brovika::testing
