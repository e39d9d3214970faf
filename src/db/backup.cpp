#include "db/backup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "core/clock.hpp"
#include "core/log.hpp"
#include "db/files.hpp"
#include "db/schema.hpp"
#include "db/sqlite.hpp"
#include "json/utf8.hpp"
#include "platform/files.hpp"

namespace brovika::db {

namespace fs = std::filesystem;
using platform::path_text;

namespace {

constexpr const char* kManifestFile = "manifest.json";
constexpr const char* kResetLogFile = "reset-log.json";

std::optional<std::string> env_utf8(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !json::is_valid_utf8(v)) return std::nullopt;
    return std::string(v);
}

void sort_newest_first(std::vector<BackupEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.created_at_ms > b.created_at_ms;
    });
}

bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::int64_t mtime_ms(const struct stat& st) {
    const std::int64_t sec = st.st_mtim.tv_sec;
    if (sec < 0) return 0;
    return sec * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Text of a SQLite result code, for failures that happen on a connection we cannot ask.
Error sqlite_code_error(int rc) {
    if ((rc & 0xFF) == SQLITE_FULL) return os_error(ENOSPC);
    return Error(sqlite3_errstr(rc));
}

// Opens a snapshot to read, as a file nobody changes: SQLite then takes no lock and makes no
// -wal or -shm file beside it, whatever journal mode the file's header asks for.
int open_snapshot(const fs::path& snapshot, sqlite3** out, int flags = 0) {
    std::string uri = "file:";
    for (const char c : snapshot.native()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    uri += "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), out, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | flags,
                           nullptr);
}

// Copies the snapshot file into the live connection through the online backup interface, 100
// pages a step, allowing up to two busy steps over the whole copy.
Result<void> copy_into(sqlite3* live, const fs::path& snapshot) {
    sqlite3* src = nullptr;
    const int rc = open_snapshot(snapshot, &src);
    Connection source(src);
    if (rc != SQLITE_OK) return fail(sqlite_error(src));
    sqlite3_backup* backup = sqlite3_backup_init(live, "main", src, "main");
    if (!backup) return fail(sqlite_error(live));
    int busy = 0;
    int step;
    for (;;) {
        step = sqlite3_backup_step(backup, 100);
        if (step == SQLITE_OK) continue;
        if ((step & 0xff) == SQLITE_BUSY) {
            if (++busy >= 3) break;
            usleep(100 * 1000);
            continue;
        }
        break;  // done, locked or any other error
    }
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) return fail(sqlite_code_error(step));
    return {};
}

// A read-only connection of its own on the live connection's file, in a read transaction begun
// now: whatever it reads, for as long as it is kept, is what was committed before this call.
Result<Connection> begin_reading(sqlite3* live) {
    const char* file = sqlite3_db_filename(live, "main");
    if (!file || !*file) return fail("the database has no file");
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file, &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection conn(raw);
    if (rc != SQLITE_OK) return fail(sqlite_error(raw));
    sqlite3_extended_result_codes(raw, 1);
    (void)sqlite3_busy_timeout(raw, 5000);
    // BEGIN alone fixes nothing; the first read takes the moment, and the transaction keeps it.
    if (auto r = exec(raw, "BEGIN; SELECT count(*) FROM sqlite_master;"); !r)
        return fail(r.error());
    return conn;
}

// Copies every page that `source` reads into the empty file `target` through the online backup
// interface.
Result<void> copy_pages(sqlite3* source, const fs::path& target) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    Connection out(raw);
    if (rc != SQLITE_OK) return fail(sqlite_error(raw));
    // No journal: a copy cut short is removed whole, never rolled back.
    if (auto r = exec(raw, "PRAGMA journal_mode = OFF;"); !r) return fail(r.error());
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source, "main");
    if (!backup) return fail(sqlite_error(raw));
    // In steps, each handed to the disk as the next is copied: a ledger flushed meanwhile waits
    // behind a step or two, not behind the whole file.
    platform::WriteBehind written(target);
    int step;
    while ((step = sqlite3_backup_step(backup, 512)) == SQLITE_OK) written.advance();
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) return fail(sqlite_code_error(step));
    // The pages carry the live file's write-ahead mark; a snapshot is a file of its own that
    // opens without companions beside it.
    if (auto r = exec(raw, "PRAGMA journal_mode = DELETE;"); !r) return fail(r.error());
    return {};
}

// A partial snapshot file and the companions SQLite may keep beside it while it writes.
void remove_partial(const fs::path& partial) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((partial.native() + suffix).c_str());
}

std::string_view backup_reason(std::string_view asked) {
    const bool allowed = asked == "manual" || asked == "daily" || asked == "weekly";
    return allowed ? asked : "manual";
}

// Opens the snapshot read-only and runs SQLite's quick check: damage, or no database at all,
// fails here before anything else is done with it.
Result<void> check_snapshot(const fs::path& snapshot) {
    sqlite3* raw = nullptr;
    const int rc = open_snapshot(snapshot, &raw, SQLITE_OPEN_NOFOLLOW);
    Connection conn(raw);
    if (rc != SQLITE_OK) return fail(sqlite_error(raw));
    return quick_check(raw);
}

using Objects = std::set<std::pair<std::string, std::string>>;  // type, name

// SQLite's own objects (sqlite_sequence, sqlite_autoindex_...) come with any file.
Result<Objects> schema_objects(sqlite3* conn) {
    auto list = Statement::prepare(
        conn, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!list) return fail(list.error());
    Objects out;
    int step;
    while ((step = list->step()) == SQLITE_ROW)
        out.emplace(list->column_text(0).value_or(""), list->column_text(1).value_or(""));
    if (step != SQLITE_DONE) return fail(sqlite_error(conn));
    return out;
}

// What this program's schema makes, read off a fresh database in memory.
Result<Objects> own_objects() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection conn(raw);
    if (rc != SQLITE_OK) return fail(sqlite_error(raw));
    if (auto made = run_migrations(raw); !made) return fail(made.error());
    return schema_objects(raw);
}

// A snapshot may hold fewer of the schema's objects (an older release) but nothing else: a
// trigger or view of its own would run inside the live database once restored.
Result<void> check_snapshot_objects(const fs::path& snapshot) {
    sqlite3* raw = nullptr;
    const int rc = open_snapshot(snapshot, &raw, SQLITE_OPEN_NOFOLLOW);
    Connection conn(raw);
    if (rc != SQLITE_OK) return fail(sqlite_error(raw));
    auto theirs = schema_objects(raw);
    if (!theirs) return fail(theirs.error());
    auto ours = own_objects();
    if (!ours) return fail(ours.error().context("listing the schema's objects"));
    std::string foreign;
    for (const auto& [type, name] : *theirs) {
        if (ours->contains({type, name})) continue;
        // A hostile file's names need not be text; the answer must be.
        const bool text = json::is_valid_utf8(type) && json::is_valid_utf8(name);
        foreign += fmt::format("{}{}", foreign.empty() ? "" : ", ",
                               text ? type + " " + name : std::string("an object named in bytes"));
    }
    if (!foreign.empty()) return fail(fmt::format("{} ({})", kForeignSnapshot, foreign));
    return {};
}

}  // namespace

std::string os_user_name() {
    if (auto user = env_utf8("USER")) return *user;
    if (auto user = env_utf8("USERNAME")) return *user;
    return "unknown";
}

Result<std::int64_t> count_pending_outbox(sqlite3* conn) {
    auto exists = Statement::prepare(
        conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sync_outbox'");
    if (!exists) return fail(exists.error());
    auto table =
        query_optional(conn, *exists, [](const Statement&) -> Result<bool> { return true; });
    if (!table) return fail(table.error());
    if (!*table) return std::int64_t{0};

    auto count =
        Statement::prepare(conn, "SELECT COUNT(*) FROM sync_outbox WHERE completed_at IS NULL");
    if (!count) return fail(count.error());
    if (count->step() != SQLITE_ROW) return fail(sqlite_error(conn));
    return count->column_int64(0);
}

Result<std::int64_t> drop_all_tables(sqlite3* conn) {
    std::vector<std::string> names;
    {
        auto stmt = Statement::prepare(
            conn,
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        if (!stmt) return fail(stmt.error());
        int rc;
        while ((rc = stmt->step()) == SQLITE_ROW)
            names.push_back(stmt->column_text(0).value_or(""));
        if (rc != SQLITE_DONE) return fail(sqlite_error(conn));
    }
    // Outside the transaction: SQLite ignores this pragma inside one.
    if (auto r = exec(conn, "PRAGMA foreign_keys = OFF;"); !r) return fail(r.error());

    auto abandon = [&](Error e) {
        (void)exec(conn, "ROLLBACK;");
        (void)exec(conn, "PRAGMA foreign_keys = ON;");
        return fail(std::move(e));
    };
    if (auto r = exec(conn, "BEGIN IMMEDIATE;"); !r) {
        (void)exec(conn, "PRAGMA foreign_keys = ON;");
        return fail(r.error().context("starting reset transaction"));
    }
    for (const auto& name : names) {
        std::string quoted = "\"";
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        const std::string sql = "DROP TABLE IF EXISTS " + quoted + ";";
        if (auto r = exec(conn, sql.c_str()); !r)
            return abandon(r.error().context(fmt::format("dropping table {}", name)));
    }
    if (auto r = run_migrations(conn); !r)
        return abandon(r.error().context("rebuilding schema after reset"));
    if (auto r = exec(conn, "COMMIT;"); !r) return abandon(r.error().context("committing reset"));
    if (auto r = exec(conn, "PRAGMA foreign_keys = ON;"); !r) return fail(r.error());
    return static_cast<std::int64_t>(names.size());
}

BackupStore::BackupStore()
    : BackupStore([] { return project_data_dir(); }, [] { return now_ms(); }) {}

BackupStore::BackupStore(DataDir data_dir, Clock clock, Hooks hooks)
    : data_dir_(std::move(data_dir)), clock_(std::move(clock)), hooks_(std::move(hooks)) {}

Result<fs::path> BackupStore::backups_dir() const {
    auto data = data_dir_();
    if (!data) return fail(data.error());
    fs::path dir = *data / "backups";
    if (auto made = platform::create_private_dirs(dir); !made)
        return fail(fmt::format("create backups folder: {}", made.error().message()));
    return dir;
}

Result<BackupEntry> BackupStore::take_snapshot(Database& db, std::string_view reason,
                                               std::string_view actor,
                                               const std::optional<std::string>& note) const {
    auto pending = begin_snapshot(db, reason, actor, note);
    if (!pending) return fail(pending.error());
    if (auto copied = (*pending)->copy(); !copied) return fail(copied.error());
    return finish_snapshot(**pending);
}

Result<std::unique_ptr<PendingSnapshot>> BackupStore::begin_snapshot(
    Database& db, std::string_view reason, std::string_view actor,
    const std::optional<std::string>& note) const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    const std::int64_t at = clock_();
    const std::string name = fmt::format("brovika-{}-{}.sqlite", reason, at);
    std::unique_ptr<PendingSnapshot> pending(new PendingSnapshot);
    pending->path_ = *dir / name;
    pending->copying_ = hooks_.copying;

    auto guard = db.lock();
    if (!guard) return fail(guard.error());
    sqlite3* conn = guard->conn();
    // Folds the write-ahead log into the file, so the copy reads the file alone; not while
    // another copy reads, as the checkpoint would wait for that one to end.
    // Nor into a damaged file whose writes are held.
    if (!db.copying() && !db.writes_held()) (void)exec(conn, "PRAGMA wal_checkpoint(TRUNCATE);");

    // An existing snapshot of the same name stays intact.
    if (::access(pending->path_.c_str(), F_OK) == 0)
        return fail(Error(os_error_text(EEXIST)).context(kSnapshotFailed));
    // Written under a hidden name and renamed only when complete and on disk: a snapshot cut
    // short (a crash, a kill, a full disk) is never listed, and start-up removes what is left.
    // Created empty and private first, so the copy fills a file nobody else can read.
    const fs::path partial = *dir / ("." + name + std::string(kPartialSuffix));
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(os_error(errno).context(kSnapshotFailed));
    ::close(fd);
    pending->partial_ = partial;

    auto reader = begin_reading(conn);
    if (!reader) return fail(reader.error().context(kSnapshotFailed));
    // Unreadable reads as none.
    std::optional<std::string> schema_version;
    auto version = Statement::prepare(reader->get(),
                                      "SELECT value FROM settings WHERE key = '_schema_version'");
    if (version) {
        auto read = query_optional(reader->get(), *version, first_text_or_none);
        if (read) schema_version = std::move(*read);
    }
    pending->reader_ = std::move(*reader);
    pending->mark_.emplace(db.mark_copy());
    pending->entry_ = BackupEntry{name,
                                  path_text(pending->path_),
                                  std::string(reason),
                                  std::string(actor),
                                  os_user_name(),
                                  at,
                                  0,
                                  std::move(schema_version),
                                  note};
    return pending;
}

Result<BackupEntry> BackupStore::finish_snapshot(PendingSnapshot& pending) const {
    if (!pending.copied_ || pending.partial_.empty())
        return fail(Error("the snapshot was not copied").context(kSnapshotFailed));
    if (auto moved = platform::move_into_place(pending.partial_, pending.path_); !moved) {
        remove_partial(pending.partial_);
        pending.partial_.clear();
        return fail(moved.error().context(kSnapshotFailed));
    }
    pending.partial_.clear();

    BackupEntry entry = pending.entry_;
    struct stat st {};
    if (::stat(pending.path_.c_str(), &st) == 0)
        entry.size_bytes = static_cast<std::uint64_t>(st.st_size);
    auto entries = read_manifest();
    if (!entries) return fail(entries.error());
    entries->push_back(entry);
    sort_newest_first(*entries);
    if (auto w = write_manifest(*entries); !w) return fail(w.error());
    return entry;
}

PendingSnapshot::~PendingSnapshot() {
    if (!partial_.empty()) remove_partial(partial_);
}

Result<void> PendingSnapshot::copy() {
    if (copied_ || partial_.empty())
        return fail(Error("the snapshot was copied already").context(kSnapshotFailed));
    if (copying_) copying_();
    auto copied = copy_pages(reader_.get(), partial_);
    // Ends the read transaction: checkpoints may pass its moment again.
    reader_ = Connection();
    mark_.reset();
    if (!copied) {
        remove_partial(partial_);
        partial_.clear();
        return fail(copied.error().context(kSnapshotFailed));
    }
    copied_ = true;
    return {};
}

std::vector<fs::path> BackupStore::remove_leftovers() const {
    std::vector<fs::path> removed;
    auto data = data_dir_();
    if (!data) return removed;
    const fs::path dir = *data / "backups";
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // the partial file, and the journal SQLite keeps beside it while it writes
        if (!name.starts_with(".brovika-") || name.find(kPartialSuffix) == std::string::npos)
            continue;
        if (::unlink(it->path().c_str()) == 0) {
            BROVIKA_EVENT(log::Level::Warn, log::kTargetDb, "removed an unfinished snapshot",
                          {"path", log::quoted(path_text(it->path()))});
            removed.push_back(it->path());
        }
    }
    return removed;
}

Result<std::optional<std::string>> BackupStore::manifest_file_text() const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    const fs::path file = *dir / kManifestFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::optional<std::string>();
    auto text = platform::read_file(file);
    if (!text) return fail(fmt::format("read manifest: {}", text.error().message()));
    return std::move(*text);
}

Result<std::vector<BackupEntry>> BackupStore::read_manifest() const {
    auto text = manifest_file_text();
    if (!text) return fail(text.error());
    if (!*text) return std::vector<BackupEntry>{};
    return parse_manifest(**text);
}

Result<void> BackupStore::write_manifest(const std::vector<BackupEntry>& entries) const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    if (auto w = platform::write_file_atomic(*dir / kManifestFile, manifest_text(entries)); !w)
        return fail(fmt::format("write manifest: {}", w.error().message()));
    return {};
}

Result<std::vector<BackupEntry>> BackupStore::list_backups() const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    auto text = manifest_file_text();
    if (!text) return fail(text.error());
    auto manifest = *text ? parse_manifest(**text) : std::vector<BackupEntry>{};

    std::vector<BackupEntry> entries;
    std::set<std::string> known;
    for (auto& e : manifest) {
        // A name with a folder part never names a file of this folder.
        if (!is_bare_file_name(e.file) || !is_file(*dir / e.file)) continue;
        known.insert(e.file);
        entries.push_back(std::move(e));
    }

    std::error_code ec;
    fs::directory_iterator it(*dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!is_snapshot_file_name(name) || known.count(name)) continue;
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        entries.push_back(BackupEntry{name, path_text(it->path()), "manual", "unknown", "unknown",
                                      mtime_ms(st), static_cast<std::uint64_t>(st.st_size),
                                      std::nullopt, std::nullopt});
    }

    sort_newest_first(entries);
    // Written back when that changes its text: listing an unchanged folder flushes nothing to
    // disk, so it stays quick while a snapshot is being written there.
    if (!*text || **text != manifest_text(entries))
        if (auto w = write_manifest(entries); !w) return fail(w.error());
    return entries;
}

Result<BackupEntry> BackupStore::create_backup(Database& db, std::string_view reason,
                                               std::string_view actor,
                                               const std::optional<std::string>& note) const {
    return take_snapshot(db, backup_reason(reason), actor, note);
}

Result<std::unique_ptr<PendingSnapshot>> BackupStore::begin_backup(
    Database& db, std::string_view reason, std::string_view actor,
    const std::optional<std::string>& note) const {
    return begin_snapshot(db, backup_reason(reason), actor, note);
}

Result<void> BackupStore::delete_backup(std::string_view file) const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    // Only the store's own snapshot files are ever removed: the ledgers and anything a user put
    // beside them stay, whatever name the caller sends.
    if (is_bare_file_name(file) && is_snapshot_file_name(file)) {
        const fs::path path = *dir / std::string(file);
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return fail(fmt::format("delete backup: {}", os_error_text(errno)));
    }
    auto entries = read_manifest();
    if (!entries) return fail(entries.error());
    std::erase_if(*entries, [&](const BackupEntry& e) { return e.file == file; });
    if (auto w = write_manifest(*entries); !w) return fail(w.error());
    return {};
}

Result<std::uint32_t> BackupStore::prune_backups(std::uint64_t keep) const {
    auto entries = list_backups();
    if (!entries) return fail(entries.error());
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());

    std::uint64_t automatic = 0;
    std::uint32_t removed = 0;
    std::vector<BackupEntry> kept;
    for (auto& e : *entries) {
        if (e.reason == "daily" || e.reason == "weekly") {
            ++automatic;
            if (automatic > keep) {
                if (is_bare_file_name(e.file) && is_snapshot_file_name(e.file))
                    ::unlink((*dir / e.file).c_str());  // a failure is ignored, as documented
                ++removed;
                continue;
            }
        }
        kept.push_back(std::move(e));
    }
    if (auto w = write_manifest(kept); !w) return fail(w.error());
    return removed;
}

Result<std::string> BackupStore::reveal(const FolderOpener& open) const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    auto status = open(*dir);
    if (!status)
        return fail(fmt::format("could not open the folder: {}", status.error().message()));
    if (*status != 0) return fail("could not open the backups folder");
    return path_text(*dir);
}

Result<BackupEntry> BackupStore::restore_backup(Database& db, std::string_view file,
                                                std::string_view actor) const {
    db.wait_for_copies(hooks_.waiting);
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    if (!is_bare_file_name(file) || !is_file(*dir / std::string(file)))
        return fail("that backup file no longer exists");
    const fs::path snapshot = *dir / std::string(file);
    // Before the safety snapshot: a damaged file must cost nothing, not a full copy first.
    if (auto sound = check_snapshot(snapshot); !sound)
        return fail(sound.error().context(kDamagedSnapshot));
    if (auto own = check_snapshot_objects(snapshot); !own) return fail(own.error());

    auto safety = take_snapshot(db, "pre_restore", actor, fmt::format("before restoring {}", file));
    if (!safety) return fail(safety.error());

    auto guard = db.lock();
    if (!guard) return fail(guard.error());
    sqlite3* conn = guard->conn();
    if (auto copied = copy_into(conn, snapshot); !copied)
        return fail(copied.error().context("restoring database from snapshot"));
    // A sound snapshot replaced the whole file: whatever damage was found is gone with it.
    db.replaced(*guard);
    (void)exec(conn, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
    // A snapshot from an older release must be usable at once, not only after a restart.
    if (auto migrated = run_migrations(conn); !migrated)
        return fail(migrated.error().context("upgrading restored database"));
    return std::move(*safety);
}

Result<ResetAnswer> BackupStore::reset_database(Database& db, std::string_view actor,
                                                bool force) const {
    db.wait_for_copies(hooks_.waiting);
    {
        auto guard = db.lock();
        if (!guard) return fail(guard.error());
        auto pending = count_pending_outbox(guard->conn());
        if (!pending) return fail(pending.error().context("counting pending outbox rows"));
        if (*pending >= 1 && !force)
            return fail(fmt::format(
                "{} change(s) haven't synced to the cloud yet. Sync first, or confirm the "
                "override.",
                *pending));
    }

    auto snapshot = take_snapshot(db, "pre_reset", actor, "automatic pre-reset snapshot");
    if (!snapshot) return fail(snapshot.error());

    std::int64_t cleared;
    {
        auto guard = db.lock();
        if (!guard) return fail(guard.error());
        auto dropped = drop_all_tables(guard->conn());
        if (!dropped) return fail(dropped.error());
        cleared = *dropped;
    }

    // The tables are gone by now: a log that cannot be written is reported with the answer, so
    // the page does not take the erase for undone and keep the folder's secrets.
    ResetEvent event{clock_(), std::string(actor), os_user_name(), snapshot->file, cleared};
    ResetAnswer answer{std::move(*snapshot), cleared, std::nullopt};
    if (auto logged = append_reset_event(event); !logged)
        answer.log_error = logged.error().message();
    return answer;
}

Result<std::vector<ResetEvent>> BackupStore::read_reset_log() const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    const fs::path file = *dir / kResetLogFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::vector<ResetEvent>{};
    auto text = platform::read_file(file);
    if (!text) return fail(fmt::format("read reset log: {}", text.error().message()));
    return parse_reset_log(*text);
}

Result<void> BackupStore::append_reset_event(const ResetEvent& event) const {
    auto events = read_reset_log();
    if (!events) return fail(events.error());
    events->push_back(event);
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    if (auto w = platform::write_file_atomic(*dir / kResetLogFile, reset_log_text(*events)); !w)
        return fail(fmt::format("write reset log: {}", w.error().message()));
    return {};
}

Result<std::vector<ResetEvent>> BackupStore::reset_log() const {
    auto events = read_reset_log();
    if (!events) return fail(events.error());
    std::stable_sort(events->begin(), events->end(),
                     [](const auto& a, const auto& b) { return a.at_ms > b.at_ms; });
    return events;
}

}  // namespace brovika::db
