// The number grammar of line fields, independent of the C locale (a decimal comma set by the
// desktop must not change how a device's "25.1" reads).
#include <charconv>
#include <cmath>
#include <limits>

#include "hardware/parsers/line_parser.hpp"

namespace brovika::hardware {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the white-space character at the start (or, with `back`, the end) of `t`; 0 for none.
std::size_t space_at(std::string_view t, bool back) {
    static constexpr std::string_view kMulti[] = {"\u0085", "\u00a0", "\u1680", "\u2000", "\u2001",
                                                  "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
                                                  "\u2007", "\u2008", "\u2009", "\u200a", "\u2028",
                                                  "\u2029", "\u202f", "\u205f", "\u3000"};
    if (t.empty()) return 0;
    const char c = back ? t.back() : t.front();
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (auto s : kMulti)
        if (back ? t.ends_with(s) : t.starts_with(s)) return s.size();
    return 0;
}

bool equals_nocase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

}  // namespace

std::string_view trim_unicode(std::string_view text) {
    while (std::size_t n = space_at(text, false)) text.remove_prefix(n);
    while (std::size_t n = space_at(text, true)) text.remove_suffix(n);
    return text;
}

std::string_view trim_end_unicode(std::string_view text) {
    while (std::size_t n = space_at(text, true)) text.remove_suffix(n);
    return text;
}

std::optional<double> parse_number(std::string_view field) {
    std::string_view t = trim_unicode(field);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (equals_nocase(t, "inf") || equals_nocase(t, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (equals_nocase(t, "nan")) return std::numeric_limits<double>::quiet_NaN();

    // digits [. digits] [e [sign] digits], at least one mantissa digit
    std::size_t i = 0;
    std::size_t int_digits = 0;  // without leading zeros
    bool nonzero = false;
    while (i < t.size() && is_digit(t[i])) {
        nonzero = nonzero || t[i] != '0';
        if (nonzero) ++int_digits;
        ++i;
    }
    std::size_t mantissa_digits = i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        const std::size_t start = i;
        while (i < t.size() && is_digit(t[i])) ++i;
        mantissa_digits += i - start;
    }
    if (mantissa_digits == 0) return std::nullopt;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exp_negative = t[i++] == '-';
        const std::size_t start = i;
        while (i < t.size() && is_digit(t[i])) {
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        if (i == start) return std::nullopt;
        if (exp_negative) exponent = -exponent;
    }
    if (i != t.size()) return std::nullopt;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large becomes infinite, too small zero, as a decimal reader rounds them.
        const bool overflow = static_cast<long>(int_digits) + exponent > 0;
        value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != t.data() + t.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

bool in_reading_range(double value) {
    return std::isfinite(value) && value >= -50.0 && value <= 1200.0;
}

}  // namespace brovika::hardware
