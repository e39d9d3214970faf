#pragma once
// The one SQLite connection of the process and the lock that serialises every use of it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <sqlite3.h>

#include "core/error.hpp"
#include "platform/folders.hpp"

namespace brovika::db {

inline constexpr const char* kPoisonedLock = "poisoned lock: another task failed inside";
// The answer of a command that would have written while writes are held.
inline constexpr const char* kWritesHeld =
    "the database file is damaged: nothing is saved until a snapshot is restored or you choose "
    "to go on";

// Owns a sqlite3 handle; closes it when destroyed.
class Connection {
public:
    Connection() = default;
    explicit Connection(sqlite3* conn) : conn_(conn) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : conn_(std::exchange(other.conn_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept;
    ~Connection();

    sqlite3* get() const { return conn_; }

private:
    sqlite3* conn_ = nullptr;
};

// The per-user data folder (data home/Kalvetra/Brovika/data), not created. Both the data home
// and the cache home must resolve, else "could not resolve OS project directories".
Result<std::filesystem::path> project_data_dir();
Result<std::filesystem::path> project_data_dir(const platform::EnvLookup& env);

// Opens "brovika.sqlite" in the data folder, creating folder and file when missing, with the
// fixed connection settings and the current schema.
Result<Connection> open_database();

// The same for a given file path (the steps after the path is known).
Result<Connection> open_database_file(const std::filesystem::path& file);

// SQLite's quick check of the whole file: fails with its findings, or with the error that stopped
// it (a damaged page often ends the check itself).
Result<void> quick_check(sqlite3* conn);

// What the check at start found. `damage` holds SQLite's findings when it failed; writes stay
// held from then until a restore or the user's choice to go on.
struct Health {
    bool checked = false;
    std::optional<std::string> damage;
    bool writes_held = false;
    std::int64_t checked_at_ms = 0;
};

// The managed database state: one connection behind one lock. A holder that throws while it
// holds the lock poisons it; from then on every taker gets kPoisonedLock and never the
// connection.
class Database {
public:
    explicit Database(Connection conn) : conn_(std::move(conn)) {}
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    class Guard {
    public:
        Guard(Guard&& other) noexcept
            : db_(std::exchange(other.db_, nullptr)),
              lock_(std::move(other.lock_)),
              uncaught_(other.uncaught_) {}
        Guard& operator=(Guard&&) = delete;
        Guard(const Guard&) = delete;
        ~Guard();

        sqlite3* conn() const { return db_->conn_.get(); }

    private:
        friend class Database;
        Guard(Database* db, std::unique_lock<std::mutex> lock);
        Database* db_;
        std::unique_lock<std::mutex> lock_;
        int uncaught_;
    };

    Result<Guard> lock();

    // Runs f(sqlite3*) under the lock and returns its Result; a poisoned lock answers
    // kPoisonedLock without calling f. An exception from f poisons the lock and propagates.
    template <class F>
    auto with_lock(F&& f) -> std::invoke_result_t<F, sqlite3*> {
        auto guard = lock();
        if (!guard) return fail(guard.error());
        return std::forward<F>(f)(guard->conn());
    }

    bool poisoned() const;

    // While writes are held, SQLite refuses every statement that would change the file (when it
    // is prepared) and the refusals are counted. Changed only by a holder of the lock.
    void record_check(const Guard& guard, std::optional<std::string> damage, std::int64_t at_ms);
    // The user goes on with the damaged file; the damage stays on record.
    void release_writes(const Guard& guard);
    // The whole file was replaced by a sound one (a restore).
    void replaced(const Guard& guard);
    Health health() const;
    bool writes_held() const { return held_.load(); }
    std::uint64_t writes_refused() const { return refused_.load(); }

    // Copies of the database that read on connections of their own, without the lock (snapshots
    // being written). Work that replaces the whole database waits until none runs.
    class CopyMark {
    public:
        CopyMark(CopyMark&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
        CopyMark& operator=(CopyMark&&) = delete;
        CopyMark(const CopyMark&) = delete;
        ~CopyMark();

    private:
        friend class Database;
        explicit CopyMark(Database* db) : db_(db) {}
        Database* db_;
    };

    // Counts a copy as running until its mark goes away.
    CopyMark mark_copy();
    bool copying() const;
    // Returns once no copy runs; calls `waiting` first when one does.
    void wait_for_copies(const std::function<void()>& waiting = {});

private:
    static int authorize(void* self, int action, const char* a, const char* b, const char* db_name,
                         const char* trigger);
    void set_held(const Guard& guard, bool held);

    Connection conn_;
    mutable std::mutex mutex_;
    bool poisoned_ = false;  // guarded by mutex_

    mutable std::mutex health_mutex_;
    Health health_;  // guarded by health_mutex_
    std::atomic<bool> held_{false};
    std::atomic<std::uint64_t> refused_{0};

    mutable std::mutex copies_mutex_;
    std::condition_variable copies_ended_;
    int copies_ = 0;  // guarded by copies_mutex_
};

// The check at start, on the database strand before any command: runs the quick check under the
// lock, logs its verdict and how long it took, and holds writes when the file is damaged.
Health check_at_start(Database& db);

}  // namespace brovika::db
