#pragma once
// Handlers of the discovery commands: the candidates of the last scan (state `svc`) and the
// one-shot discovery through the connectors.
#include <span>

#include "commands/row.hpp"
#include "discovery/service.hpp"

namespace brovika::commands {

template <>
struct StateKey<discovery::DiscoveryService> {
    static constexpr std::string_view value = "svc";
};

// discovery_snapshot: the candidates of the last scan, an empty array before the first.
// hardware_discover: lists serial ports, so it runs on the blocking pool.
std::span<const Row> discovery_rows();

}  // namespace brovika::commands
