// How do the roast archive, the coffee profiles and the cuppings hold up at plant scale? A
// database in a temporary folder receives every call through the real router, on the database
// strand, with JSON arguments: roasts of 900 samples each are stored, listed and read back, and
// pulled profiles and cuppings are written and listed. Prints p50 and p99 per step, the size of
// the roast list's reply and of the database file.
//
//   build/bench/archive/archive_bench [roasts and rows, default 10000]
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/router_bench.hpp"

namespace {

using brovika::bench::report;
using nlohmann::json;

constexpr int kSamples = 900;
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
// a minute before charge, so 900 samples reach drop at 839 s.
std::string roast_record(int n) {
    const int drop = kSamples - 61;
    const std::int64_t start = kEpochMs + std::int64_t{n} * 3600000;
    json samples = json::array();
    for (int i = 0; i < kSamples; ++i) {
        const int t = i - 60;
        const double bt = t < 0 ? 180.0 + 0.01 * i : 95.0 + 120.0 * (1.0 - std::exp(-t / 300.0));
        json s = {{"t", t},
                  {"bt", tenth(bt + 0.1 * (n % 7))},
                  {"et", tenth(bt + 25.0)},
                  {"ror", t < 30 ? json() : json(tenth(20.0 * std::exp(-t / 300.0)))},
                  {"gas", t < 300 ? 40 : 35},
                  {"fan", t < 300 ? 30 : 45},
                  {"drum", 60},
                  {"inlet", tenth(bt + 60.0)},
                  {"stack", tenth(bt - 10.0)}};
        samples.push_back(std::move(s));
    }
    auto event = [&](const char* type, double seconds) {
        return json{{"type", type},
                    {"time_seconds", seconds},
                    {"timestamp_ms", start + static_cast<std::int64_t>(seconds * 1000.0)}};
    };
    json record = {
        {"brovika_event_uuid", uuid(1, n)},
        {"instance_uuid", "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a"},
        {"live_session_uuid", uuid(1, n)},
        {"roast_schedule_id", 1000 + n},
        {"schedule_local_num", nullptr},
        {"dry_inventory_id", n % 97},
        {"bean_id", n % 31},
        {"roast_profile_id", n % 13},
        {"target",
         {{"kind", "profile"}, {"localUuid", uuid(2, n % 13)}, {"name", "House espresso"}}},
        {"operator_user_id", nullptr},
        {"started_at", iso(start)},
        {"dropped_at", iso(start + drop * 1000)},
        {"total_seconds", drop},
        {"dry_end_seconds", 240.5},
        {"first_crack_start_seconds", 600},
        {"first_crack_end_seconds", 660.25},
        {"drop_seconds", drop},
        {"development_ratio", 0.285},
        {"green_weight_kg", 12},
        {"roasted_weight_kg", 10.2},
        {"weight_loss_pct", 15},
        {"agtron_whole", 85},
        {"agtron_ground", nullptr},
        {"samples", std::move(samples)},
        {"setpoints", json::array({{{"t", 0}, {"gas", 40}, {"fan", 30}, {"drum", 60}},
                                   {{"t", 300}, {"gas", 35}, {"fan", 45}, {"drum", 60}}})},
        {"events", json::array({event("charge", 0), event("dryEnd", 240.5),
                                event("firstCrackStart", 600), event("drop", drop)})},
        {"meta",
         {{"bean_name", "Huila Supremo " + std::to_string(n % 31)},
          {"profile_name", "House espresso"},
          {"machine_name", "Drum 15"},
          {"operator_name", "Ana"},
          {"batch_number", "B-" + std::to_string(n)},
          {"notes", "even colour"},
          {"target_name", "House espresso"}}}};
    return record.dump();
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

// 100 new rows per call, the same 100 again, then every row in one call, then the list.
template <class MakeRow>
void upserts_and_list(brovika::bench::RouterBench& bench, const std::string& name, int rows,
                      MakeRow make) {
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
        auto [text, t] = bench.call(name + "_list", "null");
        reply = text.size();
        ms.push_back(t);
    }
    report((name + "_list at " + std::to_string(rows) + " rows").c_str(), ms);
    std::printf("  reply %.2f MB\n", static_cast<double>(reply) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::max(100, atoi(argv[1])) : 10000;
    const brovika::bench::TempFolder dir("brovika-archive-bench");
    const auto file = dir.path() / "brovika.sqlite";
    {
        brovika::bench::RouterBench bench(file);

        std::vector<double> ms;
        std::size_t record_bytes = 0;
        for (int n = 0; n < rows; ++n) {
            const std::string record = roast_record(n);
            record_bytes = record.size();
            ms.push_back(bench
                             .call("roasts_insert",
                                   json{{"localUuid", uuid(4, n)}, {"payloadJson", record}}.dump())
                             .second);
        }
        report(("roasts_insert, " + std::to_string(kSamples) + "-sample records").c_str(), ms);
        std::printf("  record %.1f kB\n", static_cast<double>(record_bytes) / 1e3);

        ms.clear();
        std::size_t list_bytes = 0;
        for (int i = 0; i < 20; ++i) {
            auto [text, t] = bench.call("roasts_list", "null");
            list_bytes = text.size();
            ms.push_back(t);
        }
        report(("roasts_list at " + std::to_string(rows) + " roasts").c_str(), ms);
        std::printf("  reply %.2f MB\n", static_cast<double>(list_bytes) / 1e6);

        ms.clear();
        std::mt19937 pick(21);
        std::uniform_int_distribution<int> any(0, rows - 1);
        for (int i = 0; i < 1000; ++i)
            ms.push_back(
                bench.call("roasts_get", json{{"localUuid", uuid(4, any(pick))}}.dump()).second);
        report(("roasts_get, random of " + std::to_string(rows)).c_str(), ms);

        upserts_and_list(bench, "coffee_profiles", rows, profile_row);
        upserts_and_list(bench, "cuppings", rows, cupping_row);
    }
    // measured with the connection closed, so the write-ahead log is folded in where it can be
    std::printf("database file %.1f MB\n",
                static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    const auto wal = std::filesystem::path(file.string() + "-wal");
    if (std::filesystem::exists(wal))
        std::printf("  and its write-ahead log %.1f MB\n",
                    static_cast<double>(std::filesystem::file_size(wal)) / 1e6);
    return 0;
}
