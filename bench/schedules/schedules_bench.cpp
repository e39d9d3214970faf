// How long do local schedule writes take as the green ledger grows? Creation with a reservation
// and cancellation with its release each scan the whole ledger with LIKE patterns. A database in
// a temporary folder is filled with ledger rows of other schedules, then each write is timed
// under the database lock, as a command runs it. Prints p50 and p99 per step.
//
//   build/bench/schedules/schedules_bench
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "db/schedules.hpp"
#include "db/sqlite.hpp"
#include "db/stamps.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using brovika::db::Database;

void report(const std::string& step, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    std::printf("%-52s calls %5zu   p50 %9.3f ms   p99 %9.3f ms\n", step.c_str(), ms.size(),
                at(0.5), at(0.99));
}

template <class F>
double timed(Database& db, F&& f) {
    const auto start = Clock::now();
    auto r = db.with_lock(f);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!r) {
        std::fprintf(stderr, "%s\n", r.error().detailed().c_str());
        std::exit(1);
    }
    return ms;
}

void must(sqlite3* conn, const std::string& sql) {
    if (auto r = brovika::db::exec(conn, sql.c_str()); !r) {
        std::fprintf(stderr, "%s\n", r.error().detailed().c_str());
        std::exit(1);
    }
}

// Ledger rows of other schedules until the ledger holds `rows`.
void fill_ledger(Database& db, int from, int rows) {
    (void)db.with_lock([&](sqlite3* conn) -> brovika::Result<void> {
        must(conn, "BEGIN");
        for (int i = from; i < rows; ++i)
            must(conn,
                 "INSERT INTO inventory_transactions (local_uuid, data, created_at) VALUES "
                 "('f" +
                     std::to_string(i) + "', '" +
                     brovika::db::schedule_ledger_text("roast_scheduled",
                                                       "lot-" + std::to_string(i % 50),
                                                       "other-" + std::to_string(i), 1000) +
                     "', 1)");
        must(conn, "COMMIT");
        return {};
    });
}

}  // namespace

int main() {
    char tmpl[] = "/tmp/brovika-schedules-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    {
        auto conn = brovika::db::open_database_file(dir / "brovika.sqlite");
        if (!conn) return 1;
        Database db(std::move(*conn));
        const auto& s = brovika::db::stamps();
        (void)db.with_lock([](sqlite3* c) -> brovika::Result<void> {
            must(c,
                 "INSERT INTO dry_inventory (local_uuid, data, sync_status, created_at, "
                 "updated_at) VALUES ('A', '{\"weight_balance\":1e12}', 'synced', 1, 1)");
            return {};
        });
        brovika::db::CreateLocalScheduleInput input;
        input.dry_inventory_id = 7;
        input.dry_inventory_local_uuid = "A";
        input.green_weight_kg = 12.5;
        input.scheduled_date = "2024-05-01";

        int filled = 0;
        for (int ledger : {1000, 10000, 100000}) {
            fill_ledger(db, filled, ledger);
            filled = ledger;
            std::vector<double> create, cancel;
            for (int i = 0; i < 100; ++i) {
                std::int64_t num = 0;
                create.push_back(timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                    auto row = brovika::db::create_local_schedule(c, s, input, "{}");
                    if (!row) return brovika::fail(row.error());
                    num = row->local_num;
                    return {};
                }));
                cancel.push_back(timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                    auto e = brovika::db::cancel_schedule(c, s, num);
                    if (!e) return brovika::fail(e.error());
                    return {};
                }));
            }
            const std::string at = " (ledger " + std::to_string(ledger) + " rows)";
            report("create with reservation" + at, create);
            report("cancel with release" + at, cancel);
        }

        // Unsynced schedules up to 10,000.
        (void)db.with_lock([](sqlite3* c) -> brovika::Result<void> {
            must(c, "DELETE FROM inventory_transactions; DELETE FROM sync_outbox");
            return {};
        });
        input.dry_inventory_local_uuid.reset();
        for (int i = 0; i < 10000 - 300; ++i)
            (void)timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                auto row = brovika::db::create_local_schedule(c, s, input, "{}");
                if (!row) return brovika::fail(row.error());
                return {};
            });
        std::vector<double> list;
        std::size_t listed = 0;
        for (int i = 0; i < 50; ++i)
            list.push_back(timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                auto rows = brovika::db::list_unsynced_schedules(c);
                if (!rows) return brovika::fail(rows.error());
                listed = rows->size();
                return {};
            }));
        report("schedules_list_unsynced at " + std::to_string(listed) + " rows", list);
    }
    fs::remove_all(dir);
    return 0;
}
