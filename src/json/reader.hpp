#pragma once
// A one-pass pull reader over JSON text. It builds no tree: records are read member by member
// in text order, so a repeated key is visible to the caller, and every failure carries the line
// and column where reading stopped.
//
// Reading a record given as an object or as an array of its fields:
//
//   auto shape = r.begin_record(expect::record("SignalConfig"));    // '{' or '['
//   object form:
//     for (;;) {
//         auto key = r.next_key();          // error, nullopt at '}', or the decoded key
//         if (!key) return unexpected(key.error());
//         if (!*key) break;
//         known key seen before -> return r.fail(duplicate_field(key));   // at the key
//         known key            -> read its value with read_f64(), read_enum(), ...
//         other key            -> r.skip_value();
//     }
//     r.end_object();                       // then a missing required key:
//     r.fail(missing_field(..))
//   array form:
//     for each field: if (!*r.next_element()) break; read the field;
//     r.end_array();                        // "trailing characters" / "trailing comma"
//
// Every read first skips blanks, tabs, line feeds and carriage returns, and consumes a pending
// colon after a key.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "json/error.hpp"
#include "json/messages.hpp"

namespace brovika::json {

// A number as written: an integer without fraction or exponent that fits 64 bits (unsigned when
// not negative, "-0" included), else a double.
struct Number {
    enum class Kind : std::uint8_t { unsigned_int, signed_int, floating };
    Kind kind = Kind::unsigned_int;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double f = 0.0;

    std::string describe() const;  // integer `5` / floating point `1.5`
};

// The kind of the next value, from its first byte.
enum class Token : std::uint8_t { null, boolean, number, string, array, object };

struct Position {
    std::size_t line = 1;
    std::size_t column = 0;
};

class Reader {
public:
    static constexpr std::size_t kMaxDepth = 128;

    explicit Reader(std::string_view text) : text_(text) {}

    // The kind of the next value, without consuming it. Fails with "EOF while parsing a value" at
    // the end of the text and "expected value" before a byte that starts no value.
    ReadResult<Token> peek();

    // --- scalars: each refuses other JSON with "invalid type: {found}, expected {expected}" ---
    ReadResult<std::string> read_string(std::string_view expected = expect::string);
    ReadResult<bool> read_bool(std::string_view expected = expect::boolean);
    ReadResult<Number> read_number(std::string_view expected = "a number");
    // Any number; integers become the nearest double.
    ReadResult<double> read_f64();
    // An integer in T's range; out of range: "invalid value: integer `{}`, expected u16".
    template <class T>
    ReadResult<T> read_integer();
    // true when a null was consumed; false (nothing consumed) for any other value.
    ReadResult<bool> read_null_if_present();

    // An enumeration: a string holding one of `names`, or an object of one member whose key is
    // such a name and whose value is null. Answers the index into `names`. A name not in the list
    // fails with "unknown variant ..."; anything else with "expected value" (or "invalid type:
    // ..., expected unit" for a non-null member value).
    ReadResult<std::size_t> read_enum(std::span<const std::string_view> names);
    // The same, with null giving none.
    ReadResult<std::optional<std::size_t>> read_optional_enum(
        std::span<const std::string_view> names);

    // --- containers ---
    enum class Shape : std::uint8_t { object, array };
    // Consumes '{' or '['; any other value fails with "invalid type: {found}, expected {expected}"
    // ("struct HardwareProfile").
    ReadResult<Shape> begin_record(std::string_view expected);
    // Consumes '['; else "invalid type: ..., expected a sequence" (or the given text).
    ReadResult<void> begin_array(std::string_view expected = expect::sequence);
    // Consumes '{'; else "invalid type: ..., expected a map" (or the given text).
    ReadResult<void> begin_object(std::string_view expected = "a map");

    // The next member's key (decoded), with the separator before it; the colon after it is
    // consumed by the next read. nullopt when the closing brace follows (not yet consumed).
    ReadResult<std::optional<std::string>> next_key();
    // true when another element follows (its separator consumed); false before the closing
    // bracket (not yet consumed).
    ReadResult<bool> next_element();
    // Consumes the closing brace; "trailing comma" / "trailing characters" / EOF otherwise.
    ReadResult<void> end_object();
    // Consumes the closing bracket; for an array longer than its record, "trailing characters"
    // at the next element, or "trailing comma" when only a comma and the bracket follow.
    ReadResult<void> end_array();

    // Reads and discards one well-formed value of any shape (nesting limited to kMaxDepth).
    ReadResult<void> skip_value();

    // After the document: only whitespace may follow, else "trailing characters".
    ReadResult<void> finish();

    // --- failures at the reader's place ---
    // Where the last consumed byte stands (a refused value: its last byte; a closing brace: the
    // brace). Use for refusals that come after a value was read (missing or duplicate field).
    Position position() const;
    // Where the next byte stands.
    Position peek_position() const;
    tl::unexpected<ReadError> fail(std::string message) const;       // at position()
    tl::unexpected<ReadError> fail_peek(std::string message) const;  // at peek_position()
    tl::unexpected<ReadError> fail_peek(Syntax code) const;

    // Bytes consumed so far.
    std::size_t offset() const { return index_; }

private:
    bool eat_whitespace();  // false at the end of the text
    ReadResult<void> consume_colon();
    ReadResult<bool> next_in(char close, Syntax eof, Syntax comma_or_end);
    ReadResult<void> enter();
    ReadResult<std::string> parse_string_body();
    ReadResult<void> scan_string(std::string* out);
    ReadResult<Number> parse_number_body();
    ReadResult<Number> scan_number(bool convert);
    ReadResult<void> parse_ident(std::string_view rest);
    tl::unexpected<ReadError> invalid_type_here(std::string_view expected);
    tl::unexpected<ReadError> error_at(std::size_t index, Syntax code) const;
    Position position_of(std::size_t index) const;

    std::string_view text_;
    std::size_t index_ = 0;
    std::size_t depth_ = 0;
    bool colon_pending_ = false;
    // Per nesting level: the next member or element is the first of its container.
    std::bitset<kMaxDepth + 2> first_;
};

// An integer of T's range out of a number, refused without a position: a float with "invalid
// type", an integer outside the range with "invalid value".
template <class T>
ReadResult<T> integer_from_number(const Number& n) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    constexpr std::string_view expected = expect::integer<T>();
    switch (n.kind) {
        case Number::Kind::unsigned_int:
            if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return static_cast<T>(n.u);
            break;
        case Number::Kind::signed_int:
            if (n.i >= 0) {
                if (static_cast<std::uint64_t>(n.i) <=
                    static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return static_cast<T>(n.i);
            } else if constexpr (std::is_signed_v<T>) {
                if (n.i >= static_cast<std::int64_t>(std::numeric_limits<T>::min()))
                    return static_cast<T>(n.i);
            }
            break;
        case Number::Kind::floating:
            return read_error(invalid_type(n.describe(), expected));
    }
    return read_error(invalid_value(n.describe(), expected));
}

template <class T>
ReadResult<T> Reader::read_integer() {
    auto n = read_number(expect::integer<T>());
    if (!n) return tl::unexpected(std::move(n.error()));
    auto v = integer_from_number<T>(*n);
    if (!v) return fail(std::move(v.error().message));
    return v;
}

}  // namespace brovika::json
