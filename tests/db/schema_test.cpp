// The schema on new, current and old database files.
#include "db/schema.hpp"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support.hpp"

namespace brovika::db::testing {
namespace {

using ::testing::ElementsAreArray;

std::set<std::string> names(sqlite3* conn, const char* type) {
    std::set<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(
        conn, "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite_%'", -1,
        &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, type, -1, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

std::vector<std::string> columns(sqlite3* conn, const std::string& table) {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn, ("SELECT name FROM pragma_table_info('" + table + "')").c_str(), -1,
                       &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

// A bare connection to a new file, without the schema.
struct Blank {
    TempDir tmp;
    sqlite3* conn = nullptr;
    Blank() { sqlite3_open(file().c_str(), &conn); }
    ~Blank() { sqlite3_close_v2(conn); }
    fs::path file() const { return tmp.path() / "x.sqlite"; }
};

TEST(Migrations, NewFileGetsEveryTableIndexAndReservedRow) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));

    EXPECT_EQ(names(b.conn, "table"),
              (std::set<std::string>{"settings", "profiles", "schedule_cache", "machines", "beans",
                                     "warehouse_locations", "dry_inventory", "suppliers",
                                     "bean_purchases", "inventory_transactions", "sync_outbox",
                                     "schedules", "coffee_profiles", "cuppings", "roasts",
                                     "chart_analyses", "schedule_targets"}));
    EXPECT_EQ(names(b.conn, "index"), (std::set<std::string>{"idx_profiles_created_at",
                                                             "idx_profiles_schedule",
                                                             "idx_profiles_sync",
                                                             "idx_machines_archived",
                                                             "idx_beans_sync",
                                                             "idx_beans_deleted",
                                                             "idx_dry_inv_sync",
                                                             "idx_dry_inv_deleted",
                                                             "idx_suppliers_sync",
                                                             "idx_inv_tx_sync",
                                                             "idx_outbox_pending",
                                                             "idx_outbox_local_uuid",
                                                             "idx_schedules_sync",
                                                             "idx_schedules_date",
                                                             "idx_cp_sync",
                                                             "idx_cp_deleted",
                                                             "idx_cp_active",
                                                             "idx_cup_sync",
                                                             "idx_cup_deleted",
                                                             "idx_cup_schedule",
                                                             "idx_cup_schedule_local",
                                                             "idx_cup_date",
                                                             "idx_roasts_created",
                                                             "idx_roasts_schedule",
                                                             "idx_roasts_schedule_local"}));

    EXPECT_THAT(columns(b.conn, "schedules"), ElementsAreArray({"local_uuid",
                                                                "local_num",
                                                                "id",
                                                                "brovika_event_uuid",
                                                                "dry_inventory_id",
                                                                "bean_name_snapshot",
                                                                "green_weight_kg",
                                                                "scheduled_date",
                                                                "scheduled_time",
                                                                "roaster_id",
                                                                "assigned_user_id",
                                                                "roast_profile_id",
                                                                "sync_status",
                                                                "weight_state",
                                                                "actual_green_kg",
                                                                "roast_status",
                                                                "created_at",
                                                                "actual_roasted_kg",
                                                                "roaster_name_snapshot",
                                                                "operator_name_snapshot",
                                                                "roast_profile_name_snapshot",
                                                                "batch_number"}));
    EXPECT_EQ(columns(b.conn, "roasts").size(), 17u);
    EXPECT_EQ(columns(b.conn, "roasts").back(), "schedule_local_num");
    EXPECT_EQ(columns(b.conn, "cuppings").size(), 31u);
    EXPECT_EQ(columns(b.conn, "coffee_profiles").size(), 21u);

    EXPECT_EQ(scalar(b.conn,
                     "SELECT group_concat(key || '=' || value, ' ') FROM "
                     "(SELECT key, value FROM settings ORDER BY key)"),
              "_local_num_seq=-1000 _schema_version=5");
}

TEST(Migrations, DefaultsApplyToRowsThatNameOnlyTheirRequiredColumns) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));
    must_exec(b.conn,
              "INSERT INTO schedules(local_uuid, local_num, dry_inventory_id, green_weight_kg, "
              "scheduled_date, created_at) VALUES('u1', -1001, 7, 12.5, '2024-05-01', 1);"
              "INSERT INTO coffee_profiles(local_uuid, name, created_at, updated_at) "
              "VALUES('p1', 'House', 1, 1);"
              "INSERT INTO machines(uuid, data, created_at, updated_at) VALUES('m1', '{}', 1, 1);");
    EXPECT_EQ(scalar(b.conn,
                     "SELECT sync_status || ',' || weight_state || ',' || roast_status "
                     "FROM schedules"),
              "pending_push,pending,planned");
    EXPECT_EQ(scalar(b.conn, "SELECT is_active || sync_status FROM coffee_profiles"),
              "1local_only");
    EXPECT_EQ(scalar(b.conn, "SELECT sync_status FROM machines"), "pending");
}

TEST(Migrations, SecondRunChangesNothing) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));
    must_exec(
        b.conn,
        "INSERT INTO settings(key, value) VALUES('theme', 'dark');"
        "INSERT INTO chart_analyses(target, shapes, updated_at) VALUES('roast:r', '[1]', 3000)");
    const std::string before = dump(b.conn);
    const std::string bytes = read_text(b.file());
    ASSERT_TRUE(run_migrations(b.conn));
    EXPECT_EQ(dump(b.conn), before);
    // not even the file's change counter moves
    EXPECT_TRUE(read_text(b.file()) == bytes);
}

TEST(Migrations, ReservedRowsFollowTheirRules) {
    struct Case {
        const char* key;
        const char* stored;
        const char* after;
    };
    for (const Case& c :
         {Case{"_local_num_seq", "-1007", "-1007"}, Case{"_schema_version", "4", "5"},
          Case{"_schema_version", "10", "5"},  // text order: "10" < "5"
          Case{"_schema_version", "6", "6"}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        Blank b;
        must_exec(b.conn, std::string("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT "
                                      "NOT NULL); INSERT INTO settings(key, value) VALUES('") +
                              c.key + "', '" + c.stored + "')");
        ASSERT_TRUE(run_migrations(b.conn));
        EXPECT_EQ(
            scalar(b.conn, std::string("SELECT value FROM settings WHERE key = '") + c.key + "'"),
            c.after);
    }
}

TEST(Migrations, OldSchedulesAndRoastsGainTheirLaterColumns) {
    Blank b;
    // The first release's shape of the two tables, with a row each.
    must_exec(b.conn,
              "CREATE TABLE schedules (local_uuid TEXT PRIMARY KEY, local_num INTEGER NOT NULL "
              "UNIQUE, id INTEGER UNIQUE, brovika_event_uuid TEXT UNIQUE, dry_inventory_id "
              "INTEGER NOT NULL, bean_name_snapshot TEXT, green_weight_kg REAL NOT NULL, "
              "scheduled_date TEXT NOT NULL, scheduled_time TEXT, roaster_id INTEGER, "
              "assigned_user_id INTEGER, roast_profile_id INTEGER, sync_status TEXT NOT NULL "
              "DEFAULT 'pending_push', created_at INTEGER NOT NULL);"
              "INSERT INTO schedules(local_uuid, local_num, dry_inventory_id, green_weight_kg, "
              "scheduled_date, created_at) VALUES('old', -1001, 3, 20.0, '2023-01-02', 9);"
              "CREATE TABLE roasts (local_uuid TEXT PRIMARY KEY, brovika_event_uuid TEXT UNIQUE, "
              "roast_schedule_id INTEGER, payload TEXT NOT NULL, total_seconds REAL, "
              "green_weight_kg REAL, roasted_weight_kg REAL, weight_loss_pct REAL, started_at "
              "TEXT, dropped_at TEXT, created_at INTEGER NOT NULL);"
              "INSERT INTO roasts(local_uuid, payload, created_at) VALUES('r', '{}', 1);");
    ASSERT_TRUE(run_migrations(b.conn));

    EXPECT_EQ(columns(b.conn, "schedules").size(), 22u);
    EXPECT_EQ(scalar(b.conn,
                     "SELECT weight_state || ',' || ifnull(actual_green_kg, 'NULL') || ',' || "
                     "roast_status || ',' || ifnull(batch_number, 'NULL') FROM schedules"),
              "pending,NULL,planned,NULL");
    EXPECT_EQ(columns(b.conn, "roasts").size(), 17u);
    EXPECT_EQ(columns(b.conn, "roasts").back(), "schedule_local_num");
    EXPECT_EQ(count(b.conn,
                    "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                    "'idx_roasts_schedule_local'"),
              1);
}

TEST(Migrations, FailuresNameTheirBatch) {
    {
        Blank b;
        must_exec(b.conn, "CREATE TABLE machines (uuid TEXT PRIMARY KEY)");
        auto r = run_migrations(b.conn);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "creating schema");
        EXPECT_EQ(r.error().chain().back(), "no such column: archived_at");
        // statements before the failing one stay applied
        EXPECT_EQ(count(b.conn, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'schedule_cache'"),
                  1);
    }
    {
        Blank b;
        // an index may not share a table's name, IF NOT EXISTS or not
        must_exec(b.conn, "CREATE TABLE t (x); CREATE INDEX schedule_targets ON t(x)");
        auto r = run_migrations(b.conn);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "creating schedule_targets");
    }
}

}  // namespace
}  // namespace brovika::db::testing
