/*
 * Appends JSON text to a string as calls arrive, without building a tree. Each value or key first
 * passes through `before_value`, which uses a stack of open containers and the `after_key_` flag
 * to place commas, line breaks and indentation. The caller must pair each begin with its end and,
 * inside an object, call `key` before each value. Strings are escaped and repaired in one pass,
 * and floats are rewritten from their shortest round-trip digits.
 */
#include "json/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "json/utf8.hpp"

namespace brovika::json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// `sci` is the shortest round-trip form in scientific notation ("-1.5e-07"); rewrites it as
// plain notation inside [1e-5, 1e16) and as "d.ddde+X" outside.
void append_from_scientific(std::string& out, std::string_view sci) {
    std::size_t i = 0;
    if (sci[i] == '-') {
        out += '-';
        ++i;
    }
    // With the point removed, the number is its first digit, a point and the other digits, times
    // ten to `exp`.
    std::string digits;
    while (i < sci.size() && sci[i] != 'e') {
        if (sci[i] != '.') digits += sci[i];
        ++i;
    }
    int exp = 0;
    if (i < sci.size()) {
        ++i;  // 'e'
        // `from_chars` takes a minus sign but no plus sign, so a plus is stepped over. "e-07"
        // gives -7.
        std::from_chars(sci.data() + i + (sci[i] == '+' ? 1 : 0), sci.data() + sci.size(), exp);
    }
    const int n = static_cast<int>(digits.size());
    if (exp >= -5 && exp < 16) {
        if (exp >= 0) {
            // All digits stand before the point: "1.5e+03" has digits 15 and `exp` 3, so two zeros
            // are added and 1500.0 results. The ".0" keeps the number a float when read back.
            if (n <= exp + 1) {
                out += digits;
                out.append(static_cast<std::size_t>(exp + 1 - n), '0');
                out += ".0";
            } else {
                // The point falls inside the digits: "1.2345e+02" becomes 123.45.
                out.append(digits, 0, static_cast<std::size_t>(exp + 1));
                out += '.';
                out.append(digits, static_cast<std::size_t>(exp + 1));
            }
        } else {
            out += "0.";
            // "1.5e-03" needs two zeros after the point and becomes 0.0015.
            out.append(static_cast<std::size_t>(-exp - 1), '0');
            out += digits;
        }
        return;
    }
    // A single digit gets no point, and the exponent loses its zero padding: "1e+16" stays as it
    // is, "1.5e-07" becomes 1.5e-7.
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'e';
    out += exp < 0 ? '-' : '+';
    out += std::to_string(std::abs(exp));
}

// Keeping the caller's type matters: a float 0.1 has the shortest form 0.1, but widened to double
// it would print as 0.10000000149011612.
template <class F>
void append_float(std::string& out, F v) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) {
        // Negative zero compares equal to zero, so only the sign bit tells them apart.
        out += std::signbit(v) ? "-0.0" : "0.0";
        return;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    append_from_scientific(out, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

}  // namespace

namespace {

// Whether any of the eight bytes needs a look: below U+0020, the quotation mark, the backslash,
// or the start of a non-ASCII character.
bool needs_look(std::uint64_t v) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    // Subtracting one from a zero byte sets its high bit, and `~x` discards bytes whose high bit
    // was already set. The borrow can also flag the byte above a zero one, so the result tells
    // whether a match exists, not where.
    const auto zero_in = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
    const std::uint64_t control = (v - kOnes * 0x20) & ~v & kHigh;
    // XOR turns each byte equal to the wanted character into zero, which `zero_in` then detects.
    return ((v & kHigh) | control | zero_in(v ^ (kOnes * '"')) | zero_in(v ^ (kOnes * '\\'))) != 0;
}

}  // namespace

namespace {

// Gathers a text's short pieces (runs between escapes, and the escapes) so that texts dense in
// quotes, like a JSON document held as text, do not cost two appends per quote.
class Pieces {
public:
    explicit Pieces(std::string& out) : out_(out) {}
    ~Pieces() { flush(); }
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    void add(const char* p, std::size_t n) {
        // A piece over 128 bytes bypasses the buffer; what is already gathered must go out first
        // to keep the order. Any smaller piece fits once the buffer has been flushed.
        if (n > kSize / 4) {
            flush();
            out_.append(p, n);
            return;
        }
        if (used_ + n > kSize) flush();
        std::memcpy(buf_ + used_, p, n);
        used_ += n;
    }
    void add(std::string_view s) { add(s.data(), s.size()); }

private:
    static constexpr std::size_t kSize = 512;
    void flush() {
        out_.append(buf_, used_);
        used_ = 0;
    }
    std::string& out_;
    char buf_[kSize];
    std::size_t used_ = 0;
};

}  // namespace

void append_string(std::string& out, std::string_view text) {
    Pieces pieces(out);
    pieces.add("\"", 1);
    const char* const begin = text.data();
    const std::size_t size = text.size();
    std::size_t run = 0;  // start of the bytes not yet copied
    std::size_t i = 0;
    // Bytes from `run` up to `i` can be copied unchanged. They are copied only when an escape, a
    // replacement or the end of the text interrupts them.
    while (i < size) {
        // Plain ASCII goes eight bytes a step; long texts are mostly that.
        if (i + 8 <= size) {
            std::uint64_t v;
            // `memcpy` allows the load at any alignment. A flagged block is not skipped: one
            // character is handled below, then the eight-byte step is tried again from the new
            // place.
            std::memcpy(&v, begin + i, 8);
            if (!needs_look(v)) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(begin[i]);
        if (c >= 0x80) {
            // Well-formed UTF-8 stays as it is; each ill-formed part becomes one U+FFFD, so the
            // text written is always valid JSON whatever bytes came in.
            std::size_t partial;
            const std::size_t n = utf8_sequence(text, i, partial);
            if (n) {
                i += n;
                continue;
            }
            pieces.add(begin + run, i - run);
            pieces.add("\xEF\xBF\xBD");
            i += partial;
            run = i;
            continue;
        }
        std::string_view esc;
        switch (c) {
            case '"':
                esc = "\\\"";
                break;
            case '\\':
                esc = "\\\\";
                break;
            case '\b':
                esc = "\\b";
                break;
            case '\f':
                esc = "\\f";
                break;
            case '\n':
                esc = "\\n";
                break;
            case '\r':
                esc = "\\r";
                break;
            case '\t':
                esc = "\\t";
                break;
            default:
                if (c >= 0x20) {
                    ++i;
                    continue;
                }
        }
        pieces.add(begin + run, i - run);
        if (!esc.empty()) {
            pieces.add(esc);
        } else {
            const char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            pieces.add(u, sizeof u);
        }
        // The next run starts after the escaped byte, which must not be copied again.
        run = ++i;
    }
    pieces.add(begin + run, size - run);
    pieces.add("\"", 1);
}

void append_f64(std::string& out, double v) { append_float(out, v); }
void append_f32(std::string& out, float v) { append_float(out, v); }

std::string format_f64(double v) {
    std::string out;
    append_f64(out, v);
    return out;
}

void Writer::before_value() {
    // The separator was already written ahead of the key, so its value gets none.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    // Outside any container no separator is written, even between successive values.
    if (levels_.empty()) return;
    if (levels_.back().any) *out_ += ',';
    levels_.back().any = true;
    if (style_ == Style::pretty) {
        *out_ += '\n';
        out_->append(levels_.size() * 2, ' ');
    }
}

void Writer::open(char c) {
    // This must precede the push, because the comma and indentation belong to the enclosing level.
    before_value();
    *out_ += c;
    levels_.push_back(Level{});
}

void Writer::close(char c) {
    // The flag is read before its level is popped, and the indentation is measured after, so the
    // bracket lines up with the line that opened it. An empty container stays on one line as [] or
    // {}.
    const bool any = !levels_.empty() && levels_.back().any;
    if (!levels_.empty()) levels_.pop_back();
    if (style_ == Style::pretty && any) {
        *out_ += '\n';
        out_->append(levels_.size() * 2, ' ');
    }
    *out_ += c;
}

Writer& Writer::begin_object() {
    open('{');
    return *this;
}
Writer& Writer::end_object() {
    close('}');
    return *this;
}
Writer& Writer::begin_array() {
    open('[');
    return *this;
}
Writer& Writer::end_array() {
    close(']');
    return *this;
}

Writer& Writer::key(std::string_view k) {
    before_value();
    append_string(*out_, k);
    *out_ += style_ == Style::pretty ? ": " : ":";
    // Set after `before_value`, which would otherwise clear it and take the key itself for a
    // member's value.
    after_key_ = true;
    return *this;
}

Writer& Writer::null() {
    before_value();
    *out_ += "null";
    return *this;
}
Writer& Writer::boolean(bool v) {
    before_value();
    *out_ += v ? "true" : "false";
    return *this;
}
Writer& Writer::string(std::string_view v) {
    before_value();
    append_string(*out_, v);
    return *this;
}
Writer& Writer::i64(std::int64_t v) {
    before_value();
    // The longest 64-bit integer, sign included, takes 20 characters.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_->append(buf, r.ptr);
    return *this;
}
Writer& Writer::u64(std::uint64_t v) {
    before_value();
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_->append(buf, r.ptr);
    return *this;
}
Writer& Writer::f64(double v) {
    before_value();
    append_f64(*out_, v);
    return *this;
}
Writer& Writer::f32(float v) {
    before_value();
    append_f32(*out_, v);
    return *this;
}

Writer& Writer::value(const nlohmann::json& v) {
    using T = nlohmann::json::value_t;
    switch (v.type()) {
        case T::null:
            return null();
        case T::boolean:
            return boolean(v.get<bool>());
        case T::number_integer:
            return i64(v.get<std::int64_t>());
        // Unsigned values have their own path because those above the signed maximum would not
        // survive `i64`.
        case T::number_unsigned:
            return u64(v.get<std::uint64_t>());
        case T::number_float:
            return f64(v.get<double>());
        case T::string:
            return string(v.get_ref<const std::string&>());
        case T::array:
            begin_array();
            for (const auto& e : v) value(e);
            return end_array();
        case T::object:
            begin_object();
            for (const auto& [k, e] : v.items()) {
                key(k);
                value(e);
            }
            return end_object();
        // Binary and discarded values have no JSON form and are written as null.
        default:
            return null();
    }
}

std::string to_string(const nlohmann::json& v) {
    Writer w;
    w.value(v);
    return w.take();
}

// {"a":[1]} comes out as five lines, with "a" indented by two spaces and 1 by four.
std::string to_pretty_string(const nlohmann::json& v) {
    Writer w(Writer::Style::pretty);
    w.value(v);
    return w.take();
}

}  // namespace brovika::json
