#pragma once
// Writing JSON: members in the order the caller writes them (declaration order for records),
// compact or indented by two blanks, floats in their shortest round-trip form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace brovika::json {

// Appends `text` as a JSON string: quotation mark, backslash and \b \f \n \r \t escaped, other
// characters below U+0020 as \u00xx, everything else (solidus, U+007F, non-ASCII) unchanged, but
// ill-formed UTF-8 repaired as repair_utf8 does. Whatever the bytes, the result is valid JSON, so
// what a Writer writes needs no second check.
void append_string(std::string& out, std::string_view text);

// Appends the shortest decimal form that reads back to the same value: plain notation with at
// least one fractional digit when 1e-5 <= |v| < 1e16 (1.0, 0.1, 0.00001), else exponent form
// (1e+16, 1.5e-7); 0.0 and -0.0; "null" for NaN and infinities.
void append_f64(std::string& out, double v);
// The same rule applied to the float's own shortest form (0.1f is written 0.1).
void append_f32(std::string& out, float v);
std::string format_f64(double v);

class Writer {
public:
    enum class Style : std::uint8_t { compact, pretty };

    explicit Writer(Style style = Style::compact) : out_(&own_), style_(style) {}
    // Appends to an existing buffer, which must outlive the writer.
    explicit Writer(std::string& out, Style style = Style::compact) : out_(&out), style_(style) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& begin_object();
    Writer& end_object();
    Writer& begin_array();
    Writer& end_array();
    Writer& key(std::string_view k);

    Writer& null();
    Writer& boolean(bool v);
    Writer& string(std::string_view v);
    Writer& i64(std::int64_t v);
    Writer& u64(std::uint64_t v);
    Writer& f64(double v);
    Writer& f32(float v);
    // The value, or null when there is none.
    Writer& optional(const std::optional<std::string>& v) { return v ? string(*v) : null(); }
    Writer& optional(const std::optional<std::string_view>& v) { return v ? string(*v) : null(); }
    Writer& optional(const std::optional<std::int64_t>& v) { return v ? i64(*v) : null(); }
    Writer& optional(const std::optional<double>& v) { return v ? f64(*v) : null(); }
    Writer& optional(const std::optional<float>& v) { return v ? f32(*v) : null(); }
    Writer& optional(const std::optional<std::uint16_t>& v) { return v ? u64(*v) : null(); }
    // A whole value of a tree (keys in the tree's order), numbers by the rules above.
    Writer& value(const nlohmann::json& v);

    // The text written so far (the own buffer, or the whole external one).
    const std::string& str() const { return *out_; }
    std::string take() { return std::move(*out_); }

private:
    void before_value();
    void open(char c);
    void close(char c);

    std::string own_;
    std::string* out_;
    Style style_;
    struct Level {
        bool any = false;
    };
    std::vector<Level> levels_;
    bool after_key_ = false;
};

// Compact and pretty text of a tree.
std::string to_string(const nlohmann::json& v);
std::string to_pretty_string(const nlohmann::json& v);

}  // namespace brovika::json
