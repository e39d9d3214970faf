// Do the window thread and the database strand keep serving while a large backup is taken? A GLib
// main loop on the main thread stands in for the window; a database of about 1 GB in a temporary
// data folder is backed up through the real router while, every 10 ms, a setting is read and the
// backups are listed, both on the database strand. Prints their latency while the backup runs and
// the longest main-loop stall.
//
//   build/bench/stall/stall_bench [size in MB, default 1024]
#include <glib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/router.hpp"
#include "bridge/invoke.hpp"
#include "bridge/runtime.hpp"
#include "bridge/state.hpp"
#include "db/database.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Fills a table of random blobs until the file holds about `megabytes`.
bool fill(sqlite3* conn, int megabytes) {
    const char* sql =
        "CREATE TABLE IF NOT EXISTS bench_fill(id INTEGER PRIMARY KEY, body BLOB);"
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)"
        " INSERT INTO bench_fill(body) SELECT randomblob(65536) FROM n;"
        "COMMIT;";
    // one statement at a time, the count bound to the insert
    const char* tail = sql;
    while (*tail) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn, tail, -1, &stmt, &tail) != SQLITE_OK) return false;
        if (!stmt) break;
        if (sqlite3_bind_parameter_count(stmt) == 1) sqlite3_bind_int(stmt, 1, megabytes * 16);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) return false;
    }
    return true;
}

// Runs `f` on the main loop, at once when called there.
template <class F>
void on_main(F f) {
    auto* task = new F(std::move(f));
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer p) -> gboolean {
            (*static_cast<F*>(p))();
            return G_SOURCE_REMOVE;
        },
        task, [](gpointer p) { delete static_cast<F*>(p); });
}

struct Bench {
    brovika::RouterEnv env;
    GMainLoop* loop = nullptr;

    Clock::time_point start;
    Clock::time_point last_tick;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> gaps;  // loop visits, from, to

    bool backup_sent_yet = false;
    bool backup_done = false;
    Clock::time_point backup_sent, backup_answered;
    std::string backup_answer;

    // The calls sent every 10 ms, each with its own latencies.
    struct Probe {
        const char* cmd;
        const char* args;
        std::vector<std::pair<Clock::time_point, double>> latency;  // sent at, latency in ms
    };
    Probe probes[2] = {{"settings_get", R"({"key":"theme.mode"})", {}},
                       {"db_backups_list", "null", {}}};
    Clock::time_point next_probe;
    int pending = 0;

    void route(const char* cmd, std::string args,
               std::function<void(brovika::bridge::Answer)> done) {
        brovika::bridge::Invoke call;
        call.cmd = cmd;
        call.args_json = std::move(args);
        call.responder = brovika::bridge::Responder([done = std::move(done)](
                                                        brovika::bridge::Answer a) mutable {
            on_main([done = std::move(done), a = std::move(a)]() mutable { done(std::move(a)); });
        });
        if (!brovika::invoke_in(call, env)) std::fprintf(stderr, "%s: not routed\n", cmd);
    }

    // Every 1 ms: how long since the loop last got here.
    void tick() {
        const auto now = Clock::now();
        gaps.emplace_back(last_tick, now);
        last_tick = now;

        // The page sends every 10 ms whatever the window thread does; calls it could not take
        // meanwhile count from when they were sent.
        while (next_probe <= now) {
            const auto sent = next_probe;
            next_probe += std::chrono::milliseconds(10);
            for (Probe& p : probes) {
                ++pending;
                route(p.cmd, p.args, [this, &p, sent](brovika::bridge::Answer a) {
                    if (!a.ok) std::fprintf(stderr, "%s failed: %s\n", p.cmd, a.text.c_str());
                    p.latency.emplace_back(sent, ms_between(sent, Clock::now()));
                    --pending;
                });
            }
        }

        if (!backup_sent_yet && ms_between(start, now) > 300) {
            backup_sent_yet = true;
            backup_sent = Clock::now();
            route("db_backup_create", R"({"reason":"manual","actor":"bench"})",
                  [this](brovika::bridge::Answer a) {
                      backup_answered = Clock::now();
                      backup_done = true;
                      backup_answer = (a.ok ? "ok" : "error: " + a.text);
                  });
        }
        if (backup_done && ms_between(backup_answered, now) > 300 && pending == 0)
            g_main_loop_quit(loop);
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1024;
    char tmpl[] = "/tmp/brovika-stall-XXXXXX";
    if (!::mkdtemp(tmpl)) return 1;
    const fs::path root = tmpl;
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);

    int status = 0;
    {
        auto conn = brovika::db::open_database();
        if (!conn) {
            std::fprintf(stderr, "open: %s\n", conn.error().detailed().c_str());
            return 1;
        }
        if (!fill(conn->get(), megabytes)) {
            std::fprintf(stderr, "fill: %s\n", sqlite3_errmsg(conn->get()));
            return 1;
        }
        // A settled database: its write-ahead log folded in, as the program keeps it.
        sqlite3_exec(conn->get(), "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
        auto file = brovika::db::project_data_dir().value() / "brovika.sqlite";
        std::printf("database: %.0f MB\n", static_cast<double>(fs::file_size(file)) / 1e6);

        brovika::bridge::StateRegistry states;
        states.manage(std::make_shared<brovika::db::Database>(std::move(*conn)));
        brovika::bridge::Runtime runtime;

        Bench bench;
        bench.env = brovika::RouterEnv{&states, &runtime, nullptr};
        bench.loop = g_main_loop_new(nullptr, FALSE);
        bench.start = bench.last_tick = bench.next_probe = Clock::now();
        g_timeout_add(
            1,
            [](gpointer p) -> gboolean {
                static_cast<Bench*>(p)->tick();
                return G_SOURCE_CONTINUE;
            },
            &bench);
        g_main_loop_run(bench.loop);
        g_main_loop_unref(bench.loop);
        runtime.join();

        // Sent while the backup ran; stalls that overlap it.
        const auto from = bench.backup_sent, to = bench.backup_answered;
        std::printf("backup: %s in %.0f ms\n", bench.backup_answer.c_str(), ms_between(from, to));
        for (const auto& probe : bench.probes) {
            std::vector<double> during, all;
            for (const auto& [sent, latency] : probe.latency) {
                all.push_back(latency);
                if (sent >= from && sent <= to) during.push_back(latency);
            }
            std::printf(
                "%-16s sent while the backup ran: %5zu calls, p50 %8.2f ms, p99 %8.2f ms, "
                "max %8.2f ms; over the whole run: %5zu calls, p99 %8.2f ms\n",
                probe.cmd, during.size(), percentile(during, 0.50), percentile(during, 0.99),
                percentile(during, 1.0), all.size(), percentile(all, 0.99));
        }
        double stall_during = 0, stall_all = 0;
        for (const auto& [a, b] : bench.gaps) {
            stall_all = std::max(stall_all, ms_between(a, b));
            if (b >= from && a <= to) stall_during = std::max(stall_during, ms_between(a, b));
        }
        std::printf("longest main-loop stall: %.1f ms while the backup ran, %.1f ms in all\n",
                    stall_during, stall_all);
        if (bench.backup_answer != "ok") status = 1;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return status;
}
