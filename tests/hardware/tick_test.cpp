// Tick assembly: channel mapping, conversion, smoothing, rate of rise and quality.
#include <gtest/gtest.h>

#include <cmath>

#include "hardware/connectors/simulator.hpp"
#include "hardware/parsers/tc4.hpp"
#include "hardware/presets.hpp"
#include "hardware/tick.hpp"
#include "session_support.hpp"

namespace brovika::hardware {
namespace {

using namespace std::chrono_literals;
using testing::sample;

ChannelMap channel(const char* id, std::optional<Metric> metric, double slope = 1.0,
                   double offset = 0.0) {
    return {id, std::string("name-") + id, metric, offset, slope, ProbeType::k};
}

TEST(TickMapping, FirstEntryWinsCalibrationAndProfileStamps) {
    HardwareProfile p;
    p.connector = ConnectorType::tcp_socket;
    p.network.stream_dialect = Dialect::tc4_ascii;
    p.manufacturer = "Maker";
    p.model = "M1";
    p.register_map.controller_version = "2.1";
    p.temp_unit = TempUnit::F;
    p.channels = {channel("t1", Metric::bt, 1.02, -1.5), channel("t1", Metric::et),
                  channel("t2", std::nullopt)};
    std::vector samples{sample("t1", 100), sample("t2", 7), sample("zz", 5)};
    samples[2].channel_name = "kept";
    map_samples(samples, p);
    EXPECT_DOUBLE_EQ(samples[0].value, 100.5);
    EXPECT_EQ(samples[0].metric, Metric::bt);
    EXPECT_EQ(samples[0].channel_name, "name-t1");
    EXPECT_EQ(samples[1].metric, Metric::custom);
    EXPECT_EQ(samples[2].metric, Metric::custom);
    EXPECT_EQ(samples[2].channel_name, "kept");
    EXPECT_EQ(samples[2].value, 5);
    for (const auto& s : samples) {
        EXPECT_EQ(s.unit, TempUnit::F);
        EXPECT_EQ(s.manufacturer, "Maker");
        EXPECT_EQ(s.model, "M1");
        EXPECT_EQ(s.firmware_version, "2.1");
        EXPECT_EQ(s.protocol_type, "tc4_ascii");
    }
    for (auto [type, name] : {std::pair{ConnectorType::plc_gateway, "modbus_tcp"},
                              {ConnectorType::http_polling, "json"},
                              {ConnectorType::web_socket, "websocket"},
                              {ConnectorType::generic_vendor, "tc4_ascii"}}) {
        p.connector = type;
        EXPECT_EQ(protocol_type_name(p), name);
    }
}

HardwareProfile preset(const std::string& id) {
    for (auto& p : builtin_presets())
        if (p.id == id) return p;
    ADD_FAILURE() << "no preset " << id;
    return {};
}

// A first read of the device a ready-made profile is for, through that profile's channel maps:
// the temperatures reach the tick without the user mapping anything. The record's own defaults
// map nothing, which is what a profile read without channels keeps.
TEST(TickMapping, ReadyMadeProfilesMapTheirDevicesFirstRead) {
    SimulatorConnector simulator;
    ASSERT_TRUE(simulator.open());
    auto simulated = simulator.read();
    ASSERT_TRUE(simulated);
    const auto readings = Tc4AsciiParser().parse_line("20.5,180.2,150.0");
    ASSERT_TRUE(readings);
    std::vector<TelemetrySample> board;
    for (const auto& r : *readings) board.push_back(testing::sample(r.channel_id, r.value));

    struct Case {
        const char* what;
        HardwareProfile profile;
        std::vector<TelemetrySample> samples;
        std::optional<float> bt, et;
        bool controls;
    };
    const auto [sim_bt, sim_et] = simulator_curve(1.0);
    const Case cases[] = {
        {"simulator", preset("default"), *simulated, float(sim_bt), float(sim_et), true},
        {"tc4", preset("preset:tc4_artisan"), board, 150.0F, 180.2F, false},
        {"record defaults", default_hardware_profile(), *simulated, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto samples = c.samples;
        map_samples(samples, c.profile);
        auto state = new_tick_state(c.profile, SteadyTime{});
        const auto t = build_roast_tick(samples, state, SteadyTime{} + 1s, 42);
        EXPECT_EQ(t.bt_c, c.bt);
        EXPECT_EQ(t.et_c, c.et);
        EXPECT_EQ(t.gas_pct.has_value(), c.controls);
        EXPECT_EQ(t.fan_pct.has_value(), c.controls);
    }
    EXPECT_TRUE(default_hardware_profile().channels.empty());
}

struct In {
    Metric metric;
    double value;
    SampleQuality quality = SampleQuality::ok;
};

RoastTick tick_of(std::vector<In> in, TempUnit unit = TempUnit::C) {
    std::vector<TelemetrySample> samples;
    for (const auto& i : in) {
        auto s = sample("c", i.value, i.quality);
        s.metric = i.metric;
        s.unit = unit;
        samples.push_back(s);
    }
    auto state = new_tick_state(HardwareProfile{}, SteadyTime{});
    return build_roast_tick(samples, state, SteadyTime{} + 1s, 42);
}

TEST(TickAssembly, FieldsFromTheFirstSampleOfEachMetric) {
    const auto t = tick_of({{Metric::bt, 200},
                            {Metric::bt, 1},
                            {Metric::et, 220},
                            {Metric::inlet, 300},
                            {Metric::ibts, 180},
                            {Metric::exhaust, 150},
                            {Metric::drum, 1200},
                            {Metric::ambient, 21},
                            {Metric::gas, 120.7},
                            {Metric::power, 30},
                            {Metric::airflow, 42.9}});
    EXPECT_EQ(t.bt_c, 200.0F);
    EXPECT_EQ(t.et_c, 220.0F);
    EXPECT_EQ(t.inlet_c, 180.0F);  // ibts before inlet
    EXPECT_EQ(t.stack_c, 150.0F);
    EXPECT_EQ(t.drum_c, 1200.0F);
    EXPECT_EQ(t.drum_rpm, std::nullopt);  // a drum temperature is no speed
    EXPECT_EQ(t.air_c, 21.0F);
    EXPECT_EQ(t.gas_pct, 100);
    EXPECT_EQ(t.fan_pct, 42);
    EXPECT_EQ(t.timestamp_ms, 42);
    EXPECT_EQ(t.elapsed_seconds, 1.0F);

    EXPECT_EQ(tick_of({{Metric::power, 30}}).gas_pct, 30);
    EXPECT_EQ(tick_of({{Metric::gas, -5}}).gas_pct, 0);
    EXPECT_EQ(tick_of({{Metric::inlet, 300}}).inlet_c, 300.0F);
    const auto none = tick_of({{Metric::custom, 5}});
    EXPECT_FALSE(none.bt_c || none.et_c || none.gas_pct || none.fan_pct || none.drum_c);
    EXPECT_EQ(none.ror_c_per_min, 0.0F);
    EXPECT_EQ(roast_tick_json(none),
              R"({"timestampMs":42,"elapsedSeconds":1.0,"btC":null,"etC":null,"inletC":null,)"
              R"("stackC":null,"drumC":null,"airC":null,"rorCPerMin":0.0,"gasPct":null,)"
              R"("fanPct":null,"drumRpm":null,"quality":"ok"})");
}

TEST(TickAssembly, FahrenheitConvertsTemperaturesOnly) {
    const auto t = tick_of(
        {{Metric::bt, 392}, {Metric::drum, 65}, {Metric::gas, 50}, {Metric::ror, 18}}, TempUnit::F);
    EXPECT_EQ(t.bt_c, 200.0F);
    EXPECT_NEAR(static_cast<double>(*t.drum_c), 18.333, 1e-3);
    EXPECT_EQ(t.drum_rpm, std::nullopt);
    EXPECT_EQ(t.gas_pct, 50);
    EXPECT_EQ(t.ror_c_per_min, 18.0F);
}

TEST(TickAssembly, SmoothingMemory) {
    struct Case {
        double factor;
        std::vector<double> in, out;
    };
    for (const auto& c : {Case{0.5, {100, 110}, {100, 105}}, Case{0.0, {100, 110}, {100, 110}},
                          Case{-1, {100, 110}, {100, 110}}, Case{1.5, {100, 200}, {100, 101}}}) {
        SessionTickState s;
        s.smoothing = c.factor;
        for (std::size_t i = 0; i < c.in.size(); ++i)
            EXPECT_NEAR(smooth_channel(s, "bt", c.in[i]), c.out[i], 1e-9) << c.factor;
        EXPECT_EQ(s.smoothing_memory.count("et"), 0u);
    }
}

TEST(TickAssembly, RateOfRiseOverTheWindow) {
    struct Case {
        const char* name;
        double window;
        std::vector<std::pair<int, double>> points;  // (second, bt); bt < 0: a ror sample of -bt
        std::vector<float> ror;
    };
    const Case cases[] = {
        {"one point", 15, {{0, 100}}, {0}},
        {"one per second", 15, {{0, 100}, {1, 101}, {2, 102}}, {0, 60, 60}},
        {"window drops old points",
         2,
         {{0, 100}, {1, 100}, {2, 100}, {3, 130}, {4, 160}},
         {0, 0, 0, 900, 1800}},
        {"window floor of one second", 0.5, {{0, 100}, {1, 101}, {3, 200}}, {0, 60, 0}},
        {"a ror sample leaves a gap", 15, {{0, 100}, {1, -7}, {2, 102}}, {0, 7, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionTickState s;
        s.ror_window_seconds = c.window;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const auto [sec, v] = c.points[i];
            auto smp = sample("c", v < 0 ? -v : v);
            smp.metric = v < 0 ? Metric::ror : Metric::bt;
            const auto t = build_roast_tick({smp}, s, SteadyTime{} + std::chrono::seconds(sec), 0);
            EXPECT_NEAR(static_cast<double>(t.ror_c_per_min), static_cast<double>(c.ror[i]), 1e-3)
                << i;
        }
    }
}

TEST(TickAssembly, QualityPrecedence) {
    using Q = SampleQuality;
    struct Case {
        std::vector<In> in;
        Q quality;
    };
    const Case cases[] = {
        {{{Metric::bt, 1, Q::ok}, {Metric::et, 1, Q::stale}}, Q::stale},
        {{{Metric::bt, 1, Q::ok}, {Metric::gas, 1, Q::stale}}, Q::ok},
        {{{Metric::custom, 1, Q::simulated}, {Metric::custom, 1, Q::ok}}, Q::ok},
        {{{Metric::bt, 1, Q::simulated}, {Metric::et, 1, Q::simulated}}, Q::simulated},
        {{{Metric::bt, 1, Q::timeout}, {Metric::et, 1, Q::invalid}, {Metric::drum, 1, Q::degraded}},
         Q::invalid},
        {{{Metric::bt, 1, Q::error}, {Metric::et, 1, Q::disconnected}}, Q::disconnected},
    };
    for (const auto& c : cases) EXPECT_EQ(tick_of(c.in).quality, c.quality);
}

}  // namespace
}  // namespace brovika::hardware
