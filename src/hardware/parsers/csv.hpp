#pragma once
#include "hardware/parsers/line_parser.hpp"

namespace brovika::hardware {

class CsvLineParser final : public LineParser {
public:
    explicit CsvLineParser(char delimiter) : delimiter_(delimiter) {}
    std::optional<std::vector<ParsedReading>> parse_line(std::string_view line) const override;
    std::optional<std::string_view> poll_command() const override { return std::nullopt; }
    char delimiter() const { return delimiter_; }

private:
    char delimiter_;
};

}  // namespace brovika::hardware
