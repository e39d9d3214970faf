#include "bridge/args.hpp"

#include <fmt/format.h>

namespace brovika::bridge {

std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail) {
    return fmt::format("invalid args `{}` for command `{}`: {}", key, command, detail);
}

Error CallArgs::refusal(std::string_view key, const json::ReadError& detail) const {
    return Error(invalid_args(key, command_, detail.to_string()));
}

Result<const nlohmann::json*> CallArgs::member(std::string_view key, bool optional) {
    if (call_.bytes)
        return fail(invalid_args(key, command_,
                                 fmt::format("command {} expected a value for key {} but the IPC "
                                             "call used a bytes payload",
                                             command_, key)));
    if (!payload_) {
        auto parsed = json::parse_value(call_.args_json);
        if (!parsed) return fail(refusal(key, parsed.error()));
        payload_ = std::move(*parsed);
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
