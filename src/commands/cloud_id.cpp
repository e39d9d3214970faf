#include "commands/cloud_id.hpp"

#include "json/value.hpp"

namespace brovika::bridge {

json::ReadResult<commands::CloudId> ArgTraits<commands::CloudId>::read(const nlohmann::json& v) {
    // The tree keeps integers beyond the signed range unsigned; an id must fit the signed one.
    if (v.is_string() || json::integer_from_value<std::int64_t>(v)) return commands::CloudId{v};
    return json::read_error("data did not match any variant of untagged enum CloudId");
}

}  // namespace brovika::bridge
