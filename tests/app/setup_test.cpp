/*
 * Checks two start-up steps: putting the menu in place and registering the device states. The menu
 * test gives install_menu its own build and set lambdas, then counts the warnings each outcome
 * leaves in the shared log list, which it clears before each part. The registry tests call
 * register_device_states on an empty and on a filled registry, and compare the pointers the
 * registry hands out with the candidate map returned for the loop.
 */
#include "app/setup.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "bridge/state.hpp"
#include "connections/usb_connection.hpp"
#include "core/log.hpp"
#include "hardware/supervisor.hpp"

namespace {

using brovika::Result;

// The process-wide subscriber, writing into a list the tests read.
std::vector<std::string>& log_lines() {
    // Static, so the sink below can append to it without a capture; returning it by reference lets
    // a test's clear() empty the very list the sink fills.
    static std::vector<std::string> lines;
    static std::once_flag once;
    // The subscriber is installed on the first call only, however often a test reads the list.
    // With the filter at warn, info lines do not reach it.
    std::call_once(once, [] {
        auto filter = brovika::log::Filter::parse("warn");
        brovika::log::install(std::make_shared<const brovika::log::Subscriber>(
            *filter, false, [](std::string_view line) { lines.emplace_back(line); }));
    });
    return lines;
}

std::vector<std::string> warnings_with(std::string_view text) {
    std::vector<std::string> found;
    for (const auto& line : log_lines()) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

// A non-null address that is only handed along and compared; nothing may dereference it.
GtkWidget* const kFakeBar = reinterpret_cast<GtkWidget*>(0x1);

TEST(SetupMenu, EachFailureIsOneWarningAndStartUpGoesOn) {
    log_lines().clear();
    int sets = 0;
    brovika::install_menu([]() -> Result<GtkWidget*> { return brovika::fail("no display"); },
                          [&](GtkWidget*) -> Result<void> {
                              ++sets;
                              return {};
                          });
    // A failed build must not reach the setter, so set_menu leaves no warning of its own.
    EXPECT_EQ(sets, 0);
    const auto build = warnings_with("build_menu failed");
    ASSERT_EQ(build.size(), 1u);
    EXPECT_NE(build[0].find("WARN"), std::string::npos);
    EXPECT_NE(build[0].find("error=no display"), std::string::npos);
    EXPECT_TRUE(warnings_with("set_menu failed").empty());

    log_lines().clear();
    GtkWidget* handed = nullptr;
    brovika::install_menu([]() -> Result<GtkWidget*> { return kFakeBar; },
                          [&](GtkWidget* bar) -> Result<void> {
                              handed = bar;
                              return brovika::fail("window gone");
                          });
    EXPECT_EQ(handed, kFakeBar);
    const auto set = warnings_with("set_menu failed");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NE(set[0].find("error=window gone"), std::string::npos);
    EXPECT_TRUE(warnings_with("build_menu failed").empty());

    log_lines().clear();
    brovika::install_menu([]() -> Result<GtkWidget*> { return kFakeBar; },
                          [](GtkWidget*) -> Result<void> { return {}; });
    // When both steps succeed, nothing at warn level or above may be logged.
    EXPECT_TRUE(log_lines().empty());
}

using brovika::connections::UsbConnectionManager;
using brovika::discovery::DiscoveryService;
using brovika::hardware::HardwareSupervisor;

TEST(SetupDeviceStates, RegistersTheThreeStatesEmpty) {
    brovika::bridge::StateRegistry states;
    const auto loop_side =
        brovika::register_device_states(states, [](std::string_view, std::string) {});

    auto* svc = states.get<DiscoveryService>();
    auto* mgr = states.get<UsbConnectionManager>();
    auto* sup = states.get<HardwareSupervisor>();
    ASSERT_NE(svc, nullptr);
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(sup, nullptr);

    EXPECT_TRUE(svc->snapshot().empty());
    EXPECT_EQ(svc->candidates(), loop_side) << "the loop and the service share one map";
    EXPECT_EQ(mgr->active_port(), std::nullopt);
    EXPECT_EQ(sup->primary_profile_id(), std::nullopt);
    EXPECT_TRUE(sup->list_sessions().empty());
}

TEST(SetupDeviceStates, StatesPresentAlreadyAreKept) {
    brovika::bridge::StateRegistry states;
    auto old_map = brovika::discovery::make_candidates();
    // This one entry marks the old map: a snapshot of size 1 further down can only come from it,
    // since the new map starts empty.
    old_map->by_id.emplace("usb-serial:/dev/ttyUSB0", brovika::hardware::DiscoveryCandidate{});
    auto old_svc = std::make_shared<DiscoveryService>(old_map);
    auto old_mgr = std::make_shared<UsbConnectionManager>();
    auto old_sup = std::make_shared<HardwareSupervisor>();
    states.manage(old_svc);
    states.manage(old_mgr);
    states.manage(old_sup);

    const auto loop_side =
        brovika::register_device_states(states, [](std::string_view, std::string) {});

    EXPECT_EQ(states.get<DiscoveryService>(), old_svc.get());
    EXPECT_EQ(states.get<UsbConnectionManager>(), old_mgr.get());
    EXPECT_EQ(states.get<HardwareSupervisor>(), old_sup.get());
    // Commands read the old map; the loop would fill the new one, which nothing else can reach.
    EXPECT_EQ(states.get<DiscoveryService>()->snapshot().size(), 1u);
    EXPECT_NE(loop_side, old_map);
    EXPECT_TRUE(loop_side->by_id.empty());
    // A count of 1 means the test's own pointer is the last owner of the new map.
    EXPECT_EQ(loop_side.use_count(), 1) << "the refused service was released at once";
}

}  // namespace
