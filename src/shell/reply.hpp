#pragma once
// The way back to the page: one answer per call, sent on the main thread through WebKit's reply
// handle.
//
// A success travels as its JSON text, a string the injected bridge parses: a JSON value handed
// to WebKit crosses into the web process with its object members reordered, and the page must
// see them in the order the command wrote them. A failure travels as its error text.
#include <webkit2/webkit2.h>

#include "bridge/invoke.hpp"

namespace brovika::shell {

inline constexpr const char* kInvalidJsonMessage =
    "internal error: the command answered invalid JSON";

// The answer as it may leave: a success whose text is not one JSON value becomes the failure
// kInvalidJsonMessage (and is logged); everything else stays as it is.
bridge::Answer checked_answer(bridge::Answer answer);

// The answer channel of one script message. Usable from any thread; the answer is sent, and the
// handle released, on the main thread.
bridge::Responder reply_responder(WebKitScriptMessageReply* reply, JSCContext* js);

}  // namespace brovika::shell
