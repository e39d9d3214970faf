// The two profile readers: the value form (a command's parsed `profile` argument) and the text
// form (an imported document), on the same rules and, where they differ on purpose, apart.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hardware/profile.hpp"
#include "hardware/profile_json.hpp"
#include "json/value.hpp"

namespace brovika::hardware {
namespace {

// The value form reads what the bridge parsed; a repeated key reaches it once, the later value.
Result<HardwareProfile> from_value(std::string_view text) {
    auto tree = json::parse_value(text);
    if (!tree) return fail("test input does not parse: " + tree.error().to_string());
    return hardware_profile_from_value(*tree);
}

std::string refusal(const Result<HardwareProfile>& r) {
    return r ? std::string("<accepted>") : r.error().message();
}

const std::string kConnectorNames =
    "one of `simulated`, `usb_serial`, `modbus_rtu`, `modbus_tcp`, `tcp_socket`, `udp`, "
    "`http_polling`, `web_socket`, `mqtt`, `ble_gatt`, `plc_gateway`, `generic_vendor`, "
    "`phidget`";
const std::string kMetricNames =
    "one of `bt`, `et`, `ibts`, `exhaust`, `inlet`, `drum`, `ambient`, `airflow`, `gas`, "
    "`power`, `pressure`, `humidity`, `cooling_tray`, `vacuum`, `burner`, `ror`, `custom`";

// A channel entry with every key; tests replace or drop one.
constexpr std::string_view kChannel =
    R"("channelId":"bt","channelName":"BT","metric":"bt","calibrationOffset":0,)"
    R"("calibrationSlope":1,"probeType":"k")";

struct Accepted {
    const char* name;
    std::string input;
    std::function<void(HardwareProfile&)> expect;  // applied to the default profile
};

// Documents both readers take, and the profile each must give.
std::vector<Accepted> accepted_cases() {
    return {
        {"empty object", "{}", [](HardwareProfile&) {}},
        {"empty array", "[]", [](HardwareProfile&) {}},
        {"only name", R"({"name":"Line 2"})", [](HardwareProfile& p) { p.name = "Line 2"; }},
        {"array of one text is the id", R"(["r1"])", [](HardwareProfile& p) { p.id = "r1"; }},
        {"partial reconnect keeps the other defaults", R"({"reconnect":{"enabled":false}})",
         [](HardwareProfile& p) { p.reconnect.enabled = false; }},
        {"keys in another case are unknown", R"({"Name":"x","ID":"y","serial":{"BaudRate":1}})",
         [](HardwareProfile&) {}},
        {"unknown keys of any type at any level",
         R"({"zz":{"a":[1,{"b":null}],"c":1.5e300},"serial":{"extra":true,"port":"/dev/ttyUSB0"},)"
         R"("channels":[{)" +
             std::string(kChannel) + R"(,"note":[[]]}],"network":{"path":"x"}})",
         [](HardwareProfile& p) {
             p.serial.port = "/dev/ttyUSB0";
             p.channels = {{"bt", "BT", Metric::bt, 0.0, 1.0, ProbeType::k}};
         }},
        {"metric missing and metric null both give none",
         R"({"channels":[{"channelId":"a","channelName":"A","calibrationOffset":0,)"
         R"("calibrationSlope":1,"probeType":"vendor"},{"channelId":"b","channelName":"B",)"
         R"("metric":null,"calibrationOffset":0.5,"calibrationSlope":2,"probeType":"ir"}]})",
         [](HardwareProfile& p) {
             p.channels = {{"a", "A", std::nullopt, 0.0, 1.0, ProbeType::vendor},
                           {"b", "B", std::nullopt, 0.5, 2.0, ProbeType::ir}};
         }},
        {"channel as a six-element array",
         R"({"channels":[["bt","BT",null,0,1,"k"],)"
         R"(["et","ET","et",-2.5,1e0,"pt100"]]})",
         [](HardwareProfile& p) {
             p.channels = {{"bt", "BT", std::nullopt, 0.0, 1.0, ProbeType::k},
                           {"et", "ET", Metric::et, -2.5, 1.0, ProbeType::pt100}};
         }},
        {"enumeration as an object of one null member", R"({"connector":{"mqtt":null}})",
         [](HardwareProfile& p) { p.connector = ConnectorType::mqtt; }},
        {"signal as a short array", R"({"signal":[0.5]})",
         [](HardwareProfile& p) { p.signal.smoothing = 0.5; }},
        {"json map entry as an array", R"({"network":{"jsonMap":[["bt","Bean","data.bt"]]}})",
         [](HardwareProfile& p) {
             p.network.json_map = {{"bt", "Bean", "data.bt"}};
         }},
        {"integers given to floats",
         R"({"signal":{"smoothing":1},"modbus":{"registers":[)"
         R"({"channelId":"a","channelName":"A","space":"input",)"
         R"("address":65535,"regType":"uint32","scale":2,"offset":-1}]}})",
         [](HardwareProfile& p) {
             p.signal.smoothing = 1.0;
             p.modbus.registers = {
                 {"a", "A", RegisterSpace::input, 65535, RegisterType::uint32, 2.0, -1.0}};
         }},
        {"edges of the integer ranges",
         R"({"readIntervalMs":18446744073709551615,"schemaVersion":4294967295,)"
         R"("serial":{"dataBits":255,"stopBits":0},"phidget":{"networkPort":65535,"channels":[)"
         R"({"channelId":"p","serialNumber":-2147483648,"hubPort":-1,"isHubPortDevice":true,)"
         R"("channel":2147483647,"probeType":"t","dataIntervalMs":4294967295}]}})",
         [](HardwareProfile& p) {
             p.read_interval_ms = 18446744073709551615u;
             p.schema_version = 4294967295u;
             p.serial.data_bits = 255;
             p.serial.stop_bits = 0;
             p.phidget.network_port = 65535;
             p.phidget.channels = {
                 {"p", -2147483648, -1, true, 2147483647, ProbeType::t, 4294967295u}};
         }},
        {"minus zero written as an integer is the integer 0", R"({"serial":{"stopBits":-0}})",
         [](HardwareProfile& p) { p.serial.stop_bits = 0; }},
        {"headers kept exactly as written",
         R"({"network":{"headers":["X-Key: abc","no colon"],"authToken":"tok"}})",
         [](HardwareProfile& p) {
             p.network.headers = {"X-Key: abc", "no colon"};
             p.network.auth_token = "tok";
         }},
        {"no cross-field checks",
         R"({"id":"","timeoutMs":0,"schemaVersion":0,)"
         R"("reconnect":{"baseDelayMs":9,"maxDelayMs":1}})",
         [](HardwareProfile& p) {
             p.id = "";
             p.timeout_ms = 0;
             p.schema_version = 0;
             p.reconnect.base_delay_ms = 9;
             p.reconnect.max_delay_ms = 1;
         }},
        {"texts with escapes", R"({"name":"a\"b\\c\u00e9\n"})",
         [](HardwareProfile& p) { p.name = "a\"b\\c\xC3\xA9\n"; }},
    };
}

TEST(ProfileReaders, BothFormsAcceptTheSameDocuments) {
    for (const auto& c : accepted_cases()) {
        SCOPED_TRACE(c.name);
        HardwareProfile want = default_hardware_profile();
        c.expect(want);
        auto v = from_value(c.input);
        ASSERT_TRUE(v) << v.error().message();
        EXPECT_EQ(*v, want);
        auto t = hardware_profile_from_text(c.input);
        ASSERT_TRUE(t) << t.error().message();
        EXPECT_EQ(*t, want);
    }
}

struct Refused {
    std::string input;
    std::string message;  // the value form's message
    int text_column;      // the text form adds " at line 1 column {}"
};

// Refusals worded the same by both readers (the text form adds " at line {} column {}").
std::vector<Refused> shared_refusals() {
    return {
        {R"({"name":null})", "invalid type: null, expected a string", 12},
        {R"({"reconnect":null})", "invalid type: null, expected struct ReconnectPolicy", 17},
        {R"({"serial":null})", "invalid type: null, expected struct SerialConfig", 14},
        {R"({"channels":{}})", "invalid type: map, expected a sequence", 12},
        {R"({"channels":null})", "invalid type: null, expected a sequence", 16},
        {R"({"diagnosticsLogging":"true"})", R"(invalid type: string "true", expected a boolean)",
         28},
        {R"({"modbus":{"tcpPort":65536}})", "invalid value: integer `65536`, expected u16", 26},
        {R"({"network":{"port":70000}})", "invalid value: integer `70000`, expected u16", 24},
        {R"({"serial":{"dataBits":256}})", "invalid value: integer `256`, expected u8", 25},
        {R"({"serial":{"dataBits":-1}})", "invalid value: integer `-1`, expected u8", 24},
        {R"({"readIntervalMs":-1})", "invalid value: integer `-1`, expected u64", 20},
        {R"({"serial":{"dataBits":8.0}})", "invalid type: floating point `8.0`, expected u8", 25},
        {R"({"serial":{"baudRate":9600.0}})", "invalid type: floating point `9600.0`, expected u32",
         28},
        {R"({"timeoutMs":1e3})", "invalid type: floating point `1000.0`, expected u64", 16},
        // beyond 64 bits an integer counts as a float
        {R"({"readIntervalMs":18446744073709551616})",
         "invalid type: floating point `1.8446744073709552e+19`, expected u64", 38},
        {R"({"signal":{"smoothing":"0.5"}})", R"(invalid type: string "0.5", expected f64)", 28},
        {R"({"phidget":{"channels":[{"channelId":"p","serialNumber":2147483648}]}})",
         "invalid value: integer `2147483648`, expected i32", 66},
        {R"({"connector":"websocket"})", "unknown variant `websocket`, expected " + kConnectorNames,
         24},
        {R"({"connector":{"websocket":null}})",
         "unknown variant `websocket`, expected " + kConnectorNames, 25},
        {R"({"tempUnit":"c"})", "unknown variant `c`, expected `C` or `F`", 15},
        {R"({"channels":[{"channelId":"a","channelName":"A","metric":"BT"}]})",
         "unknown variant `BT`, expected " + kMetricNames, 61},
        {R"({"connector":{"modbus_tcp":1}})", "invalid type: integer `1`, expected unit", 28},
        {R"({"registerMap":{"verification":"unverified"}})", "missing field `controllerVersion`",
         44},
        {R"({"registerMap":[]})",
         "invalid length 0, expected struct RegisterMapMeta with 3 elements", 17},
        {R"({"channels":[{"ChannelId":"a","channelName":"A","calibrationOffset":0,)"
         R"("calibrationSlope":1,"probeType":"k"}]})",
         "missing field `channelId`", 107},
        {R"({"channels":[{"channelId":"a","channelName":"A","calibrationOffset":0,)"
         R"("calibrationSlope":1}]})",
         "missing field `probeType`", 91},
        {R"({"channels":[{"channelId":"a","calibrationOffset":0,"calibrationSlope":1}]})",
         "missing field `channelName`", 73},
        {R"({"channels":[{"channelId":5}]})", "invalid type: integer `5`, expected a string", 27},
        {R"({"channels":[["bt","BT"]]})",
         "invalid length 2, expected struct ChannelMap with 6 elements", 24},
        {R"({"network":{"jsonMap":[["bt","BT"]]}})",
         "invalid length 2, expected struct JsonFieldMap with 3 elements", 34},
        {R"({"modbus":{"registers":[["a","A","coil"]]}})",
         "unknown variant `coil`, expected `holding` or `input`", 39},
        {R"("abc")", R"(invalid type: string "abc", expected struct HardwareProfile)", 5},
        {"null", "invalid type: null, expected struct HardwareProfile", 4},
        {"3", "invalid type: integer `3`, expected struct HardwareProfile", 1},
        {"true", "invalid type: boolean `true`, expected struct HardwareProfile", 4},
    };
}

TEST(ProfileReaders, SharedRefusalsHaveTheSameMessage) {
    for (const auto& c : shared_refusals()) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(refusal(from_value(c.input)), c.message);
        EXPECT_EQ(refusal(hardware_profile_from_text(c.input)),
                  c.message + " at line 1 column " + std::to_string(c.text_column));
    }
}

// The value form visits keys in ascending byte order; the text form in the order written.
TEST(ProfileReaders, FirstRefusalFollowsEachFormsOrder) {
    const std::string input = R"({"name":1,"id":2})";
    EXPECT_EQ(refusal(from_value(input)), "invalid type: integer `2`, expected a string");
    EXPECT_EQ(refusal(hardware_profile_from_text(input)),
              "invalid type: integer `1`, expected a string at line 1 column 9");
    // a wrong value is reported before the missing keys of the same record
    EXPECT_EQ(refusal(from_value(R"({"channels":[{"probeType":5}]})")),
              "invalid type: integer `5`, expected string or map");
}

struct Apart {
    const char* name;
    std::string input;
    std::string value_form;  // "<accepted>" when the value form takes it
    std::string text_form;
};

// Where the two readers answer differently on purpose: the text form sees the document itself.
TEST(ProfileReaders, TextFormIsStricterWhereItSeesTheText) {
    const Apart cases[] = {
        {"repeated key: the tree kept the later value", R"({"id":"a","id":"b"})", "<accepted>",
         "duplicate field `id` at line 1 column 14"},
        {"repeated key in a nested record", R"({"serial":{"port":"a","port":"b"}})", "<accepted>",
         "duplicate field `port` at line 1 column 28"},
        {"array longer than its record", R"({"signal":[0.5,10,1]})",
         "invalid length 3, expected fewer elements in array",
         "trailing characters at line 1 column 19"},
        {"trailing comma after the last field", R"({"signal":[0.5,10,]})", "<not json>",
         "trailing comma at line 1 column 19"},
        {"enumeration as a number", R"({"connector":3})",
         "invalid type: integer `3`, expected string or map", "expected value at line 1 column 14"},
        {"enumeration as null", R"({"serial":{"dialect":null}})",
         "invalid type: null, expected string or map", "expected value at line 1 column 22"},
        {"enumeration as an array", R"({"tempUnit":["C"]})",
         "invalid type: sequence, expected string or map", "expected value at line 1 column 13"},
        {"enumeration as an empty object", R"({"connector":{}})",
         "invalid value: map, expected map with a single key",
         "expected value at line 1 column 15"},
        {"enumeration as an object of two members", R"({"connector":{"mqtt":null,"udp":null}})",
         "invalid value: map, expected map with a single key",
         "expected value at line 1 column 25"},
        {"optional metric as a number",
         R"({"channels":[{"channelId":"a","channelName":"A","metric":1,"calibrationOffset":0,)"
         R"("calibrationSlope":1,"probeType":"k"}]})",
         "invalid type: integer `1`, expected string or map", "expected value at line 1 column 58"},
        {"record with required keys longer than its fields",
         R"({"channels":[["a","A",null,0,1,"k",1]]})",
         "invalid length 7, expected fewer elements in array",
         "trailing characters at line 1 column 36"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value_form != "<not json>") {
            const auto v = from_value(c.input);
            EXPECT_EQ(refusal(v), c.value_form);
        }
        EXPECT_EQ(refusal(hardware_profile_from_text(c.input)), c.text_form);
    }
    auto later = from_value(R"({"id":"a","id":"b"})");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->id, "b");
    // an unknown key may repeat in the text
    auto repeated = hardware_profile_from_text(R"({"x":1,"x":[2],"name":"n"})");
    ASSERT_TRUE(repeated) << repeated.error().message();
    EXPECT_EQ(repeated->name, "n");
}

// Text-only refusals: the document itself, and where in it reading stopped.
TEST(ProfileTextReader, RefusesMalformedTextWithItsPlace) {
    std::string nineteen =
        R"(["id","name","machine","maker","model",["unverified","",""],1,"simulated","C",)"
        R"(1000,1500,[],[],[],[],[],[],[],false)";
    struct Case {
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {" \t\r\n ", "EOF while parsing a value at line 2 column 1"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"{}\n\n  {}", "trailing characters at line 3 column 3"},
        {"{\n  \"id\": 5\n}", "invalid type: integer `5`, expected a string at line 2 column 9"},
        {R"({"channels":[)", "EOF while parsing a list at line 1 column 13"},
        {R"({"id":"a")", "EOF while parsing an object at line 1 column 9"},
        {R"({"id":"a)", "EOF while parsing a string at line 1 column 8"},
        {R"({"id" "a"})", "expected `:` at line 1 column 7"},
        {R"({"id":"a",})", "trailing comma at line 1 column 11"},
        {R"({"id":"a" "name":"b"})", "expected `,` or `}` at line 1 column 11"},
        {R"({"zz":[1 2]})", "expected `,` or `]` at line 1 column 10"},
        {R"({"zz":tru})", "expected ident at line 1 column 10"},
        {R"({"zz":01})", "invalid number at line 1 column 8"},
        {R"({"signal":{"smoothing":1e400}})", "number out of range at line 1 column 28"},
        {R"({1:2})", "key must be a string at line 1 column 2"},
        {R"({"id":"\q"})", "invalid escape at line 1 column 9"},
        {"{\"id\":\"a\x01\"}",
         "control character (\\u0000-\\u001F) found while parsing a string "
         "at line 1 column 9"},
        {R"({"id":"\ud800x"})", "unexpected end of hex escape at line 1 column 14"},
        {R"({"id":"\ud800\u0041"})", "lone leading surrogate in hex escape at line 1 column 19"},
        {R"({"id":"\u12"})", "invalid escape at line 1 column 12"},
        {"{\"id\":\"a\xFF\"}", "invalid unicode code point at line 1 column 9"},
        {nineteen + "]", "<accepted>"},
        {nineteen + ",true]", "trailing characters at line 1 column 116"},
        {nineteen + ",]", "trailing comma at line 1 column 116"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(refusal(hardware_profile_from_text(c.input)), c.message);
    }
}

// Unknown values are skipped without recursion past a fixed depth, so a hostile file cannot
// exhaust the stack.
TEST(ProfileTextReader, DeepUnknownValuesAreRefusedNotRecursedInto) {
    const std::string deep = R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const auto r = hardware_profile_from_text(deep);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message().starts_with("recursion limit exceeded at line 1 column "))
        << r.error().message();
    // a reasonable depth is still skipped
    const std::string fine = R"({"x":)" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_TRUE(hardware_profile_from_text(fine));
}

}  // namespace
}  // namespace brovika::hardware
