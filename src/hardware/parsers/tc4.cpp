// TC4 boards answer the poll "READ\n" with one line of comma-separated numbers:
//
//   ambient,ch1,ch2[,ch3[,ch4[,heater[,fan[,setpoint]]]]] CR LF
//   e.g. "25.1,180.2,175.0,0,0,60,40,200\r\n"
//
// One rule for the acquisition profiles and the USB-serial driver alike:
// - the line is trimmed; a line whose first token (up to a comma or blank) is no number is an
//   echo or a message ("READ", "# boot") and gives nothing;
// - every field must be a number (parse_number: blanks around the commas are allowed, an empty
//   field is not), else the whole line gives nothing; fewer than three fields give nothing;
// - ambient and ch1..ch4 are temperatures, each kept only within the reading range (finite,
//   -50..1200 °C, both bounds in): one outside is dropped for its channel alone;
// - heater, fan and setpoint are taken as sent; fields after the eighth are ignored;
// - a line that keeps no field gives nothing.
#include "hardware/parsers/tc4.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace brovika::hardware {

std::optional<Tc4Line> parse_tc4_line(std::string_view line) {
    const std::string_view text = trim_unicode(line);
    if (text.empty()) return std::nullopt;
    if (!parse_number(text.substr(0, text.find_first_of(", ")))) return std::nullopt;

    std::array<double, 8> numbers{};
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const auto value = parse_number(text.substr(start, comma - start));
        if (!value) return std::nullopt;
        if (count < numbers.size()) numbers[count] = *value;
        ++count;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count < 3) return std::nullopt;

    const auto temperature = [](double v) -> std::optional<double> {
        if (!in_reading_range(v)) return std::nullopt;
        return v;
    };
    const auto control = [&](std::size_t at) -> std::optional<double> {
        if (at >= count) return std::nullopt;
        return numbers[at];
    };
    Tc4Line out;
    out.ambient = temperature(numbers[0]);
    for (std::size_t i = 1; i < count && i <= out.channels.size(); ++i)
        out.channels[i - 1] = temperature(numbers[i]);
    out.heater = control(5);
    out.fan = control(6);
    out.setpoint = control(7);
    // The heater stands for the controls: a fan or a setpoint comes only after one.
    const bool kept = out.ambient || out.heater ||
                      std::any_of(out.channels.begin(), out.channels.end(),
                                  [](const auto& c) { return c.has_value(); });
    if (!kept) return std::nullopt;
    return out;
}

std::optional<std::vector<ParsedReading>> Tc4AsciiParser::parse_line(std::string_view line) const {
    const auto tc4 = parse_tc4_line(line);
    if (!tc4) return std::nullopt;
    std::vector<ParsedReading> readings;
    if (tc4->ambient) readings.push_back({"ambient", "Ambient", *tc4->ambient});
    for (std::size_t i = 0; i < tc4->channels.size(); ++i)
        if (const auto& v = tc4->channels[i])
            readings.push_back({fmt::format("ch{}", i + 1), fmt::format("Channel {}", i + 1), *v});
    if (tc4->heater) readings.push_back({"heater", "heater", *tc4->heater});
    if (tc4->fan) readings.push_back({"fan", "fan", *tc4->fan});
    if (tc4->setpoint) readings.push_back({"setpoint", "setpoint", *tc4->setpoint});
    return readings;
}

}  // namespace brovika::hardware
