/*
 * Pulls typed values out of JSON text in one forward pass, without building a tree. The caller
 * drives it: a begin call enters a container, next_key or next_element announces what follows, a
 * read or skip call takes the value, and an end call consumes the closing bracket. These calls
 * share the cursor index_, the nesting depth_, a first-member flag per level and colon_pending_,
 * which makes the value after a key consume its colon. Failures are returned with a position
 * computed from the cursor, and the cursor is not rewound, so reading cannot resume after one.
 */
#include "json/reader.hpp"

#include "json/utf8.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace brovika::json {

namespace {

bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Returns 0 to 15, or -1 for a byte that is no hex digit: 'b' and 'B' both give 11.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Only the field that matches kind is read, so the text follows how the number was classified: 5
// is an integer while 5.0 is a floating point.
std::string Number::describe() const {
    switch (kind) {
        case Kind::unsigned_int:
            return found::integer(u);
        case Kind::signed_int:
            return found::integer(i);
        case Kind::floating:
            return found::floating(f);
    }
    return {};
}

// ---- positions and failures ----

Position Reader::position_of(std::size_t index) const {
    // Lines are counted by scanning from the start of the text, so the reader keeps no line
    // counter while parsing and pays for the position only when one is asked for. The column is
    // the number of bytes between the last newline and the index: for "a\nbc" and index 3 it is 1.
    Position p;
    std::size_t line_start = 0;
    const std::size_t end = index < text_.size() ? index : text_.size();
    for (std::size_t k = 0; k < end; ++k) {
        if (text_[k] == '\n') {
            ++p.line;
            line_start = k + 1;
        }
    }
    p.column = end - line_start;
    return p;
}

Position Reader::position() const { return position_of(index_); }

// Counts the byte under the cursor as already read, so an error about that byte has a column that
// includes it. At the end of the text there is no such byte and the position stays at the end.
Position Reader::peek_position() const {
    return position_of(index_ + 1 < text_.size() ? index_ + 1 : text_.size());
}

// Places the error after the bytes consumed so far. It suits refusals made once a whole value has
// been read; fail_peek suits those about the byte not yet taken.
tl::unexpected<ReadError> Reader::fail(std::string message) const {
    const Position p = position();
    return tl::unexpected<ReadError>(ReadError{std::move(message), p.line, p.column});
}

tl::unexpected<ReadError> Reader::fail_peek(std::string message) const {
    const Position p = peek_position();
    return tl::unexpected<ReadError>(ReadError{std::move(message), p.line, p.column});
}

tl::unexpected<ReadError> Reader::fail_peek(Syntax code) const {
    return fail_peek(std::string(syntax_message(code)));
}

// Takes the index explicitly because the scanners work on a local cursor. It does not move index_,
// so they set that themselves before returning.
tl::unexpected<ReadError> Reader::error_at(std::size_t index, Syntax code) const {
    const Position p = position_of(index);
    return tl::unexpected<ReadError>(
        ReadError{std::string(syntax_message(code)), p.line, p.column});
}

// ---- low-level scanning ----

bool Reader::eat_whitespace() {
    while (index_ < text_.size() && is_ws(text_[index_])) ++index_;
    return index_ < text_.size();
}

ReadResult<void> Reader::consume_colon() {
    // A no-op unless next_key has just returned a key. That lets the value readers call it first
    // wherever they are used: at the top level, in an array or after a key.
    if (!colon_pending_) return {};
    colon_pending_ = false;
    if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_object);
    if (text_[index_] != ':') return fail_peek(Syntax::expected_colon);
    ++index_;
    return {};
}

ReadResult<void> Reader::enter() {
    // Checked before anything changes, which keeps depth_ below kMaxDepth and so bounds the index
    // into first_.
    if (depth_ + 1 >= kMaxDepth) return fail_peek(Syntax::recursion_limit_exceeded);
    ++index_;
    ++depth_;
    // The flag may be left over from an earlier container at the same depth, so it is set again on
    // each entry.
    first_[depth_] = true;
    return {};
}

// The caller has consumed the first letter and passes the rest, as "ull" for null. The cursor
// moves before the comparison, so a mismatch is reported just past the wrong byte: "nulx" fails at
// column 4. What follows the word is not looked at; the next structural call refuses it.
ReadResult<void> Reader::parse_ident(std::string_view rest) {
    for (const char expected : rest) {
        if (index_ >= text_.size()) return error_at(index_, Syntax::eof_while_parsing_value);
        const char c = text_[index_++];
        if (c != expected) return error_at(index_, Syntax::expected_some_ident);
    }
    return {};
}

ReadResult<Number> Reader::parse_number_body() { return scan_number(true); }

// Checks the number grammar by hand on a local cursor and adds up the integer digits on the way.
// The caller must have seen '-' or a digit at index_, since the first byte is read without a
// bounds check. With convert false a float is checked for form but not for range, so a skipped
// 1e999 is accepted.
ReadResult<Number> Reader::scan_number(bool convert) {
    const std::string_view s = text_;
    const std::size_t start = index_;
    std::size_t i = index_;
    const bool negative = s[i] == '-';
    if (negative) ++i;
    if (i >= s.size()) {
        index_ = i;
        return error_at(i, Syntax::eof_while_parsing_value);
    }
    const char first = s[i++];
    std::uint64_t significand = 0;
    bool overflow = false;
    if (first == '0') {
        // JSON allows no leading zeros. For "01" the cursor is put on the 1 and the peek position
        // counts it, giving column 2.
        if (i < s.size() && is_digit(s[i])) {
            index_ = i;
            return fail_peek(Syntax::invalid_number);
        }
    } else if (first >= '1' && first <= '9') {
        significand = static_cast<std::uint64_t>(first - '0');
        while (i < s.size() && is_digit(s[i])) {
            const auto digit = static_cast<std::uint64_t>(s[i] - '0');
            // Tests whether significand * 10 + digit would exceed 64 bits before computing it. For
            // 18446744073709551615 the last step compares 1844674407370955161 with the same number
            // and passes; a final 6 lowers the limit to 1844674407370955160 and sets overflow. The
            // remaining digits are still scanned.
            if (significand > (UINT64_MAX - digit) / 10) overflow = true;
            if (!overflow) significand = significand * 10 + digit;
            ++i;
        }
    } else {
        index_ = i;
        return error_at(i, Syntax::invalid_number);
    }
    // An integer too big for 64 bits is not an error: it continues as a floating point number.
    bool floating = overflow;
    if (i < s.size() && s[i] == '.') {
        ++i;
        bool any = false;
        while (i < s.size() && is_digit(s[i])) {
            ++i;
            any = true;
        }
        // A dot needs at least one digit after it. "1." at the end of the text reports the end of
        // input, "1.x" an invalid number.
        if (!any) {
            index_ = i;
            return fail_peek(i < s.size() ? Syntax::invalid_number
                                          : Syntax::eof_while_parsing_value);
        }
        floating = true;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= s.size()) {
            index_ = i;
            return error_at(i, Syntax::eof_while_parsing_value);
        }
        if (!is_digit(s[i++])) {
            index_ = i;
            return error_at(i, Syntax::invalid_number);
        }
        while (i < s.size() && is_digit(s[i])) ++i;
        // Form decides the kind, not value: 1e2 is the float 100.0 and does not count as an
        // integer.
        floating = true;
    }
    index_ = i;

    Number n;
    if (!floating) {
        // "-0" lies in range like any other integer: it is the unsigned 0.
        if (!negative || significand == 0) {
            n.kind = Number::Kind::unsigned_int;
            n.u = significand;
            return n;
        }
        // The negative range reaches one further than the positive, so 2^63 itself is allowed.
        // Negating in unsigned arithmetic avoids signed overflow: 0 - 2^63 wraps to 2^63, which
        // converts to the smallest int64.
        if (significand <= (std::uint64_t{1} << 63)) {
            n.kind = Number::Kind::signed_int;
            n.i = static_cast<std::int64_t>(0 - significand);
            return n;
        }
        // Negatives beyond 64 bits are floats.
    }
    n.kind = Number::Kind::floating;
    if (!convert) return n;
    double value = 0.0;
    // Converts the original characters, sign included, rather than the accumulated significand,
    // which lacks the fraction and stops growing on overflow. from_chars takes an end pointer and
    // ignores the locale, so the text needs no terminator.
    const auto r = std::from_chars(s.data() + start, s.data() + i, value);
    // from_chars reports too large and too small with the same code and leaves value untouched, so
    // value cannot tell which happened.
    if (r.ec == std::errc::result_out_of_range || std::isinf(value)) {
        // Overflow is refused; underflow reads as zero. Tell them apart by the magnitude: the
        // number of integer digits plus the exponent.
        long magnitude = 0;
        std::size_t k = start + (negative ? 1 : 0);
        while (k < i && s[k] == '0') ++k;
        // Finds the decimal position of the first nonzero digit. 1e400 has one integer digit, so
        // the magnitude is 1 + 400 = 401 and the number is refused. 0.001e-400 has two zeros after
        // the dot, giving -2 - 400 = -402, and reads as zero.
        if (k < i && is_digit(s[k])) {
            while (k < i && is_digit(s[k])) ++k, ++magnitude;
        } else if (k < i && s[k] == '.') {
            ++k;
            while (k < i && s[k] == '0') ++k, --magnitude;
        }
        std::size_t e = start;
        while (e < i && s[e] != 'e' && s[e] != 'E') ++e;
        if (e < i) {
            ++e;
            const bool eneg = s[e] == '-';
            if (s[e] == '+' || s[e] == '-') ++e;
            long exp = 0;
            // Stops growing once past 100000, so an exponent with very many digits cannot overflow
            // long. The sign of the magnitude is all that is used.
            for (; e < i; ++e) exp = exp > 100000 ? exp : exp * 10 + (s[e] - '0');
            magnitude += eneg ? -exp : exp;
        }
        if (magnitude > 0) return error_at(i, Syntax::number_out_of_range);
        // Underflow keeps its sign, so -1e-400 becomes -0.0.
        value = negative ? -0.0 : 0.0;
    }
    n.f = value;
    return n;
}

// The opening quote is consumed. With `out` null the string is only checked.
ReadResult<void> Reader::scan_string(std::string* out) {
    const std::string_view s = text_;
    std::size_t i = index_;
    for (;;) {
        // Bytes that need no decoding are gathered as a run and appended in one go. The run ends
        // at a quote, a backslash, a control byte or the end of the text.
        const std::size_t run = i;
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            if (c < 0x80) {
                ++i;
                continue;
            }
            // Non-ASCII bytes are checked a whole sequence at a time, also when the string is only
            // skipped. A length of 0 means refusal; any other length moves past the sequence.
            const std::size_t len = utf8_sequence(s, i);
            if (len == 0) {
                index_ = i + 1;
                return error_at(index_, Syntax::invalid_unicode_code_point);
            }
            i += len;
        }
        // Appended before the end of the text is tested, so a failed scan leaves a partial string
        // in out. parse_string_body drops it.
        if (out) out->append(s.substr(run, i - run));
        if (i >= s.size()) {
            index_ = s.size();
            return error_at(index_, Syntax::eof_while_parsing_string);
        }
        const char c = s[i++];
        if (c == '"') {
            index_ = i;
            return {};
        }
        if (c != '\\') {
            index_ = i;
            return error_at(i, Syntax::control_character_while_parsing_string);
        }
        if (i >= s.size()) {
            index_ = i;
            return error_at(i, Syntax::eof_while_parsing_string);
        }
        const char e = s[i++];
        char simple = 0;
        switch (e) {
            case '"':
                simple = '"';
                break;
            case '\\':
                simple = '\\';
                break;
            case '/':
                simple = '/';
                break;
            case 'b':
                simple = '\b';
                break;
            case 'f':
                simple = '\f';
                break;
            case 'n':
                simple = '\n';
                break;
            case 'r':
                simple = '\r';
                break;
            case 't':
                simple = '\t';
                break;
            case 'u':
                break;
            default:
                index_ = i;
                return error_at(i, Syntax::invalid_escape);
        }
        // Only the 'u' escape leaves simple at 0, as the other accepted escapes produce a nonzero
        // character.
        if (simple) {
            if (out) *out += simple;
            continue;
        }
        // Reads four hex digits and advances the shared cursor i, so it can be called again for
        // the second half of a pair. With fewer than four bytes left it reports the end of input
        // without looking at them.
        auto hex4 = [&]() -> ReadResult<std::uint32_t> {
            if (s.size() - i < 4) {
                index_ = s.size();
                return error_at(index_, Syntax::eof_while_parsing_string);
            }
            std::uint32_t v = 0;
            for (int k = 0; k < 4; ++k) {
                const int h = hex_value(s[i++]);
                if (h < 0) {
                    index_ = i;
                    return error_at(i, Syntax::invalid_escape);
                }
                v = (v << 4) | static_cast<std::uint32_t>(h);
            }
            return v;
        };
        auto n = hex4();
        if (!n) return tl::unexpected(std::move(n.error()));
        if (!out) continue;  // a skipped string is not checked for surrogate pairs
        std::uint32_t cp = *n;
        // A low surrogate can only be the second half of a pair, so meeting one first is refused.
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            index_ = i;
            return error_at(i, Syntax::lone_leading_surrogate_in_hex_escape);
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            for (const char want : {'\\', 'u'}) {
                if (i >= s.size()) {
                    index_ = i;
                    return error_at(i, Syntax::eof_while_parsing_string);
                }
                if (s[i++] != want) {
                    index_ = i;
                    return error_at(i, Syntax::unexpected_end_of_hex_escape);
                }
            }
            auto low = hex4();
            if (!low) return tl::unexpected(std::move(low.error()));
            if (*low < 0xDC00 || *low > 0xDFFF) {
                index_ = i;
                return error_at(i, Syntax::lone_leading_surrogate_in_hex_escape);
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
        }
        append_utf8(*out, cp);
    }
}

ReadResult<std::string> Reader::parse_string_body() {
    std::string out;
    auto r = scan_string(&out);
    if (!r) return tl::unexpected(std::move(r.error()));
    return out;
}

// The value ahead is not what the caller wanted: read it far enough to describe it and refuse
// it, "invalid type: {found}, expected {expected}".
tl::unexpected<ReadError> Reader::invalid_type_here(std::string_view expected) {
    // Callers have skipped whitespace and checked that a byte remains, so this access needs no
    // test. A scalar is read completely and the error lies after it; a malformed one returns its
    // own syntax error in place of the type error.
    const char c = text_[index_];
    std::string found_text;
    switch (c) {
        case 'n': {
            ++index_;
            if (auto r = parse_ident("ull"); !r) return tl::unexpected(std::move(r.error()));
            found_text = found::null;
            break;
        }
        case 't':
        case 'f': {
            ++index_;
            if (auto r = parse_ident(c == 't' ? "rue" : "alse"); !r)
                return tl::unexpected(std::move(r.error()));
            found_text = found::boolean(c == 't');
            break;
        }
        case '"': {
            ++index_;
            auto s = parse_string_body();
            if (!s) return tl::unexpected(std::move(s.error()));
            found_text = found::string(*s);
            break;
        }
        // Containers are named but not entered, so the error position stays before the bracket and
        // their content is not checked.
        case '[':
            found_text = found::sequence;
            break;
        case '{':
            found_text = found::map;
            break;
        default:
            if (c == '-' || is_digit(c)) {
                auto n = parse_number_body();
                if (!n) return tl::unexpected(std::move(n.error()));
                found_text = n->describe();
                break;
            }
            return fail_peek(Syntax::expected_some_value);
    }
    return fail(invalid_type(found_text, expected));
}

// ---- values ----

ReadResult<Token> Reader::peek() {
    if (auto c = consume_colon(); !c) return tl::unexpected(std::move(c.error()));
    if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_value);
    switch (text_[index_]) {
        case 'n':
            return Token::null;
        case 't':
        case 'f':
            return Token::boolean;
        case '"':
            return Token::string;
        case '[':
            return Token::array;
        case '{':
            return Token::object;
        default:
            if (text_[index_] == '-' || is_digit(text_[index_])) return Token::number;
            return fail_peek(Syntax::expected_some_value);
    }
}

// Common start of the value readers. It returns from the enclosing function on failure; after it,
// index_ is inside the text and on a byte that is not whitespace.
#define BROVIKA_JSON_BEGIN_VALUE()                                                             \
    if (auto colon = consume_colon(); !colon) return tl::unexpected(std::move(colon.error())); \
    if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_value)

ReadResult<std::string> Reader::read_string(std::string_view expected) {
    BROVIKA_JSON_BEGIN_VALUE();
    if (text_[index_] != '"') return invalid_type_here(expected);
    ++index_;
    return parse_string_body();
}

ReadResult<bool> Reader::read_bool(std::string_view expected) {
    BROVIKA_JSON_BEGIN_VALUE();
    const char c = text_[index_];
    if (c != 't' && c != 'f') return invalid_type_here(expected);
    ++index_;
    if (auto r = parse_ident(c == 't' ? "rue" : "alse"); !r)
        return tl::unexpected(std::move(r.error()));
    return c == 't';
}

ReadResult<Number> Reader::read_number(std::string_view expected) {
    BROVIKA_JSON_BEGIN_VALUE();
    const char c = text_[index_];
    if (c != '-' && !is_digit(c)) return invalid_type_here(expected);
    return parse_number_body();
}

// Integers are accepted too, so 8 reads as 8.0. Those beyond 2^53 may be rounded to the nearest
// double.
ReadResult<double> Reader::read_f64() {
    auto n = read_number(expect::f64);
    if (!n) return tl::unexpected(std::move(n.error()));
    switch (n->kind) {
        case Number::Kind::unsigned_int:
            return static_cast<double>(n->u);
        case Number::Kind::signed_int:
            return static_cast<double>(n->i);
        case Number::Kind::floating:
            return n->f;
    }
    return 0.0;
}

ReadResult<bool> Reader::read_null_if_present() {
    if (auto c = consume_colon(); !c) return tl::unexpected(std::move(c.error()));
    // The end of the text counts as "not null", which leaves it to the next read to report it. A
    // pending colon is consumed even when the answer is false, and as its flag is then clear, that
    // read does not look for it again.
    if (!eat_whitespace() || text_[index_] != 'n') return false;
    ++index_;
    if (auto r = parse_ident("ull"); !r) return tl::unexpected(std::move(r.error()));
    return true;
}

// Accepts a variant as a plain string or as an object with one key and a null value, and returns
// its index in names. The order of names therefore defines the result.
ReadResult<std::size_t> Reader::read_enum(std::span<const std::string_view> names) {
    BROVIKA_JSON_BEGIN_VALUE();
    auto lookup = [&](const std::string& name) -> ReadResult<std::size_t> {
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == name) return k;
        // Uses the position after the closing quote, as the name has already been consumed.
        return fail(unknown_variant(name, names));
    };
    const char c = text_[index_];
    if (c == '"') {
        ++index_;
        auto name = parse_string_body();
        if (!name) return tl::unexpected(std::move(name.error()));
        return lookup(*name);
    }
    // Other kinds of value get a syntax error here, not an "invalid type" message.
    if (c != '{') return fail_peek(Syntax::expected_some_value);
    // {"name": null}
    if (auto r = enter(); !r) return tl::unexpected(std::move(r.error()));
    auto name = read_string("variant identifier");
    if (!name) return tl::unexpected(std::move(name.error()));
    auto index = lookup(*name);
    if (!index) return index;
    // The key was read as a plain string rather than through next_key, so the flag is set by hand
    // to make consume_colon require the colon.
    colon_pending_ = true;
    if (auto colon = consume_colon(); !colon) return tl::unexpected(std::move(colon.error()));
    if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_value);
    if (text_[index_] != 'n') return invalid_type_here(expect::unit);
    ++index_;
    if (auto r = parse_ident("ull"); !r) return tl::unexpected(std::move(r.error()));
    // Undoes the increment made by enter, since this path checks the closing brace itself instead
    // of calling end_object.
    --depth_;
    if (!eat_whitespace()) return error_at(index_, Syntax::eof_while_parsing_object);
    // A second key is refused as well: after the null only the brace is accepted, and a comma
    // gives the same error as other bytes.
    if (text_[index_] != '}') return error_at(index_, Syntax::expected_some_value);
    ++index_;
    return index;
}

ReadResult<std::optional<std::size_t>> Reader::read_optional_enum(
    std::span<const std::string_view> names) {
    // Null must be tried first, because read_enum refuses a bare null.
    auto is_null = read_null_if_present();
    if (!is_null) return tl::unexpected(std::move(is_null.error()));
    if (*is_null) return std::optional<std::size_t>{};
    auto v = read_enum(names);
    if (!v) return tl::unexpected(std::move(v.error()));
    return std::optional<std::size_t>{*v};
}

// ---- containers ----

ReadResult<Reader::Shape> Reader::begin_record(std::string_view expected) {
    BROVIKA_JSON_BEGIN_VALUE();
    const char c = text_[index_];
    if (c != '{' && c != '[') return invalid_type_here(expected);
    if (auto r = enter(); !r) return tl::unexpected(std::move(r.error()));
    return c == '{' ? Shape::object : Shape::array;
}

ReadResult<void> Reader::begin_array(std::string_view expected) {
    BROVIKA_JSON_BEGIN_VALUE();
    if (text_[index_] != '[') return invalid_type_here(expected);
    return enter();
}

ReadResult<void> Reader::begin_object(std::string_view expected) {
    BROVIKA_JSON_BEGIN_VALUE();
    if (text_[index_] != '{') return invalid_type_here(expected);
    return enter();
}

#undef BROVIKA_JSON_BEGIN_VALUE

// Before the next member or element of the open container: true when one follows (the comma
// before it consumed), false before `close` (not consumed).
ReadResult<bool> Reader::next_in(char close, Syntax eof, Syntax comma_or_end) {
    if (!eat_whitespace()) return fail_peek(eof);
    if (text_[index_] == close) return false;
    // The first member has no comma before it. Clearing the flag makes one compulsory from the
    // second member on, so "[1 2]" fails at the 2.
    if (first_[depth_]) {
        first_[depth_] = false;
    } else if (text_[index_] == ',') {
        ++index_;
        if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_value);
    } else {
        return fail_peek(comma_or_end);
    }
    // Reachable only after a comma, as an immediate close has returned false above. This is what
    // refuses "[1,]".
    if (text_[index_] == close) return fail_peek(Syntax::trailing_comma);
    return true;
}

ReadResult<std::optional<std::string>> Reader::next_key() {
    auto more =
        next_in('}', Syntax::eof_while_parsing_object, Syntax::expected_object_comma_or_end);
    if (!more) return tl::unexpected(std::move(more.error()));
    if (!*more) return std::optional<std::string>{};
    if (text_[index_] != '"') return fail_peek(Syntax::key_must_be_a_string);
    ++index_;
    auto key = parse_string_body();
    if (!key) return tl::unexpected(std::move(key.error()));
    // The colon is left for the next value call. The caller must read or skip a value after each
    // key, as otherwise the colon is still in the text when the next key is sought.
    colon_pending_ = true;
    return std::optional<std::string>{std::move(*key)};
}

ReadResult<bool> Reader::next_element() {
    return next_in(']', Syntax::eof_while_parsing_list, Syntax::expected_list_comma_or_end);
}

// Consumes the brace that next_key left in place and drops one level. It also checks callers that
// stop asking for keys early: any further content is refused.
ReadResult<void> Reader::end_object() {
    if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_object);
    switch (text_[index_]) {
        case '}':
            ++index_;
            --depth_;
            return {};
        case ',':
            return fail_peek(Syntax::trailing_comma);
        default:
            return fail_peek(Syntax::trailing_characters);
    }
}

ReadResult<void> Reader::end_array() {
    if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_list);
    switch (text_[index_]) {
        case ']':
            ++index_;
            --depth_;
            return {};
        case ',':
            // Looks past the comma to separate "[1,2,]" from an array with more elements than the
            // caller took. With two elements read, "[1,2,3]" reports trailing characters. The
            // cursor is not put back, as both outcomes are failures.
            ++index_;
            if (eat_whitespace() && text_[index_] == ']') return fail_peek(Syntax::trailing_comma);
            return fail_peek(Syntax::trailing_characters);
        default:
            return fail_peek(Syntax::trailing_characters);
    }
}

// Checks and discards one value of any kind. For {"a":[1]} the brace is pushed, the key and colon
// are passed, the bracket is pushed, the 1 is scanned, and the two closers pop both frames, which
// ends the loop.
ReadResult<void> Reader::skip_value() {
    if (auto c = consume_colon(); !c) return tl::unexpected(std::move(c.error()));
    // Iterative, with the open containers on a small stack, bounded like every other nesting.
    std::string frames;
    for (;;) {
        // One value.
        if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_value);
        const char c = text_[index_];
        bool opened = false;
        switch (c) {
            case 'n':
            case 't':
            case 'f': {
                ++index_;
                auto r = parse_ident(c == 'n' ? "ull" : c == 't' ? "rue" : "alse");
                if (!r) return r;
                break;
            }
            case '"': {
                ++index_;
                if (auto r = scan_string(nullptr); !r) return r;
                break;
            }
            case '[':
            case '{':
                // Skipped containers are not counted in depth_, so the frames are added to it. The
                // limit is then the same whether a value is read or skipped.
                if (depth_ + frames.size() + 1 >= kMaxDepth)
                    return fail_peek(Syntax::recursion_limit_exceeded);
                ++index_;
                frames += c;
                opened = true;
                break;
            default:
                if (c == '-' || is_digit(c)) {
                    if (auto n = scan_number(false); !n)
                        return tl::unexpected(std::move(n.error()));
                    break;
                }
                return fail_peek(Syntax::expected_some_value);
        }
        // Close what ends here; stop when the outermost value is complete.
        bool accept_comma = !opened;
        for (;;) {
            if (frames.empty()) return {};
            const char frame = frames.back();
            if (!eat_whitespace())
                return fail_peek(frame == '[' ? Syntax::eof_while_parsing_list
                                              : Syntax::eof_while_parsing_object);
            const char n = text_[index_];
            if (n == ',' && accept_comma) {
                ++index_;
                break;
            }
            if ((n == ']' && frame == '[') || (n == '}' && frame == '{')) {
                ++index_;
                // The closed container is itself a complete value of the one around it, so the
                // loop goes on to look for that one's comma or closer.
                frames.pop_back();
                accept_comma = true;
                continue;
            }
            if (accept_comma)
                return fail_peek(frame == '[' ? Syntax::expected_list_comma_or_end
                                              : Syntax::expected_object_comma_or_end);
            break;
        }
        // Inside an object the next value is preceded by its key and a colon.
        if (frames.back() == '{') {
            if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_object);
            if (text_[index_] != '"') return fail_peek(Syntax::key_must_be_a_string);
            ++index_;
            if (auto r = scan_string(nullptr); !r) return r;
            if (!eat_whitespace()) return fail_peek(Syntax::eof_while_parsing_object);
            if (text_[index_] != ':') return fail_peek(Syntax::expected_colon);
            ++index_;
        }
    }
}

// Call it after the top-level value: only whitespace may remain, so "1 2" is refused even though
// the 1 was read.
ReadResult<void> Reader::finish() {
    if (eat_whitespace()) return fail_peek(Syntax::trailing_characters);
    return {};
}

}  // namespace brovika::json
