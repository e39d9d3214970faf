// The record family, its enumerations, the writers and the preset catalogue.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hardware/presets.hpp"
#include "hardware/profile.hpp"
#include "hardware/profile_json.hpp"
#include "json/value.hpp"

namespace brovika::hardware {
namespace {

// The default profile as exported: 66 lines, no final line feed.
constexpr std::string_view kDefaultPretty = R"({
  "id": "default",
  "name": "Simulator",
  "machine": "Built-in simulator",
  "manufacturer": "",
  "model": "",
  "registerMap": {
    "verification": "unverified",
    "controllerVersion": "",
    "source": ""
  },
  "schemaVersion": 1,
  "connector": "simulated",
  "tempUnit": "C",
  "readIntervalMs": 1000,
  "timeoutMs": 1500,
  "reconnect": {
    "enabled": true,
    "baseDelayMs": 1000,
    "maxDelayMs": 15000,
    "maxAttempts": 0
  },
  "signal": {
    "smoothing": 0.0,
    "rorWindowSeconds": 15.0
  },
  "serial": {
    "port": "",
    "baudRate": 115200,
    "dataBits": 8,
    "parity": "none",
    "stopBits": 1,
    "flowControl": "none",
    "dialect": "tc4_ascii",
    "csvDelimiter": ","
  },
  "modbus": {
    "tcpHost": "127.0.0.1",
    "tcpPort": 502,
    "slaveId": 1,
    "byteOrder": "big_endian",
    "wordOrder": "high_first",
    "registers": []
  },
  "network": {
    "host": "127.0.0.1",
    "port": 8080,
    "tls": false,
    "url": "",
    "method": "GET",
    "headers": [],
    "authToken": "",
    "clientId": "kalvetra-brovika",
    "topic": "",
    "initPayload": "",
    "streamDialect": "csv_line",
    "jsonMap": []
  },
  "phidget": {
    "networkServer": "",
    "networkPort": 0,
    "channels": []
  },
  "channels": [],
  "diagnosticsLogging": false
})";

// Removes whitespace outside strings (the golden text holds no escaped quotes).
std::string squeeze(std::string_view pretty) {
    // A quote flips the state before the blank test, so `"machine": "Built-in simulator"` loses
    // the blank after the colon but keeps the one inside the text. Only spaces and line feeds are
    // dropped, the two kinds of whitespace the golden text uses.
    std::string out;
    bool in_string = false;
    for (char c : pretty) {
        if (c == '"') in_string = !in_string;
        if (!in_string && (c == ' ' || c == '\n')) continue;
        out += c;
    }
    return out;
}

std::string compact(const HardwareProfile& p) {
    // The writer fills a string handed to it; starting from an empty one leaves nothing but this
    // profile's text in the result.
    std::string out;
    write_hardware_profile(p, out);
    return out;
}

// Casts 0 to count-1 to E and collects the names, so E must number its enumerators from 0 without
// gaps. The caller supplies the count: an enumerator beyond it is not visited here.
template <class E>
std::vector<std::string> names_in_index_order(std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        const E e = static_cast<E>(i);
        // An owned string serves the reverse lookup, the failure message and the returned list
        // alike.
        const std::string name(enum_name(e));
        // every name reads back to its own index
        EXPECT_EQ(enum_from_name<E>(name), e) << name;
        out.push_back(name);
    }
    return out;
}

// The round trip inside the helper would still pass if an enumerator and its name moved together.
// The literal lists pin the positions as well, for example "F" at index 1 of TempUnit.
TEST(ProfileEnums, NamesStandInIndexOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(names_in_index_order<ConnectorType>(13),
              (V{"simulated", "usb_serial", "modbus_rtu", "modbus_tcp", "tcp_socket", "udp",
                 "http_polling", "web_socket", "mqtt", "ble_gatt", "plc_gateway", "generic_vendor",
                 "phidget"}));
    EXPECT_EQ(names_in_index_order<TempUnit>(2), (V{"C", "F"}));
    EXPECT_EQ(names_in_index_order<Verification>(5),
              (V{"unverified", "user_imported", "bench_tested", "field_verified",
                 "manufacturer_confirmed"}));
    EXPECT_EQ(names_in_index_order<Parity>(3), (V{"none", "even", "odd"}));
    EXPECT_EQ(names_in_index_order<FlowControl>(3), (V{"none", "software", "hardware"}));
    EXPECT_EQ(names_in_index_order<Dialect>(2), (V{"tc4_ascii", "csv_line"}));
    EXPECT_EQ(names_in_index_order<ByteOrder>(2), (V{"big_endian", "little_endian"}));
    EXPECT_EQ(names_in_index_order<WordOrder>(2), (V{"high_first", "low_first"}));
    EXPECT_EQ(names_in_index_order<RegisterSpace>(2), (V{"holding", "input"}));
    EXPECT_EQ(names_in_index_order<RegisterType>(5),
              (V{"int16", "uint16", "int32", "uint32", "float32"}));
    EXPECT_EQ(names_in_index_order<ProbeType>(8),
              (V{"k", "j", "t", "e", "pt100", "pt1000", "ir", "vendor"}));
    EXPECT_EQ(
        names_in_index_order<Metric>(17),
        (V{"bt", "et", "ibts", "exhaust", "inlet", "drum", "ambient", "airflow", "gas", "power",
           "pressure", "humidity", "cooling_tray", "vacuum", "burner", "ror", "custom"}));
    // The helper stops at the count it is given, so a fourteenth connector or an eighteenth metric
    // would slip past the lists above. The table sizes catch that for these two enumerations.
    EXPECT_EQ(EnumNames<ConnectorType>::names.size(), 13u);
    EXPECT_EQ(EnumNames<Metric>::names.size(), 17u);
}

// The lookup matches exactly: a missing underscore (the name is "web_socket"), another letter case
// or a leading blank yields an empty result, not the nearest name.
TEST(ProfileEnums, NoOtherSpellingIsAName) {
    EXPECT_FALSE(enum_from_name<ConnectorType>("websocket"));
    EXPECT_FALSE(enum_from_name<TempUnit>("c"));
    EXPECT_FALSE(enum_from_name<Metric>("BT"));
    EXPECT_FALSE(enum_from_name<Parity>(" none"));
}

TEST(DefaultProfile, PrettyFormIsTheGoldenText) {
    const std::string pretty = write_hardware_profile_pretty(default_hardware_profile());
    EXPECT_EQ(pretty, kDefaultPretty);
    // 66 lines need 65 separators; a line feed after the closing brace would make it 66.
    EXPECT_EQ(std::count(pretty.begin(), pretty.end(), '\n'), 65);  // 66 lines
    EXPECT_NE(pretty.back(), '\n');
}

TEST(DefaultProfile, CompactFormIsTheGoldenTextWithoutWhitespace) {
    const std::string out = compact(default_hardware_profile());
    EXPECT_EQ(out, squeeze(kDefaultPretty));
    // This size does not depend on squeeze() or on the golden text, so an edit that changes the
    // writer and the golden text alike still fails here if the length moves.
    EXPECT_EQ(out.size(), 978u);
    EXPECT_TRUE(out.starts_with(R"({"id":"default",)"));
    EXPECT_TRUE(out.ends_with("false}"));
}

// A default changed in a builder but not in the whole profile, or the other way round, fails here.
TEST(DefaultProfile, BuildersAgreeWithTheProfile) {
    const HardwareProfile p = default_hardware_profile();
    EXPECT_EQ(p.serial, default_serial_config());
    EXPECT_EQ(p.modbus, default_modbus_config());
    EXPECT_EQ(p.network, default_network_config());
    // the two like fields differ on purpose
    EXPECT_EQ(p.serial.dialect, Dialect::tc4_ascii);
    EXPECT_EQ(p.network.stream_dialect, Dialect::csv_line);
}

// An absent metric is written as null and its key stays. The array, written as [] when empty,
// opens over several lines once it holds an entry. Only the tail of the text is compared, so the
// members before "channels" play no part.
TEST(ProfileWriters, ChannelWithoutMetricEndsThePrettyForm) {
    HardwareProfile p;
    // The positional values are id, name, metric, offset, slope and probe, as the expected text
    // shows; swapping 0.0 and 1.0 would still compile.
    p.channels.push_back(ChannelMap{"bt", "Bean Temp", std::nullopt, 0.0, 1.0, ProbeType::vendor});
    EXPECT_TRUE(write_hardware_profile_pretty(p).ends_with(R"(  "channels": [
    {
      "channelId": "bt",
      "channelName": "Bean Temp",
      "metric": null,
      "calibrationOffset": 0.0,
      "calibrationSlope": 1.0,
      "probeType": "vendor"
    }
  ],
  "diagnosticsLogging": false
})"));
}

TEST(ProfileWriters, TextsAreEscapedOnlyWhereJsonRequires) {
    HardwareProfile p;
    // The blanks after \x01 and \xA9 are needed: a hex escape takes in every hex digit that
    // follows, so the "c" of "caf" and the "a" of "a/b" would otherwise become part of it.
    p.channels.push_back(
        ChannelMap{"x", "q\"b\\t\tn\nu\x01 caf\xC3\xA9 a/b", Metric::bt, 0.0, 1.0, ProbeType::k});
    EXPECT_NE(compact(p).find(R"("channelName":"q\"b\\t\tn\nu\u0001 café a/b")"),
              std::string::npos);
}

TEST(ProfileWriters, NumbersTakeTheirShortestForm) {
    struct Case {
        double value;
        const char* written;
    };
    // Very large and very small values go to exponent form: 1.5e-6 has an exponent while 0.00001
    // is still written out. A positive exponent carries its plus sign, and negative zero keeps its
    // sign. JSON has no number for NaN or infinity, so both become null.
    const Case cases[] = {
        {1e16, "1e+16"},
        {0.0000015, "1.5e-6"},
        {0.1, "0.1"},
        {0.00001, "0.00001"},
        {12.5, "12.5"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        HardwareProfile p;
        p.channels.push_back(ChannelMap{"bt", "BT", Metric::bt, 0.0, c.value, ProbeType::k});
        // The comma closes the number in the search text. Without it, "0.1" would also match the
        // start of a longer form such as 0.10000000000000001.
        EXPECT_NE(compact(p).find(std::string("\"calibrationSlope\":") + c.written + ","),
                  std::string::npos)
            << c.written;
    }
    // Integer fields take no decimal point: 0 and -1 stay as they are, whereas a floating-point
    // zero is written 0.0.
    HardwareProfile p;
    p.phidget.channels.push_back(PhidgetChannelCfg{"p", 0, -1, false, 0, ProbeType::k, 256});
    EXPECT_NE(compact(p).find(R"("serialNumber":0,"hubPort":-1,)"), std::string::npos);
}

TEST(ProfileWriters, HeadersEachOnTheirOwnLineOneLevelDeeper) {
    HardwareProfile p;
    p.network.headers = {"Accept: text/plain", "X-Trace: 1"};
    // The search text includes indents and line feeds: the key sits four blanks in, its entries
    // six, and the closing bracket returns to four. The last entry has no comma.
    EXPECT_NE(write_hardware_profile_pretty(p).find("    \"headers\": [\n"
                                                    "      \"Accept: text/plain\",\n"
                                                    "      \"X-Trace: 1\"\n"
                                                    "    ],\n"),
              std::string::npos);
}

// write_dialect takes the key and writes the whole member, while the other three write a bare
// value. Those need a call to key() just before them, inside an open object.
TEST(ProfileWriters, EnumerationWritersUseTheNames) {
    json::Writer w;
    w.begin_object();
    write_dialect(w, "dialect", Dialect::tc4_ascii);
    write_dialect(w, "streamDialect", Dialect::csv_line);
    w.key("unit");
    write_temp_unit(w, TempUnit::F);
    w.key("metric");
    write_metric(w, Metric::cooling_tray);
    w.key("probe");
    write_probe_type(w, ProbeType::pt1000);
    w.end_object();
    // No call above writes a comma or a colon; the writer places them itself and adds no
    // whitespace.
    EXPECT_EQ(w.str(), R"({"dialect":"tc4_ascii","streamDialect":"csv_line","unit":"F",)"
                       R"("metric":"cooling_tray","probe":"pt1000"})");
}

// Catalogue order: the simulator, seven generic presets, then 49 maker scaffolds, 57 in all. Tests
// below address presets by position (3 is modbus_tcp, 6 is http_json, scaffolds start at 8), so
// inserting or moving an id here means adjusting those indexes too.
const std::vector<std::string> kPresetIds = {
    "default",
    "preset:tc4_artisan",
    "preset:csv_serial",
    "preset:modbus_tcp",
    "preset:modbus_rtu",
    "preset:tcp_line",
    "preset:http_json",
    "preset:phidget",
    "preset:loring_s7",
    "preset:loring_s15",
    "preset:loring_s35",
    "preset:loring_s70",
    "preset:loring_custom",
    "preset:probat_p05",
    "preset:probat_p12",
    "preset:probat_p25",
    "preset:probat_p60",
    "preset:probat_p120",
    "preset:probat_custom",
    "preset:giesen_w1a",
    "preset:giesen_w6a",
    "preset:giesen_w15a",
    "preset:giesen_w30a",
    "preset:giesen_w45a",
    "preset:giesen_custom",
    "preset:diedrich_ir1",
    "preset:diedrich_ir3",
    "preset:diedrich_ir5",
    "preset:diedrich_ir12",
    "preset:diedrich_ir24",
    "preset:diedrich_custom",
    "preset:stronghold_s7pro",
    "preset:stronghold_s9pro",
    "preset:stronghold_custom",
    "preset:toper_tkmsx1",
    "preset:toper_tkmsx3",
    "preset:toper_tkmsx5",
    "preset:toper_tkmsx10",
    "preset:toper_custom",
    "preset:millcity_mc500",
    "preset:millcity_mc1000",
    "preset:millcity_mc2000",
    "preset:millcity_custom",
    "preset:sanfranciscan_sf1",
    "preset:sanfranciscan_sf6",
    "preset:sanfranciscan_sf25",
    "preset:sanfranciscan_custom",
    "preset:joper_jrd3",
    "preset:joper_jrd5",
    "preset:joper_jrd15",
    "preset:joper_custom",
    "preset:brambati_custom",
    "preset:petroncini_tt5",
    "preset:petroncini_tt15",
    "preset:petroncini_custom",
    "preset:neuhaus_custom",
    "preset:imf_custom",
};

TEST(PresetCatalogue, CatalogueHoldsEveryIdInOrder) {
    const auto presets = builtin_presets();
    std::vector<std::string> ids;
    for (const auto& p : presets) ids.push_back(p.id);
    // Comparing whole lists catches a missing, extra, repeated or misplaced id in one step.
    EXPECT_EQ(ids, kPresetIds);
    // The simulator is the default profile with the channels it sends mapped.
    HardwareProfile simulator = default_hardware_profile();
    // The id need not match the metric: "fan" feeds Metric::airflow. The order of the rows counts,
    // because the lists are compared element by element.
    simulator.channels = {{"bt", "Bean Temp", Metric::bt, 0.0, 1.0, ProbeType::vendor},
                          {"et", "Exhaust Temp", Metric::et, 0.0, 1.0, ProbeType::vendor},
                          {"gas", "Gas", Metric::gas, 0.0, 1.0, ProbeType::vendor},
                          {"fan", "Airflow", Metric::airflow, 0.0, 1.0, ProbeType::vendor}};
    EXPECT_EQ(presets.front(), simulator);
    EXPECT_EQ(builtin_presets(), presets);  // built afresh, the same each time
}

// Each generic preset is the default profile with only its own fields set.
TEST(PresetCatalogue, GenericPresetsChangeOnlyTheirOwnFields) {
    const auto presets = builtin_presets();
    // Starts from a default-constructed profile and sets four fields. Each block below adds what
    // else its preset changes, and since whole profiles are compared, a stray change to another
    // field fails too.
    auto preset = [](const char* id, const char* name, const char* machine, ConnectorType c) {
        HardwareProfile p;
        p.id = id;
        p.name = name;
        p.machine = machine;
        p.connector = c;
        return p;
    };
    const std::vector<ChannelMap> bean_exhaust = {
        {"bt", "Bean Temp", Metric::bt, 0.0, 1.0, ProbeType::vendor},
        {"et", "Exhaust Temp", Metric::et, 0.0, 1.0, ProbeType::vendor}};

    // Filled in catalogue order, because want[i] is later compared with presets[i + 1].
    std::vector<HardwareProfile> want;
    {
        auto p = preset("preset:tc4_artisan", "TC4 / Arduino (Artisan-style)",
                        "Generic TC4 ASCII board", ConnectorType::usb_serial);
        // Channel 2 is the bean probe and channel 1 the exhaust probe, and channel 2 is listed
        // first. Sorting the rows by number would break the comparison.
        p.channels = {{"ch2", "Channel 2", Metric::bt, 0.0, 1.0, ProbeType::k},
                      {"ch1", "Channel 1", Metric::et, 0.0, 1.0, ProbeType::k}};
        want.push_back(p);
    }
    {
        auto p = preset("preset:csv_serial", "Generic CSV serial logger",
                        "Generic line-based serial", ConnectorType::usb_serial);
        // 9600 replaces the default 115200, and the line dialect replaces tc4_ascii. No channels
        // are mapped.
        p.serial.baud_rate = 9600;
        p.serial.dialect = Dialect::csv_line;
        want.push_back(p);
    }
    {
        auto p = preset("preset:modbus_tcp", "MODBUS TCP roaster (template)",
                        "Generic MODBUS TCP gateway", ConnectorType::modbus_tcp);
        // A float32 fills two 16-bit MODBUS registers, so the bean value takes addresses 0 and 1
        // and the exhaust value starts at 2. The closing 1.0, 0.0 stands the other way round from
        // a ChannelMap's 0.0, 1.0.
        p.modbus.registers = {
            {"bt", "Bean Temp", RegisterSpace::holding, 0, RegisterType::float32, 1.0, 0.0},
            {"et", "Exhaust Temp", RegisterSpace::holding, 2, RegisterType::float32, 1.0, 0.0}};
        p.channels = bean_exhaust;
        want.push_back(p);
    }
    {
        auto p = preset("preset:modbus_rtu", "MODBUS RTU (USB-RS485, template)",
                        "Generic MODBUS RTU device", ConnectorType::modbus_rtu);
        p.serial.baud_rate = 9600;  // 8 data bits, no parity, 1 stop bit stay
        want.push_back(p);
    }
    {
        auto p = preset("preset:tcp_line", "Networked controller (TCP line stream)",
                        "ESP32 / generic TCP line device", ConnectorType::tcp_socket);
        // Only the host changes; the port stays at the default 8080.
        p.network.host = "192.168.1.50";
        want.push_back(p);
    }
    {
        auto p = preset("preset:http_json", "HTTP/REST JSON endpoint (template)",
                        "Generic REST telemetry endpoint", ConnectorType::http_polling);
        // any multicast-DNS host on the local network will do
        const std::string& url = presets[6].network.url;
        // The address is taken from the catalogue itself, so the profile comparison cannot test
        // it. These two checks on its start and end are what constrain it.
        EXPECT_TRUE(url.starts_with("http://")) << url;
        EXPECT_TRUE(url.ends_with(".local/api/live")) << url;
        p.network.url = url;
        p.network.json_map = {{"bt", "Bean Temp", "data.bt"}, {"et", "Exhaust Temp", "data.et"}};
        p.channels = bean_exhaust;
        want.push_back(p);
    }
    {
        auto p = preset("preset:phidget", "Phidget thermocouple interface",
                        "Phidget 1048 / TMP1101 / VINT", ConnectorType::phidget);
        // The two inputs differ only in id and in the index 0 or 1. The same ids return in the
        // channel list below, which ties each input to its metric.
        p.phidget.channels = {{"phidget:0", 0, -1, false, 0, ProbeType::k, 256},
                              {"phidget:1", 0, -1, false, 1, ProbeType::k, 256}};
        p.channels = {{"phidget:0", "Phidget ch0", Metric::bt, 0.0, 1.0, ProbeType::k},
                      {"phidget:1", "Phidget ch1", Metric::et, 0.0, 1.0, ProbeType::k}};
        want.push_back(p);
    }
    // The loop below reads indexes 1 to 7, entry 0 being the simulator, so it needs at least eight
    // presets. ASSERT ends the test at this point instead of letting the loop run past the end.
    ASSERT_GE(presets.size(), 8u);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(presets[i + 1], want[i]) << want[i].id;
}

// Every scaffold is the default profile with the shared transport and its model's names.
TEST(PresetCatalogue, ScaffoldsShareTheirTransportAndNameTheirModel) {
    // Maker and model are the lower-case parts that form the id and fill the manufacturer and
    // model fields; name is the display text. "loring" and "s7" give "preset:loring_s7".
    struct Scaffold {
        const char* maker;
        const char* model;
        const char* name;
    };
    // Catalogue order, entries 9 to 57.
    const Scaffold scaffolds[] = {
        {"loring", "s7", "Loring S7 Nighthawk"},
        {"loring", "s15", "Loring S15 Falcon"},
        {"loring", "s35", "Loring S35 Kestrel"},
        {"loring", "s70", "Loring S70 Peregrine"},
        {"loring", "custom", "Loring (Custom / Unknown model)"},
        {"probat", "p05", "Probat P05"},
        {"probat", "p12", "Probat P12"},
        {"probat", "p25", "Probat P25"},
        {"probat", "p60", "Probat P60"},
        {"probat", "p120", "Probat P120"},
        {"probat", "custom", "Probat (Custom / Unknown model)"},
        {"giesen", "w1a", "Giesen W1A"},
        {"giesen", "w6a", "Giesen W6A"},
        {"giesen", "w15a", "Giesen W15A"},
        {"giesen", "w30a", "Giesen W30A"},
        {"giesen", "w45a", "Giesen W45A"},
        {"giesen", "custom", "Giesen (Custom / Unknown model)"},
        {"diedrich", "ir1", "Diedrich IR-1"},
        {"diedrich", "ir3", "Diedrich IR-3"},
        {"diedrich", "ir5", "Diedrich IR-5"},
        {"diedrich", "ir12", "Diedrich IR-12"},
        {"diedrich", "ir24", "Diedrich IR-24"},
        {"diedrich", "custom", "Diedrich (Custom / Unknown model)"},
        {"stronghold", "s7pro", "Stronghold S7 Pro"},
        {"stronghold", "s9pro", "Stronghold S9 Pro"},
        {"stronghold", "custom", "Stronghold (Custom / Unknown model)"},
        {"toper", "tkmsx1", "Toper TKM-SX 1"},
        {"toper", "tkmsx3", "Toper TKM-SX 3"},
        {"toper", "tkmsx5", "Toper TKM-SX 5"},
        {"toper", "tkmsx10", "Toper TKM-SX 10"},
        {"toper", "custom", "Toper (Custom / Unknown model)"},
        {"millcity", "mc500", "Mill City MC-500"},
        {"millcity", "mc1000", "Mill City MC-1000"},
        {"millcity", "mc2000", "Mill City MC-2000"},
        {"millcity", "custom", "Mill City (Custom / Unknown model)"},
        {"sanfranciscan", "sf1", "San Franciscan SF-1"},
        {"sanfranciscan", "sf6", "San Franciscan SF-6"},
        {"sanfranciscan", "sf25", "San Franciscan SF-25"},
        {"sanfranciscan", "custom", "San Franciscan (Custom / Unknown model)"},
        {"joper", "jrd3", "Joper JRD-3"},
        {"joper", "jrd5", "Joper JRD-5"},
        {"joper", "jrd15", "Joper JRD-15"},
        {"joper", "custom", "Joper (Custom / Unknown model)"},
        {"brambati", "custom", "Brambati (Custom / PLC)"},
        {"petroncini", "tt5", "Petroncini TT5"},
        {"petroncini", "tt15", "Petroncini TT15"},
        {"petroncini", "custom", "Petroncini (Custom / Unknown model)"},
        {"neuhaus", "custom", "Neuhaus Neotec (Custom / PLC)"},
        {"imf", "custom", "IMF (Custom / PLC)"},
    };
    const auto presets = builtin_presets();
    // 8 + 49 = 57. The exact count keeps presets[8 + i] in range and also rejects a scaffold added
    // to the catalogue but not to this table.
    ASSERT_EQ(presets.size(), 8 + std::size(scaffolds));
    for (std::size_t i = 0; i < std::size(scaffolds); ++i) {
        const Scaffold& s = scaffolds[i];
        // As a std::string, the maker can be joined with + and compared by content; two plain C
        // strings would not add, and == would compare their addresses.
        const std::string maker = s.maker;
        // Whatever is not set below keeps its default, so the final comparison also requires an
        // empty register list and the "unverified" mark.
        HardwareProfile want;
        want.id = "preset:" + maker + "_" + s.model;
        want.name = s.name;
        // The one exception: this entry's machine is "Loring custom" while its name is "Loring
        // (Custom / Unknown model)". Everywhere else the machine repeats the name.
        want.machine = want.id == "preset:loring_custom" ? "Loring custom" : s.name;
        want.manufacturer = maker;
        want.model = s.model;
        // Loring entries share one fixed sentence. The others carry their display name, as in
        // "Built-in Probat P05 scaffold." The three escaped bytes are a UTF-8 em dash, and the
        // blank after them ends the last escape.
        want.register_map.source =
            maker == "loring"
                ? "Built-in scaffold. No register addresses are included \xE2\x80\x94 import a "
                  "model-specific Loring map or run guided discovery. Not verified."
                : "Built-in " + std::string(s.name) +
                      " scaffold. No register addresses are included and the transport is a "
                      "sensible default \xE2\x80\x94 confirm the connection, then import a "
                      "model-specific map or run guided discovery. Not verified.";
        want.connector = ConnectorType::modbus_tcp;
        want.timeout_ms = 2000;        // the default is 1500
        want.modbus.tcp_host.clear();  // the default is 127.0.0.1
        EXPECT_EQ(presets[8 + i], want) << want.id;
    }
    // The connector is an argument of the builder, not fixed to modbus_tcp as in the catalogue
    // entries above. at(0) throws on an empty result, which fails the test instead of reading past
    // the end.
    EXPECT_EQ(maker_model_presets("giesen", {{"w15a", "Giesen W15A"}}, ConnectorType::modbus_rtu)
                  .at(0)
                  .connector,
              ConnectorType::modbus_rtu);
}

// Every preset survives being written in either form and read back by either reader.
TEST(PresetCatalogue, EveryPresetRoundTripsThroughBothReaders) {
    // Three paths lead back to a profile: compact text, pretty text, and a parsed JSON tree. Each
    // must equal the preset it came from.
    for (const auto& preset : builtin_presets()) {
        // Adds the preset's id to any failure in this pass of the loop.
        SCOPED_TRACE(preset.id);
        const std::string text = compact(preset);
        const std::string pretty = write_hardware_profile_pretty(preset);

        auto from_text = hardware_profile_from_text(text);
        // A result holds either a profile or an error, so success is asserted before it is
        // dereferenced; the same goes for the results below.
        ASSERT_TRUE(from_text) << from_text.error().message();
        EXPECT_EQ(*from_text, preset);

        auto from_pretty = hardware_profile_from_text(pretty);
        ASSERT_TRUE(from_pretty) << from_pretty.error().message();
        EXPECT_EQ(*from_pretty, preset);

        // The second reader works on a tree, not on text, so parsing is a separate step with its
        // own error type.
        auto tree = json::parse_value(text);
        ASSERT_TRUE(tree) << tree.error().to_string();
        auto from_value = hardware_profile_from_value(*tree);
        ASSERT_TRUE(from_value) << from_value.error().message();
        EXPECT_EQ(*from_value, preset);

        // Writing the result again must give the same bytes. That is stricter than equality on
        // numbers: 0.0 and -0.0 compare equal but are written differently.
        EXPECT_EQ(compact(*from_value), text);
    }
}

// The copy must first equal its source, then stay the same while the source is edited, and the
// other way round.
TEST(ProfileClone, CopySharesNothingWithItsSource) {
    HardwareProfile source = builtin_presets()[3];  // modbus_tcp: registers and channels
    source.network.headers = {"X-Key: a"};
    source.network.auth_token = "secret";
    HardwareProfile copy = clone_hardware_profile(source);
    EXPECT_EQ(copy, source);
    // Cloning keeps the token; blanking it is the work of redact_profile_secrets.
    EXPECT_EQ(copy.network.auth_token, "secret");

    // These edits reach different depths: a string inside a vector element, a whole vector, and a
    // header entry. A shared buffer at any of them would show up in the copy.
    source.modbus.registers[0].channel_name = "changed";
    source.channels.clear();
    source.network.headers[0] = "X-Key: b";
    // The opposite direction: changing the copy's id must leave the source's id alone.
    copy.id = "other";
    EXPECT_EQ(copy.modbus.registers[0].channel_name, "Bean Temp");
    EXPECT_EQ(copy.channels.size(), 2u);
    EXPECT_EQ(copy.network.headers[0], "X-Key: a");
    EXPECT_EQ(source.id, "preset:modbus_tcp");

    // The register list has a clone function of its own. Setting address 9 in the clone must leave
    // the exhaust register of the list it came from at 2.
    auto registers = clone_modbus_registers(copy.modbus.registers);
    registers[1].address = 9;
    EXPECT_EQ(copy.modbus.registers[1].address, 2);
}

TEST(ProfileRedaction, BlanksTokenAndCredentialHeaderValuesOnly) {
    struct Case {
        const char* header;
        const char* exported;
    };
    // A credential header keeps its name and colon exactly as typed, even the blank before the
    // colon in "Client-Secret : s", and loses everything after the colon. Letter case does not
    // matter in the match, and a missing blank after the colon, as in "x-access-token:t", makes no
    // difference.
    const Case cases[] = {
        {"Authorization: Bearer abc", "Authorization:"},
        {"proxy-authorization: Basic eA==", "proxy-authorization:"},
        {"Cookie: sid=1", "Cookie:"},
        {"X-Api-Key: k1", "X-Api-Key:"},
        {"X-AUTH-USER: bob", "X-AUTH-USER:"},
        {"x-access-token:t", "x-access-token:"},
        {"Client-Secret : s", "Client-Secret :"},
        {"Accept: application/json", "Accept: application/json"},
        {"X-Trace: key=1", "X-Trace: key=1"},  // only the name decides
        {"no colon token", "no colon token"},  // not a header; the connector skips it
    };
    HardwareProfile p;
    p.network.auth_token = "t0ken";
    p.network.client_id = "roaster-7";
    for (const auto& c : cases) p.network.headers.push_back(c.header);
    // Works in place on the profile it is given, so a caller that still needs the secrets must
    // clone first.
    redact_profile_secrets(p);
    EXPECT_EQ(p.network.auth_token, "");
    // The client id is not treated as a secret and survives.
    EXPECT_EQ(p.network.client_id, "roaster-7");
    // Headers are blanked, not removed, so count and order stay the same. The loop relies on this
    // to pair each header with its case by index.
    ASSERT_EQ(p.network.headers.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(p.network.headers[i], cases[i].exported) << cases[i].header;
}

}  // namespace
}  // namespace brovika::hardware
