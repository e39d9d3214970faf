#include "commands/row.hpp"

#include "json/writer.hpp"

namespace brovika::bridge {

json::ReadResult<commands::CloudId> ArgTraits<commands::CloudId>::read(const nlohmann::json& v) {
    // The tree keeps integers beyond the signed range unsigned; an id must fit the signed one.
    if (v.is_string() || json::integer_from_value<std::int64_t>(v)) return commands::CloudId{v};
    return json::read_error("data did not match any variant of untagged enum CloudId");
}

}  // namespace brovika::bridge

namespace brovika::commands {

std::string json_string(std::string_view text) {
    std::string out;
    json::append_string(out, text);
    return out;
}

Result<void> read_arguments(const Row& row, const bridge::Invoke& call, void* record) {
    bridge::CallArgs args(row.name, call);
    for (const ArgSpec& spec : row.args) {
        auto value = args.member(spec.key, spec.optional);
        if (!value) return fail(std::move(value.error()));
        if (!*value) continue;  // none: the member keeps its empty value
        if (auto read = spec.read(record, **value); !read)
            return fail(args.refusal(spec.key, read.error()));
    }
    return {};
}

}  // namespace brovika::commands
