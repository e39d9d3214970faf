// Reading and writing a document the size of a device profile with a few channels.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "json/reader.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

namespace {

std::string profile_like() {
    std::string channels;
    for (int i = 0; i < 8; ++i) {
        // The comma goes before each channel but the first, so the array gets no trailing comma.
        if (i) channels += ',';
        channels += R"({"channelId":"ch)" + std::to_string(i) +
                    R"(","channelName":"Bean Temp","metric":"bt","calibrationOffset":0.25,)"
                    R"("calibrationSlope":1.0,"probeType":"k"})";
    }
    return R"({"id":"default","name":"Simulator","machine":"Built-in simulator","manufacturer":"",)"
           R"("model":"","registerMap":{"verification":"unverified","controllerVersion":"",)"
           R"("source":""},"schemaVersion":1,"connector":"simulated","tempUnit":"C",)"
           R"("readIntervalMs":1000,"timeoutMs":1500,"reconnect":{"enabled":true,)"
           R"("baseDelayMs":1000,"maxDelayMs":15000,"maxAttempts":0},"signal":{"smoothing":0.0,)"
           R"("rorWindowSeconds":15.0},"network":{"host":"127.0.0.1","port":8080,)"
           R"("headers":["X-A: 1","X-B: \u00e9"]},"channels":[)" +
           channels + "]}";
}

// The text is built once outside the timed loop. Throughput counts its full length once per
// iteration.
void BM_parse_value(benchmark::State& state) {
    const std::string text = profile_like();
    for (auto _ : state) benchmark::DoNotOptimize(brovika::json::parse_value(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_parse_value);

void BM_skip_value(benchmark::State& state) {
    const std::string text = profile_like();
    for (auto _ : state) {
        // A new Reader per iteration starts each pass at the beginning of the same text.
        brovika::json::Reader r(text);
        benchmark::DoNotOptimize(r.skip_value());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_skip_value);

void BM_write_compact(benchmark::State& state) {
    // Parsing happens once, before the loop, so only the writing is timed. The tree is held by
    // value and outlives the temporary result it comes from.
    const auto tree = *brovika::json::parse_value(profile_like());
    for (auto _ : state) benchmark::DoNotOptimize(brovika::json::to_string(tree));
}
BENCHMARK(BM_write_compact);

void BM_format_f64(benchmark::State& state) {
    double v = 0.1;
    std::string out;
    for (auto _ : state) {
        // Without the clear, the string would grow with each iteration.
        out.clear();
        brovika::json::append_f64(out, v);
        benchmark::DoNotOptimize(out.data());
        // A changing value keeps the loop from formatting the same digits over and over: 0.1, then
        // about 1.47, then about 2.84.
        v += 1.37;
    }
}
BENCHMARK(BM_format_f64);

}  // namespace

BENCHMARK_MAIN();
