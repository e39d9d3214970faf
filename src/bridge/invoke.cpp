/*
 * Carries a call's one answer from whichever copy of the responder speaks first to the function
 * that delivers it. The answering methods all end in Channel::answer, where an atomic flag lets
 * the first through and turns the rest away. A failure is logged there before it is delivered,
 * once log_failures() has named a target. When the last copy goes, the channel's destructor tests
 * the same flag and rejects a call still open.
 */
#include "bridge/invoke.hpp"

#include <atomic>

#include "core/log.hpp"

namespace brovika::bridge {

struct Responder::Channel {
    explicit Channel(Deliver d) : deliver(std::move(d)) {}
    ~Channel() {
        if (!done.exchange(true) && deliver) deliver(Answer{false, kDroppedMessage});
    }
    // `cause`: the failure behind a rejection, when there is more to it than its text. `logged`:
    // the failure was logged already.
    void answer(Answer a, const Error* cause = nullptr, bool logged = false) {
        // exchange() tests and sets in one step: of two threads answering at once, one sees false
        // and goes on, the other sees true and returns.
        if (done.exchange(true)) return;
        if (!a.ok && !logged && !target.empty()) {
            std::string chain;
            if (cause) {
                for (const auto& part : cause->chain()) {
                    // A chain of "open" and "denied" reads "open: denied".
                    if (!chain.empty()) chain += ": ";
                    chain += part;
                }
            } else {
                chain = a.text;
            }
            BROVIKA_EVENT(log::Level::Warn, target, "command failed", {"cmd", log::quoted(cmd)},
                          {"error", log::quoted(chain)});
        }
        if (deliver) deliver(std::move(a));
    }

    Deliver deliver;
    std::atomic<bool> done{false};
    // Set before the call is handed to another thread, read by whichever answers.
    std::string target;
    std::string cmd;
};

Responder::Responder(Deliver deliver) : channel_(std::make_shared<Channel>(std::move(deliver))) {}

void Responder::resolve(std::string json_text) const {
    if (channel_) channel_->answer(Answer{true, std::move(json_text)});
}

void Responder::reject(std::string text) const {
    if (channel_) channel_->answer(Answer{false, std::move(text)});
}

void Responder::fail(const Error& error) const {
    if (channel_) channel_->answer(Answer{false, error.message()}, &error);
}

void Responder::log_failures(std::string_view target, std::string_view cmd) const {
    if (!channel_) return;
    channel_->target = target;
    channel_->cmd = cmd;
}

void Responder::answer(const Result<std::string>& json_text) const {
    if (json_text)
        resolve(*json_text);
    else
        fail(json_text.error());
}

void Responder::answer_null(const Result<void>& done) const {
    if (done)
        resolve("null");
    else
        fail(done.error());
}

void Responder::reject_unexpected(std::string_view cmd, std::string_view error) const {
    BROVIKA_EVENT(log::Level::Error, log::kTargetLib, "command failed unexpectedly",
                  {"cmd", log::quoted(cmd)}, {"error", log::quoted(error)});
    // The last argument marks the failure as logged; without it a channel with a target would log
    // it a second time.
    if (channel_)
        channel_->answer(Answer{false, "internal error: " + std::string(error)}, nullptr, true);
}

// A responder without a channel counts as answered, since nobody waits for it.
bool Responder::answered() const { return !channel_ || channel_->done.load(); }

}  // namespace brovika::bridge
