#pragma once
// One command call from the page and its answer channel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.hpp"

// The window a call came from: the shell's, above this layer, so only named here.
namespace brovika::shell {
class App;
}

namespace brovika::bridge {

// The answer of one call: a JSON text on success, a plain text on failure.
struct Answer {
    bool ok = false;
    std::string text;
};

// Exactly-once answer channel. Copies share one channel: the first resolve() or reject() of any
// copy answers, later ones are ignored. When the last copy goes away unanswered, the call is
// rejected with kDroppedMessage so the page's promise never hangs. Usable from any thread; the
// shell delivers the answer on the main loop.
class Responder {
public:
    static constexpr const char* kDroppedMessage =
        "internal error: the command ended without an answer";

    using Deliver = std::function<void(Answer)>;

    Responder() = default;  // a channel that goes nowhere
    explicit Responder(Deliver deliver);

    // Answers with a JSON text ("null" for none); the page receives it with the object members
    // in the order of the text.
    void resolve(std::string json_text) const;
    // Answers with an error text; the page's promise rejects with that text.
    void reject(std::string text) const;
    // Answers with the failure's outermost context message alone; the whole chain goes to the log.
    void fail(const Error& error) const;
    // From here on, a failure answered through this channel is logged once, at warn, under
    // `target` with the command's name and the failure's whole cause chain.
    void log_failures(std::string_view target, std::string_view cmd) const;
    // A result's JSON text, or its failure's outermost context message alone.
    void answer(const Result<std::string>& json_text) const;
    // null, or the failure's outermost context message alone.
    void answer_null(const Result<void>& done) const;
    // Answers a call whose handler threw: logged with the command's name, rejected with
    // "internal error: " and the exception's text.
    void reject_unexpected(std::string_view cmd, std::string_view error) const;
    // Whether some copy has answered already.
    bool answered() const;

private:
    struct Channel;
    std::shared_ptr<Channel> channel_;
};

struct Invoke {
    std::string cmd;
    std::string args_json = "null";                  // JSON text of the args, "null" when none
    std::optional<std::vector<std::uint8_t>> bytes;  // raw body when the page sent bytes
    shell::App* app = nullptr;
    Responder responder;
};

// true: the command exists and is or will be answered; false: the shell rejects the call with
// "Command {} not found".
using InvokeHandler = std::function<bool(Invoke&)>;

}  // namespace brovika::bridge
