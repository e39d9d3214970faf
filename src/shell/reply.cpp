#include "shell/reply.hpp"

#include <memory>
#include <utility>

#include "bridge/answer_buffer.hpp"
#include "shell/main_loop.hpp"

namespace brovika::shell {
namespace {

// The reply handle of one call, kept until its answer is sent on the main thread.
struct PendingReply {
    PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
        : reply(webkit_script_message_reply_ref(r)), js(JSC_CONTEXT(g_object_ref(c))) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() {
        webkit_script_message_reply_unref(reply);
        g_object_unref(js);
    }
    WebKitScriptMessageReply* reply;
    JSCContext* js;
};

void send_answer(PendingReply& pending, const bridge::Answer& answer) {
    if (!answer.ok) {
        webkit_script_message_reply_return_error_message(pending.reply, answer.text.c_str());
        return;
    }
    JSCValue* text = jsc_value_new_string(pending.js, answer.text.c_str());
    webkit_script_message_reply_return_value(pending.reply, text);
    g_object_unref(text);
}

}  // namespace

bridge::Responder reply_responder(WebKitScriptMessageReply* reply, JSCContext* js) {
    auto pending = std::make_shared<PendingReply>(reply, js);
    return bridge::Responder([pending](bridge::Answer answer) mutable {
        // g_main_context_invoke runs at once when already on the main thread (a synchronous
        // answer inside the message handler), else on the next loop iteration. Either way the
        // JS value is made and the reply handle released on the main thread.
        struct Job {
            std::shared_ptr<PendingReply> pending;
            bridge::Answer answer;
        };
        auto* job = new Job{std::move(pending), std::move(answer)};
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
                auto* j = static_cast<Job*>(p);
                guard_task("answer", [j] {
                    send_answer(*j->pending, j->answer);
                    bridge::keep_answer_buffer(std::move(j->answer.text));
                });
                return G_SOURCE_REMOVE;
            },
            job, [](gpointer p) { delete static_cast<Job*>(p); });
    });
}

}  // namespace brovika::shell
