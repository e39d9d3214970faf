/*
 * Produces a made-up roast without hardware: each `read` advances a counter by one second and
 * computes all four channels from it. Time therefore follows the number of reads, not the clock.
 * `open` restarts the roast, and `last_raw_packet` recomputes its text from the same counter, so
 * it agrees with the latest read.
 */
#include "hardware/connectors/simulator.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace brovika::hardware {

std::pair<double, double> simulator_curve(double t) {
    // Charge at 180, a turning point towards 85, then a rise that speeds up until held at 245.
    double bt;
    if (t < 90.0) {
        bt = std::exp(t / -35.0) * 95.0 + 85.0;
    } else {
        const double u = t - 90.0;
        // At t = 190, u is 100 and bt is 1.8 + 18 + 85 = 104.8. The cap of 245 is reached at about
        // 657 seconds.
        bt = 0.00018 * u * u + (0.18 * u + 85.0);
    }
    bt = std::min(bt, 245.0);
    // Starts at 150, climbs quickly at first, then drifts up by 0.02 a second until capped at 255.
    const double et = std::min(0.02 * t + (-60.0 * std::exp(t / -60.0) + 210.0), 255.0);
    return {bt, et};
}

ConnectorInfo SimulatorConnector::info() const {
    return {{"bt", "et", "gas", "fan"}, "simulated", true, false, false, true};
}

HwResult<std::vector<DiscoveryCandidate>> SimulatorConnector::discover() {
    DiscoveryCandidate c;
    c.id = "sim:roaster";
    c.channel = DiscoveryChannel::usb_serial;
    c.confidence = DiscoveryConfidence::known;
    c.display_name = "Built-in roast simulator";
    c.fingerprint_id = "simulator";
    c.suggested_protocol = "simulated";
    return std::vector<DiscoveryCandidate>{std::move(c)};
}

HwResult<void> SimulatorConnector::open() {
    open_ = true;
    // Only the roast time restarts; the sample sequence keeps counting across sessions.
    elapsed_ = 0.0;
    return {};
}

HwResult<std::vector<TelemetrySample>> SimulatorConnector::read() {
    if (!open_) return std::vector<TelemetrySample>{};
    // Advanced before use, so the first samples belong to t = 1.
    elapsed_ += 1.0;
    const std::uint64_t s = sequence_++;
    const double t = elapsed_;
    const auto [bt, et] = simulator_curve(t);
    // Gas falls from 75 to its floor of 20 at 1100 seconds; airflow rises from 40 to 100 at 2000.
    const double gas = std::min(100.0, std::max(20.0, -0.05 * t + 75.0));
    const double airflow = std::min(100.0, std::max(0.0, 0.03 * t + 40.0));
    auto sample = [s](const char* id, const char* name, double v) {
        return new_telemetry_sample("sim:roaster", "simulated", "simulator", id, name, v,
                                    SampleQuality::simulated, s);
    };
    return std::vector<TelemetrySample>{sample("bt", "Bean Temp", bt),
                                        sample("et", "Exhaust Temp", et), sample("gas", "Gas", gas),
                                        sample("fan", "Airflow", airflow)};
}

std::optional<std::string> SimulatorConnector::last_raw_packet() const {
    // Before the first read this gives "SIM t=0s bt=180.0 et=150.0".
    const auto [bt, et] = simulator_curve(elapsed_);
    return fmt::format("SIM t={:.0f}s bt={:.1f} et={:.1f}", elapsed_, bt, et);
}

}  // namespace brovika::hardware
