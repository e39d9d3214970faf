#pragma once
// A controller that sends one text line per reading over a local serial port (a TC4 board
// answering "READ", or a device streaming delimited numbers). Serves usb_serial and
// generic_vendor profiles.
#include <functional>
#include <memory>
#include <optional>

#include "hardware/connector.hpp"
#include "hardware/connectors/line_reader.hpp"
#include "hardware/parsers/line_parser.hpp"
#include "platform/serial_port.hpp"

namespace brovika::hardware {

// Lists the system's serial ports; tests hand in a list of their own.
using SerialPortLister = std::function<Result<std::vector<platform::SerialPortInfo>>()>;

class SerialLineConnector final : public Connector {
public:
    explicit SerialLineConnector(const HardwareProfile& profile, SerialPortLister lister = {});

    ConnectorType kind() const override { return ConnectorType::usb_serial; }
    ConnectorInfo info() const override;
    HwResult<std::vector<DiscoveryCandidate>> discover() override;
    HwResult<void> open() override;
    void close() override;
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override;

private:
    HardwareProfile profile_;
    std::unique_ptr<LineParser> parser_;
    SerialPortLister lister_;
    std::optional<platform::SerialPort> reader_;
    std::optional<platform::SerialPort> writer_;
    LineReader lines_;
    std::string last_raw_;
    std::uint64_t sequence_ = 0;
};

// The port settings a profile asks for: its baud rate, data bits, parity, stop bits and flow
// control (out-of-range bits fall back to 8 and 1), with the device time-out.
platform::SerialSettings serial_settings_for(const HardwareProfile& profile);

// Opens the profile's port with `settings`; failures carry their real code (config for no port,
// port_not_found, bad_serial_config, busy_port, or the code of the system error).
HwResult<platform::SerialPort> open_profile_port(const HardwareProfile& profile,
                                                 const platform::SerialSettings& settings);

// The candidate discovery shows for one port.
DiscoveryCandidate serial_port_candidate(const platform::SerialPortInfo& port);

}  // namespace brovika::hardware
