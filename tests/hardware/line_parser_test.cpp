// The TC4 and CSV line parsers, their number grammar and the delimiter rule.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "hardware/parsers/csv.hpp"
#include "hardware/parsers/line_parser.hpp"
#include "hardware/parsers/tc4.hpp"
#include "hardware/tc4_lines.hpp"

namespace brovika::hardware {
namespace {

// "id=value id=value ..." or "none", for comparing readings in tables.
std::string show(const std::optional<std::vector<ParsedReading>>& r) {
    // An empty list shows as an empty string, which keeps it apart from "none", the text for a
    // line that gave no result.
    if (!r) return "none";
    std::string out;
    for (const auto& x : *r) {
        if (!out.empty()) out += ' ';
        out += x.channel_id + "=";
        // std::to_string writes six decimals and the cut keeps eight characters, so 12 shows as
        // 12.00000 and 180.2 as 180.2000. NaN is written by hand because its printed sign may
        // vary.
        out += std::isnan(x.value) ? "nan" : std::to_string(x.value).substr(0, 8);
    }
    return out;
}

// The whole text must be one number once the surrounding white space is gone, and that includes
// U+00A0 and U+3000. Overflow is not a failure: 1e400 becomes infinity and 1e-400 becomes 0.
TEST(ParseNumber, Grammar) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1", 1.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"-0.25", -0.25},
        {"+3", 3.0},
        {" 25.1\t", 25.1},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {"-Infinity", -inf},
        {"inf", inf},
        {"+INF", inf},
        {"1e400", inf},
        {"1e-400", 0.0},
        {"\u00a012\u3000", 12.0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"1 000", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"--1", std::nullopt},
        {"infinit", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_number(c.text), c.value);
    }
    // NaN is unequal to itself, so these spellings cannot sit in the table, where values are
    // compared with ==.
    EXPECT_TRUE(std::isnan(*parse_number("NaN")));
    EXPECT_TRUE(std::isnan(*parse_number("-nan")));
}

// The one TC4 line rule (tests/hardware/tc4_lines.hpp), and the parser's readings from it: the
// fields present, in line order, with their ids and names.
TEST(Tc4Parser, TheLineRule) {
    // Unlike show(), this prints the channel name and the uncut value, so a wrong name fails the
    // comparison as well.
    const auto whole = [](const std::optional<std::vector<ParsedReading>>& r) {
        if (!r) return std::string("none");
        std::string out;
        for (const auto& x : *r)
            out += fmt::format("{}{} ({})={}", out.empty() ? "" : " ", x.channel_id, x.channel_name,
                               x.value);
        return out;
    };
    const Tc4AsciiParser parser;
    for (const auto& c : tc4_rule::cases()) {
        SCOPED_TRACE(c.what);
        const auto fields = parse_tc4_line(c.line);
        EXPECT_EQ(tc4_rule::show(fields), tc4_rule::show(c.fields)) << c.line;

        // The expected readings are derived from the same fields the table gives for the line.
        // They stay empty, shown as "none", when the line has no fields.
        std::optional<std::vector<ParsedReading>> expected;
        if (c.fields) {
            const Tc4Line& f = *c.fields;
            // Makes an empty list first, so a line whose fields are all unset would expect "" and
            // not "none".
            expected.emplace();
            if (f.ambient) expected->push_back({"ambient", "Ambient", *f.ambient});
            // Channel ids count from 1 and keep their position: if the first and third channels
            // are set and the second is not, the readings are ch1 and ch3.
            for (std::size_t i = 0; i < f.channels.size(); ++i)
                if (f.channels[i])
                    expected->push_back({"ch" + std::to_string(i + 1),
                                         "Channel " + std::to_string(i + 1), *f.channels[i]});
            if (f.heater) expected->push_back({"heater", "heater", *f.heater});
            if (f.fan) expected->push_back({"fan", "fan", *f.fan});
            if (f.setpoint) expected->push_back({"setpoint", "setpoint", *f.setpoint});
        }
        EXPECT_EQ(whole(parser.parse_line(c.line)), whole(expected)) << c.line;
    }
}

TEST(Tc4Parser, PollsWithRead) { EXPECT_EQ(Tc4AsciiParser().poll_command(), "READ\n"); }

TEST(CsvParser, Lines) {
    struct Case {
        char delimiter;
        const char* line;
        const char* readings;
    };
    // A column number counts the refused fields too, so ids do not shift: in 12,abc,1300,,55 the
    // last value is still col4. Two spaces enclose an empty col1, yet a leading tab is stripped
    // before the split. Infinity and nan give no reading here, although parse_number accepts them.
    const Case cases[] = {
        {',', "12,abc,1300,,55\n", "col0=12.00000 col4=55.00000"},
        {',', "25.1,180.2,175.0", "col0=25.10000 col1=180.2000 col2=175.0000"},
        {' ', "25  26", "col0=25.00000 col2=26.00000"},
        {'\t', "\t25\t26\r\n", "col0=25.00000 col1=26.00000"},
        {';', "1,5;2", "col1=2.000000"},
        {',', "0x10,1,000,1.,.5,-Infinity,nan",
         "col1=1.000000 col2=0.000000 col3=1.000000 col4=0.500000"},
        {',', "abc,,", "none"},
        {',', "   ", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(show(CsvLineParser(c.delimiter).parse_line(c.line)), c.readings);
    }
    // Columns count from 0 in names as in ids, so the second field is "Column 1".
    EXPECT_EQ((*CsvLineParser(',').parse_line("1,2"))[1].channel_name, "Column 1");
    EXPECT_FALSE(CsvLineParser(',').poll_command());
}

// The two characters backslash and t also mean a tab. Text that is not one of the listed
// delimiters, such as "|" or ";;", falls back to a comma.
TEST(CsvParser, Delimiters) {
    struct Case {
        const char* text;
        char delimiter;
    };
    const Case cases[] = {{";", ';'}, {"\t", '\t'}, {" ", ' '}, {"\\t", '\t'}, {",", ','},
                          {"|", ','}, {", ", ','},  {"", ','},  {";;", ','}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csv_delimiter_from(c.text), c.delimiter);
        const auto parser = line_parser_for(Dialect::csv_line, c.text);
        // The parser keeps ownership; csv is a view of the same object and valid as long as parser
        // lives.
        const auto* csv = dynamic_cast<const CsvLineParser*>(parser.get());
        ASSERT_NE(csv, nullptr);
        EXPECT_EQ(csv->delimiter(), c.delimiter);
    }
    // The TC4 dialect yields its own parser whatever the delimiter text says. The temporary owner
    // lives until the end of the statement, long enough for a comparison with nullptr.
    EXPECT_NE(dynamic_cast<const Tc4AsciiParser*>(line_parser_for(Dialect::tc4_ascii, ";").get()),
              nullptr);
}

}  // namespace
}  // namespace brovika::hardware
