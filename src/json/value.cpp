/*
 * Builds a value tree from text by recursive descent over the pull reader, and takes single typed
 * values out of a finished tree. Parsing chooses a branch from the next token, lets the reader
 * consume it, and passes the first error up unchanged with its position. The extractors work on
 * the tree alone, so their errors carry no position. Integer kinds set while parsing decide how
 * the extractors later classify a number.
 */
#include "json/value.hpp"

#include <nlohmann/json.hpp>

#include "json/reader.hpp"

namespace brovika::json {

namespace {

// Peeking consumes nothing, so each branch still has the whole value to read. Arrays and objects
// call back here for their contents, and a failure inside drops the partly built tree.
ReadResult<nlohmann::json> read_any(Reader& r, const ParseOptions& options) {
    auto token = r.peek();
    if (!token) return tl::unexpected(std::move(token.error()));
    switch (*token) {
        case Token::null: {
            auto n = r.read_null_if_present();
            if (!n) return tl::unexpected(std::move(n.error()));
            return nlohmann::json(nullptr);
        }
        case Token::boolean: {
            auto b = r.read_bool();
            if (!b) return tl::unexpected(std::move(b.error()));
            return nlohmann::json(*b);
        }
        case Token::number: {
            auto n = r.read_number();
            if (!n) return tl::unexpected(std::move(n.error()));
            switch (n->kind) {
                case Number::Kind::unsigned_int:
                    return nlohmann::json(n->u);
                case Number::Kind::signed_int:
                    return nlohmann::json(n->i);
                case Number::Kind::floating:
                    return nlohmann::json(n->f);
            }
            return nlohmann::json();
        }
        case Token::string: {
            auto s = r.read_string();
            if (!s) return tl::unexpected(std::move(s.error()));
            return nlohmann::json(std::move(*s));
        }
        case Token::array: {
            if (auto b = r.begin_array(); !b) return tl::unexpected(std::move(b.error()));
            nlohmann::json out = nlohmann::json::array();
            for (;;) {
                auto more = r.next_element();
                if (!more) return tl::unexpected(std::move(more.error()));
                // The closing bracket is still unread at this point; `end_array` below consumes
                // it.
                if (!*more) break;
                auto v = read_any(r, options);
                if (!v) return v;
                out.push_back(std::move(*v));
            }
            if (auto e = r.end_array(); !e) return tl::unexpected(std::move(e.error()));
            return out;
        }
        case Token::object: {
            if (auto b = r.begin_object(); !b) return tl::unexpected(std::move(b.error()));
            nlohmann::json out = nlohmann::json::object();
            for (;;) {
                auto key = r.next_key();
                if (!key) return tl::unexpected(std::move(key.error()));
                if (!*key) break;
                // The check comes before the member's value is read, so the error points at the
                // repeated key: in {"a":1,"a":2} at the second "a", not at 2. Earlier members are
                // already stored in `out`, which makes it the record of keys seen.
                if (options.reject_duplicate_keys && out.contains(**key))
                    return r.fail(duplicate_field(**key));
                auto v = read_any(r, options);
                if (!v) return v;
                // Assignment replaces an earlier value, so without the option {"a":1,"a":2} yields
                // 2. The key can be moved from because nothing reads it afterwards.
                out[std::move(**key)] = std::move(*v);
            }
            if (auto e = r.end_object(); !e) return tl::unexpected(std::move(e.error()));
            return out;
        }
    }
    return nlohmann::json();
}

}  // namespace

ReadResult<nlohmann::json> parse_value(std::string_view text, ParseOptions options) {
    Reader r(text);
    auto v = read_any(r, options);
    if (!v) return v;
    // Without this step "1 2" would be accepted as 1.
    if (auto f = r.finish(); !f) return tl::unexpected(std::move(f.error()));
    return v;
}

ReadResult<std::string> string_from_value(const nlohmann::json& v, std::string_view expected) {
    if (v.is_string()) return v.get<std::string>();
    return read_error(invalid_type(found::of(v), expected));
}

ReadResult<bool> bool_from_value(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    return read_error(invalid_type(found::of(v), expect::boolean));
}

std::optional<Number> number_of(const nlohmann::json& v) {
    Number n;
    // `is_number_integer` is also true for unsigned values, so the unsigned test must come first;
    // otherwise values above the signed maximum would be read as negative.
    if (v.is_number_unsigned()) {
        n.u = v.get<std::uint64_t>();
    } else if (v.is_number_integer()) {
        n.kind = Number::Kind::signed_int;
        n.i = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        n.kind = Number::Kind::floating;
        n.f = v.get<double>();
    } else {
        return std::nullopt;
    }
    return n;
}

ReadResult<double> f64_from_value(const nlohmann::json& v) {
    // Integers beyond 2^53 may lose their low digits here: 9007199254740993 becomes
    // 9007199254740992.
    if (v.is_number_unsigned()) return static_cast<double>(v.get<std::uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<std::int64_t>());
    if (v.is_number_float()) return v.get<double>();
    return read_error(invalid_type(found::of(v), expect::f64));
}

ReadResult<std::vector<std::uint8_t>> bytes_from_value(const nlohmann::json& v) {
    if (!v.is_array()) return read_error(invalid_type(found::of(v), expect::sequence));
    std::vector<std::uint8_t> out;
    out.reserve(v.size());
    for (const auto& e : v) {
        // One bad element refuses the whole array: 256 is an invalid value, while 1.5 and "7" are
        // invalid types.
        auto b = integer_from_value<std::uint8_t>(e);
        if (!b) return tl::unexpected(std::move(b.error()));
        out.push_back(*b);
    }
    return out;
}

ReadResult<std::size_t> enum_from_value(const nlohmann::json& v,
                                        std::span<const std::string_view> names) {
    // The search is linear and answers the first match, so the order of `names` fixes the index.
    auto lookup = [&](const std::string& name) -> ReadResult<std::size_t> {
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == name) return k;
        return read_error(unknown_variant(name, names));
    };
    if (v.is_string()) return lookup(v.get_ref<const std::string&>());
    if (v.is_object()) {
        // This also refuses an empty object, so `begin()` below points at a real member.
        if (v.size() != 1)
            return read_error(invalid_value(found::map, expect::map_with_single_key));
        const auto it = v.begin();
        // The name is looked up before its value is examined, so an unknown name with a non-null
        // value is reported as an unknown variant.
        auto index = lookup(it.key());
        if (!index) return index;
        if (!it.value().is_null())
            return read_error(invalid_type(found::of(it.value()), expect::unit));
        return index;
    }
    return read_error(invalid_type(found::of(v), expect::string_or_map));
}

}  // namespace brovika::json
