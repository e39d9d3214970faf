#include "shell/plugins.hpp"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "platform/opener.hpp"
#include "shell/runtime.hpp"

namespace brovika::shell {
namespace {

using nlohmann::json;

std::string arg_error(const Invoke& call, std::string_view key, std::string_view detail) {
    return "invalid args `" + std::string(key) + "` for command `" + call.cmd +
           "`: " + std::string(detail);
}

// The named member as a JSON value, or an error text in the router's wording.
Result<json> argument(const Invoke& call, const char* key) {
    if (call.bytes)
        return fail(arg_error(call, key,
                              "command " + call.cmd + " expected a value for key " + key +
                                  " but the IPC call used a bytes payload"));
    json args = json::parse(call.args_json, nullptr, false);
    if (!args.is_object() || !args.contains(key))
        return fail(arg_error(call, key, "command " + call.cmd + " missing required key " + key));
    return args[key];
}

Result<std::string> text_argument(const Invoke& call, const char* key) {
    auto v = argument(call, key);
    if (!v) return fail(v.error());
    if (!v->is_string())
        return fail(arg_error(
            call, key, "invalid type: " + std::string(v->type_name()) + ", expected a string"));
    return v->get<std::string>();
}

void answer_null_or_error(const Responder& r, const Result<void>& outcome) {
    if (outcome)
        r.resolve("null");
    else
        r.reject(outcome.error().message());
}

bool app_plugin(const PluginHost& host, std::string_view command, Invoke& call) {
    if (command != "version") return false;
    call.responder.resolve(json(host.context->version).dump());
    return true;
}

bool opener_plugin(const PluginHost& host, std::string_view command, Invoke& call) {
    if (command == "open_url") {
        auto url = text_argument(call, "url");
        if (!url) {
            call.responder.reject(url.error().message());
        } else if (!platform::is_openable_url(*url)) {
            // Only the scheme: a refused URL may well carry a token.
            BROVIKA_EVENT(
                log::Level::Warn, log::kTargetLib, "refused to open URL",
                {"scheme", log::quoted(url->substr(0, std::min<size_t>(url->find(':'), 16)))});
            call.responder.reject("only http, https, mailto and tel links can be opened");
        } else {
            host.runtime->spawn_blocking(
                [open = host.opener.open_url, u = *url, r = call.responder] {
                    answer_null_or_error(r, open(u));
                });
        }
        return true;
    }
    if (command == "reveal_item_in_dir") {
        auto path = text_argument(call, "path");
        if (!path) {
            call.responder.reject(path.error().message());
        } else if (path->empty() || !std::filesystem::path(*path).is_absolute()) {
            call.responder.reject("the path to reveal must be absolute");
        } else {
            host.runtime->spawn_blocking(
                [reveal = host.opener.reveal, p = std::filesystem::path(*path),
                 r = call.responder] { answer_null_or_error(r, reveal(p)); });
        }
        return true;
    }
    return false;
}

bool process_plugin(const PluginHost& host, std::string_view command, Invoke& call) {
    if (command == "exit") {
        auto code = argument(call, "code");
        if (!code) {
            call.responder.reject(code.error().message());
        } else if (!code->is_number_integer()) {
            call.responder.reject(
                arg_error(call, "code", "invalid type: " + code->dump() + ", expected i32"));
        } else if (code->is_number_unsigned() ? code->get<unsigned long long>() > INT_MAX
                                              : code->get<long long>() < INT_MIN) {
            call.responder.reject(
                arg_error(call, "code", "invalid value: " + code->dump() + ", expected i32"));
        } else {
            call.responder.resolve("null");
            host.quit(code->get<int>());
        }
        return true;
    }
    if (command == "restart") {
        // Only returns when the new image could not be started.
        call.responder.reject(host.restart().context("restarting the application").message());
        return true;
    }
    return false;
}

bool updater_plugin(const PluginHost&, std::string_view command, Invoke& call) {
    // Signed updates are not wired yet; the endpoint and key already sit in the context for
    // them. Failing loudly keeps the page from believing it is up to date.
    if (command != "check" && command != "download" && command != "install" &&
        command != "download_and_install")
        return false;
    call.responder.reject("signed updates are not available in this build");
    return true;
}

}  // namespace

bool handle_plugin(const PluginHost& host, Invoke& call) {
    std::string_view name = call.cmd;
    if (!name.starts_with(kPluginPrefix)) return false;
    name.remove_prefix(kPluginPrefix.size());
    auto bar = name.find('|');
    if (bar == std::string_view::npos) return false;
    auto plugin = name.substr(0, bar);
    auto command = name.substr(bar + 1);

    if (plugin == "app") return app_plugin(host, command, call);
    if (plugin == "opener" && host.opener_enabled) return opener_plugin(host, command, call);
    if (plugin == "process" && host.process_enabled) return process_plugin(host, command, call);
    if (plugin == "updater" && host.updater_enabled) return updater_plugin(host, command, call);
    return false;
}

}  // namespace brovika::shell
