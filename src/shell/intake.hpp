#pragma once
// Message intake: one script message from the page becomes a command call, or is refused.
//
// The message is {cmd, args, key} (or {cmd, bytes, key} with the bytes as base64 text). It is
// refused, in this order, when the calling page is not the application's own, when it is not
// an object, when it lacks the per-launch invoke key, and when the command name is not a
// string. Plugin commands go to the plugins, every other name to the application's handler;
// a name nobody takes is answered "Command {} not found", and a handler that throws
// "internal error: {}".
#include <string>

#include <jsc/jsc.h>

#include "shell/invoke.hpp"
#include "shell/plugins.hpp"

namespace brovika::shell {

struct Intake {
    std::string key;                      // the per-launch invoke key
    const PluginHost* plugins = nullptr;  // none: plugin commands are not found
    InvokeHandler handler;                // the application's commands
    App* app = nullptr;                   // handed to every call
};

// Reads `message`, sent by the page at `page_uri` (nullptr: the view shows no page), and hands
// the call on; every refusal and failure is answered through `responder`.
void take_message(const Intake& intake, JSCValue* message, const char* page_uri,
                  Responder responder);

// Hands a call on by its name, as above.
void dispatch_call(const Intake& intake, Invoke& call);

}  // namespace brovika::shell
