// The manager's slot with real driver threads that run until their stop flag is set: a
// connection that is replaced, taken out or dropped with the manager is stopped and joined.
#include "connections/usb_connection.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "connections/driver_events.hpp"

namespace brovika::connections {
namespace {

// A stand-in driver: polls its flag as the real one does, and says when its thread has ended.
struct Driver {
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);

    ActiveUsbConnection start(std::string port) {
        std::thread thread([stop_flag = stop, done = ended] {
            while (!stop_flag->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            done->store(true);
        });
        return ActiveUsbConnection(std::move(port), stop, std::move(thread));
    }
};

TEST(UsbConnectionManager, StartsWithNoConnection) {
    UsbConnectionManager mgr;
    EXPECT_EQ(mgr.active_port(), std::nullopt);
    EXPECT_FALSE(mgr.take().has_value());
}

TEST(UsbConnectionManager, EveryConnectionLeavingTheSlotIsStoppedAndJoinedWhenReleased) {
    UsbConnectionManager mgr;
    Driver first;
    Driver second;

    EXPECT_FALSE(mgr.put(first.start("/dev/ttyUSB0")).has_value());
    EXPECT_EQ(mgr.active_port(), "/dev/ttyUSB0");

    auto replaced = mgr.put(second.start("/dev/ttyACM0"));
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->port, "/dev/ttyUSB0");
    EXPECT_EQ(mgr.active_port(), "/dev/ttyACM0");
    EXPECT_FALSE(first.ended->load()) << "taken out, but not stopped before it is released";

    replaced.reset();
    EXPECT_TRUE(first.stop->load());
    EXPECT_TRUE(first.ended->load()) << "released means joined";
    EXPECT_FALSE(second.stop->load());

    auto taken = mgr.take();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->port, "/dev/ttyACM0");
    EXPECT_EQ(mgr.active_port(), std::nullopt);

    // Assigning over a running connection releases it the same way.
    Driver third;
    *taken = third.start("/dev/ttyUSB1");
    EXPECT_TRUE(second.ended->load());
    EXPECT_FALSE(third.stop->load());
    taken.reset();
    EXPECT_TRUE(third.ended->load());
}

TEST(UsbConnectionManager, DroppingTheManagerStopsAndJoinsItsDriver) {
    Driver driver;
    {
        UsbConnectionManager mgr;
        mgr.put(driver.start("/dev/ttyUSB0"));
    }
    EXPECT_TRUE(driver.stop->load());
    EXPECT_TRUE(driver.ended->load());
}

// Starts and stops of the real driver, on a port that never opens so each driver sits in its
// back-off until stopped.
TEST(UsbConnectionManager, StartReplacesTheRunningDriverAndStopEndsIt) {
    DriverEvents events;
    DriverEnv env;
    env.emit = events.sink();
    env.timing.backoff_unit = std::chrono::hours(1);
    UsbConnectionManager mgr(env);
    mgr.stop();  // nothing runs: returns at once
    EXPECT_TRUE(events.all().empty());

    mgr.start("/dev/brovika-absent");
    EXPECT_EQ(mgr.active_port(), "/dev/brovika-absent");
    events.wait_count("error", 1);
    // The same port again: the old driver has ended before the new one opens the port.
    mgr.start("/dev/brovika-absent");
    events.wait_count("error", 2);
    EXPECT_EQ(mgr.active_port(), "/dev/brovika-absent");
    mgr.stop();
    EXPECT_EQ(mgr.active_port(), std::nullopt);
    EXPECT_EQ(kinds(events.all()),
              (std::vector<std::string>{"connecting", "error", "disconnected", "connecting",
                                        "error", "disconnected"}));
}

}  // namespace
}  // namespace brovika::connections
