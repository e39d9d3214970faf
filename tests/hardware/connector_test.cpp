// Connector creation per type, the placeholder, the time-out floor and the simulator's curve.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hardware/connector.hpp"
#include "hardware/connectors/simulator.hpp"
#include "platform/phidget.hpp"

namespace brovika::hardware {
namespace {

using T = ConnectorType;

// Fills each list a connector may take its channels from, with ids that differ by list: bt and et
// for plain lines, r1 for registers, j1 and j2 for JSON fields, tc0 for Phidget. The ids in info()
// then tell which list was used.
HardwareProfile profile_with_channels(T type) {
    HardwareProfile p = default_hardware_profile();
    p.connector = type;
    p.channels = {{"bt", "Bean", Metric::bt, 0, 1, ProbeType::k},
                  {"et", "Exhaust", std::nullopt, 0, 1, ProbeType::k}};
    p.modbus.registers = {{"r1", "Reg 1", RegisterSpace::holding, 1, RegisterType::int16, 1, 0}};
    p.network.json_map = {{"j1", "J 1", "a.b"}, {"j2", "J 2", "c"}};
    p.phidget.channels = {{"tc0", 0, -1, false, 0, ProbeType::k, 250}};
    return p;
}

TEST(CreateConnector, EveryTypeReportsItsKindAndInfo) {
    struct Case {
        T type;
        // Differs from type in two rows: generic_vendor comes back as usb_serial and plc_gateway
        // as modbus_tcp. A profile's type therefore can't be assumed to equal the kind of its
        // connector.
        T kind;
        const char* protocol;
        std::vector<std::string> channels;
        bool discovery, serial, modbus, driver;
    };
    // Asked at run time because the answer depends on the machine. It decides both the expected
    // driver flag of the phidget row and whether that row's discovery is checked below.
    const bool phidget_installed = platform::PhidgetLibrary::installed() != nullptr;
    const std::vector<std::string> lines{"bt", "et"}, regs{"r1"}, json{"j1", "j2"}, phid{"tc0"};
    const Case cases[] = {
        {T::simulated,
         T::simulated,
         "simulated",
         {"bt", "et", "gas", "fan"},
         true,
         false,
         false,
         true},
        {T::usb_serial, T::usb_serial, "usb_serial", lines, true, true, false, true},
        {T::generic_vendor, T::usb_serial, "usb_serial", lines, true, true, false, true},
        {T::tcp_socket, T::tcp_socket, "tcp_socket", lines, false, false, false, true},
        {T::udp, T::udp, "udp", lines, false, false, false, true},
        {T::modbus_rtu, T::modbus_rtu, "modbus_rtu", regs, false, true, true, true},
        {T::modbus_tcp, T::modbus_tcp, "modbus_tcp", regs, false, false, true, true},
        {T::plc_gateway, T::modbus_tcp, "modbus_tcp", regs, false, false, true, true},
        {T::ble_gatt, T::ble_gatt, "ble_gatt", {}, false, false, false, false},
        {T::http_polling, T::http_polling, "http_polling", json, false, false, false, true},
        {T::web_socket, T::web_socket, "websocket", json, false, false, false, true},
        {T::mqtt, T::mqtt, "mqtt", json, false, false, false, true},
        // the driver is there when the Phidget22 library is installed on this machine
        {T::phidget, T::phidget, "phidget", phid, true, false, false, phidget_installed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(enum_name(c.type)));
        HardwareProfile profile = profile_with_channels(c.type);
        const auto connector = create_connector(profile);
        profile.channels.clear();  // the connector keeps its own copy
        profile.modbus.registers.clear();
        profile.network.json_map.clear();
        EXPECT_EQ(connector->kind(), c.kind);
        EXPECT_EQ(connector->info(), (ConnectorInfo{c.channels, c.protocol, c.discovery, c.serial,
                                                    c.modbus, c.driver}));
        // The empty result is asserted only where it doesn't depend on the machine. The simulator
        // finds itself, and the two serial types and an installed Phidget library may report
        // whatever is plugged in. Without that library, phidget still claims discovery in its info
        // but must succeed with an empty list.
        if (c.type != T::simulated && c.type != T::usb_serial && c.type != T::generic_vendor &&
            !(c.type == T::phidget && phidget_installed)) {
            auto found = connector->discover();
            ASSERT_TRUE(found);
            EXPECT_TRUE(found->empty());
        }
        // Three behaviours meet here. Modbus types hold an empty string before the first read, the
        // other types hold no value at all, and the simulator is left out because it has a packet
        // from the start, as the simulator tests below show.
        if (c.modbus) {
            EXPECT_EQ(connector->last_raw_packet(), "");  // always present, empty before a read
        } else if (c.type != T::simulated) {
            EXPECT_FALSE(connector->last_raw_packet());
        }
        connector->close();  // harmless before open
    }
}

// ble_gatt is the one row above without discovery, channels or driver. Both calls must fail with
// missing_driver, but with different texts, so the two messages are compared in full.
TEST(CreateConnector, PlaceholderRefusesToOpenOrRead) {
    const auto c = create_connector(profile_with_channels(T::ble_gatt));
    EXPECT_EQ(c->open().error(),
              (HardwareError{HardwareErrorCode::missing_driver,
                             "ble_gatt transport is not enabled in this build"}));
    EXPECT_EQ(c->read().error(),
              (HardwareError{HardwareErrorCode::missing_driver, "ble_gatt unavailable"}));
}

TEST(CreateConnector, TimeoutFloor) {
    HardwareProfile p;
    // Only the first element names std::pair; it fixes the type of the list, and the bare braces
    // after it convert to that. The values sit on both sides of the floor: 150 is raised to 200,
    // 200 stays, and 201 passes unchanged.
    for (auto [given, used] :
         {std::pair{0, 200}, {150, 200}, {200, 200}, {201, 201}, {1500, 1500}}) {
        p.timeout_ms = static_cast<std::uint64_t>(given);
        EXPECT_EQ(device_timeout(p).count(), used) << given;
    }
}

// The bean curve falls from 180 to 85 at t=90, then climbs to its cap of 245; the exhaust curve
// rises from 150 to its cap of 255. The rows sit next to the joints (89, 90, 91) and at the first
// second of each cap (658 and 2250), where an off-by-one would show.
TEST(Simulator, CurveAtKnownTimes) {
    struct Case {
        double t, bt, et;
    };
    const Case cases[] = {
        {0, 180.0, 150.0},     {1, 177.324, 151.012},  {89, 92.471, 198.167},
        {90, 85.0, 198.412},   {91, 85.180, 198.6535}, {600, 223.618, 221.997},
        {658, 245.0, 223.159}, {2250, 245.0, 255.0},   {5000, 245.0, 255.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const auto [bt, et] = simulator_curve(c.t);
        // Half a unit of the third decimal, the precision most of the table's figures are written
        // to.
        EXPECT_NEAR(bt, c.bt, 0.0005);
        EXPECT_NEAR(et, c.et, 0.0005);
    }
    EXPECT_EQ(simulator_curve(90).first, 85.0);  // exactly, the second piece's start
    // One second before each cap the value must still be below it. Together with the 658 and 2250
    // rows this pins the second at which each cap is reached.
    EXPECT_LT(simulator_curve(657).first, 245.0);
    EXPECT_LT(simulator_curve(2249).second, 255.0);
}

// Returns the first sample with that id. A missing channel gives NAN, which fails the comparisons
// made with it here, so callers need no separate check that the channel exists.
double value_of(const std::vector<TelemetrySample>& s, const std::string& id) {
    for (const auto& x : s)
        if (x.channel_id == id) return x.value;
    return NAN;
}

TEST(Simulator, ReadsStepOneSecondAndKeepTheSequence) {
    SimulatorConnector sim;
    EXPECT_EQ(*sim.last_raw_packet(), "SIM t=0s bt=180.0 et=150.0");
    ASSERT_TRUE(sim.read());
    // Reading while closed succeeds with no samples and uses up neither a second nor a sequence
    // number: the first read after open is still t=1 with sequence 0.
    EXPECT_TRUE(sim.read()->empty());  // before open: nothing moves
    ASSERT_TRUE(sim.open());

    auto first = sim.read();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 4u);
    const char* ids[] = {"bt", "et", "gas", "fan"};
    const char* names[] = {"Bean Temp", "Exhaust Temp", "Gas", "Airflow"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& s = (*first)[i];
        EXPECT_EQ(s.channel_id, ids[i]);
        EXPECT_EQ(s.channel_name, names[i]);
        EXPECT_EQ(s.device_id, "sim:roaster");
        EXPECT_EQ(s.connector_type, "simulated");
        EXPECT_EQ(s.machine_profile, "simulator");
        EXPECT_EQ(s.quality, SampleQuality::simulated);
        EXPECT_EQ(s.sequence_number, 0u);
    }
    // The clock moves before the sample is taken, so the first read shows t=1 and not the 180.0 of
    // t=0.
    EXPECT_NEAR(value_of(*first, "bt"), 177.324, 0.0005);
    EXPECT_NEAR(value_of(*first, "gas"), 74.95, 1e-9);
    EXPECT_NEAR(value_of(*first, "fan"), 40.03, 1e-9);
    // The packet text rounds to one decimal while the samples keep the full value: 177.324 becomes
    // 177.3 and 151.012 becomes 151.0.
    EXPECT_EQ(*sim.last_raw_packet(), "SIM t=1s bt=177.3 et=151.0");
    EXPECT_EQ((*sim.read())[0].sequence_number, 1u);

    sim.close();
    EXPECT_TRUE(sim.read()->empty());
    // Still t=2, the second of the last open read; neither close nor the empty read after it moved
    // the curve.
    EXPECT_EQ(*sim.last_raw_packet(), "SIM t=2s bt=174.7 et=152.0");
    ASSERT_TRUE(sim.open());  // the curve starts again, the sequence goes on
    auto again = sim.read();
    EXPECT_EQ((*again)[0].sequence_number, 2u);
    EXPECT_NEAR(value_of(*again, "bt"), 177.324, 0.0005);
}

// Each read advances one second, so the loop counter equals the simulated time. The figures fit
// gas falling from 75 by 0.05 a second, 75 - 0.05 * 1100 = 20, and airflow rising from 40 by 0.03,
// 40 + 0.03 * 2000 = 100.
TEST(Simulator, GasAndAirflowCaps) {
    SimulatorConnector sim;
    ASSERT_TRUE(sim.open());
    // Lives outside the loop so that the checks after it see the reading at t=2250, when all four
    // channels have reached their limits.
    std::vector<TelemetrySample> s;
    for (int t = 1; t <= 2250; ++t) {
        s = *sim.read();
        if (t == 1099) {
            EXPECT_GT(value_of(s, "gas"), 20.0);
        }
        if (t == 1100) {
            // At the second where the limit is met the value may still carry rounding error, hence
            // a tolerance. Well past it, after the loop, the limit must be returned exactly.
            EXPECT_NEAR(value_of(s, "gas"), 20.0, 1e-9);
        }
        if (t == 1999) {
            EXPECT_LT(value_of(s, "fan"), 100.0);
        }
        if (t == 2000) {
            EXPECT_NEAR(value_of(s, "fan"), 100.0, 1e-9);
        }
    }
    EXPECT_EQ(value_of(s, "gas"), 20.0);
    EXPECT_EQ(value_of(s, "fan"), 100.0);
    EXPECT_EQ(value_of(s, "bt"), 245.0);
    EXPECT_EQ(value_of(s, "et"), 255.0);
}

TEST(Simulator, DiscoversItself) {
    // The default profile alone must lead to the simulator; no connector type is set here.
    auto found = create_connector(default_hardware_profile())->discover();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    const auto& c = (*found)[0];
    EXPECT_EQ(c.id, "sim:roaster");
    // The simulator lists itself under usb_serial although its suggested protocol is simulated, so
    // code that filters by channel will meet it among the serial devices.
    EXPECT_EQ(c.channel, DiscoveryChannel::usb_serial);
    EXPECT_EQ(c.confidence, DiscoveryConfidence::known);
    EXPECT_EQ(c.display_name, "Built-in roast simulator");
    EXPECT_EQ(c.fingerprint_id, "simulator");
    EXPECT_EQ(c.raw, DiscoveryRawInfo{});
    EXPECT_EQ(c.suggested_protocol, "simulated");
}

}  // namespace
}  // namespace brovika::hardware
