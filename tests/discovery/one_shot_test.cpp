// hardware_discover's body: connectors asked in a fixed order, failures and connectors that
// cannot discover leave the answer a list.
#include "discovery/one_shot.hpp"

#include <gtest/gtest.h>

namespace brovika::discovery {
namespace {

using hardware::ConnectorType;

// A connector whose answers are fixed at construction. The flag for supporting discovery and the
// one for failing are independent, so a test can tell a connector that was passed over from one
// that was asked and failed.
class FakeConnector final : public hardware::Connector {
public:
    FakeConnector(ConnectorType type, bool discovers, bool fails)
        : type_(type), discovers_(discovers), fails_(fails) {}
    ConnectorType kind() const override { return type_; }
    hardware::ConnectorInfo info() const override {
        hardware::ConnectorInfo i;
        i.supports_discovery = discovers_;
        return i;
    }
    hardware::HwResult<std::vector<hardware::DiscoveryCandidate>> discover() override {
        // Failure is decided before any candidate is built, so a failing connector hands back an
        // error and no partial list.
        if (fails_) return tl::unexpected(hardware::HardwareError{});
        hardware::DiscoveryCandidate a;
        // The type's name prefixes each id, which lets a test read both the connector and the
        // order within its answer from the merged list.
        a.id = std::string(enum_name(type_)) + ":a";
        hardware::DiscoveryCandidate b;
        b.id = std::string(enum_name(type_)) + ":b";
        return std::vector{a, b};
    }
    hardware::HwResult<void> open() override { return {}; }
    hardware::HwResult<std::vector<hardware::TelemetrySample>> read() override { return {}; }

private:
    ConnectorType type_;
    bool discovers_;
    bool fails_;
};

std::vector<std::string> ids_of(const std::vector<hardware::DiscoveryCandidate>& found) {
    std::vector<std::string> ids;
    for (const auto& c : found) ids.push_back(c.id);
    return ids;
}

// The factory passed in records the connector type of each profile it is given, which shows the
// order of asking; the ids then show that the answers are joined in that same order, each
// connector's pair kept together.
TEST(DiscoverThroughConnectors, AsksSimulatorThenSerialThenPhidgetInOrder) {
    std::vector<ConnectorType> asked;
    const auto found = discover_through_connectors([&](const hardware::HardwareProfile& p) {
        asked.push_back(p.connector);
        return std::make_unique<FakeConnector>(p.connector, true, false);
    });
    EXPECT_EQ(asked, (std::vector{ConnectorType::simulated, ConnectorType::usb_serial,
                                  ConnectorType::phidget}));
    EXPECT_EQ(ids_of(found), (std::vector<std::string>{"simulated:a", "simulated:b", "usb_serial:a",
                                                       "usb_serial:b", "phidget:a", "phidget:b"}));
}

TEST(DiscoverThroughConnectors, FailuresAndNonDiscoveringConnectorsAddNothing) {
    const auto found = discover_through_connectors([](const hardware::HardwareProfile& p) {
        // The phidget fake does not support discovery but would return two candidates if asked, so
        // their absence shows that its info() was respected. The usb_serial fake supports
        // discovery and fails, which must not cost the simulator's two results.
        return std::make_unique<FakeConnector>(p.connector, p.connector != ConnectorType::phidget,
                                               p.connector == ConnectorType::usb_serial);
    });
    EXPECT_EQ(ids_of(found), (std::vector<std::string>{"simulated:a", "simulated:b"}));

    // The real connectors: the simulator always has its one candidate, and it comes first.
    const auto real = discover_through_connectors();
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // found.
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.front().id, "sim:roaster");
}

}  // namespace
}  // namespace brovika::discovery
