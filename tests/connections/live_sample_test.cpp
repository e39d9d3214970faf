// TC4 reply lines into LiveSample records by the one TC4 line rule, and the record as the page
// receives it.
#include "connections/live_sample.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "hardware/tc4_lines.hpp"

namespace brovika::connections {
namespace {

using std::nullopt;

// The one TC4 line rule (tests/hardware/tc4_lines.hpp) as the driver reads it: a sample exactly
// when the line gives ch1 (ET) and ch2 (BT), with ch3 and ch4 as inlet and stack and gas and fan
// when both the heater and the fan field came.
TEST(Tc4Reply, TheLineRuleGivesTheSamples) {
    for (const auto& c : hardware::tc4_rule::cases()) {
        SCOPED_TRACE(c.what);
        const auto s = tc4_sample(c.line);
        const bool expected = c.fields && c.fields->channels[0] && c.fields->channels[1];
        ASSERT_EQ(s.has_value(), expected) << c.line;
        if (!s) continue;
        const auto& [et, bt, inlet, stack] = c.fields->channels;
        const auto as_float = [](const std::optional<double>& v) -> std::optional<float> {
            if (!v) return nullopt;
            return static_cast<float>(*v);
        };
        EXPECT_EQ(s->et_c, static_cast<float>(*et));
        EXPECT_EQ(s->bt_c, static_cast<float>(*bt));
        EXPECT_EQ(s->inlet_c, as_float(inlet));
        EXPECT_EQ(s->stack_c, as_float(stack));
        const bool controls = c.fields->heater && c.fields->fan;
        EXPECT_EQ(s->gas_pct.has_value(), controls);
        EXPECT_EQ(s->fan_pct.has_value(), controls);
        EXPECT_EQ(s->drum_rpm, nullopt);
        EXPECT_EQ(s->damper_pct, nullopt);
        EXPECT_EQ(s->state, 0);
        EXPECT_EQ(s->ror_c_per_min, 0.0F);
        EXPECT_EQ(s->elapsed_seconds, 0.0F);
        EXPECT_EQ(s->timestamp_ms, 0u);
    }
}

// What the driver makes of the fields: ET and BT from ch1 and ch2, and the heater and fan fields
// as whole percent.
TEST(Tc4Reply, ValidLinesBecomeSamplesWithTheirOptionalFields) {
    struct Expect {
        float et, bt;
        std::optional<float> inlet, stack;
        std::optional<std::uint16_t> gas, fan;
    };
    struct Case {
        const char* line;
        std::optional<Expect> sample;
    };
    const Case cases[] = {
        {"20.5,180.2,150.7", Expect{180.2F, 150.7F, nullopt, nullopt, nullopt, nullopt}},
        {"0,200,190,210,220", Expect{200, 190, 210, 220, nullopt, nullopt}},
        // Gas and fan come as a pair or not at all.
        {"0,200,190,210,220,55", Expect{200, 190, 210, 220, nullopt, nullopt}},
        {"0,200,190,210,220,55.5,101,9,9", Expect{200, 190, 210, 220, 56, 100}},
        {"0,200,190,210,220,-3,nan", Expect{200, 190, 210, 220, 0, 0}},
        {"0,200,190,210,220,0.5,99.49", Expect{200, 190, 210, 220, 1, 99}},
        {"0,200,190,210,220,-0.5,inf", Expect{200, 190, 210, 220, 0, 100}},
        // An inlet or stack temperature out of range is dropped alone.
        {"0,200,190,1300,nan,50,60", Expect{200, 190, nullopt, nullopt, 50, 60}},
        {"1500,200,190", Expect{200, 190, nullopt, nullopt, nullopt, nullopt}},
        {"0,-50,1200", Expect{-50, 1200, nullopt, nullopt, nullopt, nullopt}},
        // Without ET or BT there is no sample.
        {"0,200,1200.1", nullopt},
        {"0,-50.1,150", nullopt},
        {"0,200,nan", nullopt},
        {"0,inf,150", nullopt},
        {"1500,1300,1250,0,0,50,60", nullopt},
        {"0,200", nullopt},
        // A field that is no number takes the whole line, the others do not move up.
        {"25,abc,180,200", nullopt},
        {"", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto s = tc4_sample(c.line);
        ASSERT_EQ(s.has_value(), c.sample.has_value());
        if (!s) continue;
        EXPECT_EQ(s->et_c, c.sample->et);
        EXPECT_EQ(s->bt_c, c.sample->bt);
        EXPECT_EQ(s->inlet_c, c.sample->inlet);
        EXPECT_EQ(s->stack_c, c.sample->stack);
        EXPECT_EQ(s->gas_pct, c.sample->gas);
        EXPECT_EQ(s->fan_pct, c.sample->fan);
    }
}

TEST(LiveSampleJson, EveryKeyInOrderWithShortFloatsAndNulls) {
    LiveSample s;
    s.timestamp_ms = 1700000000123;
    s.elapsed_seconds = 1.5F;
    s.bt_c = 150.7F;
    s.et_c = 180.2F;
    s.ror_c_per_min = 60.0F;
    s.gas_pct = 56;
    s.fan_pct = 100;
    s.inlet_c = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(live_sample_json(s),
              R"({"timestampMs":1700000000123,"elapsedSeconds":1.5,"btC":150.7,"etC":180.2,)"
              R"("rorCPerMin":60.0,"gasPct":56,"fanPct":100,"drumRpm":null,"inletC":null,)"
              R"("stackC":null,"damperPct":null,"state":0})");
}

}  // namespace
}  // namespace brovika::connections
