// Delimited lines of numbers, sent unasked: "25.1,180.2,175.0\n". Fields are numbered from 0
// over every field, empty ones included; a field that is no number or outside -50..1200 is
// skipped without shifting the numbers of the fields after it.
#include <fmt/format.h>

#include "hardware/parsers/csv.hpp"
#include "hardware/parsers/tc4.hpp"

namespace brovika::hardware {

std::optional<std::vector<ParsedReading>> CsvLineParser::parse_line(std::string_view line) const {
    const std::string_view text = trim_unicode(line);
    if (text.empty()) return std::nullopt;
    std::vector<ParsedReading> readings;
    std::size_t index = 0;
    for (std::size_t start = 0;; ++index) {
        const std::size_t at = text.find(delimiter_, start);
        const auto value = parse_number(text.substr(start, at - start));
        if (value && in_reading_range(*value))
            readings.push_back(
                {fmt::format("col{}", index), fmt::format("Column {}", index), *value});
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (readings.empty()) return std::nullopt;
    return readings;
}

char csv_delimiter_from(std::string_view text) {
    if (text == "\t" || text == " " || text == ";") return text.front();
    if (text == "\\t") return '\t';
    return ',';
}

std::unique_ptr<LineParser> line_parser_for(Dialect dialect, std::string_view csv_delimiter) {
    if (dialect == Dialect::tc4_ascii) return std::make_unique<Tc4AsciiParser>();
    return std::make_unique<CsvLineParser>(csv_delimiter_from(csv_delimiter));
}

}  // namespace brovika::hardware
