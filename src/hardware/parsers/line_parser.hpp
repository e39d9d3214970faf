#pragma once
// Text-line devices: each connector of one (serial, TCP, UDP) holds a LineParser that turns a
// line into channel readings and may name a command to send before each read.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/profile.hpp"

namespace brovika::hardware {

struct ParsedReading {
    std::string channel_id;
    std::string channel_name;
    double value = 0.0;
    bool operator==(const ParsedReading&) const = default;
};

class LineParser {
public:
    virtual ~LineParser() = default;
    // Nothing when the line carries no usable reading, else the readings in line order.
    virtual std::optional<std::vector<ParsedReading>> parse_line(std::string_view line) const = 0;
    // Bytes to write before each read, if any.
    virtual std::optional<std::string_view> poll_command() const = 0;
};

// The TC4 parser for tc4_ascii; a CSV parser with csv_delimiter_from(csv_delimiter) otherwise.
std::unique_ptr<LineParser> line_parser_for(Dialect dialect, std::string_view csv_delimiter);

// ";", a tab, a blank, or the two characters "\t" for a tab; anything else is ",".
char csv_delimiter_from(std::string_view text);

// The field grammar both parsers share: after trimming Unicode white space, the whole text is
// a decimal literal (sign, digits with an optional point and fraction, at least one digit,
// optional exponent) or inf, infinity, nan in any case with an optional sign. Nothing else.
std::optional<double> parse_number(std::string_view field);
std::string_view trim_unicode(std::string_view text);
std::string_view trim_end_unicode(std::string_view text);

// A value a temperature channel can hold: finite and within -50 to 1200.
bool in_reading_range(double value);

}  // namespace brovika::hardware
