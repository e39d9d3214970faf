#include "commands/row.hpp"

namespace brovika::shell {

json::ReadResult<commands::CloudId> ArgTraits<commands::CloudId>::read(const nlohmann::json& v) {
    // The tree keeps integers beyond the signed range unsigned; an id must fit the signed one.
    if (v.is_string() || json::integer_from_value<std::int64_t>(v)) return commands::CloudId{v};
    return json::read_error("data did not match any variant of untagged enum CloudId");
}

}  // namespace brovika::shell

namespace brovika::commands {

Result<void> read_arguments(const Row& row, const shell::Invoke& call, void* record) {
    shell::CallArgs args(row.name, call);
    for (const ArgSpec& spec : row.args) {
        auto value = args.member(spec.key, spec.optional);
        if (!value) return fail(std::move(value.error()));
        if (!*value) continue;  // none: the member keeps its empty value
        if (auto read = spec.read(record, **value); !read)
            return fail(args.refusal(spec.key, read.error()));
    }
    return {};
}

void Call::answer(const Result<std::string>& json_text) const {
    if (json_text)
        resolve(*json_text);
    else
        reject(json_text.error().message());
}

void Call::answer_null(const Result<void>& done) const {
    if (done)
        resolve("null");
    else
        reject(done.error().message());
}

}  // namespace brovika::commands
