// The check at start: a damaged file is found, its writes are held and nothing reaches the file
// until a sound snapshot is restored or the user goes on.
#include <gtest/gtest.h>

#include "db/backup.hpp"
#include "db/database.hpp"
#include "db/settings.hpp"
#include "db/sqlite.hpp"
#include "support.hpp"
#include "support/damaged_db.hpp"

namespace brovika::db::testing {
namespace {

Result<void> set(Database& db, const char* key, const char* value) {
    return db.with_lock([&](sqlite3* c) { return set_setting(c, key, value); });
}

std::optional<std::string> get(Database& db, const char* key) {
    return db.with_lock([&](sqlite3* c) { return get_setting(c, key); }).value();
}

// The file and its write-ahead log as they are on disk.
std::string on_disk(const fs::path& file) {
    std::string wal = fs::exists(file.string() + "-wal") ? read_text(file.string() + "-wal") : "";
    return read_text(file) + "|" + wal;
}

// The plant's file damaged and opened again, as a start finds it.
void damage_and_reopen(Plant& plant) {
    plant.db.reset();
    brovika::testing::damage_chart_analyses(plant.file);
    auto conn = open_database_file(plant.file);
    ASSERT_TRUE(conn) << conn.error().detailed();
    plant.db = std::make_unique<Database>(std::move(*conn));
}

TEST(CheckAtStart, ASoundFilePassesAndKeepsWriting) {
    Plant plant;
    EXPECT_FALSE(plant.db->health().checked);
    const Health h = check_at_start(*plant.db);
    EXPECT_TRUE(h.checked);
    EXPECT_EQ(h.damage, std::nullopt);
    EXPECT_FALSE(h.writes_held);
    EXPECT_GT(h.checked_at_ms, 0);
    ASSERT_TRUE(set(*plant.db, "units", "metric"));
    EXPECT_EQ(plant.db->writes_refused(), 0u);
}

TEST(CheckAtStart, ADamagedFileIsFoundAndNothingIsWrittenIntoIt) {
    Plant plant;
    ASSERT_TRUE(set(*plant.db, "units", "metric"));
    damage_and_reopen(plant);

    const Health h = check_at_start(*plant.db);
    EXPECT_TRUE(h.checked);
    ASSERT_TRUE(h.damage);
    EXPECT_NE(*h.damage, "ok");
    EXPECT_FALSE(h.damage->empty());
    EXPECT_TRUE(h.writes_held);

    const std::string before = on_disk(plant.file);
    // Reads go on; every kind of write is refused before it reaches the file.
    EXPECT_EQ(get(*plant.db, "units"), "metric");
    EXPECT_FALSE(set(*plant.db, "units", "imperial"));
    for (const char* sql : {"DELETE FROM settings", "CREATE TABLE extra(x)", "DROP TABLE roasts",
                            "UPDATE settings SET value = 'x'", "PRAGMA wal_checkpoint(TRUNCATE)",
                            "PRAGMA user_version = 9"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(plant.db->with_lock([&](sqlite3* c) { return exec(c, sql); }));
    }
    EXPECT_GE(plant.db->writes_refused(), 7u);
    auto reset = plant.store.reset_database(*plant.db, "ana", true);
    ASSERT_FALSE(reset);
    EXPECT_NE(reset.error().detailed().find("not authorized"), std::string::npos)
        << reset.error().detailed();
    EXPECT_EQ(on_disk(plant.file), before);
    EXPECT_EQ(get(*plant.db, "units"), "metric");

    // Going on: writes are allowed again, the damage stays on record.
    {
        auto guard = plant.db->lock();
        ASSERT_TRUE(guard);
        plant.db->release_writes(*guard);
    }
    EXPECT_FALSE(plant.db->health().writes_held);
    EXPECT_TRUE(plant.db->health().damage);
    ASSERT_TRUE(set(*plant.db, "units", "imperial"));
    EXPECT_EQ(get(*plant.db, "units"), "imperial");
}

TEST(CheckAtStart, RestoringASoundSnapshotEndsTheHold) {
    Plant plant;
    ASSERT_TRUE(set(*plant.db, "units", "metric"));
    auto good = plant.store.take_snapshot(*plant.db, "daily", "ana", std::nullopt).value();
    ASSERT_TRUE(set(*plant.db, "units", "imperial"));
    damage_and_reopen(plant);
    ASSERT_TRUE(check_at_start(*plant.db).writes_held);

    // The safety snapshot of the damaged file is taken all the same: nothing is lost.
    auto pre = plant.store.restore_backup(*plant.db, good.file, "ana");
    ASSERT_TRUE(pre) << pre.error().detailed();
    EXPECT_TRUE(fs::exists(plant.backups / pre->file));
    const Health h = plant.db->health();
    EXPECT_EQ(h.damage, std::nullopt);
    EXPECT_FALSE(h.writes_held);
    EXPECT_TRUE(plant.db->with_lock([](sqlite3* c) { return quick_check(c); }));
    EXPECT_EQ(get(*plant.db, "units"), "metric");
    ASSERT_TRUE(set(*plant.db, "units", "imperial"));
}

}  // namespace
}  // namespace brovika::db::testing
