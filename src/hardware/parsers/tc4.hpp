#pragma once
#include "hardware/parsers/line_parser.hpp"

namespace brovika::hardware {

class Tc4AsciiParser final : public LineParser {
public:
    std::optional<std::vector<ParsedReading>> parse_line(std::string_view line) const override;
    std::optional<std::string_view> poll_command() const override { return "READ\n"; }
};

}  // namespace brovika::hardware
