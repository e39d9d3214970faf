/*
 * Opens the SQLite file, brings it to the current schema and shares its one handle between
 * threads. open_database_file goes from folder and path checks through opening, settings and
 * fold() to the migrations, and hands over a Connection once these have succeeded. Database then
 * lends the handle out through a Guard that holds mutex_. Health and the count of running copies
 * have mutexes of their own, so both can be read while a long job holds the connection. When
 * check_at_start finds damage, an authorizer refuses writing statements until the hold is lifted.
 */
#include "db/database.hpp"

#include <chrono>
#include <exception>

#include "core/clock.hpp"
#include "core/log.hpp"
#include "db/fold.hpp"
#include "db/schema.hpp"
#include "db/sqlite.hpp"
#include "json/utf8.hpp"
#include "platform/files.hpp"

namespace brovika::db {

namespace fs = std::filesystem;

Connection& Connection::operator=(Connection&& other) noexcept {
    // Without this test, assigning a connection to itself would close the handle it goes on using.
    // After a real move the other side holds null, which sqlite3_close_v2 takes as a no-op.
    if (this != &other) {
        sqlite3_close_v2(conn_);
        conn_ = std::exchange(other.conn_, nullptr);
    }
    return *this;
}

Connection::~Connection() { sqlite3_close_v2(conn_); }

Result<fs::path> project_data_dir(const platform::EnvLookup& env) {
    auto roaming = platform::data_home(env);
    auto local = platform::cache_home(env);
    if (!roaming || !local) return fail("could not resolve OS project directories");
    return *roaming / "Kalvetra" / "Brovika" / "data";
}

Result<fs::path> project_data_dir() { return project_data_dir(platform::process_env); }

namespace {

// Each statement of the batch is prepared and stepped once; rows it answers are ignored.
Result<void> step_each(sqlite3* conn, std::string_view batch) {
    while (!batch.empty()) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(conn, batch.data(), static_cast<int>(batch.size()), &stmt, &tail) !=
            SQLITE_OK)
            return fail(sqlite_error(conn));
        // tail points just past the statement SQLite compiled, so cutting the batch there makes
        // the next round start at the following one.
        batch.remove_prefix(static_cast<size_t>(tail - batch.data()));
        if (!stmt) continue;  // only blanks or comments were left
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        // A setting such as journal_mode answers with a row holding its value, so SQLITE_ROW
        // counts as success just like SQLITE_DONE.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(sqlite_error(conn));
    }
    return {};
}

}  // namespace

Result<Connection> open_database_file(const fs::path& file) {
    if (auto made = platform::create_private_dirs(file.parent_path()); !made)
        return fail(made.error().context("creating data directory"));

    BROVIKA_EVENT(log::Level::Info, log::kTargetDb, "opening brovika database",
                  {"path", log::quoted(platform::path_text(file))});

    const std::string& native = file.native();
    if (!json::is_valid_utf8(native))
        return fail(Error("path is not valid UTF-8: " + platform::path_text(file))
                        .context("opening sqlite database"));
    // A link there could put the database, or make SQLite create it, anywhere the link points.
    if (platform::is_symlink(file))
        return fail(Error(platform::path_text(file) +
                          " is a symbolic link; remove it, or put the database file itself there")
                        .context("opening sqlite database"));
    sqlite3* raw = nullptr;
    // NOMUTEX leaves the handle without SQLite's own serialising, so threads depend on the lock in
    // Database. NOFOLLOW makes SQLite itself refuse a link that appears after the check above.
    const int rc = sqlite3_open_v2(native.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    Connection conn(raw);  // closes on every failure below
    if (rc != SQLITE_OK) return fail(sqlite_error(raw).context("opening sqlite database"));
    // A file from an older release, or copied in, may be readable by others; its companions
    // take their mode from it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // The empty suffix is the database itself; += extends the file name, as in
        // brovika.sqlite-wal, where / would name a child. A failure to narrow does not stop the
        // opening.
        fs::path companion = file;
        companion += suffix;
        (void)platform::narrow_to_owner(companion);
    }
    sqlite3_extended_result_codes(raw, 1);
    if (sqlite3_busy_timeout(raw, 5000) != SQLITE_OK)
        return fail(sqlite_error(raw).context("opening sqlite database"));
    if (auto fold = register_fold(raw); !fold)
        return fail(fold.error().context("opening sqlite database"));

    // These run before the migrations and outside a transaction: inside one, SQLite ignores a
    // change of foreign_keys and refuses the switch to WAL.
    if (auto pragmas = step_each(
            raw,
            "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        !pragmas)
        return fail(pragmas.error().context("setting pragmas"));

    if (auto migrated = run_migrations(raw); !migrated)
        return fail(migrated.error().context("running migrations"));
    return conn;
}

Result<Connection> open_database() {
    auto dir = project_data_dir();
    if (!dir) return fail(dir.error());
    return open_database_file(*dir / "brovika.sqlite");
}

Database::Guard::Guard(Database* db, std::unique_lock<std::mutex> lock)
    : db_(db), lock_(std::move(lock)), uncaught_(std::uncaught_exceptions()) {}

// The count is compared with the one taken at construction, so a guard that lives wholly inside
// another unwinding, with 1 at both ends, poisons nothing. A moved-from guard has a null db_ and
// is skipped. lock_ is released only after this body, so poisoned_ is still written under mutex_.
Database::Guard::~Guard() {
    // Unwinding past a live guard means its holder failed half-way: the connection may be in any
    // state, so nobody may use it again.
    if (db_ && std::uncaught_exceptions() > uncaught_) db_->poisoned_ = true;
}

Result<Database::Guard> Database::lock() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (poisoned_) return fail(kPoisonedLock);
    return Guard(this, std::move(lock));
}

bool Database::poisoned() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return poisoned_;
}

Database::CopyMark::~CopyMark() {
    // A moved-from mark carries null, so a copy is counted down exactly once however often its
    // mark is moved.
    if (!db_) return;
    std::lock_guard lock(db_->copies_mutex_);
    if (--db_->copies_ == 0) db_->copies_ended_.notify_all();
}

Database::CopyMark Database::mark_copy() {
    std::lock_guard lock(copies_mutex_);
    ++copies_;
    return CopyMark(this);
}

bool Database::copying() const {
    std::lock_guard lock(copies_mutex_);
    return copies_ > 0;
}

void Database::wait_for_copies(const std::function<void()>& waiting) {
    std::unique_lock lock(copies_mutex_);
    if (copies_ == 0) return;
    if (waiting) {
        // The callback runs unlocked because the mutex is not recursive and ending copies need it
        // to count down. If the last copy ends meanwhile, the predicate below is already true and
        // the wait returns at once.
        lock.unlock();
        waiting();
        lock.lock();
    }
    copies_ended_.wait(lock, [&] { return copies_ == 0; });
}

Result<void> quick_check(sqlite3* conn) {
    auto check = Statement::prepare(conn, "PRAGMA quick_check");
    if (!check) return fail(check.error());
    std::string verdict;
    int step;
    while ((step = check->step()) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        verdict += check->column_text(0).value_or("");
    }
    if (step != SQLITE_DONE) return fail(sqlite_error(conn));
    // A sound file answers with the single row "ok". Other rows are findings and are joined, so
    // "a" and "b" become the message "a; b".
    if (verdict != "ok") return fail(verdict);
    return {};
}

namespace {

// Actions that change the main file. Temporary tables live elsewhere and stay allowed.
bool writes(int action) {
    switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_ALTER_TABLE:
        case SQLITE_REINDEX:
        case SQLITE_ANALYZE:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            return true;
        default:
            return false;
    }
}

// Pragmas that write pages or the header: a checkpoint copies the log into the file.
bool writing_pragma(std::string_view name, const char* value) {
    if (name == "wal_checkpoint" || name == "incremental_vacuum" || name == "optimize") return true;
    return value != nullptr && (name == "user_version" || name == "application_id" ||
                                name == "journal_mode" || name == "page_size");
}

}  // namespace

int Database::authorize(void* self, int action, const char* a, const char* b, const char* db_name,
                        const char*) {
    // An insert into a temporary table arrives with the database name "temp" and passes; the same
    // insert into "main" is refused.
    const bool temp = db_name != nullptr && std::string_view(db_name) == "temp";
    const bool refused =
        (writes(action) && !temp) || (action == SQLITE_PRAGMA && a && writing_pragma(a, b));
    if (!refused) return SQLITE_OK;
    ++static_cast<Database*>(self)->refused_;
    // Denying makes the prepare itself fail, so the statement never gets to run.
    return SQLITE_DENY;
}

void Database::set_held(const Guard& guard, bool held) {
    // Setting or clearing the authorizer also expires every prepared statement, so none
    // prepared before slips past it.
    sqlite3_set_authorizer(guard.conn(), held ? &Database::authorize : nullptr, this);
    held_ = held;
}

void Database::record_check(const Guard& guard, std::optional<std::string> damage,
                            std::int64_t at_ms) {
    // Read before damage is moved into the record below. A check without findings also lifts an
    // earlier hold, since held is then false.
    const bool held = damage.has_value();
    {
        std::lock_guard lock(health_mutex_);
        health_ = Health{true, std::move(damage), held, at_ms};
    }
    set_held(guard, held);
}

void Database::release_writes(const Guard& guard) {
    {
        std::lock_guard lock(health_mutex_);
        health_.writes_held = false;
    }
    set_held(guard, false);
}

void Database::replaced(const Guard& guard) {
    {
        std::lock_guard lock(health_mutex_);
        health_.damage.reset();
        health_.writes_held = false;
    }
    set_held(guard, false);
}

Health Database::health() const {
    std::lock_guard lock(health_mutex_);
    return health_;
}

Health check_at_start(Database& db) {
    auto guard = db.lock();
    // With a poisoned lock no check runs and the record comes back as it stands, with checked
    // still false if none was made before.
    if (!guard) return db.health();
    const auto began = std::chrono::steady_clock::now();
    auto sound = quick_check(guard->conn());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - began)
                          .count();
    if (sound) {
        BROVIKA_EVENT(log::Level::Info, log::kTargetDb, "database quick check passed",
                      {"ms", std::to_string(took)});
        db.record_check(*guard, std::nullopt, now_ms());
    } else {
        BROVIKA_EVENT(log::Level::Error, log::kTargetDb,
                      "database file is damaged; writes are held until a snapshot is restored or "
                      "the user goes on",
                      {"findings", log::quoted(log::clipped(sound.error().message()))},
                      {"ms", std::to_string(took)});
        db.record_check(*guard, sound.error().message(), now_ms());
    }
    // The guard is still held here. health() takes only health_mutex_, so it does not wait on it;
    // a second db.lock() would.
    return db.health();
}

}  // namespace brovika::db
