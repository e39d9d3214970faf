#pragma once
// The one-shot device trial behind the hardware_test command: tries a profile once (build its
// connector, open it, up to five reads, close). Stands apart from the sessions: no state, no
// events.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hardware/connector.hpp"
#include "hardware/telemetry.hpp"

namespace brovika::hardware {

struct HardwareTestResult {
    bool ok = false;
    std::optional<std::string> error;       // none exactly when ok
    std::optional<std::string> error_code;  // a HardwareErrorCode name, or "stale"
    std::vector<TelemetrySample> samples;   // the read that delivered, as the connector made them
};

inline constexpr int kHardwareTestReads = 5;
inline constexpr std::chrono::milliseconds kHardwareTestPause{300};

struct HardwareTestHooks {
    ConnectorFactory make_connector = create_connector;
    // Waits between empty reads; tests count the pauses instead of sleeping.
    std::function<void(std::chrono::milliseconds)> pause;
};

// Blocks for as long as the connector's reads and the pauses last; never fails.
HardwareTestResult run_hardware_test(HardwareProfile profile, const HardwareTestHooks& hooks = {});

// {"ok","error","errorCode","samples"}
std::string hardware_test_result_json(const HardwareTestResult& result);

}  // namespace brovika::hardware
