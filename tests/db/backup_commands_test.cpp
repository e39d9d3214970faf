// What the backup commands answer: compact JSON texts and outermost error messages.
#include "commands/backup.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>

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

    // The reason is matched by exact case, so "Daily" is not accepted as "daily" and becomes
    // "manual" in both the file name and the answer.
    auto created = db_backup_create(*plant.db, "Daily", "ana", std::nullopt, plant.store);
    ASSERT_TRUE(created);
    // The size of a database file is not fixed by this test, so it is read from disk and spliced
    // into the expected text.
    const auto size = fs::file_size(path);
    // The whole text is compared, which pins the order of the keys, the absence of spaces, the
    // schema version as a string and an absent note as null.
    EXPECT_EQ(*created, R"({"file":"brovika-manual-1700000000000.sqlite","path":")" + path +
                            R"(","reason":"manual","actor":"ana","os_user":"op",)"
                            R"("created_at_ms":1700000000000,"size_bytes":)" +
                            std::to_string(size) + R"(,"schema_version":"5","note":null})");
    EXPECT_EQ(db_backups_list(plant.store).value(), "[" + *created + "]");
    // Keeping 0 still removes nothing here, because a manual snapshot does not count as automatic.
    // The deletion below relies on the file being there.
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
    // The flag is the override. With false, two pending changes stop the reset; the same call with
    // true goes ahead.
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

    // The pre-reset snapshot was taken before the tables were cleared, so restoring it brings the
    // two outbox rows back. The answer describes the snapshot the restore takes of the state it
    // replaces, hence "pre_restore" and not "pre_reset".
    auto restored = db_backup_restore(*plant.db, answer["backup"]["file"], "ana", plant.store);
    ASSERT_TRUE(restored);
    EXPECT_EQ(json::parse(*restored)["reason"], "pre_restore");
    EXPECT_EQ(db_outbox_pending(*plant.db).value(), "2");
    EXPECT_EQ(db_backup_restore(*plant.db, "nope.sqlite", "ana", plant.store).error().message(),
              "that backup file no longer exists");
}

TEST(BackupCommands, PoisonedLockAnswersItsTextAndTouchesNothing) {
    Plant plant;
    must_exec(plant.conn(),
              "INSERT INTO settings(key, value) VALUES('theme', 'dark');"
              "INSERT INTO sync_outbox(event_uuid, event_type, payload, created_at) "
              "VALUES('a', 't', '{}', 1)");
    // Taken while the lock still works, so that the restore below names a real file and fails
    // because of the lock, not because the file is missing.
    const std::string snap = json::parse(
        db_backup_create(*plant.db, "manual", "ana", std::nullopt, plant.store).value())["file"];
    const std::string manifest = read_text(plant.backups / "manifest.json");
    const std::string before = dump(plant.conn());
    // The exception passes through with_lock to the caller and leaves the lock poisoned for the
    // calls that follow.
    EXPECT_THROW(
        plant.db->with_lock([](sqlite3*) -> Result<void> { throw std::runtime_error("boom"); }),
        std::runtime_error);

    // Wrapped in lambdas so that nothing runs until the loop; the name tells in a failure which
    // command it was.
    const std::vector<std::pair<const char*, std::function<Result<std::string>()>>> calls = {
        {"db_backup_create",
         [&] { return db_backup_create(*plant.db, "daily", "ana", std::nullopt, plant.store); }},
        {"db_backup_restore",
         [&] { return db_backup_restore(*plant.db, snap, "ana", plant.store); }},
        {"db_reset", [&] { return db_reset(*plant.db, "ana", true, plant.store); }},
        {"db_outbox_pending", [&] { return db_outbox_pending(*plant.db); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        auto r = call();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "poisoned lock: another task failed inside");
    }
    // Reads the database file through a connection of its own, without asking for the poisoned
    // lock.
    Peek peek(plant.file);
    EXPECT_EQ(dump(peek.get()), before);
    EXPECT_EQ(read_text(plant.backups / "manifest.json"), manifest);
    std::vector<std::string> files;
    for (const auto& item : fs::directory_iterator(plant.backups))
        files.push_back(item.path().filename().string());
    // Directory order is unspecified. The exact list also shows that neither the restore nor the
    // reset left a safety snapshot before failing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{snap, "manifest.json"}));
}

}  // namespace
}  // namespace brovika::db::testing
