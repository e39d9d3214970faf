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

// Declarations only need the forward header; a file that builds or walks trees includes
// <nlohmann/json.hpp> itself, so that the full header is compiled only where it is used.
#include <nlohmann/json_fwd.hpp>

#include "json/error.hpp"
#include "json/messages.hpp"
#include "json/reader.hpp"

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

// The number as the text reader classifies it; nullopt for any other value.
std::optional<Number> number_of(const nlohmann::json& v);

template <class T>
ReadResult<T> integer_from_value(const nlohmann::json& v) {
    if (const auto n = number_of(v)) return integer_from_number<T>(*n);
    return read_error(invalid_type(found::of(v), expect::integer<T>()));
}

}  // namespace brovika::json
