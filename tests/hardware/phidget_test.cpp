// The Phidget connector over a fake Phidget22 library loaded through the same binding as the
// real one: channel settings, attachment failures, change events from the library's threads,
// detaching, discovery, and a missing library.
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fake_phidget22.hpp"
#include "hardware/connectors/phidget.hpp"
#include "platform/phidget.hpp"

namespace brovika::hardware {
namespace {

using platform::PhidgetLibrary;

PhidgetChannelCfg channel(std::string id, std::int32_t number) {
    PhidgetChannelCfg c;
    c.channel_id = std::move(id);
    c.channel = number;
    return c;
}

HardwareProfile profile_with(std::vector<PhidgetChannelCfg> channels) {
    HardwareProfile p = default_hardware_profile();
    p.id = "roaster-7";
    p.connector = ConnectorType::phidget;
    p.phidget.channels = std::move(channels);
    return p;
}

// The calls made on one channel, in order.
std::string calls_of(int index) {
    std::istringstream all(fake_phidget_calls());
    const std::string tag = "#" + std::to_string(index);
    std::string word, out;
    while (all >> word) {
        const auto at = word.find('#');
        const auto end = word.find('=');
        if (word.substr(at, end - at) != tag) continue;
        if (!out.empty()) out += ' ';
        out += word.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return out;
}

std::vector<double> values_of(const std::vector<TelemetrySample>& samples) {
    std::vector<double> out;
    for (const auto& s : samples) out.push_back(s.value);
    return out;
}

class PhidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_phidget_reset();
        library = PhidgetLibrary::load(BROVIKA_FAKE_PHIDGET);
        ASSERT_TRUE(library);
    }
    void TearDown() override { EXPECT_EQ(fake_phidget_live(), 0) << "channels not freed"; }

    std::shared_ptr<const PhidgetLibrary> library;
};

TEST_F(PhidgetTest, ChannelSettingsFollowTheConfiguration) {
    struct Case {
        const char* what;
        PhidgetChannelCfg cfg;
        const char* calls;  // of the channel, up to and including its handler registration
    };
    auto cfg = [](std::int32_t serial, std::int32_t hub, bool hub_device, ProbeType probe,
                  std::uint32_t interval) {
        PhidgetChannelCfg c = channel("tc", 3);
        c.serial_number = serial;
        c.hub_port = hub;
        c.is_hub_port_device = hub_device;
        c.probe_type = probe;
        c.data_interval_ms = interval;
        return c;
    };
    using P = ProbeType;
    const Case cases[] = {
        {"plain channel, interval 0 clamped", cfg(0, -1, false, P::k, 0),
         "create channel=3 open=8000 type=2 interval=50"},
        {"interval 50 stays", cfg(0, -1, false, P::j, 50),
         "create channel=3 open=8000 type=1 interval=50"},
        {"interval 51 stays", cfg(0, -1, false, P::t, 51),
         "create channel=3 open=8000 type=4 interval=51"},
        {"type e", cfg(0, -1, false, P::e, 256), "create channel=3 open=8000 type=3 interval=256"},
        {"pt100 falls back to K", cfg(0, -1, false, P::pt100, 256),
         "create channel=3 open=8000 type=2 interval=256"},
        {"serial and hub port", cfg(4711, 2, false, P::k, 256),
         "create serial=4711 hubport=2 channel=3 open=8000 type=2 interval=256"},
        {"hub-port device without port: neither port nor channel", cfg(0, -1, true, P::k, 256),
         "create hubdevice=1 open=8000 type=2 interval=256"},
        {"hub-port device on port 0", cfg(0, 0, true, P::k, 256),
         "create hubdevice=1 hubport=0 open=8000 type=2 interval=256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake_phidget_reset();
        PhidgetConnector connector(profile_with({c.cfg}), library);
        ASSERT_TRUE(connector.open());
        EXPECT_EQ(calls_of(0), c.calls);
    }
}

TEST_F(PhidgetTest, AttachFailureTellsABusyChannelFromAMissingOne) {
    const std::string busy =
        "Phidget channel tc0 is already in use by another program. A Phidget can only be open in "
        "ONE app at a time. Fully quit any other roasting/Phidget software (e.g. Roaster Scope) "
        "and try again. (";
    const std::string absent =
        "Phidget channel tc0 did not attach within 8s. Check the 1048 is plugged into USB and not "
        "held by another app. (";
    struct Case {
        int code;          // returned by the open
        int described;     // the code whose description is asked for
        const char* text;  // nullptr: the library has no description
        bool is_busy;
        const char* shown;  // the description in the message
    };
    const Case cases[] = {
        {3, 3, "Device busy", true, "Device busy"},
        {3, 3, "Resource IN USE elsewhere", true, "Resource IN USE elsewhere"},
        {3, 3, "Error 0x10", true, "Error 0x10"},
        {3, 3, "Error 0X10", false, "Error 0X10"},
        {13, 13, "Timed Out", false, "Timed Out"},
        {13, 13, nullptr, false, "Unknown"},
        // codes the library does not use are described as unexpected (28)
        {23, 28, "Unexpected: busy", true, "Unexpected: busy"},
        {99, 28, "Unexpected", false, "Unexpected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.shown);
        fake_phidget_reset();
        fake_phidget_fail_open(0, c.code);
        fake_phidget_describe(c.described, c.text);
        PhidgetConnector connector(profile_with({channel("tc0", 0)}), library);
        const auto opened = connector.open();
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().code,
                  c.is_busy ? HardwareErrorCode::busy_port : HardwareErrorCode::disconnected);
        EXPECT_EQ(opened.error().message, (c.is_busy ? busy : absent) + c.shown + ")");
        EXPECT_EQ(fake_phidget_live(), 0) << "the failed channel is freed";
    }
}

TEST(PhidgetErrorKind, KeepsDocumentedCodesAndFoldsTheRest) {
    for (auto [code, kind] : {std::pair{1, 1},
                              {22, 22},
                              {23, 28},
                              {25, 28},
                              {26, 26},
                              {28, 28},
                              {29, 28},
                              {35, 35},
                              {36, 28},
                              {49, 28},
                              {50, 50},
                              {67, 67},
                              {68, 28},
                              {-1, 28}})
        EXPECT_EQ(platform::phidget_error_kind(code), kind) << code;
}

TEST_F(PhidgetTest, PartialOpenKeepsTheChannelsBeforeTheFailure) {
    fake_phidget_fail_open(1, 13);
    PhidgetConnector connector(profile_with({channel("tc0", 0), channel("tc1", 1)}), library);
    const auto opened = connector.open();
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().message.find("tc1"), std::string::npos);
    EXPECT_EQ(fake_phidget_live(), 1);

    fake_phidget_set_current(0, 88.5);
    const auto read = connector.read();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].channel_id, "tc0");
    EXPECT_EQ((*read)[0].value, 88.5);

    connector.close();
    EXPECT_EQ(fake_phidget_live(), 0);
    EXPECT_EQ(calls_of(0), "create channel=0 open=8000 type=2 interval=50 close delete");
}

TEST_F(PhidgetTest, ReadsTakeChangesDeliveredOnTheLibraryThread) {
    PhidgetConnector connector(profile_with({channel("bt", 0), channel("et", 1)}), library);
    // Reads before any open yield nothing but still count.
    EXPECT_TRUE(connector.read()->empty());
    EXPECT_TRUE(connector.read()->empty());
    ASSERT_TRUE(connector.open());
    EXPECT_TRUE(connector.read()->empty()) << "no change and no current value yet";

    // Changes race with the reads; each read sees some value of the stream.
    std::vector<double> stream;
    for (int i = 0; i < 2000; ++i) stream.push_back(100.0 + i * 0.05);
    stream.push_back(201.5);
    fake_phidget_set_current(0, 99.0);
    fake_phidget_set_current(1, 150.0);
    fake_phidget_emit(0, stream.data(), static_cast<int>(stream.size()));
    std::vector<TelemetrySample> got;
    std::optional<std::uint64_t> first_sequence;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got.empty() || got[0].value != 201.5) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        got = *connector.read();
        ASSERT_EQ(got.size(), 2u);
        if (!first_sequence) first_sequence = got[0].sequence_number;
        EXPECT_GE(got[0].value, 99.0);
        EXPECT_EQ(got[1].value, 150.0) << "without a change the library's current value";
        std::this_thread::yield();
    }
    fake_phidget_emit_wait(0);

    // The last change stays until the next one.
    const auto again = *connector.read();
    EXPECT_EQ(values_of(again), (std::vector<double>{201.5, 150.0}));
    EXPECT_EQ(first_sequence, 3u) << "two reads before open, one after";
    EXPECT_EQ(again[0].sequence_number, got[0].sequence_number + 1);
    EXPECT_EQ(again[0].sequence_number, again[1].sequence_number);
    EXPECT_EQ(again[0].device_id, "phidget");
    EXPECT_EQ(again[0].connector_type, "phidget");
    EXPECT_EQ(again[0].machine_profile, "roaster-7");
    EXPECT_EQ(again[1].channel_name, "et");
    EXPECT_EQ(again[0].quality, SampleQuality::ok);
}

TEST_F(PhidgetTest, ADetachedChannelStopsReadingUntilItAttachesAgain) {
    PhidgetConnector connector(profile_with({channel("bt", 0), channel("et", 1)}), library);
    ASSERT_TRUE(connector.open());
    const double first[] = {180.0};
    fake_phidget_emit(0, first, 1);
    fake_phidget_emit_wait(0);
    fake_phidget_set_current(1, 150.0);
    EXPECT_EQ(values_of(*connector.read()), (std::vector<double>{180.0, 150.0}));

    fake_phidget_detach(0);
    const auto detached = *connector.read();
    ASSERT_EQ(detached.size(), 1u) << "the old 180 is not handed out again";
    EXPECT_EQ(detached[0].channel_id, "et");

    fake_phidget_set_current(0, 175.0);
    fake_phidget_attach(0);
    EXPECT_EQ(values_of(*connector.read()), (std::vector<double>{175.0, 150.0}));
    const double later[] = {182.0};
    fake_phidget_emit(0, later, 1);
    fake_phidget_emit_wait(0);
    EXPECT_EQ(values_of(*connector.read()), (std::vector<double>{182.0, 150.0}));
}

TEST_F(PhidgetTest, ReopenAndCloseReleaseEveryChannel) {
    PhidgetConnector connector(profile_with({channel("bt", 0)}), library);
    ASSERT_TRUE(connector.open());
    ASSERT_TRUE(connector.open());
    EXPECT_EQ(fake_phidget_live(), 1) << "the first open's channel went";
    connector.close();
    connector.close();
    EXPECT_TRUE(connector.read()->empty());

    PhidgetConnector none(profile_with({}), library);
    EXPECT_EQ(none.open().error(),
              (HardwareError{HardwareErrorCode::config, "no phidget channels configured"}));
    {
        PhidgetConnector dropped(profile_with({channel("bt", 0)}), library);
        ASSERT_TRUE(dropped.open());
    }  // TearDown checks that destruction freed it
}

TEST_F(PhidgetTest, DiscoverFindsOneAttachedSensor) {
    PhidgetConnector connector(profile_with({}), library);
    fake_phidget_set_serial(561234, 0);
    auto found = connector.discover();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    const auto& c = (*found)[0];
    EXPECT_EQ(c.id, "phidget:561234");
    EXPECT_EQ(c.display_name, "Phidget temperature interface (sn 561234)");
    EXPECT_EQ(c.channel, DiscoveryChannel::phidget);
    EXPECT_EQ(c.confidence, DiscoveryConfidence::probable);
    EXPECT_EQ(c.fingerprint_id, "phidget_temperature");
    EXPECT_EQ(c.suggested_protocol, "phidget");
    DiscoveryRawInfo raw;
    raw.phidget_serial = 561234;
    EXPECT_EQ(c.raw, raw);
    EXPECT_EQ(calls_of(0), "create open=1200 close delete");

    fake_phidget_set_serial(0, 20);
    EXPECT_EQ(connector.discover()->at(0).id, "phidget:0") << "serial number unreadable";

    fake_phidget_fail_open(2, 13);
    EXPECT_TRUE(connector.discover()->empty());
    EXPECT_EQ(calls_of(2), "create open=1200 delete");
}

TEST(PhidgetMissing, WithoutTheLibraryTheConnectorReportsNoDriver) {
    EXPECT_FALSE(PhidgetLibrary::load("/nonexistent/libphidget22.so.0"));
    EXPECT_FALSE(PhidgetLibrary::load("libm.so.6")) << "a library without the functions";

    HardwareProfile profile = profile_with({channel("bt", 0)});
    PhidgetConnector connector(profile, nullptr);
    EXPECT_EQ(connector.info(), (ConnectorInfo{{"bt"}, "phidget", true, false, false, false}));
    const auto opened = connector.open();
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().code, HardwareErrorCode::missing_driver);
    EXPECT_TRUE(connector.discover()->empty());
    EXPECT_TRUE(connector.read()->empty());
}

}  // namespace
}  // namespace brovika::hardware
