#pragma once
// The rule by which a native write rewrites the JSON `data` of a lot or a green coffee: read the
// text as one object (a key given twice keeps its later value), change members in memory, write
// it back compact with the keys in byte order.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/error.hpp"

namespace brovika::db {

// One JSON object, or the reader's message (any other value, malformed text, trailing text).
Result<nlohmann::json> read_data_object(std::string_view text);

// Compact, keys in ascending byte order, integers as integers, other numbers in their shortest
// round-trip form (a whole double keeps ".0"), non-finite numbers as null.
std::string write_data_object(const nlohmann::json& object);

}  // namespace brovika::db
