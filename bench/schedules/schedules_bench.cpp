// How long do local schedule writes take as the green ledger grows? Creation with a reservation
// and cancellation with its release each look a schedule's ledger rows up. A database in a
// temporary folder is filled with ledger rows of other schedules to a hundredth, a tenth and
// the whole of the given size, then each write is timed under the database lock, as a command
// runs it. Prints p50 and p99 per step beside its floor: one lookup in the ledger (the count of
// a schedule's reservations, the same statement) on a second connection, the least any of these
// writes reads. The growth from each size to the next stands beside the linear one. The list of
// unsynced schedules (its rows read, and the command through the router) stands beside its own
// SELECT on the second connection.
//
//   build/bench/schedules/schedules_bench [ledger rows, default 100000, at most 100000]
//                                         [unsynced schedules, default 10000]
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
#include "support/floor.hpp"
#include "support/router_bench.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using brovika::db::Database;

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

// Runs of the reservation count for one schedule on the second connection: ?1 its uuid, ?2 its
// pattern, as the writes bind them.
std::vector<double> count_runs(const brovika::bench::SecondConnection& conn, const std::string& sql,
                               const std::string& uuid, const std::string& pattern, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(conn.get()));
            std::exit(1);
        }
        sqlite3_bind_text(stmt, 1, uuid.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, pattern.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int64(stmt, 0) != 1) {
            std::fprintf(stderr, "the floor's count found no reservation\n");
            std::exit(1);
        }
        sqlite3_finalize(stmt);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = brovika::bench::size_argument(argc, argv, 1, 100000, 1000);
    const int unsynced = brovika::bench::size_argument(argc, argv, 2, 10000);
    char tmpl[] = "/tmp/brovika-schedules-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    {
        auto conn = brovika::db::open_database_file(dir / "brovika.sqlite");
        if (!conn) return 1;
        Database db(std::move(*conn));
        const brovika::bench::SecondConnection floor(dir / "brovika.sqlite");
        const std::string scan = brovika::db::reservation_count_query();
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
        double last_create = 0, last_cancel = 0;
        for (int ledger : {largest / 100, largest / 10, largest}) {
            fill_ledger(db, filled, ledger);
            const int before = filled;
            filled = ledger;
            std::vector<double> create, cancel;
            std::string uuid, pattern;
            for (int i = 0; i < 100; ++i) {
                std::int64_t num = 0;
                create.push_back(timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                    auto row = brovika::db::create_local_schedule(c, s, input, "{}");
                    if (!row) return brovika::fail(row.error());
                    num = row->local_num;
                    uuid = row->local_uuid;
                    pattern = brovika::db::schedule_ledger_pattern(row->local_uuid);
                    return {};
                }));
                cancel.push_back(timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                    auto e = brovika::db::cancel_schedule(c, s, num);
                    if (!e) return brovika::fail(e.error());
                    return {};
                }));
            }
            const auto scans = count_runs(floor, scan, uuid, pattern, 100);
            const std::string at = " (ledger " + std::to_string(ledger) + " rows)";
            brovika::bench::report_floor("create with reservation" + at, create, scans);
            brovika::bench::report_floor("cancel with release" + at, cancel, scans);
            const double c1 = brovika::bench::median(create), c2 = brovika::bench::median(cancel);
            if (before > 0)
                std::printf("  growth from %d rows: create x%.1f, cancel x%.1f, linear x%.1f\n",
                            before, c1 / last_create, c2 / last_cancel,
                            static_cast<double>(ledger) / before);
            last_create = c1;
            last_cancel = c2;
        }

        // Unsynced schedules up to the second size.
        (void)db.with_lock([](sqlite3* c) -> brovika::Result<void> {
            must(c, "DELETE FROM inventory_transactions; DELETE FROM sync_outbox");
            return {};
        });
        input.dry_inventory_local_uuid.reset();
        for (int i = 0; i < unsynced - 300; ++i)
            (void)timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                auto row = brovika::db::create_local_schedule(c, s, input, "{}");
                if (!row) return brovika::fail(row.error());
                return {};
            });
        // The rows read, then the whole command through the router with its answer written.
        std::vector<double> list;
        std::size_t listed = 0;
        for (int i = 0; i < 50; ++i)
            list.push_back(timed(db, [&](sqlite3* c) -> brovika::Result<void> {
                listed = 0;
                return brovika::db::visit_unsynced_schedules(
                    c, [&](const brovika::db::LocalScheduleRow&) { ++listed; });
            }));
        const auto rows_floor = floor.select_runs(brovika::db::unsynced_schedules_query(), 50);
        brovika::bench::report_floor("unsynced schedules read, " + std::to_string(listed) + " rows",
                                     list, rows_floor);
        list.clear();
        brovika::bench::RouterBench router(dir / "brovika.sqlite");
        for (int i = 0; i < 50; ++i)
            list.push_back(router.call_list("schedules_list_unsynced").second);
        brovika::bench::report_floor(
            "schedules_list_unsynced at " + std::to_string(listed) + " rows", list, rows_floor);
    }
    fs::remove_all(dir);
    return 0;
}
