/*
 * Wraps the backup store and the database's health state as commands that answer JSON text or an
 * error. The db_ functions take the database and store as parameters and do the work; the small
 * handlers below unpack the arguments and pass the result to the call. Creating a backup is the
 * exception: with a runtime it is split into begin, copy and finish steps on different threads,
 * and is answered later through a responder.
 */
#include "commands/backup.hpp"

#include <memory>

#include "bridge/runtime.hpp"
#include "core/log.hpp"
#include "json/utf8.hpp"
#include "json/writer.hpp"
#include "platform/files.hpp"
#include "platform/opener.hpp"

namespace brovika::commands {

namespace {

// Passes an error on unchanged and picks the db::to_json overload by the type of the value, so a
// new result type needs such an overload.
template <class T>
Result<std::string> as_json(const Result<T>& r) {
    if (!r) return fail(r.error());
    return db::to_json(*r);
}

}  // namespace

// Does the whole backup before it returns, so the calling thread waits for the copy;
// start_backup_create is the form that does not.
Result<std::string> db_backup_create(db::Database& db, const std::string& reason,
                                     const std::string& actor,
                                     const std::optional<std::string>& note,
                                     const db::BackupStore& store) {
    return as_json(store.create_backup(db, reason, actor, note));
}

// Returns before the backup is done, and done is answered once on whichever path ends it. The
// reference arguments reason, actor, note and db are used only before the return; the jobs hold
// copies of done and store. The runtime is held by reference and must outlive the blocking job.
void start_backup_create(bridge::Runtime& runtime, db::Database& db, const std::string& reason,
                         const std::string& actor, const std::optional<std::string>& note,
                         const bridge::Responder& done, const db::BackupStore& store) {
    auto begun = store.begin_backup(db, reason, actor, note);
    if (!begun) return done.fail(begun.error());
    // Shared ownership lets the copying job and the finishing job hold the same snapshot, which is
    // freed with the last of them.
    std::shared_ptr<db::PendingSnapshot> pending = std::move(*begun);
    runtime.spawn_blocking([&runtime, pending, done, store] {
        // The copy runs off the serial strand so that other commands can go on meanwhile. If it
        // fails, finish_snapshot is never called.
        if (auto copied = pending->copy(); !copied) return done.fail(copied.error());
        // Finishing goes back to the serial strand, in order with the other serial commands.
        runtime.spawn_serial(
            [pending, done, store] { done.answer(as_json(store.finish_snapshot(*pending))); });
    });
}

Result<std::string> db_backups_list(const db::BackupStore& store) {
    return as_json(store.list_backups());
}

Result<std::string> db_backup_delete(const std::string& file, const db::BackupStore& store) {
    if (auto r = store.delete_backup(file); !r) return fail(r.error());
    // This is the JSON literal null as text: success with nothing to report.
    return std::string("null");
}

Result<std::string> db_backups_prune(std::uint64_t keep, const db::BackupStore& store) {
    auto removed = store.prune_backups(keep);
    if (!removed) return fail(removed.error());
    // A plain decimal number is already valid JSON, so the count needs no writer.
    return std::to_string(*removed);
}

Result<std::string> db_backups_dir_path(const db::BackupStore& store) {
    auto dir = store.backups_dir();
    if (!dir) return fail(dir.error());
    // The path must go through json_string, since a Windows path holds backslashes that JSON needs
    // escaped.
    return json_string(platform::path_text(*dir));
}

Result<std::string> db_backups_reveal(const db::BackupStore& store) {
    return db_backups_reveal(
        store, [](const std::filesystem::path& dir) { return platform::open_folder_status(dir); });
}

// The opener is a parameter so that a caller can supply its own instead of the platform's, which
// the overload above passes in.
Result<std::string> db_backups_reveal(const db::BackupStore& store, const db::FolderOpener& open) {
    auto path = store.reveal(open);
    if (!path) return fail(path.error());
    return json_string(*path);
}

Result<std::string> db_backup_restore(db::Database& db, const std::string& file,
                                      const std::string& actor, const db::BackupStore& store) {
    return as_json(store.restore_backup(db, file, actor));
}

Result<std::string> db_reset(db::Database& db, const std::string& actor, bool force,
                             const db::BackupStore& store) {
    return as_json(store.reset_database(db, actor, force));
}

Result<std::string> db_reset_log(const db::BackupStore& store) {
    return as_json(store.reset_log());
}

Result<std::string> db_outbox_pending(db::Database& db) {
    // A poisoned lock answers its own text, not the counting context.
    auto guard = db.lock();
    // The guard stays alive to the end of the function, so the count runs under the lock.
    if (!guard) return fail(guard.error());
    auto count = db::count_pending_outbox(guard->conn());
    if (!count) return fail(count.error().context("counting pending outbox rows"));
    return std::to_string(*count);
}

Result<std::string> db_health(db::Database& db) {
    // Like every database command, nothing is answered past a poisoned lock.
    if (auto guard = db.lock(); !guard) return fail(guard.error());
    const db::Health h = db.health();
    json::Writer w;
    w.begin_object();
    w.key("checked").boolean(h.checked);
    w.key("damaged").boolean(h.damage.has_value());
    // The findings key is present either way, null without damage. The text is repaired first
    // because damaged content may hold bytes that are not UTF-8, which JSON can't carry.
    if (h.damage)
        w.key("findings").string(json::repair_utf8(*h.damage));
    else
        w.key("findings").null();
    w.key("writes_held").boolean(h.writes_held);
    w.key("checked_at_ms").i64(h.checked_at_ms);
    w.end_object();
    return w.take();
}

Result<std::string> db_writes_resume(db::Database& db) {
    auto guard = db.lock();
    if (!guard) return fail(guard.error());
    // Asked under the lock, so a second call finds nothing held and answers null without another
    // log entry.
    if (!db.writes_held()) return std::string("null");
    // Takes the guard as an argument, which ties the release to a lock that is held.
    db.release_writes(*guard);
    BROVIKA_EVENT(log::Level::Warn, log::kTargetDb,
                  "writes resumed on a damaged database at the user's choice");
    return std::string("null");
}

namespace {

void on_create(Call& c, db::Database& db, const BackupCreateArgs& a) {
    // Without a runtime there is nowhere to send the copy, so the backup is made inline and
    // answered at once.
    if (!c.runtime()) return c.answer(db_backup_create(db, a.reason, a.actor, a.note));
    start_backup_create(*c.runtime(), db, a.reason, a.actor, a.note, c.responder());
}
void on_list(Call& c) { c.answer(db_backups_list()); }
void on_delete(Call& c, const BackupFileArgs& a) { c.answer(db_backup_delete(a.file)); }
void on_prune(Call& c, const BackupPruneArgs& a) { c.answer(db_backups_prune(a.keep)); }
void on_dir_path(Call& c) { c.answer(db_backups_dir_path()); }
void on_reveal(Call& c) { c.answer(db_backups_reveal()); }
void on_reset_log(Call& c) { c.answer(db_reset_log()); }
void on_outbox_pending(Call& c, db::Database& db) { c.answer(db_outbox_pending(db)); }
void on_restore(Call& c, db::Database& db, const BackupRestoreArgs& a) {
    c.answer(db_backup_restore(db, a.file, a.actor));
}
void on_health(Call& c, db::Database& db) { c.answer(db_health(db)); }
void on_writes_resume(Call& c, db::Database& db) { c.answer(db_writes_resume(db)); }
void on_reset(Call& c, db::Database& db, const ResetArgs& a) {
    c.answer(db_reset(db, a.actor, a.force));
}

// Only db_backups_reveal runs as Runs::blocking: it opens a folder through the platform and takes
// no database, so it need not hold up the serial commands.
constexpr Row kRows[] = {
    row<&on_create>("db_backup_create", Runs::serial, arg<&BackupCreateArgs::reason>("reason"),
                    arg<&BackupCreateArgs::actor>("actor"), arg<&BackupCreateArgs::note>("note")),
    row<&on_list>("db_backups_list", Runs::serial),
    row<&on_delete>("db_backup_delete", Runs::serial, arg<&BackupFileArgs::file>("file")),
    row<&on_prune>("db_backups_prune", Runs::serial, arg<&BackupPruneArgs::keep>("keep")),
    row<&on_dir_path>("db_backups_dir_path", Runs::serial),
    row<&on_reveal>("db_backups_reveal", Runs::blocking),
    row<&on_reset_log>("db_reset_log", Runs::serial),
    row<&on_outbox_pending>("db_outbox_pending", Runs::serial),
    row<&on_restore>("db_backup_restore", Runs::serial, arg<&BackupRestoreArgs::file>("file"),
                     arg<&BackupRestoreArgs::actor>("actor")),
    row<&on_reset>("db_reset", Runs::serial, arg<&ResetArgs::actor>("actor"),
                   arg<&ResetArgs::force>("force")),
    row<&on_health>("db_health", Runs::serial),
    row<&on_writes_resume>("db_writes_resume", Runs::serial),
};

}  // namespace

std::span<const Row> backup_rows() { return kRows; }

}  // namespace brovika::commands
