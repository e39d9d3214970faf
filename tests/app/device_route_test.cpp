// The discovery and USB-serial connection commands through the router, with the states the
// setup hook registers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/router.hpp"
#include "bridge/runtime.hpp"
#include "connections/usb_connection.hpp"
#include "discovery/service.hpp"
#include "support.hpp"

namespace brovika {
namespace {

// Members are destroyed in reverse order, which takes the runtime down before the registry that
// each call's environment points to.
struct Devices {
    bridge::StateRegistry states;
    bridge::Runtime runtime{1, 2};
    // Shared with the discovery service, so an entry that a test puts in this map shows up in the
    // command's answer.
    discovery::CandidatesHandle candidates = discovery::make_candidates();

    Devices() {
        states.manage(std::make_shared<discovery::DiscoveryService>(candidates));
        connections::DriverEnv env;
        // An hour per unit puts a wait counted in it far beyond the end of the test.
        env.timing.backoff_unit = std::chrono::hours(1);
        states.manage(std::make_shared<connections::UsbConnectionManager>(env));
    }

    // Blocks until the command has been answered, so consecutive calls never overlap.
    std::string call(const char* command, const char* args = "{}") {
        testing::Probe probe;
        auto c = probe.call(command, args);
        EXPECT_TRUE(invoke_in(c, RouterEnv{&states, &runtime, nullptr}));
        return testing::show(probe.wait());
    }
};

TEST(ConnectionRoutes, StartAnswersNullAndThePortStaysActiveUntilStopped) {
    Devices d;
    // The steps share one manager, so their order matters: stopping with nothing running is no
    // error, and starting answers null even for a device path that is absent.
    const struct {
        const char* command;
        const char* args;
        const char* answer;
    } steps[] = {
        {"connection_active_port", "{}", "ok: null"},
        {"connection_stop", "{}", "ok: null"},
        {"connection_start_usb", "{}",
         "err: invalid args `port` for command `connection_start_usb`: command "
         "connection_start_usb missing required key port"},
        {"connection_start_usb", R"({"port":7})",
         "err: invalid args `port` for command `connection_start_usb`: invalid type: integer "
         "`7`, expected a string"},
        {"connection_start_usb", R"({"port":"/dev/brovika-absent"})", "ok: null"},
        {"connection_active_port", "{}", R"(ok: "/dev/brovika-absent")"},
        {"connection_stop", "{}", "ok: null"},
        {"connection_active_port", "{}", "ok: null"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.command) + " " + s.args);
        EXPECT_EQ(d.call(s.command, s.args), s.answer);
    }
}

TEST(DiscoveryRoutes, SnapshotShowsTheLastScanAndDiscoverAsksTheConnectors) {
    Devices d;
    EXPECT_EQ(d.call("discovery_snapshot"), "ok: []");
    {
        hardware::DiscoveryCandidate c;
        c.id = "usb-serial:/dev/ttyUSB0";
        c.display_name = "FTDI FT232";
        // Held for the insert only; the guard ends with this block, before the next command runs.
        std::lock_guard lock(d.candidates->mutex);
        d.candidates->by_id.emplace(c.id, c);
    }
    // Cuts the four characters of "ok: " so that the JSON is left.
    const auto seen = nlohmann::json::parse(d.call("discovery_snapshot").substr(4));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["displayName"], "FTDI FT232");
    EXPECT_TRUE(seen[0]["raw"]["usbVid"].is_null());

    // The simulator comes first here, though only a USB entry was put in the map, so this is not
    // the snapshot again.
    const auto answer = d.call("hardware_discover");
    ASSERT_TRUE(answer.starts_with("ok: [")) << answer;
    EXPECT_EQ(nlohmann::json::parse(answer.substr(4))[0]["id"], "sim:roaster");
}

}  // namespace
}  // namespace brovika
