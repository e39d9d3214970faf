#pragma once
// The one SQLite connection of the process and the lock that serialises every use of it.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

#include <sqlite3.h>

#include "core/error.hpp"
#include "platform/folders.hpp"

namespace brovika::db {

inline constexpr const char* kPoisonedLock = "poisoned lock: another task failed inside";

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
    Connection conn_;
    mutable std::mutex mutex_;
    bool poisoned_ = false;  // guarded by mutex_

    mutable std::mutex copies_mutex_;
    std::condition_variable copies_ended_;
    int copies_ = 0;  // guarded by copies_mutex_
};

}  // namespace brovika::db
