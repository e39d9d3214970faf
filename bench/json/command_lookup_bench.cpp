// The router's name lookup: by length, then bytes, over the registered commands.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/command_table.hpp"

namespace {

void BM_find_command(benchmark::State& state) {
    std::vector<std::string> names;
    for (const auto* row : brovika::command_table().rows()) names.emplace_back(row->name);
    names.emplace_back("Settings_get");
    names.emplace_back("schedules_find_cloud_id_by_local_uuid");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(brovika::find_command(names[i]));
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_find_command);

}  // namespace

BENCHMARK_MAIN();
