#pragma once
#include <memory>
#include <optional>

#include "hardware/connector.hpp"
#include "hardware/parsers/line_parser.hpp"
#include "platform/fd_io.hpp"
#include "platform/socket.hpp"

namespace brovika::hardware {

// Listens on every local IPv4 interface at `network.port`; takes datagrams only from
// `network.host`, unless that is "0.0.0.0" (any sender, the user's explicit choice).
class UdpLineConnector final : public Connector {
public:
    static constexpr std::size_t kDatagramSize = 2048;

    explicit UdpLineConnector(const HardwareProfile& profile);

    ConnectorType kind() const override { return ConnectorType::udp; }
    ConnectorInfo info() const override;
    HwResult<void> open() override;
    void close() override { socket_.reset(); }
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override;

private:
    HardwareProfile profile_;
    std::unique_ptr<LineParser> parser_;
    platform::UniqueFd socket_;
    std::optional<platform::SocketAddress> sender_;  // none: any
    std::string last_raw_;
    std::uint64_t sequence_ = 0;
};

}  // namespace brovika::hardware
