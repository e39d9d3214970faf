/*
 * Gives a call one answer, however many copies of its responder exist and whichever thread answers
 * first. The copies share a Channel, and resolve, reject and the helpers built on them end in
 * Channel::answer, which delivers the first answer and drops later ones.
 */
#include "shell/invoke.hpp"

#include <atomic>

#include "core/log.hpp"

namespace brovika::shell {

struct Responder::Channel {
    explicit Channel(Deliver d) : deliver(std::move(d)) {}
    ~Channel() {
        // When the last copy goes without an answer, the caller gets a rejection instead of
        // waiting forever. It is delivered on the thread that let go of that copy.
        if (!done.exchange(true) && deliver) deliver(Answer{false, kDroppedMessage});
    }
    void answer(Answer a) {
        if (done.exchange(true)) return;
        if (deliver) deliver(std::move(a));
    }

    Deliver deliver;
    std::atomic<bool> done{false};
};

Responder::Responder(Deliver deliver) : channel_(std::make_shared<Channel>(std::move(deliver))) {}

void Responder::resolve(std::string json_text) const {
    if (channel_) channel_->answer(Answer{true, std::move(json_text)});
}

void Responder::reject(std::string text) const {
    if (channel_) channel_->answer(Answer{false, std::move(text)});
}

void Responder::answer(const Result<std::string>& json_text) const {
    if (json_text)
        resolve(*json_text);
    else
        reject(json_text.error().message());
}

void Responder::answer_null(const Result<void>& done) const {
    if (done)
        resolve("null");
    else
        reject(done.error().message());
}

void Responder::reject_unexpected(std::string_view cmd, std::string_view error) const {
    BROVIKA_EVENT(log::Level::Error, log::kTargetLib, "command failed unexpectedly",
                  {"cmd", log::quoted(cmd)}, {"error", log::quoted(error)});
    reject("internal error: " + std::string(error));
}

// A responder without a channel counts as answered, since resolve and reject do nothing on it.
bool Responder::answered() const { return !channel_ || channel_->done.load(); }

}  // namespace brovika::shell
