// Snapshots, the manifest kept in step with the backups folder, deletion and pruning.
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "db/backup.hpp"
#include "db/settings.hpp"
#include "support.hpp"

namespace brovika::db::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the order of the entries, so that tests can check sorting as well as content.
std::vector<std::string> files_of(const std::vector<BackupEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.file);
    return out;
}

// The path under "/old/" and the size of 1 do not match the files the tests write. A listing keeps
// both as recorded for an entry it already knows, so they also tell a kept entry from one rebuilt
// from its file.
BackupEntry entry(const std::string& file, const std::string& reason, std::int64_t at) {
    return BackupEntry{file, "/old/" + file, reason, "ana", "ana", at, 1, "5", std::nullopt};
}

// Writes a snapshot file of the store (content does not matter to the manifest logic).
void touch(const fs::path& p) { write_text(p, "snapshot"); }

// Sets access and write time alike. A snapshot missing from the manifest takes its creation time
// from the write time in milliseconds: 0 s and 150000 µs give 150.
void set_mtime(const fs::path& p, std::int64_t sec, std::int64_t usec) {
    timeval times[2] = {{sec, usec}, {sec, usec}};
    ::utimes(p.c_str(), times);
}

TEST(Snapshot, CopiesTheDatabaseIntoAPrivateFileAndRecordsIt) {
    Plant plant;
    // Written before the snapshot, so that finding it in the copy proves that rows were copied and
    // not just the schema.
    ASSERT_TRUE(plant.db->with_lock([](sqlite3* c) { return set_setting(c, "theme", "dark"); }));
    ::setenv("USER", "roaster1", 1);

    auto e = plant.store.take_snapshot(*plant.db, "manual", "ana", std::string("before trip"));
    ASSERT_TRUE(e) << e.error().message();
    EXPECT_EQ(e->file, "brovika-manual-1700000000000.sqlite");
    EXPECT_EQ(e->path, (plant.backups / e->file).string());
    EXPECT_EQ(e->reason, "manual");
    EXPECT_EQ(e->actor, "ana");
    EXPECT_EQ(e->os_user, "roaster1");
    EXPECT_EQ(e->created_at_ms, 1700000000000);
    EXPECT_EQ(e->size_bytes, fs::file_size(plant.backups / e->file));
    EXPECT_GT(e->size_bytes, 0u);
    EXPECT_EQ(e->schema_version, "5");
    EXPECT_EQ(e->note, "before trip");

    // The folder and the snapshot must be closed to other users, since a snapshot holds all the
    // data of the database.
    EXPECT_EQ(mode_of(plant.backups), 0700u);
    EXPECT_EQ(mode_of(plant.backups / e->file), 0600u);
    // The manifest must hold exactly the entry that was returned, in the layout manifest_text
    // gives it.
    EXPECT_EQ(read_text(plant.backups / "manifest.json"), manifest_text({*e}));
    Peek snap(plant.backups / e->file);
    EXPECT_EQ(scalar(snap.get(), "SELECT value FROM settings WHERE key = 'theme'"), "dark");
}

TEST(Snapshot, SameNameTwiceFailsAndKeepsTheFirst) {
    Plant plant;
    // This store shares the plant's data folder, but its clock stands at 42, so both calls aim at
    // the same name, brovika-daily-42.sqlite.
    BackupStore frozen([d = plant.data]() -> Result<fs::path> { return d; }, [] { return 42; });
    auto first = frozen.take_snapshot(*plant.db, "daily", "a", std::nullopt);
    ASSERT_TRUE(first);
    const auto size = fs::file_size(plant.backups / first->file);
    auto second = frozen.take_snapshot(*plant.db, "daily", "a", std::nullopt);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().message(), "VACUUM INTO snapshot");
    // The failed call must neither overwrite the first file nor add a second entry under its name.
    EXPECT_EQ(fs::file_size(plant.backups / first->file), size);
    EXPECT_EQ(frozen.read_manifest().value(), std::vector<BackupEntry>{*first});
}

TEST(Snapshot, ApostropheInTheDataPath) {
    // An apostrophe ends a string literal in SQL unless it is doubled, so a path put unescaped
    // into the VACUUM INTO statement would break it.
    Plant plant("o'brien's plant/data");
    auto e = plant.store.take_snapshot(*plant.db, "weekly", "a", std::nullopt);
    ASSERT_TRUE(e) << e.error().message();
    EXPECT_TRUE(fs::is_regular_file(plant.backups / e->file));
    EXPECT_THAT(e->path, HasSubstr("o'brien's plant"));
}

TEST(Snapshot, UnwritableBackupsFolderIsReported) {
    Plant plant;
    // A plain file occupies the folder's name, so the folder can't be created and the snapshot
    // fails before any copying.
    write_text(plant.backups, "a file where the folder belongs");
    auto e = plant.store.take_snapshot(*plant.db, "manual", "a", std::nullopt);
    ASSERT_FALSE(e);
    EXPECT_EQ(e.error().message(), "create backups folder: Not a directory");
}

// A snapshot is written under a hidden name and takes its real name only when complete: what a
// crash leaves behind is never listed, and start-up removes it, and nothing else.
TEST(Snapshot, UnfinishedSnapshotsAreNeverListedAndAreRemovedAtStart) {
    Plant plant;
    // A completed snapshot leaves its final file and the manifest, with no partial file beside
    // them.
    auto done = plant.store.take_snapshot(*plant.db, "manual", "ana", std::nullopt).value();
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(plant.backups))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{done.file, "manifest.json"}));

    // what a snapshot killed half-way leaves: its hidden partial file
    const fs::path partial = plant.backups / ".brovika-manual-1700000000001.sqlite.partial";
    // SQLite names a rollback journal after its database file plus "-journal", so a killed copy
    // can leave two files, and both have to go.
    const fs::path journal = partial.string() + "-journal";
    write_text(partial, std::string(8192, 's'));
    write_text(journal, std::string(512, 'j'));
    write_text(plant.backups / "notes.txt", "mine");
    EXPECT_THAT(files_of(plant.store.list_backups().value()), ElementsAre(done.file));

    // The removed paths come back in no promised order, hence the sort. The partial file's path is
    // a prefix of the journal's and therefore sorts first.
    auto removed = plant.store.remove_leftovers();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<fs::path>{partial, journal}));
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_FALSE(fs::exists(journal));
    // The clean-up must go by the partial names and not empty the folder: finished snapshots and
    // the user's own files stay.
    EXPECT_TRUE(fs::exists(plant.backups / done.file));
    EXPECT_TRUE(fs::exists(plant.backups / "notes.txt"));
}

// A snapshot whose work is dropped half-way (its task gone) takes its partial file with it and
// holds no restore or reset up.
TEST(Snapshot, ADroppedSnapshotLeavesNothingBehind) {
    // Drops the work at two points: begun but not copied, and copied but not yet given its final
    // name.
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "copied" : "begun");
        Plant plant;
        {
            // The pending snapshot is owned by this block. Leaving the block destroys it, and that
            // is what has to clean up.
            auto pending = plant.store.begin_snapshot(*plant.db, "manual", "ana", std::nullopt);
            ASSERT_TRUE(pending) << pending.error().message();
            if (copied) {
                ASSERT_TRUE((*pending)->copy());
            }
            // The database counts as copying from the beginning of the snapshot until copy() has
            // succeeded. In both cases the snapshot is still unlisted, because it has not been
            // finished.
            EXPECT_EQ(plant.db->copying(), !copied);
            EXPECT_TRUE(plant.store.list_backups().value().empty());
        }
        // In the first case copy() never ran, so the flag can have been cleared only by dropping
        // the pending snapshot. Left set, it would hold up a later restore or reset.
        EXPECT_FALSE(plant.db->copying());
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(plant.backups))
            names.push_back(item.path().filename().string());
        // The manifest is there because the listing inside the block wrote an empty one; the
        // dropped snapshot adds nothing.
        EXPECT_EQ(names, std::vector<std::string>{"manifest.json"});
    }
}

TEST(CreateBackup, OnlyManualDailyAndWeeklyAreAccepted) {
    Plant plant;
    // An unaccepted reason is replaced by "manual", not refused. That keeps "pre_reset" and
    // "pre_restore" for the reset and restore themselves, and keeps text such as "../../evil" out
    // of the file name.
    for (const auto& [given, stored] :
         std::vector<std::pair<std::string, std::string>>{{"manual", "manual"},
                                                          {"daily", "daily"},
                                                          {"weekly", "weekly"},
                                                          {"Daily", "manual"},
                                                          {"pre_reset", "manual"},
                                                          {"pre_restore", "manual"},
                                                          {"", "manual"},
                                                          {"../../evil", "manual"}}) {
        // Six of the eight calls end up as "manual" in the same folder, and a repeated name would
        // fail, so the plant's clock has to give a different time to each of them.
        auto e = plant.store.create_backup(*plant.db, given, "ui", std::nullopt);
        ASSERT_TRUE(e) << given;
        EXPECT_EQ(e->reason, stored) << given;
        EXPECT_EQ(e->file,
                  "brovika-" + stored + "-" + std::to_string(e->created_at_ms) + ".sqlite");
    }
}

TEST(OsUserName, UserThenUsernameThenUnknown) {
    struct Case {
        std::optional<std::string> user, username;
        std::string expected;
    };
    // The value is copied before the environment changes, since setenv may invalidate the pointer
    // getenv returned. Afterwards the pointer serves only to tell whether USER was set.
    const char* saved_user = std::getenv("USER");
    const std::string restore_user = saved_user ? saved_user : "";
    // An empty USER counts as set and is answered as it is, while one that is not valid UTF-8
    // ("\xff") is passed over in favour of USERNAME.
    for (const Case& c : {Case{"ana", "bob", "ana"}, Case{std::nullopt, "bob", "bob"},
                          Case{std::nullopt, std::nullopt, "unknown"}, Case{"", "bob", ""},
                          Case{"\xff", "bob", "bob"}}) {
        c.user ? ::setenv("USER", c.user->c_str(), 1) : ::unsetenv("USER");
        c.username ? ::setenv("USERNAME", c.username->c_str(), 1) : ::unsetenv("USERNAME");
        EXPECT_EQ(os_user_name(), c.expected);
    }
    ::unsetenv("USERNAME");
    saved_user ? ::setenv("USER", restore_user.c_str(), 1) : ::unsetenv("USER");
}

TEST(ListBackups, EmptyFolderWritesAnEmptyManifest) {
    Plant plant;
    auto list = plant.store.list_backups();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    // Listing is not a pure read: it creates the manifest, even for a folder without snapshots.
    EXPECT_EQ(read_text(plant.backups / "manifest.json"), "[]");
}

TEST(ListBackups, ReconcilesTheManifestWithTheFolder) {
    Plant plant;
    // In the manifest: two entries with the same time, one whose file was removed by hand.
    ASSERT_TRUE(plant.store.write_manifest({entry("brovika-daily-200.sqlite", "daily", 200),
                                            entry("brovika-manual-200.sqlite", "manual", 200),
                                            entry("brovika-daily-100.sqlite", "daily", 100)}));
    // Files are made for the two entries at time 200 but not for brovika-daily-100.sqlite, so the
    // listing has to drop that entry.
    touch(plant.backups / "brovika-daily-200.sqlite");
    touch(plant.backups / "brovika-manual-200.sqlite");
    // Not in the manifest: one snapshot file (adopted), and files the store does not own.
    touch(plant.backups / "brovika-weekly-5.sqlite");
    set_mtime(plant.backups / "brovika-weekly-5.sqlite", 0, 150000);  // 150 ms after the epoch
    // Each of these misses one condition for being adopted: the first lacks the "brovika-" prefix,
    // the next has another extension, and the last has a fitting name but is a folder.
    touch(plant.backups / "backup.sqlite");
    touch(plant.backups / "brovika-1.db");
    fs::create_directories(plant.backups / "brovika-folder.sqlite");

    auto list = plant.store.list_backups();
    ASSERT_TRUE(list);
    // The newest come first: 200, 200, then 150. The two equal times stay in the order they had in
    // the manifest.
    EXPECT_THAT(files_of(*list),
                ElementsAre("brovika-daily-200.sqlite", "brovika-manual-200.sqlite",
                            "brovika-weekly-5.sqlite"));
    // An adopted file is "manual" whatever its name says, here "weekly", so pruning leaves it
    // alone. What can't be read from the file system is "unknown" or absent; the 8 bytes are the
    // length of "snapshot".
    const BackupEntry& adopted = (*list)[2];
    EXPECT_EQ(adopted.reason, "manual");
    EXPECT_EQ(adopted.actor, "unknown");
    EXPECT_EQ(adopted.os_user, "unknown");
    EXPECT_EQ(adopted.created_at_ms, 150);
    EXPECT_EQ(adopted.size_bytes, 8u);
    EXPECT_EQ(adopted.schema_version, std::nullopt);
    EXPECT_EQ(adopted.note, std::nullopt);
    // What was listed must also have been written back, so that the adopted entry is known from
    // now on.
    EXPECT_EQ(plant.store.read_manifest().value(), *list);

    // A second listing keeps equal times in their order; a pre-1970 write time counts as 0.
    touch(plant.backups / "brovika-old-1.sqlite");
    // Ten seconds before the epoch would be -10000 ms. It is raised to 0 and so sorts after the
    // entry at 150.
    set_mtime(plant.backups / "brovika-old-1.sqlite", -10, 0);
    auto again = plant.store.list_backups();
    ASSERT_TRUE(again);
    EXPECT_THAT(files_of(*again),
                ElementsAre("brovika-daily-200.sqlite", "brovika-manual-200.sqlite",
                            "brovika-weekly-5.sqlite", "brovika-old-1.sqlite"));
    EXPECT_EQ((*again)[3].created_at_ms, 0);
}

// Written back only when that changes its text: listing an unchanged folder leaves the file as it
// was (the same inode), while one in another layout is rewritten in the ledger's own.
TEST(ListBackups, RewritesTheManifestOnlyWhenItsTextChanges) {
    Plant plant;
    const fs::path manifest = plant.backups / "manifest.json";
    // Tells a manifest that was replaced by a new file from one left alone, which comparing equal
    // texts could not show.
    auto inode = [&] {
        struct stat st {};
        ::stat(manifest.c_str(), &st);
        return st.st_ino;
    };
    const BackupEntry kept = entry("brovika-daily-200.sqlite", "daily", 200);
    touch(plant.backups / kept.file);
    // The same entry in another layout: the data needs no correction, so the rewrite that follows
    // is due to the text alone.
    write_text(manifest, to_json(std::vector<BackupEntry>{kept}));  // compact: another layout

    ASSERT_TRUE(plant.store.list_backups());
    EXPECT_EQ(read_text(manifest), manifest_text({kept}));
    // Taken after the first listing has normalised the layout, so the second listing finds nothing
    // to change and must keep this inode.
    const auto written = inode();
    ASSERT_TRUE(plant.store.list_backups());
    EXPECT_EQ(inode(), written);

    // Removing the snapshot by hand changes the text again, this time through the data, and the
    // entry must be gone from the file.
    fs::remove(plant.backups / kept.file);
    ASSERT_TRUE(plant.store.list_backups());
    EXPECT_EQ(read_text(manifest), "[]");
}

TEST(ListBackups, MalformedManifestIsRebuiltFromTheFiles) {
    Plant plant;
    ASSERT_TRUE(plant.store.take_snapshot(*plant.db, "daily", "ana", std::nullopt));
    // Cut-off JSON. The listing does not fail on it but goes on as if no entries were recorded,
    // and adopts the snapshot it finds in the folder.
    write_text(plant.backups / "manifest.json", "[{\"file\": oops");
    auto list = plant.store.list_backups();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    // The snapshot was taken as "daily" by "ana", but those facts were held in the lost manifest.
    // Rebuilt from its file, it counts as manual, so later pruning won't remove it.
    EXPECT_EQ((*list)[0].reason, "manual");
    EXPECT_EQ((*list)[0].actor, "unknown");
    EXPECT_EQ((*list)[0].schema_version, std::nullopt);
    EXPECT_EQ(parse_manifest(read_text(plant.backups / "manifest.json")), *list);
}

TEST(ListBackups, EntriesNamingPathsOutsideTheFolderAreDropped) {
    Plant plant;
    touch(plant.data / "brovika-daily-1.sqlite");  // beside the folder, not in it
    // Joined to the backups folder, these names would lead to files that do exist, one of them the
    // database itself. A check for existence alone would therefore keep both entries.
    ASSERT_TRUE(plant.store.write_manifest(
        {entry("../brovika-daily-1.sqlite", "daily", 1), entry("../brovika.sqlite", "daily", 2)}));
    EXPECT_TRUE(plant.store.list_backups().value().empty());
    // Keeping 0 is the harshest case: had either "daily" entry been believed, its file would be
    // deleted here.
    EXPECT_EQ(plant.store.prune_backups(0).value(), 0u);
    EXPECT_TRUE(fs::exists(plant.data / "brovika-daily-1.sqlite"));
    EXPECT_TRUE(fs::exists(plant.file));
}

// 20 daily, 3 weekly and 2 manual snapshots at times 1..25, plus one stray weekly-named file.
struct PruneFixture {
    Plant plant;
    // The 23 daily and weekly files by rising time, so the first n names are the ones a pruning of
    // n files must remove.
    std::vector<std::string> automatic_oldest_first;
    PruneFixture() {
        std::vector<BackupEntry> entries;
        for (int t = 1; t <= 25; ++t) {
            // Times 5 and 20 are manual, 7, 14 and 21 weekly, and the other 20 daily.
            const std::string reason = (t == 5 || t == 20)              ? "manual"
                                       : (t == 7 || t == 14 || t == 21) ? "weekly"
                                                                        : "daily";
            const std::string file = "brovika-" + reason + "-" + std::to_string(t) + ".sqlite";
            touch(plant.backups / file);
            entries.push_back(entry(file, reason, t));
            if (reason != "manual") automatic_oldest_first.push_back(file);
        }
        // The manifest is stored newest first, while the loop built the entries oldest first.
        std::reverse(entries.begin(), entries.end());
        EXPECT_TRUE(plant.store.write_manifest(entries));
        // The manifest has no entry for this file, as the one at time 5 is manual. It is adopted
        // as manual at time 0: older than the rest and named like a weekly one, yet pruning must
        // spare it.
        touch(plant.backups / "brovika-weekly-5.sqlite");
        set_mtime(plant.backups / "brovika-weekly-5.sqlite", 0, 0);
    }
};

TEST(PruneBackups, KeepsTheNewestAutomaticSnapshots) {
    // Daily and weekly snapshots share one allowance: of 23, keeping 14 removes 9. Keeping as many
    // as there are, or more, removes none.
    for (const auto& [keep, removed] :
         std::vector<std::pair<int, std::uint32_t>>{{14, 9}, {0, 23}, {23, 0}, {100, 0}}) {
        SCOPED_TRACE(keep);
        PruneFixture f;
        auto n = f.plant.store.prune_backups(keep);
        ASSERT_TRUE(n);
        EXPECT_EQ(*n, removed);
        // With 14 kept, indexes 0 to 8 must be gone. Those are times 1 to 10 without the manual 5,
        // so the oldest automatic file left is from time 11.
        for (size_t i = 0; i < f.automatic_oldest_first.size(); ++i)
            EXPECT_EQ(fs::exists(f.plant.backups / f.automatic_oldest_first[i]), i >= removed)
                << f.automatic_oldest_first[i];
        auto left = f.plant.store.read_manifest().value();
        // 26 is the 25 recorded entries plus the stray file, which pruning also brings into the
        // manifest.
        EXPECT_EQ(left.size(), 26u - removed);
        // These count as manual and survive even when 0 are kept, both on disk and in the
        // manifest.
        for (const char* kept :
             {"brovika-manual-5.sqlite", "brovika-manual-20.sqlite", "brovika-weekly-5.sqlite"}) {
            EXPECT_TRUE(fs::exists(f.plant.backups / kept)) << kept;
            EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&](const BackupEntry& e) {
                return e.file == kept;
            })) << kept;
        }
    }
}

TEST(DeleteBackup, RemovesOnlyTheStoresOwnSnapshotFiles) {
    Plant plant;
    auto snap = plant.store.take_snapshot(*plant.db, "manual", "a", std::nullopt).value();
    touch(plant.data / "x");
    touch(plant.backups / "a" / "b");
    write_text(plant.backups / "reset-log.json", "[]");
    // Names that a deletion must not act on as files: paths out of or below the folder, the
    // store's own JSON files, a backslash and a drive prefix as used on Windows, the empty name,
    // the parent folder and the database.
    const std::vector<std::string> others = {
        "../x", "a/b", "manifest.json",    "reset-log.json", "a\\b", "c:x",
        "",     "..",  "../brovika.sqlite"};
    // Each such name also gets a manifest entry, so being listed there must not be enough for a
    // file to be deleted.
    std::vector<BackupEntry> entries = {snap};
    for (const auto& name : others) entries.push_back(entry(name, "daily", 1));
    ASSERT_TRUE(plant.store.write_manifest(entries));

    for (const auto& name : others) {
        SCOPED_TRACE(name);
        // Deleting a name the store does not own still succeeds. It drops the entry from the
        // manifest and leaves the file where it is.
        auto r = plant.store.delete_backup(name);
        ASSERT_TRUE(r) << r.error().message();
        EXPECT_TRUE(fs::exists(plant.data / "x"));
        EXPECT_TRUE(fs::exists(plant.backups / "a" / "b"));
        EXPECT_TRUE(fs::exists(plant.backups / "reset-log.json"));
        EXPECT_TRUE(fs::exists(plant.file));
        const auto manifest = plant.store.read_manifest().value();
        for (const auto& e : manifest) EXPECT_NE(e.file, name);
    }
    // Nine deletions later, the one genuine snapshot must still be recorded.
    EXPECT_EQ(plant.store.read_manifest().value(), std::vector<BackupEntry>{snap});

    // For a real snapshot, both halves go: the file and its entry.
    ASSERT_TRUE(plant.store.delete_backup(snap.file));
    EXPECT_FALSE(fs::exists(plant.backups / snap.file));
    EXPECT_TRUE(plant.store.read_manifest().value().empty());
    // a file that is already gone is no failure
    EXPECT_TRUE(plant.store.delete_backup("brovika-manual-404.sqlite"));
}

TEST(Reveal, AnswersByTheOpenersOutcome) {
    Plant plant;
    fs::path opened;
    // The opener is passed in, so no file manager is started. It receives the backups folder, and
    // status 0 makes reveal answer that folder's path.
    auto ok = plant.store.reveal([&](const fs::path& dir) -> Result<int> {
        opened = dir;
        return 0;
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, plant.backups.string());
    EXPECT_EQ(opened, plant.backups);

    // An opener that ran but returned a nonzero status gives a fixed message; one that failed to
    // run has its own error appended after a colon.
    auto status1 = plant.store.reveal([](const fs::path&) -> Result<int> { return 1; });
    EXPECT_EQ(status1.error().message(), "could not open the backups folder");
    auto missing = plant.store.reveal(
        [](const fs::path&) -> Result<int> { return fail("No such file or directory"); });
    EXPECT_EQ(missing.error().message(), "could not open the folder: No such file or directory");
}

}  // namespace
}  // namespace brovika::db::testing
