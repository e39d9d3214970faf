/*
 * Walks bytes as UTF-8 through one classifier, `utf8_sequence`. Validation and repair step forward
 * by the length it returns; when that is 0, repair steps by `partial` instead. Prefix cutting
 * repairs first, so it can count characters by their lead bytes alone. Encoding a code point
 * stands apart.
 */
#include "json/utf8.hpp"

namespace brovika::json {

std::size_t utf8_sequence(std::string_view text, std::size_t i, std::size_t& partial) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    partial = 1;
    if (c < 0x80) return 1;
    size_t len;
    // The second byte's range is narrowed to bar overlong forms (after E0 and F0), surrogates
    // (after ED) and values above U+10FFFF (after F4).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        if (i + k >= text.size()) return 0;
        const unsigned char ck = b(i + k);
        const bool ok = k == 1 ? (ck >= lo && ck <= hi) : (ck >= 0x80 && ck <= 0xBF);
        if (!ok) return 0;
        // For E2 82 41 the loop stops at 41 with `partial` 2, so repair replaces two bytes and
        // reads 41 afresh.
        partial = k + 1;
    }
    return len;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8_sequence(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repair_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t partial;
        const std::size_t n = utf8_sequence(text, i, partial);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += partial;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

std::string utf8_prefix(std::string_view text, std::size_t n) {
    std::string s = repair_utf8(text);
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Continuation bytes are not counted, so the cut falls just before lead byte n + 1 and
        // splits no character.
        if ((static_cast<unsigned char>(s[i]) & 0xC0U) == 0x80U) continue;
        if (count++ == n) return s.substr(0, i);
    }
    return s;
}

// `cp` must be a scalar value, since no range is checked here. U+20AC takes the three-byte branch
// and gives E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace brovika::json
