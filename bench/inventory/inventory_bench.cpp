// How long do the inventory commands take at plant scale? A database in a temporary folder
// receives its calls through the real router, on the database strand, with JSON arguments, and
// the time from sending a call to its answer is taken per call. Prints p50 and p99 per step; the
// lists stand beside their floor, their own SELECT on a second connection.
//
//   build/bench/inventory/inventory_bench [rows, default 10000, at most 100000]
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/mirror.hpp"
#include "db/outbox.hpp"
#include "support/floor.hpp"
#include "support/router_bench.hpp"

namespace {

using brovika::bench::report;

// One call's rows: lots [id, data, created_at, updated_at, null] for ids from..from+n-1.
std::string lot_rows(int from, int n, int version) {
    std::string out = "{\"rows\":[";
    for (int i = 0; i < n; ++i) {
        const int id = from + i;
        if (i) out += ',';
        out += "[" + std::to_string(id) + ",\"{\\\"bean_id\\\":" + std::to_string(id % 97) +
               ",\\\"weight_balance\\\":" + std::to_string(20000 - version) +
               ",\\\"total_weight\\\":20000}\"," + std::to_string(1700000000000LL + id) + "," +
               std::to_string(1700000000000LL + id + version) + ",null]";
    }
    return out + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = brovika::bench::size_argument(argc, argv, 1, 10000);
    const int per_call = 100;
    const brovika::bench::TempFolder dir("brovika-inventory-bench");
    {
        const auto file = dir.path() / "brovika.sqlite";
        brovika::bench::RouterBench bench(file);
        const brovika::bench::SecondConnection floor(file);

        std::vector<double> ms;
        for (int from = 1; from <= rows; from += per_call)
            ms.push_back(
                bench.call("inventory_upsert_dry_inventory", lot_rows(from, per_call, 0)).second);
        report("upsert 100 new lots per call", ms);
        ms.clear();
        for (int from = 1; from <= rows; from += per_call)
            ms.push_back(
                bench.call("inventory_upsert_dry_inventory", lot_rows(from, per_call, 1)).second);
        report("upsert 100 existing lots per call", ms);
        ms.clear();
        ms.push_back(bench.call("inventory_upsert_dry_inventory", lot_rows(1, rows, 2)).second);
        report(("upsert all " + std::to_string(rows) + " lots in one call").c_str(), ms);

        ms.clear();
        for (int i = 0; i < 50; ++i)
            ms.push_back(bench.call_list("inventory_dry_inventory_list").second);
        const auto lots = brovika::db::mirror_list_query(brovika::db::MirrorTable::dry_inventory);
        brovika::bench::report_floor("dry_inventory_list at " + std::to_string(rows) + " rows", ms,
                                     floor.select_runs(lots, 50));

        // one queued receipt per lot, made here, then the rest of the outbox as generic events
        std::vector<std::string> events;
        for (int i = 0; i < rows; ++i) {
            auto [text, t] = bench.call("inventory_receive_local",
                                        "{\"lotData\":\"{\\\"weight_balance\\\":20000}\","
                                        "\"outboxPayload\":\"{}\"}");
            const auto at = text.find("\"brovika_event_uuid\":\"") + 22;
            events.push_back(text.substr(at, 36));
            if (i < 1000) ms.push_back(t);
        }
        ms.clear();
        for (int i = 0; i < 50; ++i)
            ms.push_back(bench.call_list("inventory_outbox_pending").second);
        brovika::bench::report_floor("outbox_pending at " + std::to_string(rows) + " events", ms,
                                     floor.select_runs(brovika::db::outbox_pending_query(), 50));

        ms.clear();
        for (int i = 0; i < 1000; ++i) {
            const int id = rows + 1 + i;
            ms.push_back(bench
                             .call("inventory_outbox_complete",
                                   "{\"eventUuid\":\"" + events[static_cast<size_t>(i)] +
                                       "\",\"cloudId\":" + std::to_string(id) +
                                       ",\"resultJson\":\"{}\"}")
                             .second);
        }
        report(("outbox_complete on a " + std::to_string(rows) + "-event outbox").c_str(), ms);
    }
    return 0;
}
