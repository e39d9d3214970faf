#include "shell/intake.hpp"

#include <string_view>
#include <utility>

#include "core/guard.hpp"
#include "core/log.hpp"
#include "shell/security.hpp"

namespace brovika::shell {
namespace {

constexpr std::string_view kTarget = log::kTargetLib;

// A member's value and whether it was a string at all.
std::string string_property(JSCValue* object, const char* name, bool* is_string) {
    JSCValue* v = jsc_value_object_get_property(object, name);
    std::string out;
    *is_string = v && jsc_value_is_string(v);
    if (*is_string) {
        char* s = jsc_value_to_string(v);
        out = s;
        g_free(s);
    }
    if (v) g_object_unref(v);
    return out;
}

// The payload: raw bytes when the page sent a byte buffer, else the args as JSON text.
void read_payload(JSCValue* message, Invoke& call) {
    JSCValue* bytes = jsc_value_object_get_property(message, "bytes");
    JSCValue* args = jsc_value_object_get_property(message, "args");
    if (bytes && jsc_value_is_string(bytes)) {
        char* text = jsc_value_to_string(bytes);
        gsize length = 0;
        guchar* data = g_base64_decode(text, &length);
        call.bytes.emplace(data, data + length);
        g_free(data);
        g_free(text);
    } else if (args && !jsc_value_is_undefined(args)) {
        char* json = jsc_value_to_json(args, 0);
        if (json) call.args_json = json;
        g_free(json);
    }
    if (bytes) g_object_unref(bytes);
    if (args) g_object_unref(args);
}

}  // namespace

void take_message(const Intake& intake, JSCValue* message, const char* page_uri,
                  Responder responder) {
    auto refuse = [&](const char* reason, const char* text) {
        BROVIKA_EVENT(log::Level::Warn, kTarget, "refused IPC call", {"reason", reason});
        responder.reject(text);
    };
    if (!page_uri || !is_trusted_origin(page_uri))
        return refuse("origin", "IPC refused: the calling page is not the application's page");
    if (!jsc_value_is_object(message)) return refuse("malformed", "IPC refused: malformed message");
    bool is_string = false;
    std::string key = string_property(message, "key", &is_string);
    if (!is_string || !invoke_key_matches(intake.key, key))
        return refuse("key", "IPC refused: invalid invoke key");
    std::string cmd = string_property(message, "cmd", &is_string);
    if (!is_string) return refuse("malformed", "IPC refused: the command name must be a string");

    Invoke call;
    call.cmd = std::move(cmd);
    call.app = intake.app;
    call.responder = std::move(responder);
    read_payload(message, call);
    dispatch_call(intake, call);
}

void dispatch_call(const Intake& intake, Invoke& call) {
    const std::string name = call.cmd;
    bool taken = false;
    const bool finished = guarded(
        [&] {
            if (name.starts_with(kPluginPrefix))
                taken = intake.plugins && handle_plugin(*intake.plugins, call);
            else
                taken = intake.handler && intake.handler(call);
        },
        [&](std::string_view error) { call.responder.reject_unexpected(name, error); });
    if (finished && !taken) call.responder.reject("Command " + name + " not found");
}

}  // namespace brovika::shell
