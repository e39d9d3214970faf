/*
 * Turns failure codes and the values met into the exact wording of JSON read errors. A refusal is
 * composed in layers: a found description and an expect description are slotted into templates
 * such as invalid_type, and the position is appended last. ReadError::to_string does that last
 * step when the error carries a line. The functions share no state and return new strings, except
 * syntax_message, which hands out views of literals.
 */
#include "json/messages.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "json/error.hpp"
#include "json/writer.hpp"

namespace brovika::json {

std::string ReadError::to_string() const {
    if (line == 0) return message;
    return with_position(message, line, column);
}

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them without copying.
std::string_view syntax_message(Syntax code) {
    switch (code) {
        case Syntax::eof_while_parsing_list:
            return "EOF while parsing a list";
        case Syntax::eof_while_parsing_object:
            return "EOF while parsing an object";
        case Syntax::eof_while_parsing_string:
            return "EOF while parsing a string";
        case Syntax::eof_while_parsing_value:
            return "EOF while parsing a value";
        case Syntax::expected_colon:
            return "expected `:`";
        case Syntax::expected_list_comma_or_end:
            return "expected `,` or `]`";
        case Syntax::expected_object_comma_or_end:
            return "expected `,` or `}`";
        case Syntax::expected_some_ident:
            return "expected ident";
        case Syntax::expected_some_value:
            return "expected value";
        case Syntax::invalid_escape:
            return "invalid escape";
        case Syntax::invalid_number:
            return "invalid number";
        case Syntax::number_out_of_range:
            return "number out of range";
        case Syntax::invalid_unicode_code_point:
            return "invalid unicode code point";
        case Syntax::control_character_while_parsing_string:
            return "control character (\\u0000-\\u001F) found while parsing a string";
        case Syntax::key_must_be_a_string:
            return "key must be a string";
        case Syntax::lone_leading_surrogate_in_hex_escape:
            return "lone leading surrogate in hex escape";
        case Syntax::trailing_comma:
            return "trailing comma";
        case Syntax::trailing_characters:
            return "trailing characters";
        case Syntax::unexpected_end_of_hex_escape:
            return "unexpected end of hex escape";
        case Syntax::recursion_limit_exceeded:
            return "recursion limit exceeded";
    }
    // Reached just for a value outside the enumerators, since each listed code returns above.
    return "invalid JSON";
}

namespace expect {
std::string record(std::string_view name) { return fmt::format("struct {}", name); }
// The field count is the number of elements wanted, not the number met:
// record_elements("ChannelMap", 6) gives "struct ChannelMap with 6 elements".
std::string record_elements(std::string_view name, std::size_t fields) {
    return fmt::format("struct {} with {} elements", name, fields);
}
}  // namespace expect

std::string debug_quoted(std::string_view text) {
    // Quoted with the escapes of a debug rendering: named ones for the common controls,
    // \u{..} for the rest; other characters as they are.
    std::string out = "\"";
    for (const char ch : text) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up would compare as
        // negative, pass the test for c < 0x20 and be escaped instead of copied.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (c < 0x20 || c == 0x7f)
                    out += fmt::format("\\u{{{:x}}}", c);
                else
                    out += ch;
        }
    }
    out += '"';
    return out;
}

namespace found {
std::string boolean(bool v) { return v ? "boolean `true`" : "boolean `false`"; }
std::string integer(std::int64_t v) { return fmt::format("integer `{}`", v); }
std::string integer(std::uint64_t v) { return fmt::format("integer `{}`", v); }
// The number goes through format_f64 rather than straight into fmt, so its text form is decided in
// one place.
std::string floating(double v) { return fmt::format("floating point `{}`", format_f64(v)); }

std::string string(std::string_view text) { return "string " + debug_quoted(text); }

// The type tag is checked before each get, so no conversion between JSON types takes place. Signed
// and unsigned integers are separate tags, and each needs its own 64-bit type to print its full
// range.
std::string of(const nlohmann::json& value) {
    using T = nlohmann::json::value_t;
    switch (value.type()) {
        case T::null:
            return std::string(null);
        case T::boolean:
            return boolean(value.get<bool>());
        case T::number_integer:
            return integer(value.get<std::int64_t>());
        case T::number_unsigned:
            return integer(value.get<std::uint64_t>());
        case T::number_float:
            return floating(value.get<double>());
        case T::string:
            return string(value.get_ref<const std::string&>());
        case T::array:
            return std::string(sequence);
        case T::object:
            return std::string(map);
        // Binary values land here, as does the library's discarded marker.
        default:
            return "byte array";
    }
}
}  // namespace found

std::string invalid_type(std::string_view found, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", found, expected);
}
std::string invalid_value(std::string_view found, std::string_view expected) {
    return fmt::format("invalid value: {}, expected {}", found, expected);
}
// Unlike the type and value messages there is no colon after the first words: "invalid length 3,
// expected struct ChannelMap with 6 elements".
std::string invalid_length(std::size_t length, std::string_view expected) {
    return fmt::format("invalid length {}, expected {}", length, expected);
}
std::string missing_field(std::string_view key) { return fmt::format("missing field `{}`", key); }
std::string duplicate_field(std::string_view key) {
    return fmt::format("duplicate field `{}`", key);
}

// The wording depends on how many names there are. None gives "there are no variants", one gives
// "expected `a`", two are joined with "or", and three or more become "one of `a`, `b`, `c`". The
// names keep the order of the span.
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names) {
    std::string out = fmt::format("unknown variant `{}`, ", name);
    if (names.empty()) return out + "there are no variants";
    out += "expected ";
    if (names.size() == 1) return out + fmt::format("`{}`", names[0]);
    if (names.size() == 2) return out + fmt::format("`{}` or `{}`", names[0], names[1]);
    out += "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ", ";
        out += fmt::format("`{}`", names[i]);
    }
    return out;
}

std::string with_position(std::string_view message, std::size_t line, std::size_t column) {
    return fmt::format("{} at line {} column {}", message, line, column);
}

}  // namespace brovika::json
