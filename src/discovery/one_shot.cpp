/*
 * Makes a connector for each of three types from a default profile, asks it for its candidates and
 * joins the answers into one list.
 */
#include "discovery/one_shot.hpp"

namespace brovika::discovery {

std::vector<hardware::DiscoveryCandidate> discover_through_connectors(
    const hardware::ConnectorFactory& make) {
    using hardware::ConnectorType;
    std::vector<hardware::DiscoveryCandidate> all;
    for (ConnectorType type :
         {ConnectorType::simulated, ConnectorType::usb_serial, ConnectorType::phidget}) {
        auto profile = hardware::default_hardware_profile();
        profile.connector = type;
        auto connector = make(profile);
        // The info check comes first, so a connector without discovery is not asked at all.
        if (!connector || !connector->info().supports_discovery) continue;
        auto found = connector->discover();
        if (!found) continue;
        for (auto& c : *found) all.push_back(std::move(c));
    }
    return all;
}

}  // namespace brovika::discovery
