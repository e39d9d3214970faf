/*
 * Models one device as a tree of plain structs rooted at HardwareProfile, with serial, Modbus,
 * network and Phidget settings held side by side whatever `connector` says. Beside each
 * enumeration stands a table of its names; enum_name and enum_from_name convert through the
 * enumerator's number, and the JSON readers match against the same tables. The readers reach
 * members only through the field lists in profile_schema.hpp, so a new member needs an entry there
 * too. The defaulted comparisons go member by member through all nested records and lists, so one
 * differing register makes two profiles unequal.
 */
#pragma once
// The device profile record family: how to reach one roasting machine or sensor and how its
// channels map to roles. Plain values: copying a profile copies everything in it.
//
// Enumerators carry the exact JSON names; their order is the index a connector reports.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brovika::hardware {

// The values are implicit, from simulated = 0 to phidget = 12, and each doubles as the position in
// EnumNames<ConnectorType>::names. An enumerator put in the middle shifts every later one, so its
// name must go into the table at the same place.
enum class ConnectorType : std::uint8_t {
    simulated,
    usb_serial,
    modbus_rtu,
    modbus_tcp,
    tcp_socket,
    udp,
    http_polling,
    web_socket,
    mqtt,
    ble_gatt,
    plc_gateway,
    generic_vendor,
    phidget,
};
enum class TempUnit : std::uint8_t { C, F };
enum class Verification : std::uint8_t {
    unverified,
    user_imported,
    bench_tested,
    field_verified,
    manufacturer_confirmed,
};
enum class Parity : std::uint8_t { none, even, odd };
enum class FlowControl : std::uint8_t { none, software, hardware };
enum class Dialect : std::uint8_t { tc4_ascii, csv_line };
enum class ByteOrder : std::uint8_t { big_endian, little_endian };
enum class WordOrder : std::uint8_t { high_first, low_first };
enum class RegisterSpace : std::uint8_t { holding, input };
enum class RegisterType : std::uint8_t { int16, uint16, int32, uint32, float32 };
enum class ProbeType : std::uint8_t { k, j, t, e, pt100, pt1000, ir, vendor };
// Zero is bt, not custom: a value-initialised Metric therefore already names a role. A channel
// without a role is expressed by the empty optional in ChannelMap.
enum class Metric : std::uint8_t {
    bt,
    et,
    ibts,
    exhaust,
    inlet,
    drum,
    ambient,
    airflow,
    gas,
    power,
    pressure,
    humidity,
    cooling_tray,
    vacuum,
    burner,
    ror,
    custom,
};

// Names of each enumeration in index order.
template <class E>
struct EnumNames;

template <>
struct EnumNames<ConnectorType> {
    // The size is spelled out, and std::array fills missing initialisers with empty views. A
    // forgotten name still compiles and leaves an empty text at the end, so size, names and
    // enumerators have to change together.
    static constexpr std::array<std::string_view, 13> names{
        "simulated",   "usb_serial",     "modbus_rtu", "modbus_tcp", "tcp_socket",
        "udp",         "http_polling",   "web_socket", "mqtt",       "ble_gatt",
        "plc_gateway", "generic_vendor", "phidget"};
};
template <>
struct EnumNames<TempUnit> {
    static constexpr std::array<std::string_view, 2> names{"C", "F"};
};
template <>
struct EnumNames<Verification> {
    static constexpr std::array<std::string_view, 5> names{
        "unverified", "user_imported", "bench_tested", "field_verified", "manufacturer_confirmed"};
};
template <>
struct EnumNames<Parity> {
    static constexpr std::array<std::string_view, 3> names{"none", "even", "odd"};
};
template <>
struct EnumNames<FlowControl> {
    static constexpr std::array<std::string_view, 3> names{"none", "software", "hardware"};
};
template <>
struct EnumNames<Dialect> {
    static constexpr std::array<std::string_view, 2> names{"tc4_ascii", "csv_line"};
};
template <>
struct EnumNames<ByteOrder> {
    static constexpr std::array<std::string_view, 2> names{"big_endian", "little_endian"};
};
template <>
struct EnumNames<WordOrder> {
    static constexpr std::array<std::string_view, 2> names{"high_first", "low_first"};
};
template <>
struct EnumNames<RegisterSpace> {
    static constexpr std::array<std::string_view, 2> names{"holding", "input"};
};
template <>
struct EnumNames<RegisterType> {
    static constexpr std::array<std::string_view, 5> names{"int16", "uint16", "int32", "uint32",
                                                           "float32"};
};
template <>
struct EnumNames<ProbeType> {
    static constexpr std::array<std::string_view, 8> names{"k",     "j",      "t",  "e",
                                                           "pt100", "pt1000", "ir", "vendor"};
};
template <>
struct EnumNames<Metric> {
    static constexpr std::array<std::string_view, 17> names{
        "bt",           "et",      "ibts",   "exhaust", "inlet",    "drum",
        "ambient",      "airflow", "gas",    "power",   "pressure", "humidity",
        "cooling_tray", "vacuum",  "burner", "ror",     "custom"};
};

// EnumNames is declared but not defined for the general case, so the check is simply false for a
// type without a specialisation and the constrained overloads drop out. A specialisation must be
// visible before the first check of its type, because the answer may not change later in the
// program.
template <class E>
concept ProfileEnum = requires {
    EnumNames<E>::names;
};

template <ProfileEnum E>
constexpr std::string_view enum_name(E value) {
    // The index is not range-checked, so the value has to be a declared enumerator. Metric::ibts
    // is 2 and gives names[2], "ibts". The view refers to a string literal and stays valid for the
    // whole run.
    return EnumNames<E>::names[static_cast<std::size_t>(value)];
}

// Exact, case-sensitive match; no aliases.
template <ProfileEnum E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    // The position found is itself the enumerator's value: "low_first" stands second in its table,
    // so i = 1 becomes WordOrder::low_first.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    // An empty text ends here too, since no table holds an empty name. The caller decides whether
    // that is an error.
    return std::nullopt;
}

// The initialisers apply when a profile has no register map entry at all. Once the entry is
// present as an object, the readers want all three of its keys.
struct RegisterMapMeta {
    Verification verification = Verification::unverified;
    std::string controller_version;
    std::string source;
    bool operator==(const RegisterMapMeta&) const = default;
};

// Delays are in milliseconds. Each missing key keeps its own default, so an object that only sets
// `enabled` to false still carries 1000, 15000 and 0.
struct ReconnectPolicy {
    bool enabled = true;
    std::uint64_t base_delay_ms = 1000;
    std::uint64_t max_delay_ms = 15000;
    std::uint32_t max_attempts = 0;  // 0: unlimited
    bool operator==(const ReconnectPolicy&) const = default;
};

struct SignalConfig {
    // Both members are doubles, and the window is in seconds, unlike the millisecond integers used
    // for the other times in a profile.
    double smoothing = 0.0;
    double ror_window_seconds = 15.0;
    bool operator==(const SignalConfig&) const = default;
};

// The two bit counts are std::uint8_t, which C++ streams print as characters, so convert them
// before printing. The dialect starts as tc4_ascii here but as csv_line in NetworkConfig.
struct SerialConfig {
    std::string port;
    std::uint32_t baud_rate = 115200;
    std::uint8_t data_bits = 8;
    Parity parity = Parity::none;
    std::uint8_t stop_bits = 1;
    FlowControl flow_control = FlowControl::none;
    Dialect dialect = Dialect::tc4_ascii;
    std::string csv_delimiter = ",";
    bool operator==(const SerialConfig&) const = default;
};

// Its initialisers serve registers built in code. In JSON every key is required, even where the
// value would equal the initialiser.
struct ModbusRegister {
    std::string channel_id;
    std::string channel_name;
    RegisterSpace space = RegisterSpace::holding;
    // Sixteen bits cover the whole Modbus address range, 0 to 65535.
    std::uint16_t address = 0;
    RegisterType reg_type = RegisterType::int16;
    double scale = 1.0;
    double offset = 0.0;
    bool operator==(const ModbusRegister&) const = default;
};

struct ModbusConfig {
    std::string tcp_host = "127.0.0.1";
    std::uint16_t tcp_port = 502;
    std::uint8_t slave_id = 1;
    ByteOrder byte_order = ByteOrder::big_endian;
    // Matters only for the 32-bit register types, whose values take up two 16-bit Modbus
    // registers.
    WordOrder word_order = WordOrder::high_first;
    std::vector<ModbusRegister> registers;
    bool operator==(const ModbusConfig&) const = default;
};

struct JsonFieldMap {
    std::string channel_id;
    std::string channel_name;
    std::string path;  // names joined by dots, [index] for array elements
    bool operator==(const JsonFieldMap&) const = default;
};

// One block shared by the connectors that talk over a network. It is also where credentials can
// sit: redact_profile_secrets handles the token, the URL and the headers by name, so a new member
// holding a secret must be added there.
struct NetworkConfig {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    bool tls = false;
    std::string url;  // when set, replaces host, port and tls for HTTP and WebSocket
    std::string method = "GET";
    std::vector<std::string> headers;  // "name: value"
    std::string auth_token;            // a secret: never logged or exported
    std::string client_id = "kalvetra-brovika";
    std::string topic;
    std::string init_payload;
    Dialect stream_dialect = Dialect::csv_line;
    std::vector<JsonFieldMap> json_map;
    bool operator==(const NetworkConfig&) const = default;
};

// Zero and -1 act as wildcards in different members: a hub port of 0 is a real choice, which is
// why "none" is -1 and the type is signed.
struct PhidgetChannelCfg {
    std::string channel_id;
    std::int32_t serial_number = 0;  // 0: any device
    std::int32_t hub_port = -1;      // -1: no hub port
    bool is_hub_port_device = false;
    std::int32_t channel = 0;
    ProbeType probe_type = ProbeType::k;
    std::uint32_t data_interval_ms = 0;
    bool operator==(const PhidgetChannelCfg&) const = default;
};

struct PhidgetConfig {
    std::string network_server;
    std::uint16_t network_port = 0;
    std::vector<PhidgetChannelCfg> channels;
    bool operator==(const PhidgetConfig&) const = default;
};

// The metric is the one member a JSON object may leave out or set to null; both give an empty
// optional. The calibration defaults, offset 0 and slope 1, are the neutral values of a linear
// correction.
struct ChannelMap {
    std::string channel_id;
    std::string channel_name;
    std::optional<Metric> metric;  // none: samples keep the metric custom
    double calibration_offset = 0.0;
    double calibration_slope = 1.0;
    ProbeType probe_type = ProbeType::vendor;
    bool operator==(const ChannelMap&) const = default;
};

// Settings of unused connectors are kept, so changing `connector` loses nothing. Defaults are
// filled in member by member: a document with only `"connector":"modbus_tcp"` yields a profile
// still named "Simulator", with Modbus port 502.
struct HardwareProfile {
    std::string id = "default";
    std::string name = "Simulator";
    std::string machine = "Built-in simulator";
    std::string manufacturer;
    std::string model;
    RegisterMapMeta register_map;
    std::uint32_t schema_version = 1;
    ConnectorType connector = ConnectorType::simulated;
    TempUnit temp_unit = TempUnit::C;
    std::uint64_t read_interval_ms = 1000;
    std::uint64_t timeout_ms = 1500;
    ReconnectPolicy reconnect;
    SignalConfig signal;
    SerialConfig serial;
    ModbusConfig modbus;
    NetworkConfig network;
    PhidgetConfig phidget;
    std::vector<ChannelMap> channels;
    bool diagnostics_logging = false;
    bool operator==(const HardwareProfile&) const = default;
};

// Each call returns a fresh value. The channel list of this profile is empty; simulator_preset is
// the one that adds the channel mapping.
HardwareProfile default_hardware_profile();
SerialConfig default_serial_config();
ModbusConfig default_modbus_config();
NetworkConfig default_network_config();

// An independent deep copy (every text and list duplicated, the auth token included).
HardwareProfile clone_hardware_profile(const HardwareProfile& profile);
std::vector<ModbusRegister> clone_modbus_registers(const std::vector<ModbusRegister>& registers);

// Blanks what a shared profile file must not carry: the auth token, the values of headers that
// carry credentials, and the URL's user-info and credential query values. Names stay, so the
// user sees which values to fill in again.
void redact_profile_secrets(HardwareProfile& profile);

}  // namespace brovika::hardware
