#pragma once
// The one catalogue of JSON reading messages. Both the text reader (with positions) and the
// readers over value trees (without) build their refusals from these functions, so the wording
// is the same wherever a value is refused.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace brovika::json {

// Messages about the text itself.
enum class Syntax : std::uint8_t {
    eof_while_parsing_list,
    eof_while_parsing_object,
    eof_while_parsing_string,
    eof_while_parsing_value,
    expected_colon,
    expected_list_comma_or_end,
    expected_object_comma_or_end,
    expected_some_ident,
    expected_some_value,
    invalid_escape,
    invalid_number,
    number_out_of_range,
    invalid_unicode_code_point,
    control_character_while_parsing_string,
    key_must_be_a_string,
    lone_leading_surrogate_in_hex_escape,
    trailing_comma,
    trailing_characters,
    unexpected_end_of_hex_escape,
    recursion_limit_exceeded,
};

// "EOF while parsing a value", "expected `,` or `]`", "trailing characters", ...
std::string_view syntax_message(Syntax code);

// What a refusal says it expected ("invalid type: integer `5`, expected a string").
namespace expect {
inline constexpr std::string_view string = "a string";
inline constexpr std::string_view boolean = "a boolean";
inline constexpr std::string_view sequence = "a sequence";
inline constexpr std::string_view f64 = "f64";
inline constexpr std::string_view unit = "unit";
inline constexpr std::string_view string_or_map = "string or map";
inline constexpr std::string_view map_with_single_key = "map with a single key";
inline constexpr std::string_view fewer_elements = "fewer elements in array";

// "u8", "u16", "u32", "u64", "i8", "i16", "i32", "i64" for the integer type T.
template <class T>
constexpr std::string_view integer() {
    constexpr bool s = static_cast<T>(-1) < static_cast<T>(0);
    if constexpr (sizeof(T) == 1) return s ? "i8" : "u8";
    if constexpr (sizeof(T) == 2) return s ? "i16" : "u16";
    if constexpr (sizeof(T) == 4) return s ? "i32" : "u32";
    return s ? "i64" : "u64";
}

// "struct ReconnectPolicy"
std::string record(std::string_view name);
// "struct ChannelMap with 6 elements"
std::string record_elements(std::string_view name, std::size_t fields);
}  // namespace expect

// Descriptions of the value met, the first placeholder of the type and value messages.
// A text between quotes with the escapes of a debug rendering, as messages and log fields show it.
std::string debug_quoted(std::string_view text);

namespace found {
inline constexpr std::string_view null = "null";
inline constexpr std::string_view sequence = "sequence";
inline constexpr std::string_view map = "map";
std::string boolean(bool v);                  // boolean `true`
std::string integer(std::int64_t v);          // integer `-1`
std::string integer(std::uint64_t v);         // integer `70000`
std::string floating(double v);               // floating point `8.0`
std::string string(std::string_view text);    // string "a\"b" (escaped between quotes)
std::string of(const nlohmann::json& value);  // any value of a tree
}  // namespace found

std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
std::string missing_field(std::string_view key);
std::string duplicate_field(std::string_view key);
// "unknown variant `x`, expected `a` or `b`" / "... expected one of `a`, `b`, `c`"
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);

// "{message} at line {line} column {column}"
std::string with_position(std::string_view message, std::size_t line, std::size_t column);

}  // namespace brovika::json
