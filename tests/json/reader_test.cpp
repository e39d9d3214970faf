// The text reader: the messages and positions of malformed text, type and range refusals, and
// record reading in text order with duplicate, missing and trailing-element detection.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "json/reader.hpp"
#include "json/value.hpp"

namespace brovika::json {
namespace {

// Turns the result of parse_value into one comparable string. A success gives "(accepted)", which
// is no error message, so a table of refusals fails visibly when malformed text gets through, and
// the same helper can check that good text is taken.
std::string parse_error(std::string_view text) {
    auto v = parse_value(text);
    return v ? "(accepted)" : v.error().to_string();
}

// Pins wording and position together, so a change to either shows up here. Columns count from 1
// and start again after each newline. Text that ends too early is reported at the last character
// read: empty text gives column 0 and three spaces give column 3.
TEST(JsonReader, MalformedTextMessagesAndPositions) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"1 2", "trailing characters at line 1 column 3"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {"{,}", "key must be a string at line 1 column 2"},
        {"[", "EOF while parsing a list at line 1 column 1"},
        {"{", "EOF while parsing an object at line 1 column 1"},
        {"{\"a\"", "EOF while parsing an object at line 1 column 4"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"\"abc", "EOF while parsing a string at line 1 column 4"},
        {"tru", "EOF while parsing a value at line 1 column 3"},
        {"trx", "expected ident at line 1 column 3"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"x", "expected value at line 1 column 1"},
        {"[1,x]", "expected value at line 1 column 4"},
        {"01", "invalid number at line 1 column 2"},
        {"1.", "EOF while parsing a value at line 1 column 2"},
        {"1.x", "invalid number at line 1 column 3"},
        {"1e", "EOF while parsing a value at line 1 column 2"},
        {"1e+x", "invalid number at line 1 column 4"},
        {"-", "EOF while parsing a value at line 1 column 1"},
        {"-x", "invalid number at line 1 column 2"},
        {"1e400", "number out of range at line 1 column 5"},
        {"-1e400", "number out of range at line 1 column 6"},
        {"\"\\x\"", "invalid escape at line 1 column 3"},
        {"\"a\x01\"",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 "
         "column 3"},
        {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
        {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
        {"\"\\u12\"", "EOF while parsing a string at line 1 column 6"},
        {"\"\\u12G4\"", "invalid escape at line 1 column 6"},
        {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
        {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},
        {"[\n1,\n]", "trailing comma at line 3 column 1"},
        {"{\n  \"a\": [1,\n  2\n  3]}", "expected `,` or `]` at line 4 column 3"},
        {std::string(200, '['), "recursion limit exceeded at line 1 column 128"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_error(c.text), c.message);
    }
}

TEST(JsonReader, WellFormedEdgesAreAccepted) {
    // 127 nested arrays are the deepest accepted here. The row of 200 brackets in the test above
    // is refused at column 128, so the two tests hold the limit from both sides.
    const std::string deepest = std::string(127, '[') + std::string(127, ']');
    for (const std::string& text :
         {std::string(" {\"a\" : [ ] , \"b\":{}}\r\n\t"), std::string("\"\\ud83d\\ude00\\/\\b\""),
          std::string("-0"), std::string("1E-2"), std::string("0.5e+3"),
          std::string("\"\xc3\xa9\xf0\x9f\x98\x80\""), deepest}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_error(text), "(accepted)");
    }
    // Acceptance alone does not show that escapes are decoded, so this checks the bytes. The pair
    // D83D DE00 combines to 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which is F0 9F 98 80 in
    // UTF-8, and 00E9 becomes C3 A9.
    auto s = parse_value("\"\\ud83d\\ude00\\u00e9\"");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->get<std::string>(), "\xf0\x9f\x98\x80\xc3\xa9");
}

// One value read with a typed reader from text: the refusal, or "ok".
template <class F>
std::string typed(std::string_view text, F read) {
    // finish() is not called, so only the value itself is judged and not what follows it. The
    // value read is dropped too: "ok" says that it was accepted, not what it was.
    Reader r(text);
    auto v = read(r);
    return v ? "ok" : v.error().to_string();
}

// Separates two refusals. A value of the wrong kind is an "invalid type", while an integer of the
// right kind that does not fit the target is an "invalid value". A number with a point or an
// exponent is of the wrong kind for an integer even when it is whole, as 8.0 and 1e3 show.
TEST(JsonReader, TypeAndRangeRefusalsNameWhatWasFound) {
    struct Case {
        std::string got;
        std::string want;
    };
    auto str = [](Reader& r) { return r.read_string(); };
    auto u8 = [](Reader& r) { return r.read_integer<std::uint8_t>(); };
    auto u16 = [](Reader& r) { return r.read_integer<std::uint16_t>(); };
    auto i32 = [](Reader& r) { return r.read_integer<std::int32_t>(); };
    auto i64 = [](Reader& r) { return r.read_integer<std::int64_t>(); };
    auto u64 = [](Reader& r) { return r.read_integer<std::uint64_t>(); };
    auto boolean = [](Reader& r) { return r.read_bool(); };
    auto f64 = [](Reader& r) { return r.read_f64(); };
    // The name given to expect::record comes back in the refusal as "expected struct
    // HardwareProfile".
    auto record = [](Reader& r) { return r.begin_record(expect::record("HardwareProfile")); };
    auto seq = [](Reader& r) { return r.begin_array(); };
    // Scalars are read before they are refused, so the column is their last character: null gives
    // 4. Arrays and objects are refused before their bracket is taken, so `[1]` gives column 0 and
    // ` {}` gives 1. 18446744073709551616 is one more than the u64 maximum; it is read as a
    // floating-point number and so refused for its type, not its range.
    const Case cases[] = {
        {typed("5", str), "invalid type: integer `5`, expected a string at line 1 column 1"},
        {typed("null", str), "invalid type: null, expected a string at line 1 column 4"},
        {typed("[1]", str), "invalid type: sequence, expected a string at line 1 column 0"},
        {typed(" {}", str), "invalid type: map, expected a string at line 1 column 1"},
        {typed("1.5", i64), "invalid type: floating point `1.5`, expected i64 at line 1 column 3"},
        {typed("8.0", u8), "invalid type: floating point `8.0`, expected u8 at line 1 column 3"},
        {typed("1e3", u16),
         "invalid type: floating point `1000.0`, expected u16 at line 1 column 3"},
        {typed("-0", u8), "ok"},
        {typed("-0.0", u8), "invalid type: floating point `-0.0`, expected u8 at line 1 column 4"},
        {typed("70000", u16), "invalid value: integer `70000`, expected u16 at line 1 column 5"},
        {typed("65536", u16), "invalid value: integer `65536`, expected u16 at line 1 column 5"},
        {typed("65535", u16), "ok"},
        {typed("-1", u8), "invalid value: integer `-1`, expected u8 at line 1 column 2"},
        {typed("2147483648", i32),
         "invalid value: integer `2147483648`, expected i32 at line 1 column 10"},
        {typed("-2147483648", i32), "ok"},
        {typed("18446744073709551615", u64), "ok"},
        {typed("18446744073709551616", u64),
         "invalid type: floating point `1.8446744073709552e+19`, expected u64 at line 1 column 20"},
        {typed("-9223372036854775808", i64), "ok"},
        {typed("\"x\\n\\\"\"", boolean),
         "invalid type: string \"x\\n\\\"\", expected a boolean at line 1 column 7"},
        {typed("1", boolean), "invalid type: integer `1`, expected a boolean at line 1 column 1"},
        {typed("true", f64), "invalid type: boolean `true`, expected f64 at line 1 column 4"},
        {typed("true", record),
         "invalid type: boolean `true`, expected struct HardwareProfile at line 1 column 4"},
        {typed("\"a\"", record),
         "invalid type: string \"a\", expected struct HardwareProfile at line 1 column 3"},
        {typed("{}", seq), "invalid type: map, expected a sequence at line 1 column 0"},
        {typed("", str), "EOF while parsing a value at line 1 column 0"},
        {typed("tx", str), "expected ident at line 1 column 2"},
    };
    // The readers already ran while the table was built, so this loop only compares strings.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The kind follows from how the number is written: a point or an exponent makes it floating, a
// minus sign on a nonzero integer makes it signed, and other integers are unsigned.
TEST(JsonReader, NumbersKeepTheirKind) {
    Reader r("[18446744073709551615, -9223372036854775808, 7, -7, -0.0, 1e2, 2.5, 1e-400, -0]");
    ASSERT_TRUE(r.begin_array());
    // next_element has to come before each read_number: it reports whether another element
    // follows. Once it reports none, end_array closes the list and finish checks that nothing else
    // is left in the text.
    std::vector<Number> got;
    while (*r.next_element()) got.push_back(*r.read_number());
    ASSERT_TRUE(r.end_array());
    ASSERT_TRUE(r.finish());
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[0].kind, Number::Kind::unsigned_int);
    // Both 64-bit extremes must come back exactly. A double has 53 bits of precision, so passing
    // through one would lose the low digits of UINT64_MAX.
    EXPECT_EQ(got[0].u, UINT64_MAX);
    EXPECT_EQ(got[1].kind, Number::Kind::signed_int);
    EXPECT_EQ(got[1].i, INT64_MIN);
    EXPECT_EQ(got[2].kind, Number::Kind::unsigned_int);
    EXPECT_EQ(got[3].kind, Number::Kind::signed_int);
    EXPECT_EQ(got[3].i, -7);
    EXPECT_EQ(got[4].kind, Number::Kind::floating);
    // -0.0 compares equal to 0.0, so only the sign bit can show that the minus sign was kept.
    EXPECT_TRUE(std::signbit(got[4].f));
    EXPECT_EQ(got[5].kind, Number::Kind::floating);
    EXPECT_EQ(got[5].f, 100.0);
    EXPECT_EQ(got[6].f, 2.5);
    EXPECT_EQ(got[7].kind, Number::Kind::floating);  // underflow reads as zero
    EXPECT_EQ(got[7].f, 0.0);
    EXPECT_EQ(got[8].kind, Number::Kind::unsigned_int);  // "-0" is an integer within range
    EXPECT_EQ(got[8].u, 0u);
}

// The order matters: read_enum returns a position in this array, and the "unknown variant" message
// lists the names in the same order. Moving an entry breaks the index checks at the end of the
// test below.
constexpr std::array<std::string_view, 13> kConnectors = {
    "simulated",   "usb_serial",     "modbus_rtu", "modbus_tcp", "tcp_socket",
    "udp",         "http_polling",   "web_socket", "mqtt",       "ble_gatt",
    "plc_gateway", "generic_vendor", "phidget"};
// With two names the message reads "expected `C` or `F`"; the longer list above gives the
// "expected one of" form.
constexpr std::array<std::string_view, 2> kUnits = {"C", "F"};

// A variant may be written as a plain string or as an object with that one key and a null value.
// The name is matched exactly, so "c" is not "C".
TEST(JsonReader, Enumerations) {
    auto conn = [](Reader& r) { return r.read_enum(kConnectors); };
    auto unit = [](Reader& r) { return r.read_enum(kUnits); };
    struct Case {
        std::string got;
        std::string want;
    };
    // In the object form the name is checked before its value, so `{"x":null}` is refused at
    // column 4, the end of the key. A known name with a value other than null fails on the value,
    // and a second key is refused even when it names a known variant.
    const Case cases[] = {
        {typed("\"modbus_tcp\"", conn), "ok"},
        {typed(" { \"modbus_tcp\" : null } ", conn), "ok"},
        {typed("\"websocket\"", conn),
         "unknown variant `websocket`, expected one of `simulated`, `usb_serial`, `modbus_rtu`, "
         "`modbus_tcp`, `tcp_socket`, `udp`, `http_polling`, `web_socket`, `mqtt`, `ble_gatt`, "
         "`plc_gateway`, `generic_vendor`, `phidget` at line 1 column 11"},
        {typed("\"c\"", unit), "unknown variant `c`, expected `C` or `F` at line 1 column 3"},
        {typed("3", conn), "expected value at line 1 column 1"},
        {typed("null", conn), "expected value at line 1 column 1"},
        {typed("[\"mqtt\"]", conn), "expected value at line 1 column 1"},
        {typed("{}", conn), "expected value at line 1 column 2"},
        {typed("{\"C\":1}", unit), "invalid type: integer `1`, expected unit at line 1 column 6"},
        {typed("{\"C\":null,\"F\":null}", unit), "expected value at line 1 column 9"},
        {typed("{\"x\":null}", unit),
         "unknown variant `x`, expected `C` or `F` at line 1 column 4"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

    Reader r("{\"mqtt\":null}");
    EXPECT_EQ(*r.read_enum(kConnectors), 8u);
    // Null means "no value" to read_optional_enum alone; read_enum refuses it, as a row above
    // shows.
    Reader n("null");
    EXPECT_EQ(*n.read_optional_enum(kConnectors), std::nullopt);
    Reader m("\"udp\"");
    EXPECT_EQ(*m.read_optional_enum(kConnectors), std::optional<std::size_t>(5));
}

// A small record read the way the device-profile readers read theirs: `name` text and `port`
// u16 both required, an object in text order or an array of the two values.
struct Endpoint {
    std::string name;
    std::uint16_t port = 0;
};

// begin_record tells which of the two forms the text has, and each form has its own path below.
// Every failed read returns at once, so the first refusal in text order is the one reported.
ReadResult<Endpoint> read_endpoint(Reader& r) {
    auto shape = r.begin_record(expect::record("Endpoint"));
    if (!shape) return tl::unexpected(shape.error());
    Endpoint e;
    // Indexed by the field number worked out below: 0 for name, 1 for port.
    bool seen[2] = {false, false};
    if (*shape == Reader::Shape::object) {
        for (;;) {
            auto key = r.next_key();
            if (!key) return tl::unexpected(key.error());
            // Two levels of result: the outer one holds a reading error, and an empty inner one
            // means that the object has no more keys.
            if (!*key) break;
            const int field = **key == "name" ? 0 : **key == "port" ? 1 : -1;
            if (field < 0) {
                // The value must be consumed before the next key can be read, and skipping still
                // refuses malformed text. The continue passes over the duplicate check, so an
                // unknown key may repeat.
                if (auto s = r.skip_value(); !s) return tl::unexpected(s.error());
                continue;
            }
            // Checked before the value is read, so the position is the end of the repeated key:
            // column 18 in `{"name":"a","name":"b","port":1}`.
            if (seen[field]) return r.fail(duplicate_field(**key));
            seen[field] = true;
            if (field == 0) {
                auto v = r.read_string();
                if (!v) return tl::unexpected(v.error());
                e.name = *v;
            } else {
                auto v = r.read_integer<std::uint16_t>();
                if (!v) return tl::unexpected(v.error());
                e.port = *v;
            }
        }
        // The closing brace is taken before the check for missing fields, so those refusals point
        // at it: `{"name":"a"}` gives column 12. With both fields absent, name is the one
        // reported.
        if (auto end = r.end_object(); !end) return tl::unexpected(end.error());
        if (!seen[0]) return r.fail(missing_field("name"));
        if (!seen[1]) return r.fail(missing_field("port"));
        return e;
    }
    std::size_t n = 0;
    for (; n < 2; ++n) {
        auto more = r.next_element();
        if (!more) return tl::unexpected(more.error());
        // n is the number of elements already read, so `["a"]` reports length 1. The closing
        // bracket is not yet taken, hence column 4 and not 5.
        if (!*more) return r.fail(invalid_length(n, expect::record_elements("Endpoint", 2)));
        if (n == 0) {
            auto v = r.read_string();
            if (!v) return tl::unexpected(v.error());
            e.name = *v;
        } else {
            auto v = r.read_integer<std::uint16_t>();
            if (!v) return tl::unexpected(v.error());
            e.port = *v;
        }
    }
    // Surplus elements are found here, since the loop stops after two: `["a",1,2]` is refused at
    // the 2, column 8.
    if (auto end = r.end_array(); !end) return tl::unexpected(end.error());
    return e;
}

// Reads a whole text as one record and gives "name:port" or the refusal. finish runs only after a
// good record, so text left over is reported only when the record itself was sound.
std::string endpoint(std::string_view text) {
    Reader r(text);
    auto e = read_endpoint(r);
    if (e) {
        if (auto f = r.finish(); !f) return f.error().to_string();
        return e->name + ":" + std::to_string(e->port);
    }
    return e.error().to_string();
}

TEST(JsonReader, RecordsInTextOrder) {
    struct Case {
        std::string text;
        std::string want;
    };
    // Keys are case-sensitive: "Name" is skipped as unknown, and the record then lacks its name. A
    // trailing comma inside a skipped value is refused as "expected value", unlike one in an array
    // that is read element by element.
    const Case cases[] = {
        {R"({"name":"a","port":1})", "a:1"},
        {R"({"port":2,"x":{"deep":[1,{"k":null}],"e":"\u00e9"},"name":"b","x":3})", "b:2"},
        {R"(["c", 3])", "c:3"},
        // text order: the first refusal in the text is reported, before any missing key
        {R"({"port":70000,"name":5})",
         "invalid value: integer `70000`, expected u16 at line 1 column 13"},
        {R"({"name":"a","name":"b","port":1})", "duplicate field `name` at line 1 column 18"},
        {R"({"name":"a"})", "missing field `port` at line 1 column 12"},
        {R"({"Name":"a","port":1})", "missing field `name` at line 1 column 21"},
        {R"(["a"])",
         "invalid length 1, expected struct Endpoint with 2 elements at line 1 column 4"},
        {R"(["a",1,2])", "trailing characters at line 1 column 8"},
        {R"(["a",1,])", "trailing comma at line 1 column 8"},
        // unrecognised values are skipped but must be well-formed
        {R"({"x":[1,],"name":"a","port":1})", "expected value at line 1 column 9"},
        {R"({"x":{"k" 1},"name":"a","port":1})", "expected `:` at line 1 column 11"},
        {R"({"x":"\q","name":"a","port":1})", "invalid escape at line 1 column 8"},
        {R"({"name":"a","port":1} x)", "trailing characters at line 1 column 23"},
        {"7", "invalid type: integer `7`, expected struct Endpoint at line 1 column 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(endpoint(c.text), c.want);
    }
    // An unrecognised key may stand twice; deep unrecognised nesting is bounded.
    EXPECT_EQ(endpoint(R"({"x":1,"x":2,"name":"a","port":1})"), "a:1");
    // The outer object counts as a level too. It takes 5 characters up to the colon and leaves
    // room for 126 arrays; the 127th bracket, at column 5 + 127 = 132, would be level 128 and is
    // refused.
    EXPECT_EQ(endpoint("{\"x\":" + std::string(300, '[')),
              "recursion limit exceeded at line 1 column 132");
}

}  // namespace
}  // namespace brovika::json
