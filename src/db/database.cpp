#include "db/database.hpp"

#include <exception>

#include "core/log.hpp"
#include "db/schema.hpp"
#include "db/sqlite.hpp"
#include "json/utf8.hpp"
#include "platform/files.hpp"

namespace brovika::db {

namespace fs = std::filesystem;

Connection& Connection::operator=(Connection&& other) noexcept {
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
        batch.remove_prefix(static_cast<size_t>(tail - batch.data()));
        if (!stmt) continue;  // only blanks or comments were left
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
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
    const int rc = sqlite3_open_v2(native.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    Connection conn(raw);  // closes on every failure below
    if (rc != SQLITE_OK) return fail(sqlite_error(raw).context("opening sqlite database"));
    // A file from an older release, or copied in, may be readable by others; its companions
    // take their mode from it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path companion = file;
        companion += suffix;
        (void)platform::narrow_to_owner(companion);
    }
    sqlite3_extended_result_codes(raw, 1);
    if (sqlite3_busy_timeout(raw, 5000) != SQLITE_OK)
        return fail(sqlite_error(raw).context("opening sqlite database"));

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
        lock.unlock();
        waiting();
        lock.lock();
    }
    copies_ended_.wait(lock, [&] { return copies_ == 0; });
}

}  // namespace brovika::db
