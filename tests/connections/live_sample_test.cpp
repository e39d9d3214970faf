// TC4 reply lines into LiveSample records, and the record as the page receives it.
#include "connections/live_sample.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brovika::connections {
namespace {

using std::nullopt;

TEST(Tc4Reply, ValuesKeepTheirOrderAndUnreadablePiecesMoveTheRestUp) {
    struct Case {
        const char* line;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"20.5,180.2,150.7", {20.5F, 180.2F, 150.7F}},
        {"  25 , abc,180,200 \t", {25, 180, 200}},
        {"+1.5,-2,3e2,.5,7.", {1.5F, -2, 300, 0.5F, 7}},
        {",,1,,2,", {1, 2}},
        {"1 2,3", {3}},
        {"", {}},
        {"0x10,1e,--1,+-1,nan(1)", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tc4_reply_values(c.line), c.values) << c.line;

    const auto words = tc4_reply_values("inf, -Infinity ,NaN");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(words[1], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(words[2]));
}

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
        {"25,abc,180,200", Expect{180, 200, nullopt, nullopt, nullopt, nullopt}},
        {"0,200,190,210,220", Expect{200, 190, 210, 220, nullopt, nullopt}},
        // Gas and fan come as a pair or not at all.
        {"0,200,190,210,220,55", Expect{200, 190, 210, 220, nullopt, nullopt}},
        {"0,200,190,210,220,55.5,101,9,9", Expect{200, 190, 210, 220, 56, 100}},
        {"0,200,190,210,220,-3,nan", Expect{200, 190, 210, 220, 0, 0}},
        {"0,200,190,210,220,0.5,99.49", Expect{200, 190, 210, 220, 1, 99}},
        {"0,-50,700", Expect{-50, 700, nullopt, nullopt, nullopt, nullopt}},
        {"0,200,700.1", nullopt},
        {"0,-50.1,150", nullopt},
        {"0,200,nan", nullopt},
        {"0,inf,150", nullopt},
        {"0,200", nullopt},
        {"", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto s = tc4_sample(tc4_reply_values(c.line));
        ASSERT_EQ(s.has_value(), c.sample.has_value());
        if (!s) continue;
        EXPECT_EQ(s->et_c, c.sample->et);
        EXPECT_EQ(s->bt_c, c.sample->bt);
        EXPECT_EQ(s->inlet_c, c.sample->inlet);
        EXPECT_EQ(s->stack_c, c.sample->stack);
        EXPECT_EQ(s->gas_pct, c.sample->gas);
        EXPECT_EQ(s->fan_pct, c.sample->fan);
        EXPECT_EQ(s->drum_rpm, nullopt);
        EXPECT_EQ(s->damper_pct, nullopt);
        EXPECT_EQ(s->state, 0);
        EXPECT_EQ(s->ror_c_per_min, 0.0F);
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
