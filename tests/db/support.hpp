#pragma once
// Temporary folders, real database files and small query helpers for the database tests.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/backup.hpp"
#include "db/database.hpp"
#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace brovika::db::testing {

namespace fs = std::filesystem;

using brovika::testing::TempDir;

using brovika::testing::mode_of;
using brovika::testing::read_text;

inline void write_text(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Runs SQL that must succeed.
inline void must_exec(sqlite3* conn, const std::string& sql) {
    char* msg = nullptr;
    if (sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        std::string text = msg ? msg : "?";
        sqlite3_free(msg);
        ADD_FAILURE() << sql << ": " << text;
    }
}

// The first column of the first row as text; nullopt for no row or NULL.
inline std::optional<std::string> scalar(sqlite3* conn, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(conn);
        return std::nullopt;
    }
    std::optional<std::string> out;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
}

inline std::int64_t count(sqlite3* conn, const std::string& sql) {
    return std::stoll(scalar(conn, sql).value_or("-1"));
}

// Every schema object and every row of every table, as text, to compare whole databases.
inline std::string dump(sqlite3* conn) {
    std::string out;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn,
                       "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_master "
                       "ORDER BY type, name",
                       -1, &stmt, nullptr);
    std::vector<std::string> tables;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        out += type + " " + name + ": " +
               reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)) + "\n";
        if (type == "table") tables.push_back(name);
    }
    sqlite3_finalize(stmt);
    for (const auto& t : tables) {
        sqlite3_prepare_v2(conn, ("SELECT * FROM \"" + t + "\" ORDER BY 1").c_str(), -1, &stmt,
                           nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out += t + ":";
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* v = sqlite3_column_text(stmt, i);
                out += std::string(" ") + (v ? reinterpret_cast<const char*>(v) : "NULL");
            }
            out += "\n";
        }
        sqlite3_finalize(stmt);
    }
    return out;
}

// A second, independent connection to look at a file without the Database lock.
class Peek {
public:
    explicit Peek(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &conn_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Peek() { sqlite3_close_v2(conn_); }
    sqlite3* get() const { return conn_; }

private:
    sqlite3* conn_ = nullptr;
};

// A data folder in a temp dir, its database opened through open_database_file, and a backup
// store on that folder with a clock the test advances.
struct Plant {
    TempDir tmp;
    fs::path data = tmp.path() / "data";
    fs::path file = data / "brovika.sqlite";
    fs::path backups = data / "backups";
    std::shared_ptr<std::int64_t> clock = std::make_shared<std::int64_t>(1700000000000);
    std::unique_ptr<Database> db;
    BackupStore store;

    // `sub` is the data folder's path inside the temp dir.
    explicit Plant(const std::string& sub = "data")
        : data(tmp.path() / sub),
          file(data / "brovika.sqlite"),
          backups(data / "backups"),
          store([d = data]() -> Result<fs::path> { return d; }, [c = clock] { return (*c)++; }) {
        auto conn = open_database_file(file);
        if (!conn) throw std::runtime_error(conn.error().detailed());
        db = std::make_unique<Database>(std::move(*conn));
    }

    // The live connection; tests are single-threaded, so no other holder can exist meanwhile.
    sqlite3* conn() const { return db->lock()->conn(); }
};

}  // namespace brovika::db::testing
