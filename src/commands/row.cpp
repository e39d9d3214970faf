/*
 * Fills a handler's argument record from a call, one spec at a time, and quotes text for JSON
 * answers.
 */
#include "commands/row.hpp"

#include "json/writer.hpp"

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
        // Each reader casts the untyped record itself. A refusal can leave it partly filled, so
        // callers drop it on failure.
        if (auto read = spec.read(record, **value); !read)
            return fail(args.refusal(spec.key, read.error()));
    }
    return {};
}

}  // namespace brovika::commands
