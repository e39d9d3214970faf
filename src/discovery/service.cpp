/*
 * Creates the shared candidate map and hands out copies of its contents, taken under its mutex.
 */
#include "discovery/service.hpp"

#include <utility>

namespace brovika::discovery {

CandidatesHandle make_candidates() { return std::make_shared<SharedCandidates>(); }

DiscoveryService::DiscoveryService(CandidatesHandle candidates)
    : candidates_(std::move(candidates)) {}

std::vector<hardware::DiscoveryCandidate> DiscoveryService::snapshot() const {
    std::vector<hardware::DiscoveryCandidate> copies;
    // Copying under the lock leaves the caller a list that later scans cannot change.
    std::lock_guard lock(candidates_->mutex);
    copies.reserve(candidates_->by_id.size());
    for (const auto& [id, candidate] : candidates_->by_id) copies.push_back(candidate);
    return copies;
}

}  // namespace brovika::discovery
