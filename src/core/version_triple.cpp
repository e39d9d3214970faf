/*
 * Reads version texts in two ways and puts the strictly read ones in order. The lenient reader
 * gives three numbers whatever the text holds, while the strict one gives nullopt as soon as a
 * part breaks the form. The strict reader peels the text from its end, build part first, then
 * pre-release, then the numbers. The comparison relies on the result: identifiers that are not
 * empty and hold only ASCII letters, digits and hyphens.
 */
#include "core/version_triple.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace brovika {
namespace {

// Unicode White_Space as UTF-8: the ASCII blanks and controls, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
constexpr std::string_view kWideSpaces[] = {
    "\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a",
    "\u2028", "\u2029", "\u202f", "\u205f", "\u3000",
};

// The length of the white space character that `text` starts (or, with `at_end`, ends) with.
std::size_t space_length(std::string_view text, bool at_end) {
    // Zero ends the callers' trimming loops; front() and back() must not be called on an empty
    // view.
    if (text.empty()) return 0;
    const char c = at_end ? text.back() : text.front();
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (std::string_view space : kWideSpaces) {
        if (at_end ? text.ends_with(space) : text.starts_with(space)) return space.size();
    }
    return 0;
}

// The whole piece has to be a number: "3-beta" gives 0, not 3, and so does a value too large for
// 64 bits. The "+" is removed by hand because from_chars does not accept one.
std::uint64_t read_piece(std::string_view piece) {
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return 0;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || end != piece.data() + piece.size()) return 0;
    return value;
}

}  // namespace

VersionTriple parse_version(std::string_view text) {
    while (const auto n = space_length(text, false)) text.remove_prefix(n);
    while (const auto n = space_length(text, true)) text.remove_suffix(n);
    while (!text.empty() && text.front() == 'v') text.remove_prefix(1);

    std::uint64_t pieces[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const auto dot = text.find('.');
        pieces[i] = read_piece(text.substr(0, dot));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return {pieces[0], pieces[1], pieces[2]};
}

namespace {

bool all_digits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool identifier_chars(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-';
    });
}

// Splits at the dots, so "rc.1" gives "rc" and "1". An empty piece fails the whole list, as in
// "rc." or "a..b".
std::optional<std::vector<std::string>> identifiers(std::string_view text) {
    std::vector<std::string> out;
    for (;;) {
        const auto dot = text.find('.');
        const auto piece = text.substr(0, dot);
        if (!identifier_chars(piece)) return std::nullopt;
        out.emplace_back(piece);
        if (dot == std::string_view::npos) return out;
        text.remove_prefix(dot + 1);
    }
}

// Numeric identifiers of any length, by value.
std::strong_ordering compare_numbers(std::string_view a, std::string_view b) {
    // Keeps the last digit, so "000" becomes "0" rather than an empty text.
    auto trim = [](std::string_view s) {
        while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
        return s;
    };
    a = trim(a);
    b = trim(b);
    // Without leading zeros the longer number is the larger, 10 above 9, and equal lengths compare
    // as text. Nothing is converted, so no length overflows.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
}

}  // namespace

std::optional<ReleaseVersion> parse_release_version(std::string_view text) {
    if (text.starts_with('v')) text.remove_prefix(1);
    // Must come before the search for "-": a build part may hold hyphens, and "1.2.3+a-b" has no
    // pre-release. The build is checked, then dropped.
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        if (!identifiers(text.substr(plus + 1))) return std::nullopt;
        text = text.substr(0, plus);
    }
    ReleaseVersion out;
    if (const auto dash = text.find('-'); dash != std::string_view::npos) {
        auto pre = identifiers(text.substr(dash + 1));
        if (!pre) return std::nullopt;
        out.pre_release = std::move(*pre);
        text = text.substr(0, dash);
    }
    std::uint64_t* pieces[] = {&out.triple.major, &out.triple.minor, &out.triple.patch};
    for (int i = 0; i < 3; ++i) {
        const auto dot = text.find('.');
        if ((dot == std::string_view::npos) != (i == 2)) return std::nullopt;
        const auto piece = text.substr(0, dot);
        if (!all_digits(piece)) return std::nullopt;
        const auto [end, ec] =
            std::from_chars(piece.data(), piece.data() + piece.size(), *pieces[i]);
        // The piece is known to be all digits, so what fails here is a number beyond 64 bits.
        if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        if (dot != std::string_view::npos) text.remove_prefix(dot + 1);
    }
    return out;
}

std::strong_ordering compare_releases(const ReleaseVersion& a, const ReleaseVersion& b) {
    if (const auto c = a.triple <=> b.triple; c != 0) return c;
    // A release comes after every one of its pre-releases.
    if (a.pre_release.empty() || b.pre_release.empty())
        return a.pre_release.empty() <=> b.pre_release.empty();
    const std::size_t n = std::min(a.pre_release.size(), b.pre_release.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& x = a.pre_release[i];
        const std::string& y = b.pre_release[i];
        // Decided per identifier: "2" comes before "10" by value, and "10" before "alpha" because
        // a number ranks below a word.
        const bool xn = all_digits(x), yn = all_digits(y);
        std::strong_ordering c = std::strong_ordering::equal;
        if (xn && yn)
            c = compare_numbers(x, y);
        else if (xn != yn)
            c = xn ? std::strong_ordering::less : std::strong_ordering::greater;
        else
            c = x.compare(y) <=> 0;
        if (c != 0) return c;
    }
    // The shared identifiers are equal here, so "rc" comes before "rc.1".
    return a.pre_release.size() <=> b.pre_release.size();
}

}  // namespace brovika
