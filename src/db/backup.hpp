#pragma once
// The backup store: snapshots of the database in the "backups" folder beside it, the manifest
// that describes them, restore, reset and the reset log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/database.hpp"
#include "db/ledger.hpp"

namespace brovika::db {

// What a snapshot is called while it is written: "." + its name + this. Never listed.
inline constexpr std::string_view kPartialSuffix = ".partial";
// The answer of a restore whose snapshot fails SQLite's quick check.
inline constexpr const char* kDamagedSnapshot = "that backup file is damaged and was not restored";
// The answer of a restore whose snapshot holds objects (triggers, views, tables) the schema does
// not make; the objects follow in brackets.
inline constexpr const char* kForeignSnapshot =
    "that backup file holds database objects this program does not make and was not restored";
// The answer of a snapshot that could not be written.
inline constexpr const char* kSnapshotFailed = "VACUUM INTO snapshot";

// $USER when set and valid UTF-8 (empty counts as set), else $USERNAME by the same rule, else
// "unknown".
std::string os_user_name();

// Pending outbox rows; 0 when the outbox table does not exist, any other failure is an error.
Result<std::int64_t> count_pending_outbox(sqlite3* conn);

// Drops every table and rebuilds the schema, all in one transaction: on failure the database is
// as it was. Answers the number of tables dropped.
Result<std::int64_t> drop_all_tables(sqlite3* conn);

// Starts the desktop's folder opener on a folder and answers its exit status; fails only when it
// could not be started.
using FolderOpener = std::function<Result<int>(const std::filesystem::path&)>;

// A snapshot begun and not yet recorded. Its own read-only connection holds the moment the
// snapshot was begun; copy() writes that moment into the hidden partial file, without the
// database lock and on any thread, while the live database takes further writes. Dropped before
// it is recorded, it removes its partial file.
class PendingSnapshot {
public:
    PendingSnapshot(const PendingSnapshot&) = delete;
    PendingSnapshot& operator=(const PendingSnapshot&) = delete;
    ~PendingSnapshot();

    // Once. Fails with kSnapshotFailed, the partial file removed.
    Result<void> copy();

private:
    friend class BackupStore;
    PendingSnapshot() = default;

    Connection reader_;
    std::optional<Database::CopyMark> mark_;  // from begin to the end of the copy
    std::function<void()> copying_;
    std::filesystem::path partial_;  // empty once removed or renamed
    std::filesystem::path path_;
    BackupEntry entry_;
    bool copied_ = false;
};

class BackupStore {
public:
    using DataDir = std::function<Result<std::filesystem::path>()>;
    using Clock = std::function<std::int64_t()>;
    // For tests: `copying` runs on the copying thread as a snapshot's copy starts, `waiting` on
    // the caller's thread when restore or reset find a copy running and wait for it.
    struct Hooks {
        std::function<void()> copying;
        std::function<void()> waiting;
    };

    // The real data folder and clock.
    BackupStore();
    BackupStore(DataDir data_dir, Clock clock, Hooks hooks = {});

    // "backups" in the data folder, created (mode 0700) when missing.
    Result<std::filesystem::path> backups_dir() const;

    // Snapshots the database and records it in the manifest: begin, copy and finish in a row.
    Result<BackupEntry> take_snapshot(Database& db, std::string_view reason, std::string_view actor,
                                      const std::optional<std::string>& note) const;

    // The snapshot's moment: under the lock, every write committed before it and none after.
    // Creates the hidden partial file; the rest of the work is the pending snapshot's copy().
    Result<std::unique_ptr<PendingSnapshot>> begin_snapshot(
        Database& db, std::string_view reason, std::string_view actor,
        const std::optional<std::string>& note) const;
    // After a successful copy(): the snapshot takes its name and its manifest entry. Runs where
    // the other ledger work runs, never beside it.
    Result<BackupEntry> finish_snapshot(PendingSnapshot& pending) const;

    // Removes snapshots that a crash left unfinished; answers their paths. Start-up calls it
    // while no snapshot can be under way.
    std::vector<std::filesystem::path> remove_leftovers() const;

    Result<std::vector<BackupEntry>> read_manifest() const;
    Result<void> write_manifest(const std::vector<BackupEntry>& entries) const;

    // The manifest reconciled with the folder: entries whose file is gone are dropped, stray
    // snapshot files adopted as manual; newest first, and written back unless its text is that
    // already.
    Result<std::vector<BackupEntry>> list_backups() const;

    // A reason other than exactly manual, daily or weekly is taken as manual.
    Result<BackupEntry> create_backup(Database& db, std::string_view reason, std::string_view actor,
                                      const std::optional<std::string>& note) const;
    // The same, begun only (begin_snapshot).
    Result<std::unique_ptr<PendingSnapshot>> begin_backup(
        Database& db, std::string_view reason, std::string_view actor,
        const std::optional<std::string>& note) const;

    // Removes the named snapshot file (only a bare "brovika-*.sqlite" name touches the disk) and
    // every manifest entry of that name.
    Result<void> delete_backup(std::string_view file) const;

    // Keeps the `keep` newest daily or weekly snapshots, removes older ones; answers how many.
    Result<std::uint32_t> prune_backups(std::uint64_t keep) const;

    // The backups folder path as text after the opener showed it.
    Result<std::string> reveal(const FolderOpener& open) const;

    // Waits for running copies, checks a snapshot of the backups folder (quick check, read-only;
    // kDamagedSnapshot when it fails), then copies it into the live database after a pre_restore
    // snapshot, then brings the restored schema up to date. Answers the pre_restore entry.
    Result<BackupEntry> restore_backup(Database& db, std::string_view file,
                                       std::string_view actor) const;

    // Waits for running copies, then erases the database after a pre_reset snapshot, refusing
    // while outbox rows are pending unless forced, and records the reset in the reset log.
    Result<ResetAnswer> reset_database(Database& db, std::string_view actor, bool force) const;

    Result<std::vector<ResetEvent>> read_reset_log() const;
    Result<void> append_reset_event(const ResetEvent& event) const;
    // The reset log newest first (the file keeps append order).
    Result<std::vector<ResetEvent>> reset_log() const;

private:
    // The manifest's text; none when there is no manifest.
    Result<std::optional<std::string>> manifest_file_text() const;

    DataDir data_dir_;
    Clock clock_;
    Hooks hooks_;
};

}  // namespace brovika::db
