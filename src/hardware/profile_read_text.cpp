// Reading a profile document from text in one pass, without building a tree first: a tree
// would keep only one of two members with the same key, and a repeated key must be refused.
#include <bitset>
#include <optional>

#include "hardware/profile_json.hpp"
#include "hardware/profile_schema.hpp"
#include "json/reader.hpp"

namespace brovika::hardware {

namespace {

using brovika::json::Reader;
using brovika::json::ReadResult;
namespace expect = brovika::json::expect;

// Stores what a single-value read of the reader gave, or passes its refusal on.
template <class T, class U>
ReadResult<void> take(ReadResult<U>&& result, T& out) {
    if (!result) return tl::unexpected(std::move(result.error()));
    out = static_cast<T>(std::move(*result));
    return {};
}

// Each overload reads one value at the reader's place into `out`.
ReadResult<void> read(Reader& r, std::string& out) { return take(r.read_string(), out); }
ReadResult<void> read(Reader& r, bool& out) { return take(r.read_bool(), out); }
ReadResult<void> read(Reader& r, double& out) { return take(r.read_f64(), out); }

template <schema::IsInt T>
ReadResult<void> read(Reader& r, T& out) {
    return take(r.read_integer<T>(), out);
}

template <ProfileEnum E>
ReadResult<void> read(Reader& r, E& out) {
    return take(r.read_enum(EnumNames<E>::names), out);
}

template <ProfileEnum E>
ReadResult<void> read(Reader& r, std::optional<E>& out) {
    auto index = r.read_optional_enum(EnumNames<E>::names);
    if (!index) return tl::unexpected(std::move(index.error()));
    out.reset();
    if (*index) out = static_cast<E>(**index);
    return {};
}

template <schema::IsRecord R>
ReadResult<void> read(Reader& r, R& out);

template <class T>
ReadResult<void> read(Reader& r, std::vector<T>& out) {
    if (auto b = r.begin_array(); !b) return b;
    out.clear();
    for (;;) {
        auto more = r.next_element();
        if (!more) return tl::unexpected(std::move(more.error()));
        if (!*more) break;
        T item{};
        if (auto e = read(r, item); !e) return e;
        out.push_back(std::move(item));
    }
    return r.end_array();
}

template <schema::IsRecord R>
ReadResult<void> read(Reader& r, R& out) {
    using Rec = schema::Record<R>;
    constexpr std::size_t n = schema::field_count<R>;
    auto shape = r.begin_record(expect::record(Rec::name));
    if (!shape) return tl::unexpected(std::move(shape.error()));
    // A record with a default starts as that default, so missing members keep its values.
    out = R{};

    if (*shape == Reader::Shape::array) {
        std::size_t count = 0;
        for (; count < n; ++count) {
            auto more = r.next_element();
            if (!more) return tl::unexpected(std::move(more.error()));
            if (!*more) break;
            ReadResult<void> field_result;
            schema::visit_field<R>(count,
                                   [&](const auto& f) { field_result = read(r, out.*(f.member)); });
            if (!field_result) return field_result;
        }
        // Past the last field the reader refuses any further element ("trailing characters").
        if (auto e = r.end_array(); !e) return e;
        if (count < n && !Rec::has_default)
            return r.fail(json::invalid_length(count, expect::record_elements(Rec::name, n)));
        return {};
    }

    std::bitset<n> seen;
    for (;;) {
        auto key = r.next_key();
        if (!key) return tl::unexpected(std::move(key.error()));
        if (!*key) break;
        const std::string& name = **key;
        std::size_t index = 0;
        bool known = false;
        ReadResult<void> field_result;
        schema::for_each_field<R>([&](const auto& f) {
            if (!known && f.key == name) {
                known = true;
                if (seen[index]) {
                    field_result = r.fail(json::duplicate_field(f.key));
                    return;
                }
                seen[index] = true;
                field_result = read(r, out.*(f.member));
            }
            ++index;
        });
        if (!known) field_result = r.skip_value();
        if (!field_result) return field_result;
    }
    if (auto e = r.end_object(); !e) return e;

    if constexpr (!Rec::has_default) {
        std::size_t index = 0;
        std::optional<std::string_view> missing;
        schema::for_each_field<R>([&](const auto& f) {
            using T = std::remove_cvref_t<decltype(out.*(f.member))>;
            if (!missing && !seen[index] && !schema::IsOptional<T>::value) missing = f.key;
            ++index;
        });
        if (missing) return r.fail(json::missing_field(*missing));
    }
    return {};
}

}  // namespace

Result<HardwareProfile> hardware_profile_from_text(std::string_view text) {
    Reader r(text);
    HardwareProfile profile;
    auto done = read(r, profile);
    if (done) done = r.finish();
    if (!done) return fail(done.error().to_string());
    return profile;
}

}  // namespace brovika::hardware
