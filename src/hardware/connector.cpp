#include "hardware/connector.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "hardware/connectors/modbus.hpp"
#include "hardware/connectors/mqtt.hpp"
#include "hardware/connectors/phidget.hpp"
#include "hardware/connectors/serial_line.hpp"
#include "hardware/connectors/simulator.hpp"
#include "hardware/connectors/tcp_line.hpp"
#include "hardware/connectors/udp_line.hpp"

namespace brovika::hardware {

std::chrono::milliseconds device_timeout(const HardwareProfile& profile) {
    constexpr std::uint64_t kFloor = 200;
    constexpr std::uint64_t kMax = 24ULL * 3600 * 1000;  // a day: far beyond any device
    return std::chrono::milliseconds(std::min(std::max(profile.timeout_ms, kFloor), kMax));
}

PlaceholderConnector::PlaceholderConnector(std::string transport, ConnectorType reported,
                                           ConnectorInfo info)
    : transport_(std::move(transport)), reported_(reported), info_(std::move(info)) {
    info_.protocol = transport_;
    info_.driver_available = false;
}

HwResult<void> PlaceholderConnector::open() {
    return hw_fail(HardwareErrorCode::missing_driver,
                   fmt::format("{} transport is not enabled in this build", transport_));
}

HwResult<std::vector<TelemetrySample>> PlaceholderConnector::read() {
    return hw_fail(HardwareErrorCode::missing_driver, fmt::format("{} unavailable", transport_));
}

namespace {

template <class Items, class Field>
std::vector<std::string> ids_of(const Items& items, Field field) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.*field);
    return ids;
}

// A transport whose connector has not landed in this build yet: it reports its kind, protocol,
// channels and flags as the finished one will, but no driver.
std::unique_ptr<Connector> not_built(ConnectorType kind, std::string protocol,
                                     std::vector<std::string> channels, bool discovery, bool serial,
                                     bool modbus) {
    ConnectorInfo info{std::move(channels), protocol, discovery, serial, modbus, false};
    return std::make_unique<PlaceholderConnector>(std::move(protocol), kind, std::move(info));
}

}  // namespace

std::unique_ptr<Connector> create_connector(const HardwareProfile& profile) {
    using T = ConnectorType;
    switch (profile.connector) {
        case T::simulated:
            return std::make_unique<SimulatorConnector>();
        case T::usb_serial:
        case T::generic_vendor:
            return std::make_unique<SerialLineConnector>(profile);
        case T::tcp_socket:
            return std::make_unique<TcpLineConnector>(profile);
        case T::udp:
            return std::make_unique<UdpLineConnector>(profile);
        case T::modbus_rtu:
            return std::make_unique<ModbusConnector>(profile, false);
        case T::modbus_tcp:
        case T::plc_gateway:
            return std::make_unique<ModbusConnector>(profile, true);
        case T::http_polling:
            return not_built(T::http_polling, "http_polling",
                             ids_of(profile.network.json_map, &JsonFieldMap::channel_id), false,
                             false, false);
        case T::web_socket:
            return not_built(T::web_socket, "websocket",
                             ids_of(profile.network.json_map, &JsonFieldMap::channel_id), false,
                             false, false);
        case T::mqtt:
            return std::make_unique<MqttConnector>(profile);
        case T::phidget:
            return std::make_unique<PhidgetConnector>(profile,
                                                      platform::PhidgetLibrary::installed());
        case T::ble_gatt:
            break;
    }
    return std::make_unique<PlaceholderConnector>("ble_gatt", T::ble_gatt);
}

}  // namespace brovika::hardware
