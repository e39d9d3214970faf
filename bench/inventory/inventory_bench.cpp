// How long do the inventory commands take at plant scale? A database in a temporary folder
// receives its calls through the real router, on the database strand, with JSON arguments, and
// the time from sending a call to its answer is taken per call. Prints p50 and p99 per step.
//
//   build/bench/inventory/inventory_bench [rows, default 10000]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/router.hpp"
#include "db/database.hpp"
#include "shell/invoke.hpp"
#include "shell/runtime.hpp"
#include "shell/state.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Answer {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool ok = false;
    std::string text;
};

class Bench {
public:
    explicit Bench(const fs::path& file) {
        auto conn = brovika::db::open_database_file(file);
        if (!conn) {
            std::fprintf(stderr, "%s\n", conn.error().detailed().c_str());
            std::exit(1);
        }
        states_.manage(std::make_shared<brovika::db::Database>(std::move(*conn)));
    }
    ~Bench() { runtime_.join(); }

    // The answer's text and the call's time in milliseconds; a failure stops the bench.
    std::pair<std::string, double> call(const std::string& cmd, std::string args) {
        auto answer = std::make_shared<Answer>();
        brovika::shell::Invoke c;
        c.cmd = cmd;
        c.args_json = std::move(args);
        c.responder = brovika::shell::Responder([answer](brovika::shell::Answer a) {
            std::lock_guard lock(answer->mutex);
            answer->done = true;
            answer->ok = a.ok;
            answer->text = std::move(a.text);
            answer->cv.notify_all();
        });
        const auto start = Clock::now();
        brovika::invoke_in(c, brovika::RouterEnv{&states_, &runtime_, nullptr});
        std::unique_lock lock(answer->mutex);
        answer->cv.wait(lock, [&] { return answer->done; });
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!answer->ok) {
            std::fprintf(stderr, "%s failed: %s\n", cmd.c_str(), answer->text.c_str());
            std::exit(1);
        }
        return {std::move(answer->text), ms};
    }

private:
    brovika::shell::StateRegistry states_;
    brovika::shell::Runtime runtime_{1, 2};
};

void report(const char* step, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    std::printf("%-44s calls %5zu   p50 %9.3f ms   p99 %9.3f ms\n", step, ms.size(), at(0.5),
                at(0.99));
}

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
    const int rows = argc > 1 ? std::max(100, atoi(argv[1])) : 10000;
    const int per_call = 100;
    char tmpl[] = "/tmp/brovika-inventory-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    {
        Bench bench(dir / "brovika.sqlite");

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
            ms.push_back(bench.call("inventory_dry_inventory_list", "null").second);
        report(("dry_inventory_list at " + std::to_string(rows) + " rows").c_str(), ms);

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
            ms.push_back(bench.call("inventory_outbox_pending", "null").second);
        report(("outbox_pending at " + std::to_string(rows) + " events").c_str(), ms);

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
    fs::remove_all(dir);
    return 0;
}
