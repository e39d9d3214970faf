// How do the roast archive, the coffee profiles and the cuppings hold up at plant scale? A
// database in a temporary folder receives every call through the real router, on the database
// strand, with JSON arguments: roasts of `samples` samples each are stored, listed, looked up by
// the day's finished batches and read back, and pulled profiles and cuppings are written and
// listed. Prints p50 and p99 per step, the size of the roast list's reply and of the database
// file. Beside the roast list stands its floor: the same SELECT on a second connection over a
// copy of the table that holds the summary columns only (no record text), in a file of its own.
// Last, the quick check that every start runs over that file, with the file in the page cache and
// evicted from it.
//
//   build/bench/archive/archive_bench [roasts and rows, default 10000, at most 100000]
//                                     [samples per roast, default 900]
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/profiles.hpp"
#include "db/roasts.hpp"
#include "json/writer.hpp"
#include "support/floor.hpp"
#include "support/router_bench.hpp"

namespace {

using brovika::bench::report;
using nlohmann::json;

constexpr std::int64_t kEpochMs = 1741939200000;  // 2025-03-14T08:00:00Z

std::string uuid(int kind, int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012d", kind, n);
    return text;
}

std::string iso(std::int64_t ms) {
    const std::time_t s = static_cast<std::time_t>(ms / 1000);
    std::tm t{};
    gmtime_r(&s, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &t);
    return text;
}

double tenth(double v) { return std::round(v * 10.0) / 10.0; }

// A finished roast's record shaped like the one the roast page stores: one sample a second from
// a minute before charge (900 samples reach drop at 839 s), written straight as text since a
// tree of 7,200 samples per roast would take longer to build than the bench takes to run.
std::string roast_record(int n, int samples_per_roast) {
    const int drop = std::max(1, samples_per_roast - 61);
    const std::int64_t start = kEpochMs + std::int64_t{n} * 3600000;
    brovika::json::Writer w;
    w.begin_object();
    w.key("brovika_event_uuid").string(uuid(1, n));
    w.key("instance_uuid").string("0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a");
    w.key("live_session_uuid").string(uuid(1, n));
    w.key("roast_schedule_id").i64(1000 + n);
    w.key("schedule_local_num").null();
    w.key("dry_inventory_id").i64(n % 97);
    w.key("bean_id").i64(n % 31);
    w.key("roast_profile_id").i64(n % 13);
    w.key("target").begin_object();
    w.key("kind").string("profile").key("localUuid").string(uuid(2, n % 13));
    w.key("name").string("House espresso").end_object();
    w.key("operator_user_id").null();
    w.key("started_at").string(iso(start));
    w.key("dropped_at").string(iso(start + std::int64_t{drop} * 1000));
    w.key("total_seconds").i64(drop);
    w.key("dry_end_seconds").f64(240.5);
    w.key("first_crack_start_seconds").i64(600);
    w.key("first_crack_end_seconds").f64(660.25);
    w.key("drop_seconds").i64(drop);
    w.key("development_ratio").f64(0.285);
    w.key("green_weight_kg").i64(12);
    w.key("roasted_weight_kg").f64(10.2);
    w.key("weight_loss_pct").i64(15);
    w.key("agtron_whole").i64(85);
    w.key("agtron_ground").null();
    w.key("samples").begin_array();
    for (int i = 0; i < samples_per_roast; ++i) {
        const int t = i - 60;
        const double bt = t < 0 ? 180.0 + 0.01 * i : 95.0 + 120.0 * (1.0 - std::exp(-t / 300.0));
        w.begin_object();
        w.key("t").i64(t);
        w.key("bt").f64(tenth(bt + 0.1 * (n % 7)));
        w.key("et").f64(tenth(bt + 25.0));
        w.key("ror");
        if (t < 30)
            w.null();
        else
            w.f64(tenth(20.0 * std::exp(-t / 300.0)));
        w.key("gas").i64(t < 300 ? 40 : 35);
        w.key("fan").i64(t < 300 ? 30 : 45);
        w.key("drum").i64(60);
        w.key("inlet").f64(tenth(bt + 60.0));
        w.key("stack").f64(tenth(bt - 10.0));
        w.end_object();
    }
    w.end_array();
    w.key("setpoints").begin_array();
    for (int t : {0, 300}) {
        w.begin_object().key("t").i64(t).key("gas").i64(t ? 35 : 40);
        w.key("fan").i64(t ? 45 : 30).key("drum").i64(60).end_object();
    }
    w.end_array();
    w.key("events").begin_array();
    const std::pair<const char*, double> events[] = {
        {"charge", 0}, {"dryEnd", 240.5}, {"firstCrackStart", 600}, {"drop", drop}};
    for (const auto& [type, seconds] : events) {
        w.begin_object().key("type").string(type).key("time_seconds").f64(seconds);
        w.key("timestamp_ms").i64(start + static_cast<std::int64_t>(seconds * 1000.0));
        w.end_object();
    }
    w.end_array();
    w.key("meta").begin_object();
    w.key("bean_name").string("Huila Supremo " + std::to_string(n % 31));
    w.key("profile_name").string("House espresso");
    w.key("machine_name").string("Drum 15");
    w.key("operator_name").string("Ana");
    w.key("batch_number").string("B-" + std::to_string(n));
    w.key("notes").string("even colour");
    w.key("target_name").string("House espresso");
    w.end_object();
    w.end_object();
    return w.take();
}

// A pulled coffee profile row with a ten-point curve.
json profile_row(int id, int version) {
    json curve = json::array();
    for (int i = 0; i <= 9; ++i) curve.push_back({{"t", i * 60}, {"bt", 150 + i * 7}});
    return {{"id", id},
            {"brovika_event_uuid", uuid(3, id)},
            {"name", "Profile " + std::to_string(id)},
            {"description", "light filter roast"},
            {"is_active", true},
            {"default_green_weight", 12.5},
            {"target_charge_temperature", 200.0},
            {"target_drop_temperature", 211.5},
            {"target_development_time_seconds", 90},
            {"target_first_crack_time_seconds", 480},
            {"target_loss_percent", 14.5},
            {"target_agtron_whole", 85},
            {"target_agtron_ground", 90},
            {"compatible_roaster_ids", {1, 2, 3}},
            {"curve_points", {{"points", std::move(curve)}}},
            {"machine_settings", {{"gas", 40}, {"fan", 30}, {"drum", 60}}},
            {"created_at", kEpochMs + id},
            {"updated_at", kEpochMs + id + version},
            {"deleted_at", nullptr}};
}

// A pulled cupping row with all ten scores.
json cupping_row(int id, int version) {
    json row = {{"id", id},
                {"roast_schedule_id", 1000 + id},
                {"bean_id", id % 31},
                {"cupper_user_id", id % 5},
                {"coffee_name_snapshot", "Huila Supremo " + std::to_string(id % 31)},
                {"cupper_name_snapshot", "Ana"},
                {"roast_label_snapshot", "B-" + std::to_string(id)},
                {"cupping_date", iso(kEpochMs + std::int64_t{id} * 3600000).substr(0, 10)},
                {"brew_method", "cupping"}};
    for (const char* score : {"fragrance_aroma", "flavor", "aftertaste", "acidity", "body",
                              "balance", "uniformity", "clean_cup", "sweetness", "overall"})
        row[score] = 7.5 + 0.25 * (id % 4);
    row["total_score"] = 82.5;
    row["defect_taints"] = 0;
    row["defect_faults"] = 0;
    row["notes"] = "milk chocolate, orange";
    row["flavor_descriptors"] = {"chocolate", "citrus"};
    row["created_at"] = kEpochMs + id;
    row["updated_at"] = kEpochMs + id + version;
    row["deleted_at"] = nullptr;
    return row;
}

template <class MakeRow>
std::string rows_args(int from, int n, int version, MakeRow make) {
    json rows = json::array();
    for (int id = from; id < from + n; ++id) rows.push_back(make(id, version));
    return json{{"rows", std::move(rows)}}.dump();
}

// 100 new rows per call, the same 100 again, then every row in one call, then the list beside
// its own statement `query` on a second connection.
template <class MakeRow>
void upserts_and_list(brovika::bench::RouterBench& bench, const std::filesystem::path& file,
                      const std::string& name, const std::string& query, int rows, MakeRow make) {
    const int per_call = 100;
    const std::string upsert = name + "_upsert";
    std::vector<double> ms;
    for (int version = 0; version < 2; ++version) {
        ms.clear();
        for (int from = 1; from <= rows; from += per_call)
            ms.push_back(bench
                             .call(upsert, rows_args(from, std::min(per_call, rows - from + 1),
                                                     version, make))
                             .second);
        report((upsert + (version ? ", 100 updated a call" : ", 100 new a call")).c_str(), ms);
    }
    ms.clear();
    ms.push_back(bench.call(upsert, rows_args(1, rows, 2, make)).second);
    report((upsert + ", " + std::to_string(rows) + " in one call").c_str(), ms);

    ms.clear();
    std::size_t reply = 0;
    for (int i = 0; i < 20; ++i) {
        auto [size, t] = bench.call_list(name + "_list");
        reply = size;
        ms.push_back(t);
    }
    const brovika::bench::SecondConnection floor(file);
    brovika::bench::report_floor(name + "_list at " + std::to_string(rows) + " rows", ms,
                                 floor.select_runs(query, static_cast<int>(ms.size())));
    std::printf("  reply %.2f MB\n", static_cast<double>(reply) / 1e6);
}

// The list's floor: the same statement over a copy of the roasts that keeps the summary columns
// only, with the schedules it looks local numbers up in, in a database file of its own.
std::vector<double> summary_floor(const std::filesystem::path& dir,
                                  const std::filesystem::path& file, int runs) {
    const brovika::bench::SecondConnection floor(dir / "summary.sqlite");
    floor.exec("PRAGMA journal_mode = WAL");
    floor.exec("ATTACH DATABASE '" + file.string() + "' AS src");
    floor.exec(
        "CREATE TABLE roasts AS SELECT local_uuid, brovika_event_uuid, roast_schedule_id, "
        "bean_name, profile_name, machine_name, operator_name, batch_number, total_seconds, "
        "green_weight_kg, roasted_weight_kg, weight_loss_pct, started_at, dropped_at, created_at, "
        "schedule_local_num FROM src.roasts");
    floor.exec("CREATE TABLE schedules AS SELECT local_num, id FROM src.schedules");
    floor.exec("DETACH DATABASE src");
    floor.exec("CREATE UNIQUE INDEX s_local_num ON schedules(local_num)");
    floor.exec("CREATE INDEX r_created ON roasts(created_at DESC)");
    (void)floor.select_ms(brovika::db::roast_list_query());  // warm, like the command's runs
    return floor.select_runs(brovika::db::roast_list_query(), runs);
}

// The plan SQLite picks for the list on the program's own database.
void print_plan(const std::filesystem::path& file) {
    const brovika::bench::SecondConnection conn(file);
    const std::string sql = "EXPLAIN QUERY PLAN " + std::string(brovika::db::roast_list_query());
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        std::printf("  plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
}

}  // namespace

// Drops the file's pages from the page cache, as after a reboot (clean pages only).
void evict(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void check_at_start(const std::filesystem::path& file) {
    std::vector<double> warm, cold;
    for (int i = 0; i < 10; ++i) {
        const bool evicted = i % 2 == 0;
        if (evicted) evict(file);
        auto conn = brovika::db::open_database_file(file);
        if (!conn) return (void)std::fprintf(stderr, "%s\n", conn.error().detailed().c_str());
        brovika::db::Database db(std::move(*conn));
        const auto begin = std::chrono::steady_clock::now();
        const auto health = brovika::db::check_at_start(db);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        if (health.damage) std::printf("  the check found damage: %s\n", health.damage->c_str());
        (evicted ? cold : warm).push_back(ms);
    }
    report("quick check at start, file in the page cache", warm);
    report("quick check at start, file evicted from the page cache", cold);
}

int main(int argc, char** argv) {
    const int rows = brovika::bench::size_argument(argc, argv, 1, 10000);
    const int samples = argc > 2 ? std::max(1, atoi(argv[2])) : 900;
    const brovika::bench::TempFolder dir("brovika-archive-bench");
    const auto file = dir.path() / "brovika.sqlite";
    std::printf("%d roasts of %d samples\n", rows, samples);
    {
        brovika::bench::RouterBench bench(file);

        std::vector<double> ms;
        std::size_t record_bytes = 0;
        for (int n = 0; n < rows; ++n) {
            std::string record = roast_record(n, samples);
            record_bytes = record.size();
            std::string args = "{\"localUuid\":\"" + uuid(4, n) + "\",\"payloadJson\":";
            brovika::json::append_string(args, record);
            args += '}';
            ms.push_back(bench.call("roasts_insert", std::move(args)).second);
        }
        report(("roasts_insert, " + std::to_string(samples) + "-sample records").c_str(), ms);
        std::printf("  record %.1f kB\n", static_cast<double>(record_bytes) / 1e3);

        // At least 5 calls, more while they take under 20 s in all.
        ms.clear();
        std::size_t list_bytes = 0;
        double spent = 0;
        for (int i = 0; i < 20 && (i < 5 || spent < 20000); ++i) {
            auto [size, t] = bench.call_list("roasts_list");
            list_bytes = size;
            ms.push_back(t);
            spent += t;
        }
        const auto floor = summary_floor(dir.path(), file, static_cast<int>(ms.size()));
        brovika::bench::report_floor("roasts_list at " + std::to_string(rows) + " roasts", ms,
                                     floor);
        std::printf("  reply %.2f MB\n", static_cast<double>(list_bytes) / 1e6);
        print_plan(file);

        // A visit's first question to the archive: which of the day's finished batches have a
        // stored roast (the 30 newest roasts' batches, and 10 local batches without one).
        std::string day;
        for (int n = std::max(0, rows - 30); n < rows; ++n) day += std::to_string(1000 + n) + ",";
        for (int n = 1; n <= 10; ++n) day += std::to_string(-n) + (n < 10 ? "," : "");
        const std::string stored = R"({"page":{"schedules":[)" + day +
                                   R"(],"offset":0,"limit":1000,"orderBy":"createdAt"}})";
        ms.clear();
        for (int i = 0; i < 200; ++i) ms.push_back(bench.call("roasts_list", stored).second);
        report("roasts_list, the day's 40 finished batches looked up", ms);

        ms.clear();
        std::mt19937 pick(21);
        std::uniform_int_distribution<int> any(0, rows - 1);
        for (int i = 0; i < 1000; ++i)
            ms.push_back(
                bench.call("roasts_get", json{{"localUuid", uuid(4, any(pick))}}.dump()).second);
        report(("roasts_get, random of " + std::to_string(rows)).c_str(), ms);

        upserts_and_list(bench, file, "coffee_profiles", brovika::db::coffee_profile_list_query(),
                         rows, profile_row);
        upserts_and_list(bench, file, "cuppings", brovika::db::cupping_list_query(), rows,
                         cupping_row);
    }
    // measured with the connection closed, so the write-ahead log is folded in where it can be
    std::printf("database file %.1f MB\n",
                static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    const auto wal = std::filesystem::path(file.string() + "-wal");
    if (std::filesystem::exists(wal))
        std::printf("  and its write-ahead log %.1f MB\n",
                    static_cast<double>(std::filesystem::file_size(wal)) / 1e6);
    check_at_start(file);
    return 0;
}
