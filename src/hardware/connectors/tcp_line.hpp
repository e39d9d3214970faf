#pragma once
// Text-line devices on the network: a controller serving lines on a TCP port, and a device
// sending one reading per UDP datagram to a local port.
#include <memory>
#include <optional>

#include "hardware/connector.hpp"
#include "hardware/connectors/line_reader.hpp"
#include "hardware/parsers/line_parser.hpp"
#include "platform/fd_io.hpp"

namespace brovika::hardware {

class TcpLineConnector final : public Connector {
public:
    explicit TcpLineConnector(const HardwareProfile& profile);

    ConnectorType kind() const override { return ConnectorType::tcp_socket; }
    ConnectorInfo info() const override;
    HwResult<void> open() override;
    void close() override;
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override;

private:
    std::string address_text() const;

    HardwareProfile profile_;
    std::unique_ptr<LineParser> parser_;
    platform::UniqueFd reader_;
    platform::UniqueFd writer_;
    LineReader lines_;
    std::string last_raw_;
    std::uint64_t sequence_ = 0;
};

}  // namespace brovika::hardware
