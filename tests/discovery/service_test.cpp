// The candidate map shared by the discovery loop and the service: empty at first, one map seen
// through both references, copies handed out, alive while either holder is.
#include "discovery/service.hpp"

#include <gtest/gtest.h>

namespace brovika::discovery {
namespace {

hardware::DiscoveryCandidate candidate(std::string id, std::string name) {
    hardware::DiscoveryCandidate c;
    c.id = std::move(id);
    c.display_name = std::move(name);
    return c;
}

TEST(DiscoveryService, StartsEmptyAndShowsWhatTheLoopsReferenceFills) {
    auto loop_side = make_candidates();
    DiscoveryService svc(loop_side);
    EXPECT_TRUE(svc.snapshot().empty());
    EXPECT_EQ(svc.candidates(), loop_side);

    {
        std::lock_guard lock(loop_side->mutex);
        loop_side->by_id.emplace("usb-serial:/dev/ttyUSB0",
                                 candidate("usb-serial:/dev/ttyUSB0", "FTDI FT232"));
    }
    auto seen = svc.snapshot();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], candidate("usb-serial:/dev/ttyUSB0", "FTDI FT232"));

    // A copy: the next scan's changes do not reach an answer already given.
    {
        std::lock_guard lock(loop_side->mutex);
        loop_side->by_id.clear();
    }
    EXPECT_EQ(seen[0].display_name, "FTDI FT232");
    EXPECT_TRUE(svc.snapshot().empty());
}

TEST(DiscoveryService, MapLivesWhileEitherHolderDoes) {
    auto loop_side = make_candidates();
    std::weak_ptr<SharedCandidates> watch = loop_side;
    auto svc = std::make_unique<DiscoveryService>(loop_side);
    loop_side.reset();
    EXPECT_FALSE(watch.expired()) << "the service still holds the map";
    svc.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace brovika::discovery
