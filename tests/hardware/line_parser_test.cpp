// The TC4 and CSV line parsers, their number grammar and the delimiter rule.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hardware/parsers/csv.hpp"
#include "hardware/parsers/line_parser.hpp"
#include "hardware/parsers/tc4.hpp"

namespace brovika::hardware {
namespace {

// "id=value id=value ..." or "none", for comparing readings in tables.
std::string show(const std::optional<std::vector<ParsedReading>>& r) {
    if (!r) return "none";
    std::string out;
    for (const auto& x : *r) {
        if (!out.empty()) out += ' ';
        out += x.channel_id + "=";
        out += std::isnan(x.value) ? "nan" : std::to_string(x.value).substr(0, 8);
    }
    return out;
}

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
    EXPECT_TRUE(std::isnan(*parse_number("NaN")));
    EXPECT_TRUE(std::isnan(*parse_number("-nan")));
}

TEST(Tc4Parser, Lines) {
    struct Case {
        const char* line;
        const char* readings;
    };
    const Case cases[] = {
        {"25.1,180.2,175.0\r\n", "ambient=25.10000 ch1=180.2000 ch2=175.0000"},
        {"25.1,180.2,175.0,0,0,60,40,200,999\n",
         "ambient=25.10000 ch1=180.2000 ch2=175.0000 ch3=0.000000 ch4=0.000000 heater=60.00000 "
         "fan=40.00000 setpoint=200.0000"},
        {"25.1 , 180.2 ,175.0", "ambient=25.10000 ch1=180.2000 ch2=175.0000"},
        {"1500,180,175", "ch1=180.0000 ch2=175.0000"},
        {"-50,1200,1200.5", "ambient=-50.0000 ch1=1200.000"},
        {"25,180,175,0,0,nan",
         "ambient=25.00000 ch1=180.0000 ch2=175.0000 ch3=0.000000 "
         "ch4=0.000000 heater=nan"},
        {"25,180,175,0,0,-5000",
         "ambient=25.00000 ch1=180.0000 ch2=175.0000 ch3=0.000000 "
         "ch4=0.000000 heater=-5000.00"},
        {"1500,1300,1250", "none"},
        {"25.1,180.2", "none"},
        {"READ", "none"},
        {"# boot 25,1,2", "none"},
        {"25,,180,175", "none"},
        {"25,180,175,", "none"},
        {"25 26,180,175", "none"},
        {"0x10,180,175", "none"},
        {"1,000,180", "ambient=1.000000 ch1=0.000000 ch2=180.0000"},
        {".5,1.,-Infinity", "ambient=0.500000 ch1=1.000000"},
        {"", "none"},
        {" \r\n", "none"},
    };
    const Tc4AsciiParser parser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(show(parser.parse_line(c.line)), c.readings);
    }
    const auto names = parser.parse_line("25,180,175,1,2,3");
    EXPECT_EQ((*names)[0].channel_name, "Ambient");
    EXPECT_EQ((*names)[1].channel_name, "Channel 1");
    EXPECT_EQ((*names)[5].channel_name, "heater");
    EXPECT_EQ(parser.poll_command(), "READ\n");
}

TEST(CsvParser, Lines) {
    struct Case {
        char delimiter;
        const char* line;
        const char* readings;
    };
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
    EXPECT_EQ((*CsvLineParser(',').parse_line("1,2"))[1].channel_name, "Column 1");
    EXPECT_FALSE(CsvLineParser(',').poll_command());
}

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
        const auto* csv = dynamic_cast<const CsvLineParser*>(parser.get());
        ASSERT_NE(csv, nullptr);
        EXPECT_EQ(csv->delimiter(), c.delimiter);
    }
    EXPECT_NE(dynamic_cast<const Tc4AsciiParser*>(line_parser_for(Dialect::tc4_ascii, ";").get()),
              nullptr);
}

}  // namespace
}  // namespace brovika::hardware
