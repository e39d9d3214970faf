#pragma once
// The attached devices the last scan found, shared by the discovery loop (the only writer) and
// the DiscoveryService state the commands read. Every access holds the map's lock and does no
// I/O under it: a scan builds its new map first and takes the lock only to compare and swap,
// so a task waiting for the lock holds its worker for moments only.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "hardware/discovery_candidate.hpp"

namespace brovika::discovery {

// Candidate id -> candidate. Iteration order is unspecified.
using CandidateMap = std::unordered_map<std::string, hardware::DiscoveryCandidate>;

struct SharedCandidates {
    std::mutex mutex;
    CandidateMap by_id;
};
// Lives as long as either holder: the discovery loop or the service.
using CandidatesHandle = std::shared_ptr<SharedCandidates>;

CandidatesHandle make_candidates();  // empty

class DiscoveryService {
public:
    explicit DiscoveryService(CandidatesHandle candidates);

    const CandidatesHandle& candidates() const { return candidates_; }
    // Copies of every candidate, in the map's order; empty until a scan has filled the map.
    std::vector<hardware::DiscoveryCandidate> snapshot() const;

private:
    CandidatesHandle candidates_;
};

}  // namespace brovika::discovery
