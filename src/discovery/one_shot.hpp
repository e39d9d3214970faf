#pragma once
// Discovery on request: the simulator, USB-serial and Phidget connectors each list what they
// could connect to.
#include <vector>

#include "hardware/connector.hpp"
#include "hardware/discovery_candidate.hpp"

namespace brovika::discovery {

// The candidates of each connector type in that order. A connector that cannot discover, or
// fails to, adds nothing: the answer is always a list.
std::vector<hardware::DiscoveryCandidate> discover_through_connectors(
    const hardware::ConnectorFactory& make = hardware::create_connector);

}  // namespace brovika::discovery
