#include "app/router.hpp"

#include <memory>
#include <optional>

#include <fmt/format.h>

#include "json/messages.hpp"
#include "json/value.hpp"
#include "shell/app.hpp"
#include "shell/runtime.hpp"

namespace brovika {

namespace {

json::ReadResult<ArgValue> convert(const ArgSpec& spec, const nlohmann::json& v) {
    auto wrap = [](auto r) -> json::ReadResult<ArgValue> {
        if (!r) return tl::unexpected(std::move(r.error()));
        return ArgValue(std::move(*r));
    };
    switch (spec.type) {
        case ArgType::text:
            return wrap(json::string_from_value(v));
        case ArgType::boolean:
            return wrap(json::bool_from_value(v));
        case ArgType::integer:
            return wrap(json::integer_from_value<std::int64_t>(v));
        case ArgType::u16: {
            auto r = json::integer_from_value<std::uint16_t>(v);
            if (!r) return tl::unexpected(std::move(r.error()));
            return ArgValue(std::uint64_t{*r});
        }
        case ArgType::u32: {
            auto r = json::integer_from_value<std::uint32_t>(v);
            if (!r) return tl::unexpected(std::move(r.error()));
            return ArgValue(std::uint64_t{*r});
        }
        case ArgType::u64:
            return wrap(json::integer_from_value<std::uint64_t>(v));
        case ArgType::number:
            return wrap(json::f64_from_value(v));
        case ArgType::bytes:
            return wrap(json::bytes_from_value(v));
        case ArgType::record:
            if (!spec.reader) return json::read_error("no reader for this record");
            return wrap(spec.reader(v));
        case ArgType::cloud_id:
            // The integer form must fit a signed 64-bit id; the tree keeps larger ones unsigned.
            if (v.is_string() || json::integer_from_value<std::int64_t>(v)) return ArgValue(v);
            return json::read_error("data did not match any variant of untagged enum CloudId");
    }
    return json::read_error("unknown argument type");
}

}  // namespace

std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail) {
    return fmt::format("invalid args `{}` for command `{}`: {}", key, command, detail);
}

Result<ReadArgs> read_arguments(const Command& entry, const shell::Invoke& call,
                                const shell::StateRegistry* states) {
    ReadArgs out;
    if (!entry.state_key.empty()) {
        out.state = (states && entry.state) ? entry.state(*states) : nullptr;
        if (!out.state)
            return fail(fmt::format(
                "state not managed for field `{}` on command `{}`; it must be registered "
                "before the command is used",
                entry.state_key, entry.name));
    }
    out.values.reserve(entry.args.size());
    std::optional<nlohmann::json> payload;  // parsed when the first argument needs it
    for (const ArgSpec& spec : entry.args) {
        if (call.bytes)
            return fail(invalid_args(
                spec.key, entry.name,
                fmt::format("command {} expected a value for key {} but the IPC call used a "
                            "bytes payload",
                            entry.name, spec.key)));
        if (!payload) {
            auto parsed = json::parse_value(call.args_json);
            if (!parsed)
                return fail(invalid_args(spec.key, entry.name, parsed.error().to_string()));
            payload = std::move(*parsed);
        }
        const nlohmann::json* member = nullptr;
        if (payload->is_object()) {
            const auto it = payload->find(spec.key);
            if (it != payload->end()) member = &*it;
        }
        if (spec.optional && (!member || member->is_null())) {
            out.values.emplace_back(std::monostate{});
            continue;
        }
        if (!member)
            return fail(invalid_args(
                spec.key, entry.name,
                fmt::format("command {} missing required key {}", entry.name, spec.key)));
        auto value = convert(spec, *member);
        if (!value) return fail(invalid_args(spec.key, entry.name, value.error().to_string()));
        out.values.push_back(std::move(*value));
    }
    return out;
}

namespace {

void run_entry(const Command& entry, shell::Invoke& call, RouterEnv env) {
    auto args = read_arguments(entry, call, env.states);
    if (!args) {
        call.responder.reject(args.error().message());
        return;
    }
    Call c(entry, call, env, args->state, std::move(args->values));
    entry.handler(c);
}

}  // namespace

void route(const Command& entry, shell::Invoke& call, RouterEnv env) {
    if (entry.kind == CommandKind::sync) {
        run_entry(entry, call, env);
        return;
    }
    if (!env.runtime) {
        call.responder.reject("no asynchronous runtime");
        return;
    }
    // The task owns the call from here on; nothing waits for it and nothing cancels it.
    auto owned = std::make_shared<shell::Invoke>(std::move(call));
    const Command* e = &entry;
    env.runtime->spawn([e, owned, env] { run_entry(*e, *owned, env); });
}

bool invoke_handler(shell::Invoke& call) {
    RouterEnv env;
    if (call.app) {
        env.app = call.app;
        env.states = &call.app->states();
        env.runtime = &call.app->runtime();
    }
    return invoke_in(call, env);
}

bool invoke_in(shell::Invoke& call, RouterEnv env) {
    const Command* entry = find_command(call.cmd);
    if (!entry) return false;
    route(*entry, call, env);
    return true;
}

std::optional<std::string> Call::optional_text(std::size_t i) const {
    if (!present(i)) return std::nullopt;
    return text(i);
}

std::optional<std::int64_t> Call::optional_integer(std::size_t i) const {
    if (!present(i)) return std::nullopt;
    return integer(i);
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

}  // namespace brovika
