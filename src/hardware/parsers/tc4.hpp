#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "hardware/parsers/line_parser.hpp"

namespace brovika::hardware {

// The fields of one TC4 reply line, in the board's order. A temperature outside the reading
// range (an open thermocouple reads far outside) is absent; the controls are as sent.
struct Tc4Line {
    std::optional<double> ambient{};
    std::array<std::optional<double>, 4> channels{};  // ch1 to ch4
    std::optional<double> heater{};
    std::optional<double> fan{};
    std::optional<double> setpoint{};
};

// The one TC4 line rule, read by the acquisition profiles' Tc4AsciiParser and the USB-serial
// driver alike (tc4.cpp has it in full). Nothing when the line is no TC4 reading.
std::optional<Tc4Line> parse_tc4_line(std::string_view line);

class Tc4AsciiParser final : public LineParser {
public:
    std::optional<std::vector<ParsedReading>> parse_line(std::string_view line) const override;
    std::optional<std::string_view> poll_command() const override { return "READ\n"; }
};

}  // namespace brovika::hardware
