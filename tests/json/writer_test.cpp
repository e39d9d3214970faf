// Writing: shortest round-trip floats with ".0" kept, string escapes, compact and two-blank
// pretty layout.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "json/utf8.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

namespace brovika::json {
namespace {

TEST(JsonWriter, FloatsInShortestForm) {
    struct Case {
        double v;
        const char* text;
    };
    // Small numbers change to exponent form between 0.00001 and 0.000001, large ones between 1e15
    // and 1e16. In plain form a whole number needs its `.0` to read back as a float. JSON has no
    // NaN or infinity, so these become null.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {15.0, "15.0"},
        {12.5, "12.5"},
        {100.0, "100.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5e-6"},
        {0.000001, "1e-6"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.25e17, "1.25e+17"},
        {123456789.125, "123456789.125"},
        {0.30000000000000004, "0.30000000000000004"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_f64(c.v), c.text) << c.text;

    struct FloatCase {
        float v;
        const char* text;
    };
    // The shortest digits depend on the type: 0.1f widened to double would need
    // 0.10000000149011612, so append_f32 must choose its digits for float precision.
    const FloatCase floats[] = {
        {0.1f, "0.1"},   {1.0f, "1.0"},   {16777216.0f, "16777216.0"},      {1e-7f, "1e-7"},
        {2.75f, "2.75"}, {-0.0f, "-0.0"}, {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& c : floats) {
        std::string out;
        append_f32(out, c.v);
        EXPECT_EQ(out, c.text);
    }
}

TEST(JsonWriter, FloatsReadBackToTheSameBits) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 rng(20240611);
    for (int k = 0; k < 20000; ++k) {
        // Random bits, unlike a random range, spread the values over all exponents and both signs,
        // subnormal numbers included.
        const double v = std::bit_cast<double>(rng());
        // An exponent of all ones means NaN or infinity, about one draw in 2048; those are written
        // as null and cannot read back.
        if (!std::isfinite(v)) continue;
        const std::string text = format_f64(v);
        auto back = parse_value(text);
        ASSERT_TRUE(back) << text;
        // Without `.0` or an exponent a whole value would parse as an integer, and get<double>()
        // below would convert it and hide that.
        ASSERT_TRUE(back->is_number_float()) << text;
        // Compared as bits because 0.0 == -0.0, so a lost sign would pass an ordinary comparison.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back->get<double>()),
                  std::bit_cast<std::uint64_t>(v))
            << text;
    }
}

TEST(JsonWriter, StringEscapes) {
    std::string out;
    append_string(out, "q\"b\\t\tn\nr\rb\bf\fu\x01\x1f\x7f/\xc3\xa9");
    EXPECT_EQ(out, "\"q\\\"b\\\\t\\tn\\nr\\rb\\bf\\fu\\u0001\\u001f\x7f/\xc3\xa9\"");
}

// The writer's texts leave without a second check, so no input may make one that is not JSON:
// ill-formed UTF-8 is repaired (one U+FFFD per maximal subpart), and a special byte is seen
// wherever it falls among the bytes skipped eight at a time.
TEST(JsonWriter, StringsAreJsonWhateverTheBytes) {
    const std::string bad = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> repaired[] = {
        {"\xff", bad},
        {"a\xc3", "a" + bad},                                    // cut off at the end
        {"\xe2\x82z", bad + "z"},                                // cut off before an ASCII byte
        {"\xc0\xaf", bad + bad},                                 // overlong
        {"\xed\xa0\x80", bad + bad + bad},                       // surrogate
        {"\xf0\x9f\x98\x80\xf0\x9f", "\xf0\x9f\x98\x80" + bad},  // whole, then cut off
    };
    for (const auto& [in, want] : repaired) {
        std::string out;
        append_string(out, in);
        EXPECT_EQ(out, "\"" + want + "\"") << in;
    }

    // The NUL row builds its string from a count and a character, because the literal "\0" would
    // end at once and give an empty string.
    const std::pair<std::string, std::string> specials[] = {
        {"\"", "\\\""},      {"\\", "\\\\"},
        {"\n", "\\n"},       {std::string(1, '\0'), "\\u0000"},
        {"\x1f", "\\u001f"}, {"\xc3\xa9", "\xc3\xa9"},
        {"\xff", bad}};
    // Moves the special byte through 20 positions: two blocks of eight and a tail of four, counted
    // from the start of the string. At 7 the two bytes of é fall on either side of the first block
    // boundary.
    for (std::size_t at = 0; at < 20; ++at) {
        for (const auto& [c, escaped] : specials) {
            std::string out;
            append_string(out, std::string(at, 'a') + c + std::string(19 - at, 'b'));
            EXPECT_EQ(out, "\"" + std::string(at, 'a') + escaped + std::string(19 - at, 'b') + "\"")
                << "at " << at;
        }
    }

    std::mt19937 random(7);
    // Lengths from 0 to 40 cover the empty string, strings shorter than eight bytes and several
    // blocks.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    for (int i = 0; i < 2000; ++i) {
        std::string in(static_cast<std::size_t>(length(random)), '\0');
        for (char& ch : in) ch = static_cast<char>(byte(random));
        std::string out;
        append_string(out, in);
        auto back = parse_value(out);
        ASSERT_TRUE(back) << "not JSON: " << out;
        // repair_utf8 serves as the reference: what the writer emits must decode to exactly the
        // same bytes.
        EXPECT_EQ(back->get<std::string>(), repair_utf8(in));
    }
}

TEST(JsonWriter, CompactAndPrettyLayouts) {
    // One sequence of calls feeds both styles, so the two texts can differ only in layout. Commas
    // and colons come from the Writer.
    auto write = [](Writer& w) {
        w.begin_object();
        w.key("id").string("x");
        w.key("n").u64(UINT64_MAX);
        w.key("m").i64(INT64_MIN);
        w.key("list").begin_array().end_array();
        w.key("nested").begin_object();
        w.key("xs").begin_array().f64(1.0).boolean(false).null().end_array();
        w.end_object();
        w.end_object();
    };
    Writer compact;
    write(compact);
    EXPECT_EQ(compact.str(),
              R"({"id":"x","n":18446744073709551615,"m":-9223372036854775808,"list":[],)"
              R"("nested":{"xs":[1.0,false,null]}})");
    Writer pretty(Writer::Style::pretty);
    write(pretty);
    EXPECT_EQ(pretty.str(),
              "{\n"
              "  \"id\": \"x\",\n"
              "  \"n\": 18446744073709551615,\n"
              "  \"m\": -9223372036854775808,\n"
              "  \"list\": [],\n"
              "  \"nested\": {\n"
              "    \"xs\": [\n"
              "      1.0,\n"
              "      false,\n"
              "      null\n"
              "    ]\n"
              "  }\n"
              "}");

    // Appending to a caller's buffer, element by element inside an array.
    std::string buf = "[";
    {
        // This Writer starts afresh at the end of the existing text: it adds no comma or bracket
        // for the surrounding array, so the caller supplies them.
        Writer w(buf);
        w.begin_object().key("a").i64(-1).end_object();
    }
    buf += ",";
    {
        Writer w(buf);
        w.begin_object().end_object();
    }
    buf += "]";
    EXPECT_EQ(buf, R"([{"a":-1},{}])");
    EXPECT_EQ(to_pretty_string(nlohmann::json::object()), "{}");
}

}  // namespace
}  // namespace brovika::json
