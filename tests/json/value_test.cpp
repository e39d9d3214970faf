// Value trees: strict parsing into sorted trees, and reading single values out of a tree with
// the same messages as the text reader, without positions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "json/value.hpp"
#include "json/writer.hpp"

namespace brovika::json {
namespace {

// A parse failure is recorded but does not end the test: the caller goes on with a null value.
// EXPECT is used because ASSERT returns without a value and so compiles only in functions
// returning void.
nlohmann::json tree(std::string_view text) {
    auto v = parse_value(text);
    EXPECT_TRUE(v) << (v ? "" : v.error().to_string());
    return v ? *v : nlohmann::json();
}

TEST(JsonValue, ParsesIntoSortedTreesWithExactIntegers) {
    // 18446744073709551615 is 2^64-1, which a double cannot hold exactly, so its digits survive
    // only if it stays an integer. `-0.0` has a fraction and remains a float with its sign; `-0`
    // has none and becomes the unsigned 0.
    const auto v = tree(R"({"b":[18446744073709551615,-9223372036854775808,1.5,-0.0,-0],"a":"x"})");
    EXPECT_EQ(to_string(v),
              R"({"a":"x","b":[18446744073709551615,-9223372036854775808,1.5,-0.0,0]})");
    EXPECT_TRUE(v["b"][0].is_number_unsigned());
    // In nlohmann's library this is true of unsigned numbers too, which is why the other integers
    // are asked the narrower is_number_unsigned.
    EXPECT_TRUE(v["b"][1].is_number_integer());
    EXPECT_TRUE(v["b"][3].is_number_float());
    EXPECT_TRUE(v["b"][4].is_number_unsigned());
}

TEST(JsonValue, DuplicateKeys) {
    // By default the later value wins.
    EXPECT_EQ(to_string(tree(R"({"a":1,"a":2})")), R"({"a":2})");
    auto strict = parse_value(R"({"a":1,"a":2})", ParseOptions{.reject_duplicate_keys = true});
    ASSERT_FALSE(strict);
    // Columns count from 1, and the error points at the closing quote of the second `a`, the tenth
    // character.
    EXPECT_EQ(strict.error().to_string(), "duplicate field `a` at line 1 column 10");
    // Only keys of one object clash.
    EXPECT_TRUE(
        parse_value(R"({"a":{"a":1},"b":{"a":2}})", ParseOptions{.reject_duplicate_keys = true}));
}

// The order matters: enum_from_value answers with an index into this list, and its error names the
// variants in the same order.
constexpr std::array<std::string_view, 3> kSpaces = {"holding", "input", "coil"};

TEST(JsonValue, SingleValueRefusals) {
    struct Case {
        std::string got;
        std::string want;
    };
    // Reduces results of different types to one string, so that a single table can hold them. The
    // value is lost on the way, which is why two are checked after the loop.
    auto msg = [](const auto& r) { return r ? std::string("ok") : r.error().to_string(); };
    // A value of the wrong kind is an `invalid type`, a number outside the range an `invalid
    // value`: 70000 is over 65535, the largest u16, while 1.5 is no integer at all. An enum is
    // given as a string or as a map with one key whose value is null; a number in place of that
    // null is refused even though the key is known.
    const Case cases[] = {
        {msg(string_from_value(tree("5"))), "invalid type: integer `5`, expected a string"},
        {msg(string_from_value(tree("null"))), "invalid type: null, expected a string"},
        {msg(string_from_value(tree("\"\""))), "ok"},
        {msg(bool_from_value(tree("\"true\""))),
         "invalid type: string \"true\", expected a boolean"},
        {msg(integer_from_value<std::uint16_t>(tree("70000"))),
         "invalid value: integer `70000`, expected u16"},
        {msg(integer_from_value<std::uint16_t>(tree("-1"))),
         "invalid value: integer `-1`, expected u16"},
        {msg(integer_from_value<std::uint32_t>(tree("-1"))),
         "invalid value: integer `-1`, expected u32"},
        {msg(integer_from_value<std::uint64_t>(tree("0"))), "ok"},
        {msg(integer_from_value<std::uint64_t>(tree("18446744073709551615"))), "ok"},
        {msg(integer_from_value<std::int64_t>(tree("18446744073709551615"))),
         "invalid value: integer `18446744073709551615`, expected i64"},
        {msg(integer_from_value<std::int64_t>(tree("-9223372036854775808"))), "ok"},
        {msg(integer_from_value<std::int64_t>(tree("1.5"))),
         "invalid type: floating point `1.5`, expected i64"},
        {msg(integer_from_value<std::int32_t>(tree("[]"))), "invalid type: sequence, expected i32"},
        {msg(f64_from_value(tree("250"))), "ok"},
        {msg(f64_from_value(tree("{}"))), "invalid type: map, expected f64"},
        {msg(bytes_from_value(tree("[0,255]"))), "ok"},
        {msg(bytes_from_value(tree("[1,256]"))), "invalid value: integer `256`, expected u8"},
        {msg(bytes_from_value(tree("[1,-1]"))), "invalid value: integer `-1`, expected u8"},
        {msg(bytes_from_value(tree("\"x\""))), "invalid type: string \"x\", expected a sequence"},
        {msg(enum_from_value(tree("\"input\""), kSpaces)), "ok"},
        {msg(enum_from_value(tree(R"({"input":null})"), kSpaces)), "ok"},
        {msg(enum_from_value(tree("\"Input\""), kSpaces)),
         "unknown variant `Input`, expected one of `holding`, `input`, `coil`"},
        {msg(enum_from_value(tree("{}"), kSpaces)),
         "invalid value: map, expected map with a single key"},
        {msg(enum_from_value(tree(R"({"input":null,"coil":null})"), kSpaces)),
         "invalid value: map, expected map with a single key"},
        {msg(enum_from_value(tree(R"({"input":1})"), kSpaces)),
         "invalid type: integer `1`, expected unit"},
        {msg(enum_from_value(tree("3"), kSpaces)),
         "invalid type: integer `3`, expected string or map"},
        {msg(enum_from_value(tree("null"), kSpaces)), "invalid type: null, expected string or map"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(*f64_from_value(tree("250")), 250.0);
    // `coil` is third in kSpaces, hence index 2.
    EXPECT_EQ(*enum_from_value(tree(R"({"coil":null})"), kSpaces), 2u);
}

}  // namespace
}  // namespace brovika::json
