// What the backup commands answer: compact JSON texts and outermost error messages.
#include "commands/backup.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support.hpp"

namespace brovika::db::testing {
namespace {

using namespace brovika::commands;
using nlohmann::json;

TEST(BackupCommands, AnswerCompactJson) {
    Plant plant;
    ::setenv("USER", "op", 1);
    const std::string path = (plant.backups / "brovika-manual-1700000000000.sqlite").string();

    auto created = db_backup_create(*plant.db, "Daily", "ana", std::nullopt, plant.store);
    ASSERT_TRUE(created);
    const auto size = fs::file_size(path);
    EXPECT_EQ(*created, R"({"file":"brovika-manual-1700000000000.sqlite","path":")" + path +
                            R"(","reason":"manual","actor":"ana","os_user":"op",)"
                            R"("created_at_ms":1700000000000,"size_bytes":)" +
                            std::to_string(size) + R"(,"schema_version":"5","note":null})");
    EXPECT_EQ(db_backups_list(plant.store).value(), "[" + *created + "]");
    EXPECT_EQ(db_backups_prune(0, plant.store).value(), "0");
    EXPECT_EQ(db_backups_dir_path(plant.store).value(), json(plant.backups.string()).dump());
    EXPECT_EQ(
        db_backups_reveal(plant.store, [](const fs::path&) -> Result<int> { return 0; }).value(),
        json(plant.backups.string()).dump());
    EXPECT_EQ(db_backup_delete("brovika-manual-1700000000000.sqlite", plant.store).value(), "null");
    EXPECT_EQ(db_backups_list(plant.store).value(), "[]");
}

TEST(BackupCommands, ResetRestoreAndOutbox) {
    Plant plant;
    must_exec(plant.conn(),
              "INSERT INTO sync_outbox(event_uuid, event_type, payload, created_at) VALUES "
              "('a', 't', '{}', 1), ('b', 't', '{}', 2)");
    EXPECT_EQ(db_outbox_pending(*plant.db).value(), "2");
    EXPECT_EQ(db_reset(*plant.db, "ana", false, plant.store).error().message(),
              "2 change(s) haven't synced to the cloud yet. Sync first, or confirm the override.");

    auto reset = db_reset(*plant.db, "ana", true, plant.store);
    ASSERT_TRUE(reset);
    const auto answer = json::parse(*reset);
    EXPECT_EQ(answer["tables_cleared"], 17);
    EXPECT_EQ(answer["backup"]["reason"], "pre_reset");
    EXPECT_EQ(db_outbox_pending(*plant.db).value(), "0");

    const auto log = json::parse(db_reset_log(plant.store).value());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["backup_file"], answer["backup"]["file"]);
    EXPECT_EQ(log[0]["actor"], "ana");

    auto restored = db_backup_restore(*plant.db, answer["backup"]["file"], "ana", plant.store);
    ASSERT_TRUE(restored);
    EXPECT_EQ(json::parse(*restored)["reason"], "pre_restore");
    EXPECT_EQ(db_outbox_pending(*plant.db).value(), "2");
    EXPECT_EQ(db_backup_restore(*plant.db, "nope.sqlite", "ana", plant.store).error().message(),
              "that backup file no longer exists");
}

}  // namespace
}  // namespace brovika::db::testing
