#include "hardware/connector.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "hardware/connectors/http_polling.hpp"
#include "hardware/connectors/modbus.hpp"
#include "hardware/connectors/mqtt.hpp"
#include "hardware/connectors/phidget.hpp"
#include "hardware/connectors/serial_line.hpp"
#include "hardware/connectors/simulator.hpp"
#include "hardware/connectors/tcp_line.hpp"
#include "hardware/connectors/udp_line.hpp"
#include "hardware/connectors/websocket.hpp"

namespace brovika::hardware {

std::chrono::milliseconds device_timeout(const HardwareProfile& profile) {
    constexpr std::uint64_t kFloor = 200;
    constexpr std::uint64_t kMax = 24ULL * 3600 * 1000;  // a day: far beyond any device
    // 50 becomes 200, 3000 stays, and a value above 86400000 becomes 86400000. The upper bound
    // also keeps the unsigned 64-bit setting within the signed range of the duration.
    return std::chrono::milliseconds(std::min(std::max(profile.timeout_ms, kFloor), kMax));
}

PlaceholderConnector::PlaceholderConnector(std::string transport, ConnectorType reported,
                                           ConnectorInfo info)
    : transport_(std::move(transport)), reported_(reported), info_(std::move(info)) {
    // These two fields override what the caller passed; the rest of info is kept. The member is
    // read because the parameter has been moved from.
    info_.protocol = transport_;
    info_.driver_available = false;
}

HwResult<void> PlaceholderConnector::open() {
    return hw_fail(HardwareErrorCode::missing_driver,
                   fmt::format("{} transport is not enabled in this build", transport_));
}

HwResult<std::vector<TelemetrySample>> PlaceholderConnector::read() {
    // An error rather than an empty list, which would mean a working link with no data yet.
    return hw_fail(HardwareErrorCode::missing_driver, fmt::format("{} unavailable", transport_));
}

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
        // A PLC gateway is spoken to as MODBUS over TCP, the same as modbus_tcp.
        case T::plc_gateway:
            return std::make_unique<ModbusConnector>(profile, true);
        case T::http_polling:
            return std::make_unique<HttpPollingConnector>(profile);
        case T::web_socket:
            return std::make_unique<WebSocketConnector>(profile);
        case T::mqtt:
            return std::make_unique<MqttConnector>(profile);
        case T::phidget:
            return std::make_unique<PhidgetConnector>(profile,
                                                      platform::PhidgetLibrary::installed());
        case T::ble_gatt:
            // Leaves the switch for the placeholder below, so each path returns a connector.
            break;
    }
    return std::make_unique<PlaceholderConnector>("ble_gatt", T::ble_gatt);
}

}  // namespace brovika::hardware
