#include "bridge/args.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "json/reader.hpp"

namespace brovika::bridge {

namespace {

// The first member of an object payload whose value does not read on its own; nothing when the
// payload is no object that reads whole without looking into its strings, or when every value
// reads (the fault is in the payload's own shape).
std::optional<std::string> failing_member(std::string_view payload) {
    json::Reader r(payload);
    if (!r.begin_object()) return std::nullopt;
    for (;;) {
        auto key = r.next_key();
        if (!key || !*key) return std::nullopt;
        if (!r.peek()) return std::nullopt;
        const std::size_t start = r.offset();
        if (!r.skip_value()) return std::nullopt;
        if (!json::parse_value(payload.substr(start, r.offset() - start))) return std::move(**key);
    }
}

}  // namespace

std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail) {
    return fmt::format("invalid args `{}` for command `{}`: {}", key, command, detail);
}

Error CallArgs::refusal(std::string_view key, const json::ReadError& detail) const {
    return Error(invalid_args(key, command_, detail.to_string()));
}

CallArgs::CallArgs(std::string_view command, const Invoke& call) : command_(command), call_(call) {}

CallArgs::~CallArgs() = default;

Result<const nlohmann::json*> CallArgs::member(std::string_view key, bool optional) {
    if (call_.bytes)
        return fail(invalid_args(key, command_,
                                 fmt::format("command {} expected a value for key {} but the IPC "
                                             "call used a bytes payload",
                                             command_, key)));
    if (!payload_) {
        auto parsed = json::parse_value(call_.args_json);
        // A text the page cannot have meant (a lone surrogate) is named by the member it sits
        // in, not by whichever argument happened to be read first.
        if (!parsed)
            return fail(refusal(failing_member(call_.args_json).value_or(std::string(key)),
                                parsed.error()));
        payload_ = std::make_unique<nlohmann::json>(std::move(*parsed));
    }
    const nlohmann::json* found = nullptr;
    if (payload_->is_object()) {
        const auto it = payload_->find(key);
        if (it != payload_->end()) found = &*it;
    }
    if (optional) return (found && !found->is_null()) ? found : nullptr;
    if (!found)
        return fail(invalid_args(key, command_,
                                 fmt::format("command {} missing required key {}", command_, key)));
    return found;
}

}  // namespace brovika::bridge
