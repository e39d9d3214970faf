#pragma once
// Handlers of the backup, restore and reset commands. Each answers the compact JSON text of its
// result, or an error whose outermost message is the text the command is rejected with. The
// store argument defaults to the real data folder and clock.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "bridge/invoke.hpp"
#include "commands/row.hpp"
#include "core/error.hpp"
#include "db/backup.hpp"
#include "db/database.hpp"

namespace brovika::shell {
class Runtime;
}

namespace brovika::commands {

// db_backup_create: the new BackupEntry.
Result<std::string> db_backup_create(db::Database& db, const std::string& reason,
                                     const std::string& actor,
                                     const std::optional<std::string>& note,
                                     const db::BackupStore& store = db::BackupStore());

// db_backup_create as the database strand runs it: the snapshot is begun here, in call order;
// its copy runs on the blocking pool while the strand goes on with the calls behind it; the
// manifest is written back on the strand. `done` is answered with the new BackupEntry.
void start_backup_create(bridge::Runtime& runtime, db::Database& db, const std::string& reason,
                         const std::string& actor, const std::optional<std::string>& note,
                         const bridge::Responder& done,
                         const db::BackupStore& store = db::BackupStore());

// db_backups_list: the BackupEntry array, newest first.
Result<std::string> db_backups_list(const db::BackupStore& store = db::BackupStore());

// db_backup_delete: null.
Result<std::string> db_backup_delete(const std::string& file,
                                     const db::BackupStore& store = db::BackupStore());

// db_backups_prune: the number of snapshots removed.
Result<std::string> db_backups_prune(std::uint64_t keep,
                                     const db::BackupStore& store = db::BackupStore());

// db_backups_dir_path: the backups folder path as a JSON string.
Result<std::string> db_backups_dir_path(const db::BackupStore& store = db::BackupStore());

// db_backups_reveal: opens the backups folder with the desktop's folder opener and answers its
// path as a JSON string.
Result<std::string> db_backups_reveal(const db::BackupStore& store = db::BackupStore());
Result<std::string> db_backups_reveal(const db::BackupStore& store, const db::FolderOpener& open);

// db_backup_restore: the BackupEntry of the pre_restore snapshot.
Result<std::string> db_backup_restore(db::Database& db, const std::string& file,
                                      const std::string& actor,
                                      const db::BackupStore& store = db::BackupStore());

// db_reset: {"backup": BackupEntry, "tables_cleared": n[, "log_error": why the reset log
// misses this erase]}.
Result<std::string> db_reset(db::Database& db, const std::string& actor, bool force,
                             const db::BackupStore& store = db::BackupStore());

// db_reset_log: the ResetEvent array, newest first.
Result<std::string> db_reset_log(const db::BackupStore& store = db::BackupStore());

// db_outbox_pending: the number of queued outbox rows.
Result<std::string> db_outbox_pending(db::Database& db);

// db_health: what the check at start found, {"checked", "damaged", "findings", "writes_held",
// "checked_at_ms"}.
Result<std::string> db_health(db::Database& db);

// db_writes_resume: the user goes on with a damaged file; writes are allowed again. null.
Result<std::string> db_writes_resume(db::Database& db);

// Argument records of the area's commands.
struct BackupCreateArgs {
    std::string reason;
    std::string actor;
    std::optional<std::string> note;
};
struct BackupFileArgs {
    std::string file;
};
struct BackupPruneArgs {
    std::uint64_t keep = 0;
};
struct BackupRestoreArgs {
    std::string file;
    std::string actor;
};
struct ResetArgs {
    std::string actor;
    bool force = false;
};

// The backup, restore and reset commands. Everything that touches the database or the ledgers
// in the backups folder runs on the database strand, in call order, but a snapshot's copy, which
// runs beside it; showing the folder waits on the desktop's opener and runs on the blocking pool.
std::span<const Row> backup_rows();

}  // namespace brovika::commands
