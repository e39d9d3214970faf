#pragma once
// Devices that publish JSON readings to an MQTT broker: an MQTT 3.1.1 client (libmosquitto)
// subscribed to one topic. The client's network work runs only inside `read`, on the calling
// thread, and each read waits at most the profile's time-out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hardware/connector.hpp"

namespace brovika::hardware {

class MqttConnector final : public Connector {
public:
    // `ca_file`: the certificates a TLS broker must chain to; empty: the system's trusted ones.
    explicit MqttConnector(const HardwareProfile& profile, std::string ca_file = {});
    ~MqttConnector() override;

    ConnectorType kind() const override { return ConnectorType::mqtt; }
    ConnectorInfo info() const override;
    HwResult<void> open() override;
    void close() override;
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override;
    // Only once the broker's CONNACK has accepted the session.
    bool link_established() const override;

private:
    struct Client;

    HwResult<std::unique_ptr<Client>> make_client() const;
    std::string broker_text() const;

    HardwareProfile profile_;
    std::string ca_file_;
    bool open_ = false;
    // Made by `open`; dropped after a failed read and made again by the next one.
    std::unique_ptr<Client> client_;
    bool reported_connected_ = false;
    std::string last_raw_;
    std::uint64_t sequence_ = 0;
};

}  // namespace brovika::hardware
