/*
 * Binds the JSON keys of each profile record to its members at compile time, so that the readers
 * need one generic routine instead of one per struct. A reader walks Record<R>::fields with
 * for_each_field to match a key, or takes a field by number with visit_field when the record
 * arrives as an array. It then reads into the bound member, whose type selects the overload; a
 * nested record leads back into the same routine with its own field list. Field order is thus part
 * of the accepted format, not just a matter of layout.
 */
#pragma once
// The layout of every record of the profile family, shared by the readers and the writers:
// each record's JSON keys in declaration order, bound to their members. The reading kind of a
// field follows from the member's type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "hardware/profile.hpp"

namespace brovika::hardware::schema {

// The pointer to member keeps the type: `out.*(f.member)` is a T&, and that alone decides how the
// value is read. Since T differs between fields, they are held in a tuple rather than an array.
template <class R, class T>
struct Field {
    std::string_view key;
    T R::*member;
};
// Spelled out: clang 14 has no deduction for aggregates.
template <class R, class T>
Field(std::string_view, T R::*) -> Field<R, T>;

// name: the record's name in messages ("struct X"); has_default: whether missing keys take the
// record default's value (else they are refused, `ChannelMap::metric` excepted).
template <class R>
struct Record;

// Being required applies inside the record only. HardwareProfile has a default, so `registerMap`
// may be absent, but `"registerMap":{"source":"x"}` is refused for `verification`, the first
// missing key in field order.
template <>
struct Record<RegisterMapMeta> {
    static constexpr std::string_view name = "RegisterMapMeta";
    static constexpr bool has_default = false;
    static constexpr auto fields =
        std::tuple{Field{"verification", &RegisterMapMeta::verification},
                   Field{"controllerVersion", &RegisterMapMeta::controller_version},
                   Field{"source", &RegisterMapMeta::source}};
};

// With a default, the array form may stop early: `[true,500]` sets `enabled` and `baseDelayMs` and
// keeps 15000 and 0 for the rest.
template <>
struct Record<ReconnectPolicy> {
    static constexpr std::string_view name = "ReconnectPolicy";
    static constexpr bool has_default = true;
    static constexpr auto fields = std::tuple{Field{"enabled", &ReconnectPolicy::enabled},
                                              Field{"baseDelayMs", &ReconnectPolicy::base_delay_ms},
                                              Field{"maxDelayMs", &ReconnectPolicy::max_delay_ms},
                                              Field{"maxAttempts", &ReconnectPolicy::max_attempts}};
};

// An empty object and an empty array are both accepted and give the defaults, 0.0 and 15.0.
template <>
struct Record<SignalConfig> {
    static constexpr std::string_view name = "SignalConfig";
    static constexpr bool has_default = true;
    static constexpr auto fields =
        std::tuple{Field{"smoothing", &SignalConfig::smoothing},
                   Field{"rorWindowSeconds", &SignalConfig::ror_window_seconds}};
};

// `parity`, `flowControl` and `dialect` are read as names from the EnumNames tables, so changing a
// text there changes which documents are accepted.
template <>
struct Record<SerialConfig> {
    static constexpr std::string_view name = "SerialConfig";
    static constexpr bool has_default = true;
    static constexpr auto fields = std::tuple{Field{"port", &SerialConfig::port},
                                              Field{"baudRate", &SerialConfig::baud_rate},
                                              Field{"dataBits", &SerialConfig::data_bits},
                                              Field{"parity", &SerialConfig::parity},
                                              Field{"stopBits", &SerialConfig::stop_bits},
                                              Field{"flowControl", &SerialConfig::flow_control},
                                              Field{"dialect", &SerialConfig::dialect},
                                              Field{"csvDelimiter", &SerialConfig::csv_delimiter}};
};

// Without a default the array form needs all seven elements; two elements are refused as an
// invalid length.
template <>
struct Record<ModbusRegister> {
    static constexpr std::string_view name = "ModbusRegister";
    static constexpr bool has_default = false;
    static constexpr auto fields = std::tuple{Field{"channelId", &ModbusRegister::channel_id},
                                              Field{"channelName", &ModbusRegister::channel_name},
                                              Field{"space", &ModbusRegister::space},
                                              Field{"address", &ModbusRegister::address},
                                              Field{"regType", &ModbusRegister::reg_type},
                                              Field{"scale", &ModbusRegister::scale},
                                              Field{"offset", &ModbusRegister::offset}};
};

// Elements of `registers` are read through Record<ModbusRegister>, where nothing is optional. One
// incomplete register therefore refuses the whole profile, whereas leaving out `registers` gives
// an empty list.
template <>
struct Record<ModbusConfig> {
    static constexpr std::string_view name = "ModbusConfig";
    static constexpr bool has_default = true;
    static constexpr auto fields = std::tuple{Field{"tcpHost", &ModbusConfig::tcp_host},
                                              Field{"tcpPort", &ModbusConfig::tcp_port},
                                              Field{"slaveId", &ModbusConfig::slave_id},
                                              Field{"byteOrder", &ModbusConfig::byte_order},
                                              Field{"wordOrder", &ModbusConfig::word_order},
                                              Field{"registers", &ModbusConfig::registers}};
};

// All three members are strings, so reordering the fields would still compile while array-form
// documents silently put their texts into the wrong members.
template <>
struct Record<JsonFieldMap> {
    static constexpr std::string_view name = "JsonFieldMap";
    static constexpr bool has_default = false;
    static constexpr auto fields = std::tuple{Field{"channelId", &JsonFieldMap::channel_id},
                                              Field{"channelName", &JsonFieldMap::channel_name},
                                              Field{"path", &JsonFieldMap::path}};
};

// The token is an ordinary field here and nothing marks it as secret. Removing it is a separate
// step on the profile itself, redact_profile_secrets, to be done before a profile is shared.
template <>
struct Record<NetworkConfig> {
    static constexpr std::string_view name = "NetworkConfig";
    static constexpr bool has_default = true;
    static constexpr auto fields =
        std::tuple{Field{"host", &NetworkConfig::host},
                   Field{"port", &NetworkConfig::port},
                   Field{"tls", &NetworkConfig::tls},
                   Field{"url", &NetworkConfig::url},
                   Field{"method", &NetworkConfig::method},
                   Field{"headers", &NetworkConfig::headers},
                   Field{"authToken", &NetworkConfig::auth_token},
                   Field{"clientId", &NetworkConfig::client_id},
                   Field{"topic", &NetworkConfig::topic},
                   Field{"initPayload", &NetworkConfig::init_payload},
                   Field{"streamDialect", &NetworkConfig::stream_dialect},
                   Field{"jsonMap", &NetworkConfig::json_map}};
};

// The "any device" and "no hub port" values must be written out as 0 and -1, because the struct's
// initialisers do not stand in for missing keys.
template <>
struct Record<PhidgetChannelCfg> {
    static constexpr std::string_view name = "PhidgetChannelCfg";
    static constexpr bool has_default = false;
    static constexpr auto fields =
        std::tuple{Field{"channelId", &PhidgetChannelCfg::channel_id},
                   Field{"serialNumber", &PhidgetChannelCfg::serial_number},
                   Field{"hubPort", &PhidgetChannelCfg::hub_port},
                   Field{"isHubPortDevice", &PhidgetChannelCfg::is_hub_port_device},
                   Field{"channel", &PhidgetChannelCfg::channel},
                   Field{"probeType", &PhidgetChannelCfg::probe_type},
                   Field{"dataIntervalMs", &PhidgetChannelCfg::data_interval_ms}};
};

// This `channels` list is separate from the one in HardwareProfile. Keys are matched within one
// record at a time, so the equal names cannot clash.
template <>
struct Record<PhidgetConfig> {
    static constexpr std::string_view name = "PhidgetConfig";
    static constexpr bool has_default = true;
    static constexpr auto fields =
        std::tuple{Field{"networkServer", &PhidgetConfig::network_server},
                   Field{"networkPort", &PhidgetConfig::network_port},
                   Field{"channels", &PhidgetConfig::channels}};
};

// `metric` may be left out of an object only. The array form is matched by position and needs all
// six elements, with null in third place for a channel without a role, as in
// `["c1","Bean",null,0.0,1.0,"k"]`.
template <>
struct Record<ChannelMap> {
    static constexpr std::string_view name = "ChannelMap";
    static constexpr bool has_default = false;
    static constexpr auto fields =
        std::tuple{Field{"channelId", &ChannelMap::channel_id},
                   Field{"channelName", &ChannelMap::channel_name},
                   Field{"metric", &ChannelMap::metric},
                   Field{"calibrationOffset", &ChannelMap::calibration_offset},
                   Field{"calibrationSlope", &ChannelMap::calibration_slope},
                   Field{"probeType", &ChannelMap::probe_type}};
};

// The root of the recursion. Keys must match exactly and unknown ones are skipped, so a misspelt
// `timeoutMS` is not refused: the timeout just stays at 1500.
template <>
struct Record<HardwareProfile> {
    static constexpr std::string_view name = "HardwareProfile";
    static constexpr bool has_default = true;
    static constexpr auto fields =
        std::tuple{Field{"id", &HardwareProfile::id},
                   Field{"name", &HardwareProfile::name},
                   Field{"machine", &HardwareProfile::machine},
                   Field{"manufacturer", &HardwareProfile::manufacturer},
                   Field{"model", &HardwareProfile::model},
                   Field{"registerMap", &HardwareProfile::register_map},
                   Field{"schemaVersion", &HardwareProfile::schema_version},
                   Field{"connector", &HardwareProfile::connector},
                   Field{"tempUnit", &HardwareProfile::temp_unit},
                   Field{"readIntervalMs", &HardwareProfile::read_interval_ms},
                   Field{"timeoutMs", &HardwareProfile::timeout_ms},
                   Field{"reconnect", &HardwareProfile::reconnect},
                   Field{"signal", &HardwareProfile::signal},
                   Field{"serial", &HardwareProfile::serial},
                   Field{"modbus", &HardwareProfile::modbus},
                   Field{"network", &HardwareProfile::network},
                   Field{"phidget", &HardwareProfile::phidget},
                   Field{"channels", &HardwareProfile::channels},
                   Field{"diagnosticsLogging", &HardwareProfile::diagnostics_logging}};
};

// False for strings, numbers and lists, because Record has no general definition. This keeps the
// readers' record overload from competing with those for single values and vectors.
template <class R>
concept IsRecord = requires {
    Record<R>::fields;
};

// Sizes the readers' bitset of seen keys and bounds their array form, so both follow when a field
// is added to a list.
template <class R>
inline constexpr std::size_t field_count = std::tuple_size_v<decltype(Record<R>::fields)>;

// Calls fn(field) for each field in declaration order.
template <class R, class Fn>
constexpr void for_each_field(Fn&& fn) {
    // A fold over the comma operator runs strictly left to right, so a counter kept by the caller
    // agrees with the numbers visit_field uses. The walk cannot be cut short: a return inside fn
    // ends that one call only, which is why the readers guard their callbacks with a flag. fn is
    // called repeatedly and so is not forwarded.
    std::apply([&](const auto&... f) { (fn(f), ...); }, Record<R>::fields);
}

// Calls fn(field) for field number i; returns false when i is out of range.
template <class R, class Fn>
constexpr bool visit_field(std::size_t i, Fn&& fn) {
    bool found = false;
    std::size_t n = 0;
    for_each_field<R>([&](const auto& f) {
        // The counter must advance for every field, before and after the match. For i = 2 in
        // ChannelMap it passes 0 and 1, then calls fn with `metric`; the later fields are walked
        // without effect.
        if (n++ == i) {
            found = true;
            fn(f);
        }
    });
    // Still false when i is field_count or more, in which case fn was not called. The readers keep
    // i below field_count and ignore the result.
    return found;
}

// Integer kinds and the name they carry in messages.
template <class T>
struct IntKind;
// Only the integer types used by the records have an entry. A member of another width, such as
// std::int64_t, would match no read overload and stop the build until its kind is added here.
template <>
struct IntKind<std::uint8_t> {
    static constexpr std::string_view name = "u8";
};
template <>
struct IntKind<std::uint16_t> {
    static constexpr std::string_view name = "u16";
};
template <>
struct IntKind<std::uint32_t> {
    static constexpr std::string_view name = "u32";
};
template <>
struct IntKind<std::uint64_t> {
    static constexpr std::string_view name = "u64";
};
// The one signed kind, needed by the Phidget channel fields, where `hubPort` may be -1.
template <>
struct IntKind<std::int32_t> {
    static constexpr std::string_view name = "i32";
};

// Narrower than std::integral, which would also admit bool; here bool is not an integer kind, so 1
// and true are not treated alike.
template <class T>
concept IsInt = requires {
    IntKind<T>::name;
};

// Lets the readers excuse a missing key in a record without a default. It takes the bare member
// type: a reference or const std::optional would fall to this false case, so callers strip those
// with std::remove_cvref_t first.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace brovika::hardware::schema
