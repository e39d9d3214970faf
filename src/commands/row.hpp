#pragma once
// The rows of the command table, as each area under src/commands declares its own: the command's
// name, where it runs, the managed state it takes and its arguments by name. A row is built from
// its handler and member pointers of the handler's argument record, so a row that does not match
// its handler does not compile:
//
//   struct SetArgs { std::string key; std::string value; };
//   void settings_set(Call& c, db::Database& db, const SetArgs& a);
//   row<&settings_set>("settings_set", Runs::serial, arg<&SetArgs::key>("key"),
//                      arg<&SetArgs::value>("value"))
//
// Every member of the record is bound exactly once, to a member of that record; each argument's
// type comes from its member (std::optional<T> makes it optional). The application's router
// merges the areas' rows into one lookup.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <boost/pfr/tuple_size.hpp>
#include <nlohmann/json_fwd.hpp>

#include "bridge/args.hpp"
#include "bridge/invoke.hpp"
#include "bridge/state.hpp"
#include "core/error.hpp"
#include "db/database.hpp"
#include "json/error.hpp"

namespace brovika::shell {
class App;
}
namespace brovika::bridge {
class Runtime;
}

namespace brovika::commands {

// Where a command runs. The window's thread only dispatches: it runs a command itself only when
// the command must touch GTK/WebKit or does nothing at all, and never waits there.
enum class Runs : std::uint8_t {
    main,      // on the main thread, answered or handed on before the router returns
    serial,    // on the one database strand, in call order: the database and the backup ledgers
    blocking,  // on the blocking pool: files, processes, the session bus
    async,     // a task on the runtime's workers, which may hand blocking parts on
};

// The key under which an argument error or an unregistered state names a managed state.
template <class State>
struct StateKey;
template <>
struct StateKey<db::Database> {
    static constexpr std::string_view value = "db";
};

// Reads a value into the member of an argument record that the spec was made for.
using ReadMember = json::ReadResult<void> (*)(void* record, const nlohmann::json& value);

struct ArgSpec {
    std::string_view key;
    std::string_view type;  // as the table names it: "text", "u16", "HardwareProfile", ...
    bool optional = false;  // absent, null and a payload that is no object give none
    ReadMember read = nullptr;
};

// A short fixed list of argument specs, usable in constant rows.
class ArgList {
public:
    static constexpr std::size_t kCapacity = 7;
    constexpr ArgList() = default;
    template <std::size_t N>
    constexpr explicit ArgList(const std::array<ArgSpec, N>& specs) : count_(N) {
        static_assert(N <= kCapacity, "more arguments than a row holds");
        for (std::size_t i = 0; i < N; ++i) items_[i] = specs[i];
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
using Runner = void (*)(Call& call);
// The row's managed state in the registry; nullptr when it is not registered.
using StateLookup = void* (*)(const bridge::StateRegistry& states);

struct Row {
    std::string_view name;
    Runs runs = Runs::main;
    std::string_view state_key{};  // "db", "sup", "svc", "mgr", or empty for none
    StateLookup state = nullptr;
    ArgList args;
    const void* record = nullptr;  // identifies the handler's argument record type
    Runner run = nullptr;          // reads the record and calls the handler
};

// What a call runs with: the managed states, the runtime and the calling window.
struct CallEnv {
    bridge::StateRegistry* states = nullptr;
    bridge::Runtime* runtime = nullptr;
    shell::App* app = nullptr;
};

// One call on its way through a handler: its row, its state and its answer channel.
class Call {
public:
    Call(const Row& row, bridge::Invoke& invoke, CallEnv env, void* state)
        : row_(row), invoke_(invoke), env_(env), state_(state) {}

    const Row& row() const { return row_; }
    std::string_view command() const { return row_.name; }
    const bridge::Invoke& invoke() const { return invoke_; }
    shell::App* app() const { return env_.app; }
    bridge::Runtime* runtime() const { return env_.runtime; }
    void* state() const { return state_; }

    // Answers. A failure answers its outermost context message alone.
    void resolve(std::string json_text) const { invoke_.responder.resolve(std::move(json_text)); }
    void reject(std::string text) const { invoke_.responder.reject(std::move(text)); }
    void fail(const Error& error) const { invoke_.responder.fail(error); }
    void answer(const Result<std::string>& json_text) const { invoke_.responder.answer(json_text); }
    void answer_null(const Result<void>& done) const { invoke_.responder.answer_null(done); }
    // For handlers that answer later.
    const bridge::Responder& responder() const { return invoke_.responder; }

private:
    const Row& row_;
    bridge::Invoke& invoke_;
    CallEnv env_;
    void* state_;
};

// A text as a JSON string literal; ill-formed UTF-8 is replaced, never refused.
std::string json_string(std::string_view text);

// Reads the row's arguments, in the row's order, into `record`, which must be of the row's
// record type. The first refusal is the text the call is rejected with.
Result<void> read_arguments(const Row& row, const bridge::Invoke& call, void* record);

// A command without arguments.
struct NoArgs {};

namespace detail {

template <class T>
inline constexpr char kRecordTag = 0;

template <class T>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Record = C;
    using Type = T;
};

template <class T>
struct Optional {
    static constexpr bool value = false;
    using Inner = T;
};
template <class T>
struct Optional<std::optional<T>> {
    static constexpr bool value = true;
    using Inner = T;
};

template <auto Member>
json::ReadResult<void> read_member(void* record, const nlohmann::json& value) {
    using M = MemberOf<decltype(Member)>;
    using Inner = typename Optional<typename M::Type>::Inner;
    auto read = bridge::ArgTraits<Inner>::read(value);
    if (!read) return tl::unexpected(std::move(read.error()));
    static_cast<typename M::Record*>(record)->*Member = std::move(*read);
    return {};
}

// The handler's shape: void(Call&), void(Call&, const Args&), void(Call&, State&) or
// void(Call&, State&, const Args&).
template <class F>
struct Handler;
template <>
struct Handler<void (*)(Call&)> {
    using State = void;
    using Args = NoArgs;
    template <auto F>
    static void call(Call& c, const Args&) {
        F(c);
    }
};
template <class A>
struct Handler<void (*)(Call&, const A&)> {
    using State = void;
    using Args = A;
    template <auto F>
    static void call(Call& c, const Args& a) {
        F(c, a);
    }
};
template <class S>
struct Handler<void (*)(Call&, S&)> {
    using State = S;
    using Args = NoArgs;
    template <auto F>
    static void call(Call& c, const Args&) {
        F(c, *static_cast<S*>(c.state()));
    }
};
template <class S, class A>
struct Handler<void (*)(Call&, S&, const A&)> {
    using State = S;
    using Args = A;
    template <auto F>
    static void call(Call& c, const Args& a) {
        F(c, *static_cast<S*>(c.state()), a);
    }
};

template <auto F>
void run(Call& call) {
    using H = Handler<decltype(F)>;
    typename H::Args args{};
    if (auto read = read_arguments(call.row(), call.invoke(), &args); !read)
        return call.reject(read.error().message());
    H::template call<F>(call, args);
}

template <class S>
void* state_of(const bridge::StateRegistry& states) {
    return states.get<S>();
}

template <class... Ts>
struct Distinct : std::true_type {};
template <class T, class... Rest>
struct Distinct<T, Rest...>
    : std::bool_constant<(!std::is_same_v<T, Rest> && ...) && Distinct<Rest...>::value> {};

}  // namespace detail

// One argument: the key it is read from and the member of the record it fills.
template <auto Member>
struct Field {
    ArgSpec spec;
};

template <auto Member>
constexpr Field<Member> arg(std::string_view key) {
    static_assert(std::is_member_object_pointer_v<decltype(Member)>,
                  "an argument names a member of the handler's record");
    using T = typename detail::MemberOf<decltype(Member)>::Type;
    using Opt = detail::Optional<T>;
    return {ArgSpec{key, bridge::ArgTraits<typename Opt::Inner>::name, Opt::value,
                    &detail::read_member<Member>}};
}

template <auto F, auto... Members>
constexpr Row row(std::string_view name, Runs runs, Field<Members>... fields) {
    using H = detail::Handler<decltype(F)>;
    using Args = typename H::Args;
    static_assert(std::is_aggregate_v<Args>, "an argument record is a plain struct");
    static_assert(
        (std::is_same_v<typename detail::MemberOf<decltype(Members)>::Record, Args> && ...),
        "every argument fills a member of the handler's own record");
    static_assert(detail::Distinct<Field<Members>...>::value, "a member is bound twice");
    static_assert(boost::pfr::tuple_size_v<Args> == sizeof...(Members),
                  "every member of the handler's record is bound to an argument");
    Row r;
    r.name = name;
    r.runs = runs;
    if constexpr (!std::is_void_v<typename H::State>) {
        r.state_key = StateKey<typename H::State>::value;
        r.state = &detail::state_of<typename H::State>;
    }
    r.args = ArgList(std::array<ArgSpec, sizeof...(Members)>{fields.spec...});
    r.record = &detail::kRecordTag<Args>;
    r.run = &detail::run<F>;
    return r;
}

// Reads a row's arguments into a fresh record of its type; refuses a record of another type.
template <class Args>
Result<Args> read_args(const Row& row, const bridge::Invoke& call) {
    if (row.record != &detail::kRecordTag<Args>)
        return fail("command " + std::string(row.name) + " reads another argument record");
    Args args{};
    if (auto read = read_arguments(row, call, &args); !read) return fail(std::move(read.error()));
    return args;
}

}  // namespace brovika::commands
