#include "core/version_triple.hpp"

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
    if (text.empty()) return 0;
    const char c = at_end ? text.back() : text.front();
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (std::string_view space : kWideSpaces) {
        if (at_end ? text.ends_with(space) : text.starts_with(space)) return space.size();
    }
    return 0;
}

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

}  // namespace brovika
