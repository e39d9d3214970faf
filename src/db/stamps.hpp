#pragma once
// Where local writes take their new uuids and their time from, and the transaction guard they
// share.
#include <cstdint>
#include <functional>
#include <string>

#include <sqlite3.h>

#include "core/error.hpp"

namespace brovika::db {

struct Stamps {
    std::function<std::string()> uuid;  // a new version 4 uuid, lower-case, hyphenated
    std::function<std::int64_t()> now;  // Unix milliseconds
};

// The process's sources: the kernel's random uuids and the system clock.
Stamps system_stamps();

// The sources the commands use. Tests replace them before any command runs, never meanwhile.
const Stamps& stamps();
void set_stamps(Stamps s);

// A deferred transaction: BEGIN now, COMMIT on commit(), ROLLBACK when it goes out of scope
// without a successful commit. Failures carry SQLite's text; callers add their context, which
// commit() takes itself.
class Transaction {
public:
    static Result<Transaction> begin(sqlite3* conn);
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    ~Transaction();

    // A failure is `context`, caused by SQLite's text.
    Result<void> commit(const char* context);

private:
    explicit Transaction(sqlite3* conn) : conn_(conn) {}
    sqlite3* conn_;
    bool open_ = true;
};

}  // namespace brovika::db
