/*
 * Checks how a filter string becomes per-target log levels, and what those levels let through.
 * Most cases go through Filter::from_env, which falls back to a default when the variable is
 * absent or unusable, and are then probed with level and target pairs. Filter::parse is tested
 * directly for refusals and for the order of its directives. The colour switch, which reads its
 * own variable value, is covered at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/log.hpp"

namespace brovika::log {
namespace {

constexpr std::string_view kLib = "kalvetra_brovika_lib";
// Extends kLib by a "::" segment, so probes with it show whether a directive for the parent target
// reaches its children.
constexpr std::string_view kDb = "kalvetra_brovika_lib::db";

// One question to the filter and the expected answer. Level::Off is also probed as an event level,
// and is refused even for a target enabled at info.
struct Probe {
    Level level;
    std::string_view target;
    bool passes;
};

struct FilterCase {
    std::string name;
    // Absent and empty must stay distinct: absent selects the default, whereas an empty string
    // switches everything off.
    std::optional<std::string> variable;  // nullopt: absent
    Level max_level;
    std::vector<Probe> probes;
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// FilterCase. It prints the case name in place of a dump of the object.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FilterFromEnv : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterFromEnv, DecidesEveryProbe) {
    const auto& c = GetParam();
    const auto filter = Filter::from_env(c.variable ? c.variable->c_str() : nullptr);
    // The maximum is the most verbose level among the directives, whatever their target. With
    // error, trace and info in "longest_prefix_wins" it is Trace, although just the db target gets
    // that far.
    EXPECT_EQ(filter.max_level(), c.max_level);
    for (const auto& p : c.probes) {
        EXPECT_EQ(filter.allows(p.level, p.target), p.passes)
            << "level " << static_cast<int>(p.level) << " target " << p.target;
    }
}

// The default: the application's targets at info, everything else at warn.
const std::vector<Probe> kDefaultProbes = {
    {Level::Info, kLib, true},    {Level::Debug, kLib, false},   {Level::Info, kDb, true},
    {Level::Error, kDb, true},    {Level::Warn, "Gtk", true},    {Level::Info, "Gtk", false},
    {Level::Error, "curl", true}, {Level::Debug, "curl", false}, {Level::Off, kLib, false},
};

// The most specific matching directive decides, even when it is stricter than a general one. In
// "longest_prefix_wins", the db target takes trace, "kalvetra_brovika_lib::hardware" falls back to
// the parent's error and so loses a warning, and Gtk takes the bare info. The lambda at the end
// turns each name into part of the test name, so names must be unique and use letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterFromEnv,
    testing::Values(
        FilterCase{"absent", std::nullopt, Level::Info, kDefaultProbes},
        FilterCase{"explicit_default", "kalvetra_brovika_lib=info,warn", Level::Info,
                   kDefaultProbes},
        FilterCase{"not_utf8", "kalvetra_brovika_lib=trace\xff", Level::Info, kDefaultProbes},
        // one unknown level throws the whole variable away, the valid directive too
        FilterCase{"one_bad_directive", "kalvetra_brovika_lib=debug,Gtk=loud", Level::Info,
                   kDefaultProbes},
        FilterCase{"empty_switches_off",
                   "",
                   Level::Off,
                   {{Level::Error, kLib, false}, {Level::Error, "Gtk", false}}},
        FilterCase{"only_empty_items", " , ,", Level::Off, {{Level::Error, kLib, false}}},
        // no directive names the libraries, so none of their output passes
        FilterCase{"app_only_debug",
                   "kalvetra_brovika_lib=debug",
                   Level::Debug,
                   {{Level::Debug, kLib, true},
                    {Level::Debug, kDb, true},
                    {Level::Trace, kLib, false},
                    {Level::Error, "Gtk", false},
                    {Level::Error, "curl", false}}},
        FilterCase{
            "levels_any_case",
            "kalvetra_brovika_lib=DeBuG,WARN",
            Level::Debug,
            {{Level::Debug, kDb, true}, {Level::Warn, "Gtk", true}, {Level::Info, "Gtk", false}}},
        FilterCase{"longest_prefix_wins",
                   "kalvetra_brovika_lib=error,kalvetra_brovika_lib::db=trace,info",
                   Level::Trace,
                   {{Level::Trace, kDb, true},
                    {Level::Warn, kLib, false},
                    {Level::Error, kLib, true},
                    {Level::Warn, "kalvetra_brovika_lib::hardware", false},
                    {Level::Info, "Gtk", true},
                    {Level::Debug, "Gtk", false}}},
        FilterCase{"bare_level",
                   "debug",
                   Level::Debug,
                   {{Level::Debug, kLib, true},
                    {Level::Debug, "Gtk", true},
                    {Level::Trace, "Gtk", false}}},
        FilterCase{"bare_target_is_every_level",
                   "curl",
                   Level::Trace,
                   {{Level::Trace, "curl", true}, {Level::Error, kLib, false}}},
        FilterCase{"empty_items_skipped",
                   ",,kalvetra_brovika_lib=info,,",
                   Level::Info,
                   {{Level::Info, kLib, true}, {Level::Error, "Gtk", false}}},
        FilterCase{"target_off",
                   "warn,Gtk=off",
                   Level::Warn,
                   {{Level::Error, "Gtk", false}, {Level::Warn, "GLib", true}}},
        FilterCase{"later_directive_for_same_target_wins",
                   "curl=error, curl = debug",
                   Level::Debug,
                   {{Level::Debug, "curl", true}}}),
    [](const auto& p) { return p.param.name; });

// One bad item makes parse() return nothing, even next to a valid one as in "warn,curl=5". Numeric
// levels, inner spaces and span filters in brackets are refused too.
TEST(FilterParse, RefusesItemsThatAreNoDirective) {
    for (const char* text : {"=info", "curl=", "curl=info=debug", "two words", "lib=verbose",
                             "warn,curl=5", "a[span]=info"}) {
        EXPECT_FALSE(Filter::parse(text).has_value()) << text;
    }
}

// The input runs from general to specific and must come back reversed. A bare level is stored
// under the empty target, which sorts last.
TEST(FilterParse, OrdersDirectivesMostSpecificFirst) {
    const auto filter = Filter::parse("warn,a=info,a::b=debug");
    ASSERT_TRUE(filter);
    EXPECT_EQ(
        filter->directives(),
        (std::vector<Directive>{{"a::b", Level::Debug}, {"a", Level::Info}, {"", Level::Warn}}));
}

TEST(ColorFromEnv, OnlyANonEmptyReadableValueTurnsColourOff) {
    EXPECT_TRUE(color_from_env(nullptr));
    EXPECT_TRUE(color_from_env(""));
    EXPECT_TRUE(color_from_env("\xc3"));  // cannot be read as Unicode
    EXPECT_FALSE(color_from_env("1"));
    // The content does not matter, so "0" turns colour off just as "1" does.
    EXPECT_FALSE(color_from_env("0"));
}

}  // namespace
}  // namespace brovika::log
