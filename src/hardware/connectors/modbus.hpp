#pragma once
// MODBUS RTU (serial port) and MODBUS TCP: reads holding or input registers, one request per
// configured register, and turns each into a sample. Nothing is ever written to a device. The
// link functions also serve the register scan.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "hardware/connector.hpp"
#include "platform/fd_io.hpp"
#include "platform/serial_port.hpp"

namespace brovika::hardware {

// Replacing or clearing the link closes what it held.
using ModbusLink = std::variant<platform::SerialPort, platform::UniqueFd>;

// At most this many registers in one request (one byte on the wire, within one reply frame).
inline constexpr std::uint16_t kModbusMaxQuantity = 120;

class ModbusConnector final : public Connector {
public:
    // `tcp`: MODBUS TCP to modbus.tcpHost:tcpPort; otherwise RTU on serial.port.
    ModbusConnector(const HardwareProfile& profile, bool tcp);

    ConnectorType kind() const override {
        return tcp_ ? ConnectorType::modbus_tcp : ConnectorType::modbus_rtu;
    }
    ConnectorInfo info() const override;
    HwResult<void> open() override;
    void close() override { link_.reset(); }
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override { return last_raw_; }

private:
    friend HwResult<void> modbus_transport_open(ModbusConnector& c);
    friend HwResult<std::vector<std::uint16_t>> modbus_transaction(ModbusConnector& c,
                                                                   RegisterSpace space,
                                                                   std::uint16_t address,
                                                                   std::uint16_t quantity);

    HardwareProfile profile_;
    std::optional<ModbusLink> link_;
    std::string last_raw_;
    std::uint64_t sequence_ = 0;
    std::uint16_t transaction_id_ = 0;  // last one sent; the first request carries 1
    bool tcp_ = false;
};

// Opens the transport the connector was made for; a previously held link is closed once the new
// one exists, and kept when the open fails.
HwResult<void> modbus_transport_open(ModbusConnector& c);

// One read of `quantity` (1 to 120) registers from `address`: the values in reply order.
HwResult<std::vector<std::uint16_t>> modbus_transaction(ModbusConnector& c, RegisterSpace space,
                                                        std::uint16_t address,
                                                        std::uint16_t quantity);

// Checks a reply's PDU (function byte onward) against the function code sent; its values.
HwResult<std::vector<std::uint16_t>> parse_modbus_response(std::uint8_t function,
                                                           std::span<const std::uint8_t> pdu);

// CRC-16/MODBUS (initial 0xFFFF, reflected polynomial 0xA001); sent low byte first.
std::uint16_t modbus_crc16(std::span<const std::uint8_t> bytes);

// Registers a type takes: 1 for int16 and uint16, 2 for the 32-bit types.
std::uint16_t modbus_register_quantity(RegisterType type);

// The raw number of a register's values under the byte and word order, before scale and offset;
// nothing when fewer values came than the type needs.
std::optional<double> decode_modbus_value(RegisterType type, ByteOrder bytes, WordOrder words,
                                          std::span<const std::uint16_t> values);

}  // namespace brovika::hardware
