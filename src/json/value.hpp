#pragma once
// JSON value trees (nlohmann::json: object keys sorted, each key once) and the readers of
// single values out of a tree, with the same messages as the text reader but no position.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/error.hpp"
#include "json/messages.hpp"

namespace brovika::json {

struct ParseOptions {
    // Refuse an object that names a key twice with "duplicate field `{}`"; otherwise the later
    // member wins.
    bool reject_duplicate_keys = false;
};

// Reads one whole document into a tree, strictly (one value, whitespace around it only).
// Integers keep their kind: non-negative ones are unsigned, negative ones signed, and numbers
// with a fraction or an exponent (or beyond 64 bits) are floats.
ReadResult<nlohmann::json> parse_value(std::string_view text, ParseOptions options = {});

// --- single values out of a tree; refusals as "invalid type: ..." / "invalid value: ..." ---
ReadResult<std::string> string_from_value(const nlohmann::json& v,
                                          std::string_view expected = expect::string);
ReadResult<bool> bool_from_value(const nlohmann::json& v);
ReadResult<double> f64_from_value(const nlohmann::json& v);
// An array of integers 0 to 255.
ReadResult<std::vector<std::uint8_t>> bytes_from_value(const nlohmann::json& v);
// A string naming one of `names`, or an object of one member {name: null}; the index.
ReadResult<std::size_t> enum_from_value(const nlohmann::json& v,
                                        std::span<const std::string_view> names);

template <class T>
ReadResult<T> integer_from_value(const nlohmann::json& v) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    constexpr std::string_view expected = expect::integer<T>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return static_cast<T>(u);
        return read_error(invalid_value(found::integer(u), expected));
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= 0) {
            if (static_cast<std::uint64_t>(i) <=
                static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return static_cast<T>(i);
        } else if constexpr (std::is_signed_v<T>) {
            if (i >= static_cast<std::int64_t>(std::numeric_limits<T>::min()))
                return static_cast<T>(i);
        }
        return read_error(invalid_value(found::integer(i), expected));
    }
    return read_error(invalid_type(found::of(v), expected));
}

}  // namespace brovika::json
