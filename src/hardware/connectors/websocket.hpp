#pragma once
// Devices and gateways that push JSON readings over a WebSocket: one client connection, an
// optional first text message, then one incoming message per read through the JSON field map.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hardware/connector.hpp"

namespace brovika::hardware {

// network.url as stored when set, else "{ws|wss}://{host}:{port}".
std::string websocket_url(const HardwareProfile& profile);

class WebSocketConnector final : public Connector {
public:
    explicit WebSocketConnector(const HardwareProfile& profile);
    ~WebSocketConnector() override;

    ConnectorType kind() const override { return ConnectorType::web_socket; }
    ConnectorInfo info() const override;
    HwResult<void> open() override;
    void close() override;
    // One message, or an empty list when none completes within the time-out (the message in
    // progress is kept for the next read) or a control frame came. A peer that pings more than
    // ten times a second is dropped (disconnected): each ping costs a pong and a wake-up.
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override;

private:
    class Link;  // one open connection and its event loop

    HardwareProfile profile_;
    std::unique_ptr<Link> socket_;
    std::string last_raw_;
    std::uint64_t sequence_ = 0;
};

}  // namespace brovika::hardware
