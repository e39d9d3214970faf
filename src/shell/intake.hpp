#pragma once
// Message intake: one script message from the page becomes a command call, or is refused.
//
// The message is {cmd, args, key} with args as JSON text or null (or {cmd, bytes, key} with the
// bytes as base64 text). Strings are read whole, with their length. It is refused, in this
// order, when the calling page is not the application's own, when it is not an object, when its
// strings together exceed kMaxMessageBytes (before anything is parsed), when it lacks the
// per-launch invoke key, when the command name is not a string or holds a NUL, and when args or
// bytes are not text. Plugin commands go to the plugins, every other name to the application's
// handler; a name nobody takes is answered "Command {} not found", and a handler that throws
// "internal error: {}".
#include <cstddef>
#include <string>

#include <jsc/jsc.h>

#include "bridge/invoke.hpp"
#include "shell/plugins.hpp"

namespace brovika::shell {

// The bound of one message: its strings (key, name, arguments, bytes) together.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{64} << 20;
inline constexpr const char* kTooLarge = "IPC refused: the message is larger than 64 MiB";

struct Intake {
    std::string key;                      // the per-launch invoke key
    const PluginHost* plugins = nullptr;  // none: plugin commands are not found
    bridge::InvokeHandler handler;        // the application's commands
    App* app = nullptr;                   // handed to every call
};

// Reads `message`, sent by the page at `page_uri` (nullptr: the view shows no page), and hands
// the call on; every refusal and failure is answered through `responder`.
void take_message(const Intake& intake, JSCValue* message, const char* page_uri,
                  bridge::Responder responder);

// Hands a call on by its name, as above.
void dispatch_call(const Intake& intake, bridge::Invoke& call);

// Bytes of the page's text copied so far (main thread): a message refused for its size adds none
// of the member that passed the bound.
std::size_t copied_page_bytes();

}  // namespace brovika::shell
