#pragma once
// The way back to the page: one answer per call, sent on the main thread through WebKit's reply
// handle.
//
// A success travels as its JSON text, a string the injected bridge parses: a JSON value handed
// to WebKit crosses into the web process with its object members reordered, and the page must
// see them in the order the command wrote them. A failure travels as its error text.
//
// The text is not parsed here: the commands write it with the JSON writers, whose output is
// valid JSON whatever the data (texts from outside are checked where they come in), and the page
// parses it once, refusing anything else.
#include <webkit2/webkit2.h>

#include "bridge/invoke.hpp"

namespace brovika::shell {

// The answer channel of one script message. Usable from any thread; the answer is sent, and the
// handle released, on the main thread.
bridge::Responder reply_responder(WebKitScriptMessageReply* reply, JSCContext* js);

}  // namespace brovika::shell
