#pragma once
// The command table: the bridge's allow-list. One entry per command with its kind, the managed
// state it takes, its payload arguments in reading order, its result and its handler. Handlers
// are thin: they call the module in src/commands that owns the behaviour.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/error.hpp"
#include "json/error.hpp"
#include "shell/invoke.hpp"
#include "shell/state.hpp"

namespace brovika::shell {
class App;
class Runtime;
}  // namespace brovika::shell

namespace brovika {

enum class CommandKind : std::uint8_t {
    sync,   // runs on the calling (main) thread and is answered before the router returns
    async,  // runs as a task of the asynchronous runtime, which answers it
};

enum class ArgType : std::uint8_t {
    text,     // a JSON string
    boolean,  // true or false
    integer,  // a signed 64-bit integer
    u16,
    u32,
    u64,
    number,    // any JSON number, as a double
    bytes,     // an array of integers 0 to 255
    record,    // read by its owner's reader (ArgSpec::reader)
    cloud_id,  // a cloud row id: a JSON integer or a JSON string, kept as it came
};

// Reads a record argument from its value; a refusal carries the owner's message.
using RecordReader = json::ReadResult<std::any> (*)(const nlohmann::json& value);

struct ArgSpec {
    std::string_view key;
    ArgType type = ArgType::text;
    bool optional = false;           // "or null": absent, null and a non-object payload give none
    std::string_view record_name{};  // for records: "HardwareProfile", "array of CloudRow"
    RecordReader reader = nullptr;
};

// A short fixed list of argument specs, usable in constant tables.
class ArgList {
public:
    static constexpr std::size_t kCapacity = 6;
    constexpr ArgList() = default;
    constexpr ArgList(std::initializer_list<ArgSpec> specs) {
        for (const ArgSpec& s : specs) items_[count_++] = s;
    }
    constexpr const ArgSpec* begin() const { return items_.data(); }
    constexpr const ArgSpec* end() const { return items_.data() + count_; }
    constexpr std::size_t size() const { return count_; }
    constexpr const ArgSpec& operator[](std::size_t i) const { return items_[i]; }

private:
    std::array<ArgSpec, kCapacity> items_{};
    std::size_t count_ = 0;
};

class Call;
using CommandHandler = void (*)(Call& call);
// Looks the command's managed state up; nullptr when it is not registered.
using StateLookup = void* (*)(const shell::StateRegistry& states);

template <class T>
void* state_of(const shell::StateRegistry& states) {
    return states.get<T>();
}

struct Command {
    std::string_view name;
    CommandKind kind = CommandKind::sync;
    std::string_view state_key{};  // "db", "sup", "svc", "mgr", or empty for none
    StateLookup state = nullptr;
    ArgList args;
    std::string_view result;  // what a success answers, for readers of the table
    CommandHandler handler = nullptr;
};

// The registered commands, in the order of their areas.
std::span<const Command> command_table();

// Exact match by length and bytes; allocates nothing, hashes nothing. nullptr for any other
// name (no trimming, no case folding, no prefixes).
const Command* find_command(std::string_view name) noexcept;

// What a call runs with: the managed states, the runtime for tasks and the window.
struct RouterEnv {
    shell::StateRegistry* states = nullptr;
    shell::Runtime* runtime = nullptr;
    shell::App* app = nullptr;
};

// The value of one argument after reading; monostate is "none" for an optional argument.
using ArgValue = std::variant<std::monostate, std::string, bool, std::int64_t, std::uint64_t,
                              double, std::vector<std::uint8_t>, std::any, nlohmann::json>;

// One call on its way through a handler: its arguments, its state and its answer channel.
class Call {
public:
    Call(const Command& entry, shell::Invoke& invoke, RouterEnv env, void* state,
         std::vector<ArgValue> args)
        : entry_(entry), invoke_(invoke), env_(env), state_(state), args_(std::move(args)) {}

    std::string_view command() const { return entry_.name; }
    shell::App* app() const { return env_.app; }
    shell::Runtime* runtime() const { return env_.runtime; }

    // The managed state the entry declared.
    template <class T>
    T& state() const {
        return *static_cast<T*>(state_);
    }

    // Arguments by their place in the entry's list.
    bool present(std::size_t i) const { return !std::holds_alternative<std::monostate>(args_[i]); }
    const std::string& text(std::size_t i) const { return std::get<std::string>(args_[i]); }
    std::optional<std::string> optional_text(std::size_t i) const;
    bool flag(std::size_t i) const { return std::get<bool>(args_[i]); }
    std::int64_t integer(std::size_t i) const { return std::get<std::int64_t>(args_[i]); }
    std::optional<std::int64_t> optional_integer(std::size_t i) const;
    std::uint64_t unsigned_integer(std::size_t i) const {
        return std::get<std::uint64_t>(args_[i]);
    }
    double number(std::size_t i) const { return std::get<double>(args_[i]); }
    const std::vector<std::uint8_t>& bytes(std::size_t i) const {
        return std::get<std::vector<std::uint8_t>>(args_[i]);
    }
    template <class T>
    const T& record(std::size_t i) const {
        return std::any_cast<const T&>(std::get<std::any>(args_[i]));
    }
    const nlohmann::json& value(std::size_t i) const { return std::get<nlohmann::json>(args_[i]); }

    // Answers. A failure answers its outermost context message alone.
    void resolve(std::string json_text) const { invoke_.responder.resolve(std::move(json_text)); }
    void reject(std::string text) const { invoke_.responder.reject(std::move(text)); }
    void answer(const Result<std::string>& json_text) const;
    void answer_null(const Result<void>& done) const;
    // For handlers that answer later (a snapshot taken by the window).
    const shell::Responder& responder() const { return invoke_.responder; }

private:
    const Command& entry_;
    shell::Invoke& invoke_;
    RouterEnv env_;
    void* state_;
    std::vector<ArgValue> args_;
};

}  // namespace brovika
