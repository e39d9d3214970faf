#pragma once
// UTF-8 well-formedness, shared by the JSON reader, the log filter and path display.
#include <cstddef>
#include <string>
#include <string_view>

namespace brovika::json {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one. `partial` is set
// to the number of leading bytes that could still start a valid sequence (at least 1), which is
// what a decoder replaces with one U+FFFD.
std::size_t utf8_sequence(std::string_view text, std::size_t i, std::size_t& partial);

inline std::size_t utf8_sequence(std::string_view text, std::size_t i) {
    std::size_t partial;
    return utf8_sequence(text, i, partial);
}

bool is_valid_utf8(std::string_view text);

// Appends the UTF-8 encoding of scalar value `cp`.
void append_utf8(std::string& out, char32_t cp);

// `text` with each ill-formed part replaced by one U+FFFD per maximal subpart (the `partial`
// bytes above, or one byte that starts nothing), the rule lossy decoders share. Valid text comes
// back unchanged.
std::string repair_utf8(std::string_view text);

// The first `n` Unicode scalar values of `text`, ill-formed parts repaired first.
std::string utf8_prefix(std::string_view text, std::size_t n);

}  // namespace brovika::json
