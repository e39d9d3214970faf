/*
 * Holds the process-wide source of uuids and times, and ties a transaction to a scope. The source
 * starts as the system's on first use. A transaction rolls back in its destructor unless commit
 * succeeded.
 */
#include "db/stamps.hpp"

#include <utility>

#include "core/clock.hpp"
#include "db/sqlite.hpp"
#include "platform/random.hpp"

namespace brovika::db {

Stamps system_stamps() { return {&platform::uuid_v4, &now_ms}; }

namespace {
Stamps& current() {
    static Stamps s = system_stamps();
    return s;
}
}  // namespace

const Stamps& stamps() { return current(); }
void set_stamps(Stamps s) { current() = std::move(s); }

Result<Transaction> Transaction::begin(sqlite3* conn) {
    if (auto r = exec(conn, "BEGIN"); !r) return fail(r.error());
    return Transaction(conn);
}

// The moved-from object is marked closed, so its destructor does not roll back the transaction
// that the new one owns.
Transaction::Transaction(Transaction&& other) noexcept
    : conn_(other.conn_), open_(std::exchange(other.open_, false)) {}

Transaction::~Transaction() {
    if (open_) (void)exec(conn_, "ROLLBACK");
}

Result<void> Transaction::commit(const char* context) {
    // A refused COMMIT (a deferred constraint) leaves the transaction open for the rollback.
    if (auto r = exec(conn_, "COMMIT"); !r) return fail(r.error().context(context));
    open_ = false;
    return {};
}

}  // namespace brovika::db
