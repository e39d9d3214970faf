// Restore from a snapshot, reset of the whole database, the reset log and the outbox guard.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "db/backup.hpp"
#include "db/settings.hpp"
#include "db/sqlite.hpp"
#include "support.hpp"

namespace brovika::db::testing {
namespace {

using ::testing::ElementsAre;

// Runs restore, reset and the count of waiting outbox rows against a real database with its own
// backups folder. Most tests fill settings or the outbox, act, then compare the contents and the
// number of snapshot files. That number tells how far a refused call got: unchanged means it
// stopped before the safety snapshot, one more means it failed later and the snapshot was kept.
// Each test, and each case in a loop over damage, schemas or failures, builds a new Plant, so no
// state carries over.
void set(Plant& plant, const char* key, const char* value) {
    ASSERT_TRUE(plant.db->with_lock([&](sqlite3* c) { return set_setting(c, key, value); }));
}

// Here value() unwraps only the Result around the lookup. The optional inside is passed on, so
// nullopt means that the key is absent.
std::optional<std::string> get(Plant& plant, const char* key) {
    return plant.db->with_lock([&](sqlite3* c) { return get_setting(c, key); }).value();
}

// The first rows get a NULL completed_at and count as waiting, the rest get 2 and count as done.
// With rows 3 and completed 2, e0 to e2 wait and e3 and e4 are done. Numbering starts at e0 on
// every call, so a second call on the same plant would repeat the event_uuid values.
void queue_outbox(Plant& plant, int rows, int completed = 0) {
    for (int i = 0; i < rows + completed; ++i)
        must_exec(plant.conn(),
                  "INSERT INTO sync_outbox(event_uuid, event_type, payload, "
                  "created_at, completed_at) VALUES('e" +
                      std::to_string(i) + "', 'lot.update', '{}', 1, " + (i < rows ? "NULL" : "2") +
                      ")");
}

// Counts by file name alone, so a file put there by hand counts too, while manifest.json and
// reset-log.json do not. The rfind from position 0 is a test for the prefix.
size_t snapshot_count(const Plant& plant) {
    size_t n = 0;
    // The folder may not exist before the first snapshot, and directory_iterator would throw on a
    // missing one.
    if (!fs::exists(plant.backups)) return 0;
    for (const auto& item : fs::directory_iterator(plant.backups))
        n += item.path().filename().string().rfind("brovika-", 0) == 0;
    return n;
}

TEST(Restore, RoundTripAndBackAgain) {
    Plant plant;
    set(plant, "roast.units", "metric");
    auto snap = plant.store.take_snapshot(*plant.db, "manual", "ana", std::nullopt).value();
    set(plant, "roast.units", "imperial");
    set(plant, "only.after", "1");

    // The result describes the safety snapshot of the state being replaced, not the snapshot that
    // was restored. The second half of the test uses it to go back.
    auto pre = plant.store.restore_backup(*plant.db, snap.file, "ana");
    ASSERT_TRUE(pre) << pre.error().detailed();
    EXPECT_EQ(pre->reason, "pre_restore");
    EXPECT_EQ(pre->note, "before restoring " + snap.file);
    EXPECT_EQ(get(plant, "roast.units"), "metric");
    // A key written after the snapshot has to vanish: restoring replaces the contents and does not
    // merge them.
    EXPECT_EQ(get(plant, "only.after"), std::nullopt);
    EXPECT_EQ(scalar(plant.conn(), "PRAGMA journal_mode"), "wal");
    // SQLite keeps this setting per connection and not in the file, so it has to be on again after
    // the restore whatever the snapshot holds.
    EXPECT_EQ(scalar(plant.conn(), "PRAGMA foreign_keys"), "1");
    EXPECT_TRUE(fs::exists(plant.backups / snap.file));  // the restored snapshot stays
    auto manifest = plant.store.read_manifest().value();
    // The manifest lists the newest entry first.
    EXPECT_EQ(manifest.front(), *pre);

    // Restoring the safety snapshot brings back the state from before the first restore.
    ASSERT_TRUE(plant.store.restore_backup(*plant.db, pre->file, "ana"));
    EXPECT_EQ(get(plant, "roast.units"), "imperial");
    EXPECT_EQ(get(plant, "only.after"), "1");
}

TEST(Restore, UnknownOrOutsideFilesAreRefusedBeforeAnySnapshot) {
    Plant plant;
    // This file really exists one level above the backups folder, so its refusal below shows that
    // the place counts and not just whether a file is there. The message is the same as for a
    // missing file.
    write_text(plant.data / "elsewhere.sqlite", "x");
    for (const char* file : {"brovika-manual-1.sqlite", "../brovika.sqlite", "../elsewhere.sqlite",
                             "", "..", "backups"}) {
        SCOPED_TRACE(file);
        auto r = plant.store.restore_backup(*plant.db, file, "ana");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "that backup file no longer exists");
    }
    EXPECT_EQ(snapshot_count(plant), 0u);
}

// A damaged snapshot costs nothing: it is refused before the safety snapshot, which would
// otherwise copy the whole live database first, and the live database stays as it was.
TEST(Restore, DamagedSnapshotIsRefusedBeforeAnySafetySnapshot) {
    struct Case {
        const char* name;
        // Writes the damaged file to target and leaves the good snapshot as it is, which is why
        // two files are counted at the end.
        std::function<void(const fs::path& good, const fs::path& target)> damage;
    };
    // Turns an edit of the bytes into a damage function that reads the good snapshot, changes the
    // copy and writes it to the target. The edit is captured by value because the returned
    // function outlives this call.
    const auto copy_then = [](std::function<void(std::string&)> change) {
        return [change](const fs::path& good, const fs::path& target) {
            std::string bytes = read_text(good);
            change(bytes);
            write_text(target, bytes);
        };
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path&, const fs::path& t) { write_text(t, std::string(4096, 'z')); }},
        {"cut short", copy_then([](std::string& b) { b.resize(b.size() / 2); })},
        {"a page overwritten", copy_then([](std::string& b) {
             // With pages of 4096 bytes this overwrites the fourth page, bytes 12288 to 16383. The
             // first page with the file header stays intact, so the file still looks like a
             // database and only a check of its contents finds the damage. The size test keeps the
             // loop inside a shorter file.
             for (size_t i = 3 * 4096; i < 4 * 4096 && i < b.size(); ++i) b[i] = '\x5a';
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Plant plant;
        set(plant, "keep", "me");
        // enough pages that a cut or an overwritten page hits the tables' trees
        for (int i = 0; i < 40; ++i)
            set(plant, ("filler." + std::to_string(i)).c_str(), std::string(900, 'f').c_str());
        auto good = plant.store.take_snapshot(*plant.db, "manual", "ana", std::nullopt).value();
        c.damage(plant.backups / good.file, plant.backups / "brovika-manual-7.sqlite");
        set(plant, "keep", "changed");
        // Taken after the last change, so a restore that went through by mistake would show up as
        // "snapshot" contents in place of "changed".
        const std::string before = dump(plant.conn());

        auto r = plant.store.restore_backup(*plant.db, "brovika-manual-7.sqlite", "ana");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), kDamagedSnapshot);
        EXPECT_GE(r.error().chain().size(), 2u);  // SQLite's verdict is the cause
        EXPECT_EQ(dump(plant.conn()), before);
        EXPECT_FALSE(plant.db->poisoned());
        EXPECT_EQ(snapshot_count(plant), 2u);  // the good one and the damaged one, no safety copy
        auto manifest = plant.store.read_manifest().value();
        // The damaged file was written straight into the folder and so has no entry. A second
        // entry would mean that a safety snapshot had been made.
        ASSERT_EQ(manifest.size(), 1u);
        EXPECT_EQ(manifest[0].reason, "manual");
    }
}

// A snapshot is data, not code: one carrying a trigger, view or table of its own is refused
// before anything is copied, while one lacking some of the schema (an older release) restores.
TEST(Restore, OnlyTheSchemasOwnObjectsAreRestored) {
    struct Case {
        const char* name;
        std::string sql;      // run on the snapshot file
        // The message names each foreign object with its type. The index comes before its table
        // although the table was created first, so the list does not follow the order of creation.
        const char* refused;  // the objects named, or nullptr when it restores
    };
    const Case cases[] = {
        {"a trigger", "CREATE TRIGGER vanish AFTER INSERT ON roasts BEGIN DELETE FROM roasts; END",
         "trigger vanish"},
        {"a view", "CREATE VIEW peek AS SELECT * FROM settings", "view peek"},
        {"a table and its index", "CREATE TABLE extra(x); CREATE INDEX extra_x ON extra(x)",
         "index extra_x, table extra"},
        {"an index the schema lacks", "CREATE INDEX settings_value ON settings(value)",
         "index settings_value"},
        {"an index fewer", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plant plant;
        set(plant, "keep", "snapshot");
        auto snap = plant.store.take_snapshot(*plant.db, "manual", "ana", std::nullopt).value();
        {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open((plant.backups / snap.file).c_str(), &raw), SQLITE_OK);
            Connection file(raw);
            std::string sql = c.sql;
            // An empty sql stands for the older release: it drops whichever index the query
            // returns first, so the test depends on no index name.
            if (sql.empty()) {
                // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have a NULL sql and
                // cannot be dropped, so they are left out. The statement lives only in this block,
                // because a SELECT still open on the connection would make the DROP INDEX fail.
                auto index = Statement::prepare(
                    raw, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
                ASSERT_TRUE(index);
                ASSERT_EQ(index->step(), SQLITE_ROW);
                sql = "DROP INDEX " + index->column_text(0).value();
            }
            must_exec(raw, sql);
        }
        set(plant, "keep", "live");
        const std::string before = dump(plant.conn());

        auto r = plant.store.restore_backup(*plant.db, snap.file, "ana");
        // A null refused marks the case that must restore, where the value from the snapshot
        // replaces the live one.
        if (!c.refused) {
            ASSERT_TRUE(r) << r.error().message();
            EXPECT_EQ(get(plant, "keep"), "snapshot");
            continue;
        }
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), std::string(kForeignSnapshot) + " (" + c.refused + ")");
        EXPECT_EQ(dump(plant.conn()), before);
        // The one file is the snapshot under test.
        EXPECT_EQ(snapshot_count(plant), 1u);  // no safety copy was taken
    }
}

TEST(Restore, ASnapshotInWalModeLeavesNoJournalFilesBehind) {
    Plant plant;
    auto snap = plant.store.take_snapshot(*plant.db, "manual", "ana", std::nullopt).value();
    {
        // A snapshot file whose header asks for a write-ahead log, as a copied live file has.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((plant.backups / snap.file).c_str(), &raw), SQLITE_OK);
        Connection wal(raw);
        // WAL mode is stored in the file header, so it outlasts this connection. Whoever opens the
        // file later would normally create -wal and -shm files beside it.
        must_exec(raw, "PRAGMA journal_mode = WAL");
    }
    auto restored = plant.store.restore_backup(*plant.db, snap.file, "ana");
    ASSERT_TRUE(restored) << restored.error().detailed();
    // The whole folder is searched, so files left beside the new safety snapshot would be found as
    // well.
    for (const auto& item : fs::directory_iterator(plant.backups)) {
        const auto name = item.path().filename().string();
        EXPECT_FALSE(name.ends_with("-wal") || name.ends_with("-shm")) << name;
    }
}

TEST(Restore, OldSchemaSnapshotIsUsableAtOnce) {
    Plant plant;
    {
        // A snapshot made by an early release: settings and a schedules table without the
        // later columns.
        sqlite3* old = nullptr;
        // No snapshot has been taken yet, and sqlite3_open creates a file but no missing folders.
        fs::create_directories(plant.backups);
        sqlite3_open((plant.backups / "brovika-manual-3.sqlite").c_str(), &old);
        must_exec(old,
                  "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                  "INSERT INTO settings(key, value) VALUES('_schema_version', '3'), "
                  "('_local_num_seq', '-1004'), ('theme', 'dark');"
                  "CREATE TABLE schedules (local_uuid TEXT PRIMARY KEY, local_num INTEGER NOT "
                  "NULL UNIQUE, id INTEGER UNIQUE, brovika_event_uuid TEXT UNIQUE, "
                  "dry_inventory_id INTEGER NOT NULL, bean_name_snapshot TEXT, green_weight_kg "
                  "REAL NOT NULL, scheduled_date TEXT NOT NULL, scheduled_time TEXT, roaster_id "
                  "INTEGER, assigned_user_id INTEGER, roast_profile_id INTEGER, sync_status TEXT "
                  "NOT NULL DEFAULT 'pending_push', created_at INTEGER NOT NULL);"
                  "INSERT INTO schedules(local_uuid, local_num, dry_inventory_id, "
                  "green_weight_kg, scheduled_date, created_at) "
                  "VALUES('s', -1004, 1, 10, '2023-03-03', 1);");
        sqlite3_close(old);
    }
    // The file was never entered in the manifest, so a restore needs only the file in the backups
    // folder.
    ASSERT_TRUE(plant.store.restore_backup(*plant.db, "brovika-manual-3.sqlite", "ana"));
    EXPECT_EQ(get(plant, "theme"), "dark");
    // The snapshot says 3, yet the restored database must carry the current version, as its tables
    // have the current shape.
    EXPECT_EQ(get(plant, "_schema_version"), "5");
    // The sequence does come from the snapshot. It stands at -1004, the local_num the restored
    // schedule already uses.
    EXPECT_EQ(get(plant, "_local_num_seq"), "-1004");
    // The old table has neither column, so the restored row must have them filled with their
    // starting values.
    EXPECT_EQ(scalar(plant.conn(), "SELECT weight_state || ' ' || roast_status FROM schedules"),
              "pending planned");
    // The snapshot brought two tables, and the other fifteen must still be there.
    EXPECT_EQ(count(plant.conn(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 17);
}

TEST(OutboxPending, CountsQueuedRowsAndZeroOnlyWithoutTheTable) {
    Plant plant;
    queue_outbox(plant, 3, 2);
    // Five rows are in the table, but only the three without completed_at count.
    EXPECT_EQ(count_pending_outbox(plant.conn()).value(), 3);
    must_exec(plant.conn(), "DROP TABLE sync_outbox");
    EXPECT_EQ(count_pending_outbox(plant.conn()).value(), 0);
    // a table that cannot be counted is an error, not "nothing pending"
    must_exec(plant.conn(), "CREATE TABLE sync_outbox (event_uuid TEXT)");
    // This table has no completed_at, so waiting rows cannot be told from finished ones.
    EXPECT_FALSE(count_pending_outbox(plant.conn()));
}

TEST(Reset, RefusedWhileChangesWaitUnlessForced) {
    Plant plant;
    set(plant, "theme", "dark");
    // Four rows in all, three of them waiting, so the message must say 3 and not 4.
    queue_outbox(plant, 3, 1);
    const std::string before = dump(plant.conn());

    auto refused = plant.store.reset_database(*plant.db, "ana", false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(),
              "3 change(s) haven't synced to the cloud yet. Sync first, or confirm the override.");
    EXPECT_EQ(dump(plant.conn()), before);
    // The refusal comes before the safety snapshot, so asking without force leaves no file behind.
    EXPECT_EQ(snapshot_count(plant), 0u);

    auto forced = plant.store.reset_database(*plant.db, "ana", true);
    ASSERT_TRUE(forced) << forced.error().detailed();
    EXPECT_EQ(forced->tables_cleared, 17);
    EXPECT_EQ(forced->backup.reason, "pre_reset");
    EXPECT_EQ(forced->backup.note, "automatic pre-reset snapshot");
    EXPECT_EQ(count(plant.conn(), "SELECT COUNT(*) FROM sync_outbox"), 0);
    // Only the two internal keys remain, and theme is gone. The inner query sorts because
    // group_concat promises no order of its own.
    EXPECT_EQ(scalar(plant.conn(),
                     "SELECT group_concat(key, ',') FROM "
                     "(SELECT key FROM settings ORDER BY key)"),
              "_local_num_seq,_schema_version");
    // The name filter leaves out the automatic indexes, whose names begin with sqlite_. The count
    // has to follow when the schema gains or loses an index.
    EXPECT_EQ(count(plant.conn(),
                    "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                    "name LIKE 'idx_%'"),
              36);
    EXPECT_EQ(scalar(plant.conn(), "PRAGMA foreign_keys"), "1");
    // the safety snapshot holds what was erased
    Peek snap(plant.backups / forced->backup.file);
    // Three waiting rows and one finished row: the snapshot keeps the whole table.
    EXPECT_EQ(count(snap.get(), "SELECT COUNT(*) FROM sync_outbox"), 4);

    const std::string answer = to_json(*forced);
    EXPECT_EQ(answer.substr(0, 19), R"({"backup":{"file":")");
    // The object ends right after tables_cleared, so log_error is left out, not written as null,
    // when the log was written.
    EXPECT_TRUE(answer.ends_with(R"(,"tables_cleared":17})")) << answer;
}

TEST(Reset, NothingPendingResetsWithoutForce) {
    Plant plant;
    // Rows that are already completed do not hold back a reset.
    queue_outbox(plant, 0, 2);
    auto r = plant.store.reset_database(*plant.db, "ana", false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tables_cleared, 17);
}

TEST(Reset, UncountableOutboxRefusesTheReset) {
    Plant plant;
    set(plant, "theme", "dark");
    must_exec(plant.conn(), "DROP TABLE sync_outbox; CREATE TABLE sync_outbox (event_uuid TEXT)");
    // Force overrides a known number of waiting changes, not a count that failed, so even this
    // call is refused.
    auto r = plant.store.reset_database(*plant.db, "ana", true);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "counting pending outbox rows");
    EXPECT_EQ(get(plant, "theme"), "dark");
    EXPECT_EQ(snapshot_count(plant), 0u);
}

TEST(SafetySnapshot, AFailedOneStopsRestoreAndResetBeforeAnyChange) {
    // A frozen clock makes the safety snapshot's name collide with a file already there, so
    // VACUUM INTO refuses it.
    struct Case {
        const char* taken;  // the safety snapshot's file name
        // Brings both operations to one result type, so the loop can check them alike. The reset
        // case passes its error on unchanged or hands out just the backup entry.
        std::function<Result<BackupEntry>(const BackupStore&, Database&)> run;
    };
    const std::vector<Case> cases = {
        {"brovika-pre_restore-42.sqlite",
         [](const BackupStore& s, Database& db) {
             return s.restore_backup(db, "brovika-manual-1.sqlite", "ana");
         }},
        {"brovika-pre_reset-42.sqlite",
         [](const BackupStore& s, Database& db) -> Result<BackupEntry> {
             auto r = s.reset_database(db, "ana", true);
             if (!r) return fail(r.error());
             return r->backup;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        Plant plant;
        // Works on the same folder as the plant's own store and differs in its clock, which makes
        // the names of its safety snapshots end in -42.
        BackupStore frozen([d = plant.data]() -> Result<fs::path> { return d; }, [] { return 42; });
        set(plant, "theme", "light");
        auto older = plant.store.take_snapshot(*plant.db, "manual", "ana", std::nullopt).value();
        // The snapshot gets the fixed name that the restore case asks for, since its own name
        // depends on the time.
        fs::rename(plant.backups / older.file, plant.backups / "brovika-manual-1.sqlite");
        set(plant, "theme", "dark");
        write_text(plant.backups / c.taken, "");
        const std::string before = dump(plant.conn());

        auto r = c.run(frozen, *plant.db);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "VACUUM INTO snapshot");
        EXPECT_EQ(dump(plant.conn()), before);
        EXPECT_TRUE(plant.store.read_reset_log().value().empty());
    }
}

TEST(Reset, AFailureToLogIsAnsweredAfterTheErase) {
    Plant plant;
    set(plant, "theme", "dark");
    // This also creates the backups folder, which the safety snapshot then uses.
    fs::create_directories(plant.backups / "reset-log.json");  // unreadable as a file
    auto r = plant.store.reset_database(*plant.db, "ana", false);
    // The tables are gone, so the erase is answered as done, with the log's failure beside it.
    ASSERT_TRUE(r) << r.error().detailed();
    EXPECT_EQ(r->log_error, "read reset log: Is a directory");
    EXPECT_EQ(get(plant, "theme"), std::nullopt);
    EXPECT_EQ(snapshot_count(plant), 1u);
    // The key appears only when logging failed, and then it comes last.
    EXPECT_TRUE(to_json(*r).ends_with(R"(,"log_error":"read reset log: Is a directory"})"))
        << to_json(*r);
}

// Refuses one kind of schema change on one table, to make a step of the reset fail.
struct Deny {
    // One of SQLite's authorizer action codes, compared as it is with the code passed to deny.
    int action;
    const char* table;
};
// SQLite calls this while it compiles a statement, and SQLITE_DENY makes that statement fail. For
// creating or dropping a table, the first text argument is the table's name. Both texts may be
// null for other actions, so they are checked before a std::string is built from them.
int deny(void* arg, int action, const char* a, const char*, const char* database, const char*) {
    // only the live database: the snapshot that VACUUM INTO writes is another schema
    const auto* d = static_cast<const Deny*>(arg);
    return action == d->action && a && std::string(a) == d->table && database &&
                   std::string(database) == "main"
               ? SQLITE_DENY
               : SQLITE_OK;
}

TEST(Reset, AFailedStepLeavesTheDatabaseAsItWas) {
    struct Case {
        Deny deny;
        const char* error;
    };
    // The first case fails while tables are being dropped, the second after the drops, during the
    // rebuild. Either way the tables already dropped must come back.
    for (const Case& c :
         {Case{{SQLITE_DROP_TABLE, "schedule_targets"}, "dropping table schedule_targets"},
          Case{{SQLITE_CREATE_TABLE, "chart_analyses"}, "rebuilding schema after reset"}}) {
        SCOPED_TRACE(c.error);
        Plant plant;
        set(plant, "theme", "dark");
        queue_outbox(plant, 1);
        const std::string before = dump(plant.conn());
        // The callback takes a plain void pointer, hence the cast, and deny only reads through it.
        // The case outlives the call, so the pointer stays valid.
        sqlite3_set_authorizer(plant.conn(), deny, const_cast<Deny*>(&c.deny));

        auto r = plant.store.reset_database(*plant.db, "ana", true);
        // Removed before the checks, so that their own statements are not subject to it.
        sqlite3_set_authorizer(plant.conn(), nullptr, nullptr);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), c.error);
        EXPECT_EQ(dump(plant.conn()), before);
        // A rollback does not bring this setting back, since it is not part of a transaction. It
        // has to be turned on again on the failing path too.
        EXPECT_EQ(scalar(plant.conn(), "PRAGMA foreign_keys"), "1");
        EXPECT_TRUE(plant.store.read_reset_log().value().empty());
        EXPECT_EQ(snapshot_count(plant), 1u);  // the pre_reset snapshot stays
    }
}

TEST(ResetLog, ListsResetsNewestFirstAndSurvivesAMalformedFile) {
    Plant plant;
    EXPECT_TRUE(plant.store.reset_log().value().empty());

    auto first = plant.store.reset_database(*plant.db, "ana", false).value();
    auto second = plant.store.reset_database(*plant.db, "bo", false).value();
    auto log = plant.store.reset_log().value();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].actor, "bo");
    EXPECT_EQ(log[0].backup_file, second.backup.file);
    EXPECT_EQ(log[0].tables_cleared, 17);
    // The comparison is strict, so two resets run back to back still need different times.
    EXPECT_GT(log[0].at_ms, log[1].at_ms);
    EXPECT_EQ(log[1].backup_file, first.backup.file);
    // the file keeps append order
    auto in_file = parse_reset_log(read_text(plant.backups / "reset-log.json"));
    // The store's answer is the reverse of the file, where new events go at the end.
    EXPECT_THAT(in_file, ElementsAre(log[1], log[0]));

    // This is valid JSON but not a list, so it reads as an empty log.
    write_text(plant.backups / "reset-log.json", "{\"not\": \"a list\"}");
    EXPECT_TRUE(plant.store.reset_log().value().empty());
    auto third = plant.store.reset_database(*plant.db, "cy", false).value();
    log = plant.store.read_reset_log().value();
    // The next reset starts a new list in place of the unreadable text, so only the third event is
    // in it.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].backup_file, third.backup.file);
}

}  // namespace
}  // namespace brovika::db::testing
