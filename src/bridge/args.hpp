#pragma once
// Reading a call's arguments by key, with the bridge's rules and messages: the one reader of the
// application's commands and of the shell's own plugins.
//
// Rules, per argument: a bytes payload refuses it; a required key must be a member of an object
// payload (any other payload misses every key); an optional one is none when absent, null or when
// the payload is no object; the value is read by its type's reader. Members nobody reads are
// ignored. Every refusal reads "invalid args `{key}` for command `{command}`: {detail}".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bridge/invoke.hpp"
#include "core/error.hpp"
#include "json/error.hpp"
#include "json/value.hpp"

namespace brovika::bridge {

// "invalid args `{key}` for command `{command}`: {detail}"
std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail);

// How an argument of type T is read from its JSON value, and what the command table calls the
// type. Owners of record types add their own specialisation.
template <class T>
struct ArgTraits;

template <>
struct ArgTraits<std::string> {
    static constexpr std::string_view name = "text";
    static json::ReadResult<std::string> read(const nlohmann::json& v) {
        return json::string_from_value(v);
    }
};

template <>
struct ArgTraits<bool> {
    static constexpr std::string_view name = "boolean";
    static json::ReadResult<bool> read(const nlohmann::json& v) { return json::bool_from_value(v); }
};

template <>
struct ArgTraits<double> {
    static constexpr std::string_view name = "number";  // any JSON number, integers included
    static json::ReadResult<double> read(const nlohmann::json& v) {
        return json::f64_from_value(v);
    }
};

template <>
struct ArgTraits<std::vector<std::uint8_t>> {
    static constexpr std::string_view name = "bytes";  // an array of integers 0 to 255
    static json::ReadResult<std::vector<std::uint8_t>> read(const nlohmann::json& v) {
        return json::bytes_from_value(v);
    }
};

// Integers must fit the type: no fractions, no negative values for unsigned ones.
template <class T>
struct IntegerArg {
    static json::ReadResult<T> read(const nlohmann::json& v) {
        return json::integer_from_value<T>(v);
    }
};
template <>
struct ArgTraits<std::int64_t> : IntegerArg<std::int64_t> {
    static constexpr std::string_view name = "integer";
};
template <>
struct ArgTraits<std::int32_t> : IntegerArg<std::int32_t> {
    static constexpr std::string_view name = "i32";
};
template <>
struct ArgTraits<std::uint16_t> : IntegerArg<std::uint16_t> {
    static constexpr std::string_view name = "u16";
};
template <>
struct ArgTraits<std::uint32_t> : IntegerArg<std::uint32_t> {
    static constexpr std::string_view name = "u32";
};
template <>
struct ArgTraits<std::uint64_t> : IntegerArg<std::uint64_t> {
    static constexpr std::string_view name = "u64";
};

// The arguments of one call. The payload is parsed once, when the first argument is read.
class CallArgs {
public:
    CallArgs(std::string_view command, const Invoke& call);
    ~CallArgs();
    CallArgs(const CallArgs&) = delete;
    CallArgs& operator=(const CallArgs&) = delete;

    // The value under `key`; nullptr for an optional argument that is none. Refuses a bytes
    // payload and a missing required key.
    Result<const nlohmann::json*> member(std::string_view key, bool optional);

    // The refusal of the value under `key` with a reader's detail.
    Error refusal(std::string_view key, const json::ReadError& detail) const;

    template <class T>
    Result<T> required(std::string_view key) {
        auto v = member(key, false);
        if (!v) return fail(std::move(v.error()));
        return convert<T>(key, **v);
    }

    template <class T>
    Result<std::optional<T>> optional(std::string_view key) {
        auto v = member(key, true);
        if (!v) return fail(std::move(v.error()));
        if (!*v) return std::optional<T>();
        auto r = convert<T>(key, **v);
        if (!r) return fail(std::move(r.error()));
        return std::optional<T>(std::move(*r));
    }

private:
    template <class T>
    Result<T> convert(std::string_view key, const nlohmann::json& v) const {
        auto r = ArgTraits<T>::read(v);
        if (!r) return fail(refusal(key, r.error()));
        return std::move(*r);
    }

    std::string_view command_;
    const Invoke& call_;
    std::unique_ptr<nlohmann::json> payload_;  // held apart so that callers need no full JSON
};

}  // namespace brovika::bridge
