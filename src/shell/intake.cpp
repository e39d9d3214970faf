/*
 * Turns a message from the page into a command call and sees that it is answered. take_message()
 * checks the page's origin, then the invoke key, and only then reads the command and its
 * arguments, with one byte budget shared by the strings. dispatch_call() routes the call to the
 * plugins or to the application's handler and rejects what neither takes. Refusals made before a
 * call exists are logged with a short reason and sent to the page as text.
 */
#include "shell/intake.hpp"

#include <string_view>
#include <utility>

#include "core/guard.hpp"
#include "core/log.hpp"
#include "shell/security.hpp"

namespace brovika::shell {
namespace {

constexpr std::string_view kTarget = log::kTargetLib;

// Running total over the messages, raised once WebKit has converted a string, even if that string
// is then refused.
std::size_t copied = 0;

// A member that is a string, with its whole length (NULs included); nullopt for anything else.
// `budget` is what the message may still take; a longer string answers kTooLarge.
enum class Read { ok, absent, not_string, too_large };

// The string's length in UTF-16 units, as the page counts it, read without converting it.
std::size_t utf16_length(JSCValue* string) {
    JSCValue* length = jsc_value_object_get_property(string, "length");
    const double units = length && jsc_value_is_number(length) ? jsc_value_to_double(length) : 0;
    if (length) g_object_unref(length);
    return units > 0 ? static_cast<std::size_t>(units) : 0;
}

// Checks the size twice, because UTF-16 units only give a lower bound. With 10 bytes left, six "é"
// pass the first check as 6 units, then fail the second as 12 bytes. The budget shrinks only for a
// string that is accepted, and `out` is untouched otherwise.
Read string_property(JSCValue* object, const char* name, std::size_t& budget, std::string& out) {
    JSCValue* v = jsc_value_object_get_property(object, name);
    Read r = Read::absent;
    if (v && !jsc_value_is_undefined(v) && !jsc_value_is_null(v)) r = Read::not_string;
    if (v && jsc_value_is_string(v) && utf16_length(v) > budget) {
        // Every UTF-16 unit takes at least one byte in UTF-8: too large before it is copied.
        r = Read::too_large;
    } else if (v && jsc_value_is_string(v)) {
        GBytes* bytes = jsc_value_to_string_as_bytes(v);
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        copied += size;
        if (size > budget) {
            r = Read::too_large;
        } else {
            budget -= size;
            // GLib may give a null pointer for empty data, which assign() must not get.
            out.assign(data ? data : "", size);
            r = Read::ok;
        }
        g_bytes_unref(bytes);
    }
    if (v) g_object_unref(v);
    return r;
}

}  // namespace

void take_message(const Intake& intake, JSCValue* message, const char* page_uri,
                  bridge::Responder responder) {
    auto refuse = [&](const char* reason, const char* text) {
        BROVIKA_EVENT(log::Level::Warn, kTarget, "refused IPC call", {"reason", reason});
        responder.reject(text);
    };
    if (!page_uri || !is_trusted_origin(page_uri))
        return refuse("origin", "IPC refused: the calling page is not the application's page");
    if (!jsc_value_is_object(message)) return refuse("malformed", "IPC refused: malformed message");

    // Every string is taken whole, with its length, and counted against the bound before any of
    // it is parsed or decoded.
    std::size_t budget = kMaxMessageBytes;
    std::string key, cmd, args, bytes;
    const Read key_read = string_property(message, "key", budget, key);
    if (key_read == Read::too_large) return refuse("size", kTooLarge);
    // A missing key and one that is not a string are refused like a wrong one, before the command
    // is read.
    if (key_read != Read::ok || !invoke_key_matches(intake.key, key))
        return refuse("key", "IPC refused: invalid invoke key");
    const Read cmd_read = string_property(message, "cmd", budget, cmd);
    if (cmd_read == Read::too_large) return refuse("size", kTooLarge);
    if (cmd_read != Read::ok)
        return refuse("malformed", "IPC refused: the command name must be a string");
    if (cmd.find('\0') != std::string::npos)
        return refuse("malformed", "IPC refused: the command name contains a NUL character");
    const Read args_read = string_property(message, "args", budget, args);
    if (args_read == Read::too_large) return refuse("size", kTooLarge);
    if (args_read == Read::not_string)
        return refuse("malformed", "IPC refused: the arguments must be JSON text");
    const Read bytes_read = string_property(message, "bytes", budget, bytes);
    if (bytes_read == Read::too_large) return refuse("size", kTooLarge);
    if (bytes_read == Read::not_string)
        return refuse("malformed", "IPC refused: the bytes must be base64 text");

    bridge::Invoke call;
    call.cmd = std::move(cmd);
    call.app = intake.app;
    // The responder moves into the call, so refuse() must not be used from here on.
    call.responder = std::move(responder);
    // Bytes win: when a message has both, its args are checked and counted but dropped. With
    // neither, the call goes on with both unset.
    if (bytes_read == Read::ok) {
        gsize length = 0;
        guchar* data = g_base64_decode(bytes.c_str(), &length);
        call.bytes.emplace(data, data + length);
        g_free(data);
    } else if (args_read == Read::ok) {
        call.args_json = std::move(args);
    }
    dispatch_call(intake, call);
}

std::size_t copied_page_bytes() { return copied; }

void dispatch_call(const Intake& intake, bridge::Invoke& call) {
    // A copy, so the answers below still have the name if a handler moves it out of the call.
    const std::string name = call.cmd;
    bool taken = false;
    const bool finished = guarded(
        [&] {
            // The prefix alone decides the route: a plugin command that no plugin takes is not
            // offered to the application's handler.
            if (name.starts_with(kPluginPrefix))
                taken = intake.plugins && handle_plugin(*intake.plugins, call);
            else
                taken = intake.handler && intake.handler(call);
        },
        [&](std::string_view error) { call.responder.reject_unexpected(name, error); });
    // An exception has been answered by the callback above, so "not found" is kept for calls that
    // ended normally and were not taken.
    if (finished && !taken) call.responder.reject("Command " + name + " not found");
}

}  // namespace brovika::shell
