// The JSON field map: path lookup, which values count as readings, and the samples it makes.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hardware/parsers/json_payload.hpp"
#include "json/value.hpp"

namespace brovika::hardware {
namespace {

// Each case gives a root, a path and the compact JSON text expected back. A bracketed index that
// is no decimal number fitting 64 bits is ignored and the value under the name is returned, while
// a readable index past the end finds nothing: data.list[x] gives the whole list, data.list[3]
// gives nullptr.
TEST(JsonPathLookup, Table) {
    // The key "data[" has the value 7 so that the path "data[" has a literal match to pass over:
    // the table expects the object under "data" instead.
    const auto doc = nlohmann::json::parse(
        R"({"data": {"bt": 201.5, "list": [10, 20, 30], "grid": [[1, 2], [3, 4]]},
            "a": [[5, 6]], "é": {"x": 1}, "data[": 7})");
    const auto array_doc = nlohmann::json::parse("[7, 8]");
    struct Case {
        const nlohmann::json* root;
        const char* path;
        const char* found;  // the result's JSON text, or nullptr for nothing
    };
    const Case cases[] = {
        {&doc, "data.bt", "201.5"},
        {&doc, "data.list[1]", "20"},
        {&doc, "data.list[0]", "10"},
        {&doc, "data.list[+2]", "30"},
        {&doc, "data.list[3]", nullptr},  // past the end
        {&doc, "data..bt", "201.5"},      // empty segments are skipped
        {&doc, ".data.bt.", "201.5"},
        {&doc, "data.list[x]", "[10,20,30]"},  // no number: the name alone
        {&doc, "data.list[]", "[10,20,30]"},
        {&doc, "data.list[-1]", "[10,20,30]"},
        {&doc, "data.list[18446744073709551616]", "[10,20,30]"},  // beyond 64 bits
        {&doc, "data.list[18446744073709551615]", nullptr},
        {&array_doc, "[0]", "7"},
        {&array_doc, "[5]", nullptr},
        {&doc, "[0]", nullptr},        // an index into an object
        {&doc, "", nullptr},           // replaced below: the whole document
        {&doc, "a[1][2]", "[[5,6]]"},  // index text "1][2" is no number
        {&doc, "data[", "{\"bt\":201.5,\"grid\":[[1,2],[3,4]],\"list\":[10,20,30]}"},
        {&doc, "data.list[1é", "[10,20,30]"},  // a last character outside ASCII cuts no index
        {&doc, "é.x", "1"},
        {&doc, "Data.bt", nullptr},  // keys are case-sensitive
        {&doc, "data.bt.x", nullptr},
        {&doc, "data.missing", nullptr},
        {&doc, "data.bt[0]", nullptr},  // an index into a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const nlohmann::json* got = json_path_lookup(*c.root, c.path);
        // The empty path is checked by address, because the result must be the root itself and not
        // an equal copy. Its nullptr in the table would otherwise read as "nothing found".
        if (std::string(c.path).empty()) {
            EXPECT_EQ(got, &doc);
        } else if (!c.found) {
            // The streamed dump() is evaluated when the check fails, and then got is not null, so
            // the dereference holds.
            EXPECT_EQ(got, nullptr) << got->dump();
        } else {
            ASSERT_NE(got, nullptr);
            // dump() without arguments prints no spaces, and nlohmann's default object sorts its
            // keys. That is why the expected text for "data[" has grid before list, though the
            // document has them the other way round.
            EXPECT_EQ(got->dump(), c.found);
        }
    }
}

// Both bounds are inclusive: -50 and 1200 are readings, -50.5 and 1200.5 are not. The JSON type
// counts too, so the string "100" is refused although its text is a number in range.
TEST(AcceptedReading, FiniteNumbersInRangeOnly) {
    struct Case {
        const char* value;
        std::optional<double> reading;
    };
    const Case cases[] = {
        {"1200", 1200.0},
        {"-50", -50.0},
        {"250", 250.0},
        {"201.5", 201.5},
        {"0", 0.0},
        {"1200.5", std::nullopt},
        {"-50.5", std::nullopt},
        {"-51", std::nullopt},
        {"1e2", 100.0},
        {"\"100\"", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
        {"[100]", std::nullopt},
        {"{\"v\":100}", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto doc = json::parse_value(c.value);
        ASSERT_TRUE(doc);
        EXPECT_EQ(accepted_reading(&*doc), c.reading);
    }
    // A null pointer is a permitted argument and gives no reading.
    EXPECT_EQ(accepted_reading(nullptr), std::nullopt);
}

HardwareProfile json_profile() {
    HardwareProfile p = default_hardware_profile();
    p.id = "roaster-7";
    // The map lists et before bt while the payload below has bt first, so the sample order shows
    // which of the two is followed. The last two entries yield nothing: one path leads nowhere,
    // the other to a string.
    p.network.json_map = {{"et", "Exhaust", "data.et"},
                          {"bt", "Bean", "data.bt"},
                          {"gone", "Missing", "data.nothing"},
                          {"text", "Text", "data.text"}};
    return p;
}

TEST(MapJsonPayload, SamplesInMapOrderWithSourceAndSequence) {
    // The whitespace around the document must not disturb the parse. The source name fills both
    // device_id and connector_type, and 41 becomes the sequence number of both samples.
    const auto samples = map_json_payload(
        json_profile(), "  {\"data\": {\"bt\": 250, \"et\": 180.5, \"text\": \"100\"}}\n",
        "websocket", 41);
    ASSERT_TRUE(samples) << samples.error().message;
    // Four map entries leave two samples. This has to stop the test on failure, since the next
    // lines index the list.
    ASSERT_EQ(samples->size(), 2U);
    const TelemetrySample& et = (*samples)[0];
    const TelemetrySample& bt = (*samples)[1];
    EXPECT_EQ(et.channel_id, "et");
    EXPECT_EQ(et.channel_name, "Exhaust");
    EXPECT_EQ(et.value, 180.5);
    EXPECT_EQ(bt.channel_id, "bt");
    EXPECT_EQ(bt.value, 250.0);
    for (const auto& s : *samples) {
        EXPECT_EQ(s.device_id, "websocket");
        EXPECT_EQ(s.connector_type, "websocket");
        EXPECT_EQ(s.machine_profile, "roaster-7");
        EXPECT_EQ(s.quality, SampleQuality::ok);
        EXPECT_EQ(s.sequence_number, 41U);
        EXPECT_EQ(s.raw_value, s.value);
    }
}

// 9000 is above the 1200 limit and the other paths are absent, so no sample is left. That is a
// success with an empty list, not an error.
TEST(MapJsonPayload, DocumentWithoutReadingsIsAnEmptyList) {
    const auto samples = map_json_payload(json_profile(), R"({"data": {"bt": 9000}})", "mqtt", 0);
    ASSERT_TRUE(samples);
    EXPECT_TRUE(samples->empty());
}

TEST(MapJsonPayload, TextThatIsNotOneDocumentIsAParseError) {
    for (const char* text : {"hello", "", "{\"a\":1} {\"a\":2}", "{\"a\":"}) {
        SCOPED_TRACE(text);
        const auto samples = map_json_payload(json_profile(), text, "mqtt", 0);
        ASSERT_FALSE(samples);
        EXPECT_EQ(samples.error().code, HardwareErrorCode::parse_error);
        EXPECT_TRUE(samples.error().message.starts_with("bad JSON: ")) << samples.error().message;
        EXPECT_NE(samples.error().message.find(" at line 1 column "), std::string::npos)
            << samples.error().message;
    }
}

}  // namespace
}  // namespace brovika::hardware
