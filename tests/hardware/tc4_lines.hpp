#pragma once
// The TC4 line rule as one table, run through both paths that read a TC4 board's lines: the
// acquisition profiles' parser (tests/hardware/line_parser_test.cpp) and the USB-serial driver's
// samples (tests/connections/live_sample_test.cpp). Each row is a line and the fields it gives,
// or nothing.
#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "hardware/parsers/tc4.hpp"

namespace brovika::hardware::tc4_rule {

struct Case {
    const char* what;
    std::string line;
    std::optional<Tc4Line> fields;  // nothing: the line is no TC4 reading
};

// "ambient=25.1 ch2=175 heater=nan" (the fields present, shortest form) or "none".
inline std::string show(const std::optional<Tc4Line>& fields) {
    if (!fields) return "none";
    std::string out;
    const auto add = [&](const std::string& name, const std::optional<double>& v) {
        if (!v) return;
        out += (out.empty() ? "" : " ") + name + "=" + fmt::format("{}", *v);
    };
    add("ambient", fields->ambient);
    for (std::size_t i = 0; i < fields->channels.size(); ++i)
        add(fmt::format("ch{}", i + 1), fields->channels[i]);
    add("heater", fields->heater);
    add("fan", fields->fan);
    add("setpoint", fields->setpoint);
    return out;
}

inline const std::vector<Case>& cases() {
    using std::nullopt;
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    static const std::vector<Case> table = {
        // In range.
        {"three fields", "25.1,180.2,175.0", Tc4Line{.ambient = 25.1, .channels = {180.2, 175}}},
        {"CR LF at the end", "25.1,180.2,175.0\r\n",
         Tc4Line{.ambient = 25.1, .channels = {180.2, 175}}},
        {"four fields", "25,180,175,210", Tc4Line{.ambient = 25, .channels = {180, 175, 210}}},
        {"six fields: a heater, no fan", "25,180,175,210,220,55",
         Tc4Line{.ambient = 25, .channels = {180, 175, 210, 220}, .heater = 55}},
        {"eight fields", "25.1,180.2,175.0,0,0,60,40,200",
         Tc4Line{.ambient = 25.1,
                 .channels = {180.2, 175, 0, 0},
                 .heater = 60,
                 .fan = 40,
                 .setpoint = 200}},
        {"number forms", ".5,1.,+2e2,-0.25,1E1",
         Tc4Line{.ambient = 0.5, .channels = {1, 200, -0.25, 10}}},
        // Both bounds are in, just outside is out, for each temperature on its own.
        {"both bounds", "-50,1200,-50,1200,-50",
         Tc4Line{.ambient = -50, .channels = {1200, -50, 1200, -50}}},
        {"just below -50", "-50.001,-50.0001,175,-50.1,-51", Tc4Line{.channels = {nullopt, 175}}},
        {"just above 1200", "1200.001,180,1200.0001,1200.1,1201", Tc4Line{.channels = {180}}},
        {"ambient out, ch1 and ch2 in", "1500,180,175", Tc4Line{.channels = {180, 175}}},
        {"the upper bound, a half above", "-50,1200,1200.5",
         Tc4Line{.ambient = -50, .channels = {1200}}},
        {"above 700, within the range", "25,700.1,1000",
         Tc4Line{.ambient = 25, .channels = {700.1, 1000}}},
        {"every temperature out", "1500,1300,1250", nullopt},
        {"every temperature out, a heater", "1500,1300,1250,9999,-60,60", Tc4Line{.heater = 60}},
        // The controls are taken as sent.
        {"controls out of any range", "25,180,175,0,0,-5000,250,1e6",
         Tc4Line{.ambient = 25,
                 .channels = {180, 175, 0, 0},
                 .heater = -5000,
                 .fan = 250,
                 .setpoint = 1e6}},
        // NaN and infinities: numbers, never in range.
        {"nan and inf temperatures", "nan,-Infinity,175,INF,1e999",
         Tc4Line{.channels = {nullopt, 175}}},
        {"nan and inf controls", "25,180,175,0,0,NaN,-inf,+infinity",
         Tc4Line{.ambient = 25,
                 .channels = {180, 175, 0, 0},
                 .heater = kNan,
                 .fan = -kInf,
                 .setpoint = kInf}},
        {"a nan heater alone", "25,180,175,0,0,nan",
         Tc4Line{.ambient = 25, .channels = {180, 175, 0, 0}, .heater = kNan}},
        {"-Infinity for ch2", ".5,1.,-Infinity", Tc4Line{.ambient = 0.5, .channels = {1}}},
        // A field that is no number rejects the whole line.
        {"a word", "25,abc,175", nullopt},
        {"a word in the ninth field", "25,180,175,0,0,60,40,200,x", nullopt},
        {"a unit after a number", "25,180C,175", nullopt},
        {"hexadecimal", "0x10,180,175", nullopt},
        {"nan with a payload", "25,nan(1),175", nullopt},
        {"the echo", "READ", nullopt},
        {"a message", "# boot 25,1,2", nullopt},
        {"a thousands comma is a field of its own", "1,000,180",
         Tc4Line{.ambient = 1, .channels = {0, 180}}},
        // Empty fields.
        {"an empty field", "25,,180,175", nullopt},
        {"a trailing comma", "25,180,175,", nullopt},
        {"a leading comma", ",25,180,175", nullopt},
        {"commas only", ",,,", nullopt},
        {"empty", "", nullopt},
        {"blank", " \r\n", nullopt},
        // Too few fields; too many are cut after the eighth.
        {"one field", "25", nullopt},
        {"two fields", "25.1,180.2", nullopt},
        {"nine fields", "25.1,180.2,175.0,0,0,60,40,200,999",
         Tc4Line{.ambient = 25.1,
                 .channels = {180.2, 175, 0, 0},
                 .heater = 60,
                 .fan = 40,
                 .setpoint = 200}},
        // White space: around the fields, never inside one.
        {"blanks around the commas", " 25.1 ,\t180.2 , 175.0 \r\n",
         Tc4Line{.ambient = 25.1, .channels = {180.2, 175}}},
        {"Unicode blanks", "\u00a025,\u2003180,175\u3000",
         Tc4Line{.ambient = 25, .channels = {180, 175}}},
        {"a blank inside the first field", "25 26,180,175", nullopt},
        {"a blank inside a later field", "25,180 5,175", nullopt},
        {"two lines in one", "25,180,175\n25,180,175", nullopt},
    };
    return table;
}

}  // namespace brovika::hardware::tc4_rule
