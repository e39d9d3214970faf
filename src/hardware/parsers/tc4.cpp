// TC4 boards answer the poll "READ\n" with one line of comma-separated numbers:
//
//   ambient,ch1,ch2[,ch3[,ch4[,heater[,fan[,setpoint]]]]] CR LF
//   e.g. "25.1,180.2,175.0,0,0,60,40,200\r\n"
//
// Every field must be a number (blanks around the commas are allowed) and there are at least
// three. Ambient and ch1..ch4 are temperatures and are kept only within -50..1200 (an open
// thermocouple reads far outside); heater, fan and setpoint are taken as sent. Fields after the
// eighth are ignored. A line whose first token (up to a comma or blank) is no number is an echo
// or a message ("READ", "# boot") and gives nothing.
#include <fmt/format.h>

#include "hardware/parsers/line_parser.hpp"
#include "hardware/parsers/tc4.hpp"

namespace brovika::hardware {

std::optional<std::vector<ParsedReading>> Tc4AsciiParser::parse_line(std::string_view line) const {
    const std::string_view text = trim_unicode(line);
    if (text.empty()) return std::nullopt;
    if (!parse_number(text.substr(0, text.find_first_of(", ")))) return std::nullopt;

    std::vector<double> numbers;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        auto value = parse_number(text.substr(start, comma - start));
        if (!value) return std::nullopt;
        numbers.push_back(*value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (numbers.size() < 3) return std::nullopt;

    static constexpr const char* kControls[] = {"heater", "fan", "setpoint"};
    std::vector<ParsedReading> readings;
    for (std::size_t i = 0; i < numbers.size() && i < 8; ++i) {
        const double v = numbers[i];
        if (i == 0) {
            if (in_reading_range(v)) readings.push_back({"ambient", "Ambient", v});
        } else if (i <= 4) {
            if (in_reading_range(v))
                readings.push_back({fmt::format("ch{}", i), fmt::format("Channel {}", i), v});
        } else {
            readings.push_back({kControls[i - 5], kControls[i - 5], v});
        }
    }
    if (readings.empty()) return std::nullopt;
    return readings;
}

}  // namespace brovika::hardware
