#pragma once
// Thermocouple channels of Phidget temperature interfaces (a 1048 or a VINT hub device) through
// the Phidget22 library. The library delivers temperature changes on threads of its own; each
// channel keeps its latest value under a lock that `read` shares.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hardware/connector.hpp"
#include "platform/phidget.hpp"

namespace brovika::hardware {

class PhidgetConnector final : public Connector {
public:
    // `library` is nullptr when Phidget22 is not installed: the connector then reports no driver.
    PhidgetConnector(const HardwareProfile& profile,
                     std::shared_ptr<const platform::PhidgetLibrary> library);
    ~PhidgetConnector() override;

    ConnectorType kind() const override { return ConnectorType::phidget; }
    ConnectorInfo info() const override;
    HwResult<std::vector<DiscoveryCandidate>> discover() override;
    HwResult<void> open() override;
    void close() override;
    HwResult<std::vector<TelemetrySample>> read() override;

private:
    // Shared between a channel and the handlers the library calls.
    struct LatestTemperature {
        std::mutex lock;
        std::optional<double> value;
        bool detached = false;
        bool closing = false;  // our own close: its detach is no news
    };
    struct Channel {
        std::unique_ptr<platform::TemperatureSensor> sensor;
        std::string channel_id;
        std::string channel_name;
        std::shared_ptr<LatestTemperature> latest;
    };

    HardwareProfile profile_;
    std::shared_ptr<const platform::PhidgetLibrary> library_;
    std::vector<Channel> channels_;
    std::uint64_t sequence_ = 0;
};

platform::ThermocoupleType thermocouple_type_for(ProbeType probe);

}  // namespace brovika::hardware
