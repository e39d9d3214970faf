#pragma once
// The one interface every device connector sits behind, and the choice of implementation per
// connector type. A connector blocks in its operations, owns no threads and is used from one
// thread; each user (the hardware test, a session, discovery) makes its own.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "hardware/discovery_candidate.hpp"
#include "hardware/profile.hpp"
#include "hardware/telemetry.hpp"

namespace brovika::hardware {

template <class T>
using HwResult = tl::expected<T, HardwareError>;

inline tl::unexpected<HardwareError> hw_fail(HardwareErrorCode code, std::string message) {
    return tl::unexpected(HardwareError{code, std::move(message)});
}

struct ConnectorInfo {
    std::vector<std::string> channel_ids;
    std::string protocol;
    bool supports_discovery = false;
    bool serial_port_transport = false;
    bool modbus_transport = false;
    bool driver_available = false;
    bool operator==(const ConnectorInfo&) const = default;
};

class Connector {
public:
    virtual ~Connector() = default;
    virtual ConnectorType kind() const = 0;
    virtual ConnectorInfo info() const = 0;
    // Devices this connector could reach; needs no open connection.
    virtual HwResult<std::vector<DiscoveryCandidate>> discover() {
        return std::vector<DiscoveryCandidate>{};
    }
    virtual HwResult<void> open() = 0;
    // Releases the transport; harmless when closed or never opened.
    virtual void close() {}
    // One bounded acquisition step; an empty list means no data within the wait.
    virtual HwResult<std::vector<TelemetrySample>> read() = 0;
    virtual std::optional<std::string> last_raw_packet() const { return std::nullopt; }
    // Whether the device has accepted the link `open` made. Most connectors reach the device in
    // `open`; one that connects only in its reads says so once the device has taken it.
    virtual bool link_established() const { return true; }
};

// Builds the connector for the profile's type, not open; never fails, touches no device.
std::unique_ptr<Connector> create_connector(const HardwareProfile& profile);

// How the users of connectors make them; tests hand in fakes through it.
using ConnectorFactory = std::function<std::unique_ptr<Connector>(const HardwareProfile&)>;

// T = max(timeoutMs, 200) ms, the bound of every wait on a device.
std::chrono::milliseconds device_timeout(const HardwareProfile& profile);

// Stands for a transport this build does not carry: `info` tells the users beforehand
// (driverAvailable false), `open` and `read` fail with missing_driver.
class PlaceholderConnector final : public Connector {
public:
    PlaceholderConnector(std::string transport, ConnectorType reported, ConnectorInfo info = {});
    ConnectorType kind() const override { return reported_; }
    ConnectorInfo info() const override { return info_; }
    HwResult<void> open() override;
    HwResult<std::vector<TelemetrySample>> read() override;

private:
    std::string transport_;
    ConnectorType reported_;
    ConnectorInfo info_;
};

}  // namespace brovika::hardware
