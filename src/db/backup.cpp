#include "db/backup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/clock.hpp"
#include "core/log.hpp"
#include "db/files.hpp"
#include "db/schema.hpp"
#include "db/sqlite.hpp"
#include "json/utf8.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "platform/files.hpp"

namespace brovika::db {

namespace fs = std::filesystem;
using platform::path_text;

namespace {

constexpr const char* kManifestFile = "manifest.json";
constexpr const char* kResetLogFile = "reset-log.json";
// Results are compact; the ledger files are indented by two blanks.
constexpr auto kCompact = json::Writer::Style::compact;
constexpr auto kPretty = json::Writer::Style::pretty;

// Texts that are not valid UTF-8 are written repaired rather than refused.
json::Writer& put_text(json::Writer& w, std::string_view key, std::string_view value) {
    if (json::is_valid_utf8(value)) return w.key(key).string(value);
    return w.key(key).string(json::repair_utf8(value));
}

json::Writer& put_optional_text(json::Writer& w, std::string_view key,
                                const std::optional<std::string>& value) {
    if (!value) return w.key(key).null();
    return put_text(w, key, *value);
}

void write_value(json::Writer& w, const BackupEntry& e) {
    w.begin_object();
    put_text(w, "file", e.file);
    put_text(w, "path", e.path);
    put_text(w, "reason", e.reason);
    put_text(w, "actor", e.actor);
    put_text(w, "os_user", e.os_user);
    w.key("created_at_ms").i64(e.created_at_ms);
    w.key("size_bytes").u64(e.size_bytes);
    put_optional_text(w, "schema_version", e.schema_version);
    put_optional_text(w, "note", e.note);
    w.end_object();
}

void write_value(json::Writer& w, const ResetEvent& e) {
    w.begin_object();
    w.key("at_ms").i64(e.at_ms);
    put_text(w, "actor", e.actor);
    put_text(w, "os_user", e.os_user);
    put_text(w, "backup_file", e.backup_file);
    w.key("tables_cleared").i64(e.tables_cleared);
    w.end_object();
}

template <class T>
std::string json_text(const T& value, json::Writer::Style style) {
    json::Writer w(style);
    write_value(w, value);
    return w.take();
}

template <class T>
std::string json_text(const std::vector<T>& items, json::Writer::Style style) {
    json::Writer w(style);
    w.begin_array();
    for (const auto& item : items) write_value(w, item);
    w.end_array();
    return w.take();
}

// A ledger's records: one JSON array, a key repeated in any object refused. nullopt for anything
// else.
std::optional<nlohmann::json> parse_ledger(std::string_view text) {
    auto value = json::parse_value(text, {.reject_duplicate_keys = true});
    if (!value || !value->is_array()) return std::nullopt;
    return std::move(*value);
}

bool read_field(const nlohmann::json& obj, const char* key, std::string& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;
    auto v = json::string_from_value(*it);
    if (!v) return false;
    out = std::move(*v);
    return true;
}

template <class T>
requires std::is_integral_v<T>
bool read_field(const nlohmann::json& obj, const char* key, T& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;
    auto v = json::integer_from_value<T>(*it);
    if (!v) return false;
    out = *v;
    return true;
}

// Absent and null both read as none; any other non-string makes the entry invalid.
bool read_field(const nlohmann::json& obj, const char* key, std::optional<std::string>& out) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        out.reset();
        return true;
    }
    std::string v;
    if (!read_field(obj, key, v)) return false;
    out = std::move(v);
    return true;
}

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
Error sqlite_code_error(int rc) { return Error(sqlite3_errstr(rc)); }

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

// Opens the snapshot read-only and runs SQLite's quick check: damage, or no database at all,
// fails here before anything else is done with it.
Result<void> check_snapshot(const fs::path& snapshot) {
    sqlite3* raw = nullptr;
    const int rc = open_snapshot(snapshot, &raw, SQLITE_OPEN_NOFOLLOW);
    Connection conn(raw);
    if (rc != SQLITE_OK) return fail(sqlite_error(raw));
    auto check = Statement::prepare(raw, "PRAGMA quick_check");
    if (!check) return fail(check.error());
    std::string verdict;
    int step;
    while ((step = check->step()) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        verdict += check->column_text(0).value_or("");
    }
    if (step != SQLITE_DONE) return fail(sqlite_error(raw));
    if (verdict != "ok") return fail(verdict);
    return {};
}

}  // namespace

std::string to_json(const BackupEntry& entry) { return json_text(entry, kCompact); }
std::string to_json(const std::vector<BackupEntry>& entries) {
    return json_text(entries, kCompact);
}
std::string to_json(const ResetEvent& event) { return json_text(event, kCompact); }
std::string to_json(const std::vector<ResetEvent>& events) { return json_text(events, kCompact); }
std::string to_json(const ResetAnswer& answer) {
    json::Writer w;
    w.begin_object().key("backup");
    write_value(w, answer.backup);
    w.key("tables_cleared").i64(answer.tables_cleared);
    w.end_object();
    return w.take();
}

std::string manifest_text(const std::vector<BackupEntry>& entries) {
    return json_text(entries, kPretty);
}

std::string reset_log_text(const std::vector<ResetEvent>& events) {
    return json_text(events, kPretty);
}

std::vector<BackupEntry> parse_manifest(std::string_view text) {
    const auto value = parse_ledger(text);
    if (!value) return {};
    std::vector<BackupEntry> out;
    for (const auto& item : *value) {
        BackupEntry e;
        if (!item.is_object() || !read_field(item, "file", e.file) ||
            !read_field(item, "path", e.path) || !read_field(item, "reason", e.reason) ||
            !read_field(item, "actor", e.actor) || !read_field(item, "os_user", e.os_user) ||
            !read_field(item, "created_at_ms", e.created_at_ms) ||
            !read_field(item, "size_bytes", e.size_bytes) ||
            !read_field(item, "schema_version", e.schema_version) ||
            !read_field(item, "note", e.note))
            return {};
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<ResetEvent> parse_reset_log(std::string_view text) {
    const auto value = parse_ledger(text);
    if (!value) return {};
    std::vector<ResetEvent> out;
    for (const auto& item : *value) {
        ResetEvent e;
        if (!item.is_object() || !read_field(item, "at_ms", e.at_ms) ||
            !read_field(item, "actor", e.actor) || !read_field(item, "os_user", e.os_user) ||
            !read_field(item, "backup_file", e.backup_file) ||
            !read_field(item, "tables_cleared", e.tables_cleared))
            return {};
        out.push_back(std::move(e));
    }
    return out;
}

std::string os_user_name() {
    if (auto user = env_utf8("USER")) return *user;
    if (auto user = env_utf8("USERNAME")) return *user;
    return "unknown";
}

Result<std::int64_t> count_pending_outbox(sqlite3* conn) {
    auto exists = Statement::prepare(
        conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sync_outbox'");
    if (!exists) return fail(exists.error());
    const int rc = exists->step();
    if (rc == SQLITE_DONE) return std::int64_t{0};
    if (rc != SQLITE_ROW) return fail(sqlite_error(conn));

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

BackupStore::BackupStore(DataDir data_dir, Clock clock)
    : data_dir_(std::move(data_dir)), clock_(std::move(clock)) {}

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
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    const std::int64_t at = clock_();
    const std::string name = fmt::format("brovika-{}-{}.sqlite", reason, at);
    const fs::path path = *dir / name;
    // Written under a hidden name and renamed only when complete and on disk: a snapshot cut
    // short (a crash, a kill, a full disk) is never listed, and start-up removes what is left.
    const fs::path partial = *dir / ("." + name + std::string(kPartialSuffix));

    std::optional<std::string> schema_version;
    {
        auto guard = db.lock();
        if (!guard) return fail(guard.error());
        sqlite3* conn = guard->conn();
        (void)exec(conn, "PRAGMA wal_checkpoint(TRUNCATE);");

        // An existing snapshot of the same name stays intact.
        if (::access(path.c_str(), F_OK) == 0)
            return fail(Error(os_error_text(EEXIST)).context("VACUUM INTO snapshot"));
        // The target is created empty and private first: VACUUM INTO fills an empty file.
        const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return fail(Error(os_error_text(errno)).context("VACUUM INTO snapshot"));
        ::close(fd);
        auto vacuum = Statement::prepare(conn, "VACUUM INTO ?1");
        Result<void> copied = vacuum ? Result<void>() : fail(vacuum.error());
        if (copied) {
            vacuum->bind(1, partial.native());
            copied = run(*vacuum, conn);
        }
        if (copied) copied = platform::move_into_place(partial, path);
        if (!copied) {
            ::unlink(partial.c_str());
            ::unlink((partial.native() + "-journal").c_str());
            return fail(copied.error().context("VACUUM INTO snapshot"));
        }
        auto version =
            Statement::prepare(conn, "SELECT value FROM settings WHERE key = '_schema_version'");
        if (version && version->step() == SQLITE_ROW) schema_version = version->column_text(0);
    }

    std::uint64_t size = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) size = static_cast<std::uint64_t>(st.st_size);

    BackupEntry entry{name,
                      path_text(path),
                      std::string(reason),
                      std::string(actor),
                      os_user_name(),
                      at,
                      size,
                      schema_version,
                      note};
    auto entries = read_manifest();
    if (!entries) return fail(entries.error());
    entries->push_back(entry);
    sort_newest_first(*entries);
    if (auto w = write_manifest(*entries); !w) return fail(w.error());
    return entry;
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

Result<std::vector<BackupEntry>> BackupStore::read_manifest() const {
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    const fs::path file = *dir / kManifestFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::vector<BackupEntry>{};
    auto text = platform::read_file(file);
    if (!text) return fail(fmt::format("read manifest: {}", text.error().message()));
    return parse_manifest(*text);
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
    auto manifest = read_manifest();
    if (!manifest) return fail(manifest.error());

    std::vector<BackupEntry> entries;
    std::set<std::string> known;
    for (auto& e : *manifest) {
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
    if (auto w = write_manifest(entries); !w) return fail(w.error());
    return entries;
}

Result<BackupEntry> BackupStore::create_backup(Database& db, std::string_view reason,
                                               std::string_view actor,
                                               const std::optional<std::string>& note) const {
    const bool allowed = reason == "manual" || reason == "daily" || reason == "weekly";
    return take_snapshot(db, allowed ? reason : "manual", actor, note);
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
    auto dir = backups_dir();
    if (!dir) return fail(dir.error());
    if (!is_bare_file_name(file) || !is_file(*dir / std::string(file)))
        return fail("that backup file no longer exists");
    const fs::path snapshot = *dir / std::string(file);
    // Before the safety snapshot: a damaged file must cost nothing, not a full copy first.
    if (auto sound = check_snapshot(snapshot); !sound)
        return fail(sound.error().context(kDamagedSnapshot));

    auto safety = take_snapshot(db, "pre_restore", actor, fmt::format("before restoring {}", file));
    if (!safety) return fail(safety.error());

    auto guard = db.lock();
    if (!guard) return fail(guard.error());
    sqlite3* conn = guard->conn();
    if (auto copied = copy_into(conn, snapshot); !copied)
        return fail(copied.error().context("restoring database from snapshot"));
    (void)exec(conn, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
    // A snapshot from an older release must be usable at once, not only after a restart.
    if (auto migrated = run_migrations(conn); !migrated)
        return fail(migrated.error().context("upgrading restored database"));
    return std::move(*safety);
}

Result<ResetAnswer> BackupStore::reset_database(Database& db, std::string_view actor,
                                                bool force) const {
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

    ResetEvent event{clock_(), std::string(actor), os_user_name(), snapshot->file, cleared};
    if (auto logged = append_reset_event(event); !logged) return fail(logged.error());
    return ResetAnswer{std::move(*snapshot), cleared};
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
