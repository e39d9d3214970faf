// Reading a profile from a parsed value tree (the `profile` argument of the hardware commands).
#include <bitset>
#include <optional>

#include <nlohmann/json.hpp>

#include "hardware/profile_json.hpp"
#include "hardware/profile_schema.hpp"
#include "json/messages.hpp"
#include "json/value.hpp"

namespace brovika::hardware {

namespace {

using nlohmann::json;
namespace expect = brovika::json::expect;
namespace found = brovika::json::found;
using brovika::json::invalid_length;
using brovika::json::invalid_type;
using brovika::json::missing_field;

// A refusal message, or nothing when the value was taken.
using Refusal = std::optional<std::string>;

// Takes the value of a single-value reader of the JSON layer, or its refusal.
template <class T, class U>
Refusal take(brovika::json::ReadResult<U>&& r, T& out) {
    if (!r) return std::move(r.error().message);
    out = static_cast<T>(std::move(*r));
    return {};
}

Refusal read(const json& v, std::string& out) {
    return take(brovika::json::string_from_value(v), out);
}
Refusal read(const json& v, bool& out) { return take(brovika::json::bool_from_value(v), out); }
Refusal read(const json& v, double& out) { return take(brovika::json::f64_from_value(v), out); }

// Integer kinds take only integers as written: 8.0 is refused even though it is whole.
template <schema::IsInt T>
Refusal read(const json& v, T& out) {
    return take(brovika::json::integer_from_value<T>(v), out);
}

template <ProfileEnum E>
Refusal read(const json& v, E& out) {
    return take(brovika::json::enum_from_value(v, EnumNames<E>::names), out);
}

template <ProfileEnum E>
Refusal read(const json& v, std::optional<E>& out) {
    if (v.is_null()) {
        out.reset();
        return {};
    }
    E e{};
    if (auto r = read(v, e)) return r;
    out = e;
    return {};
}

template <schema::IsRecord R>
Refusal read(const json& v, R& out);

template <class T>
Refusal read(const json& v, std::vector<T>& out) {
    if (!v.is_array()) return invalid_type(found::of(v), expect::sequence);
    out.clear();
    out.reserve(v.size());
    for (const auto& element : v) {
        T item{};
        if (auto r = read(element, item)) return r;
        out.push_back(std::move(item));
    }
    return {};
}

template <class R, class F>
Refusal read_field(const json& v, R& out, const F& field) {
    return read(v, out.*(field.member));
}

template <schema::IsRecord R>
Refusal read(const json& v, R& out) {
    using Rec = schema::Record<R>;
    constexpr std::size_t n = schema::field_count<R>;
    // A record with a default starts as that default, so missing members keep its values.
    out = R{};
    if (v.is_object()) {
        std::bitset<n> seen;
        Refusal refusal;
        // nlohmann keeps object keys in a std::map: iteration is in ascending byte order.
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            const json& member = item.value();
            std::size_t index = 0;
            schema::for_each_field<R>([&](const auto& f) {
                if (refusal) return;
                if (f.key == key && !seen[index]) {
                    seen[index] = true;
                    refusal = read_field(member, out, f);
                }
                ++index;
            });
            if (refusal) return refusal;
        }
        if constexpr (!Rec::has_default) {
            std::size_t index = 0;
            schema::for_each_field<R>([&](const auto& f) {
                using T = std::remove_cvref_t<decltype(out.*(f.member))>;
                if (!refusal && !seen[index] && !schema::IsOptional<T>::value)
                    refusal = missing_field(f.key);
                ++index;
            });
        }
        return refusal;
    }
    if (v.is_array()) {
        const std::size_t len = v.size();
        for (std::size_t i = 0; i < len && i < n; ++i) {
            Refusal refusal;
            schema::visit_field<R>(i, [&](const auto& f) { refusal = read_field(v[i], out, f); });
            if (refusal) return refusal;
        }
        if (len < n && !Rec::has_default)
            return invalid_length(len, expect::record_elements(Rec::name, n));
        if (len > n) return invalid_length(len, expect::fewer_elements);
        return {};
    }
    return invalid_type(found::of(v), expect::record(Rec::name));
}

}  // namespace

Result<HardwareProfile> hardware_profile_from_value(const nlohmann::json& value) {
    HardwareProfile profile;
    if (auto refusal = read(value, profile)) return fail(std::move(*refusal));
    return profile;
}

}  // namespace brovika::hardware
