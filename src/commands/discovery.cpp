/*
 * Answers discovery candidates as JSON from two sources: the service's stored snapshot, returned
 * directly, or a new search through the connectors, run on the blocking pool.
 */
#include "commands/discovery.hpp"

#include "bridge/runtime.hpp"
#include "discovery/one_shot.hpp"
#include "hardware/discovery_candidate.hpp"

namespace brovika::commands {

namespace {

void on_snapshot(Call& c, discovery::DiscoveryService& svc) {
    c.resolve(hardware::discovery_candidates_json(svc.snapshot()));
}

void on_discover(Call& c) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    // The search takes no service, so the task captures only the responder.
    c.runtime()->spawn_blocking([responder = c.responder()] {
        responder.resolve(
            hardware::discovery_candidates_json(discovery::discover_through_connectors()));
    });
}

constexpr Row kRows[] = {
    row<&on_discover>("hardware_discover", Runs::async),
    row<&on_snapshot>("discovery_snapshot", Runs::async),
};

}  // namespace

std::span<const Row> discovery_rows() { return kRows; }

}  // namespace brovika::commands
