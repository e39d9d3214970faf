#pragma once
// The built-in roaster: every read is one more second of a synthetic roast (bean and exhaust
// temperature, gas, airflow), whatever the real time between reads.
#include <utility>

#include "hardware/connector.hpp"

namespace brovika::hardware {

// (bean, exhaust) in degrees Celsius at `t` seconds after charge.
std::pair<double, double> simulator_curve(double t);

class SimulatorConnector final : public Connector {
public:
    ConnectorType kind() const override { return ConnectorType::simulated; }
    ConnectorInfo info() const override;
    HwResult<std::vector<DiscoveryCandidate>> discover() override;
    HwResult<void> open() override;
    void close() override { open_ = false; }
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override;

private:
    std::uint64_t sequence_ = 0;
    double elapsed_ = 0.0;
    bool open_ = false;
};

}  // namespace brovika::hardware
