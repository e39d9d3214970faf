// Samples, errors and discovery candidates as the page receives them.
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hardware/discovery_candidate.hpp"
#include "hardware/telemetry.hpp"
#include "platform/io_error.hpp"

namespace brovika::hardware {
namespace {

using platform::IoError;
using platform::IoKind;

TelemetrySample fixed(double value) {
    TelemetrySample s = new_telemetry_sample("COM \"3\"\n", "usb_serial", "p1", "ch1", "Channel 1",
                                             value, SampleQuality::ok, 7);
    s.timestamp = 1700000000123;
    return s;
}

TEST(SamplesJson, GoldenTexts) {
    EXPECT_EQ(samples_json({}), "[]");
    EXPECT_EQ(
        samples_json({fixed(85)}),
        R"([{"timestamp":1700000000123,"deviceId":"COM \"3\"\n","connectorType":"usb_serial",)"
        R"("machineProfile":"p1","manufacturer":"","model":"","firmwareVersion":"",)"
        R"("protocolType":"","channelId":"ch1","channelName":"Channel 1","metric":"custom",)"
        R"("value":85.0,"unit":"C","rawValue":85.0,"quality":"ok","sequenceNumber":7}])");

    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {-12.5, "-12.5"},
        {177.32373772435318, "177.32373772435318"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = fixed(c.value);
        s.quality = SampleQuality::simulated;
        s.metric = Metric::bt;
        s.unit = TempUnit::F;
        const std::string text = samples_json({s, s});
        const std::string one = std::string(R"("metric":"bt","value":)") + c.text +
                                R"(,"unit":"F","rawValue":)" + c.text +
                                R"(,"quality":"simulated","sequenceNumber":7})";
        EXPECT_NE(text.find(one + ",{"), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with(one + "]")) << text;
    }
}

TEST(SamplesJson, NewSampleDefaults) {
    const auto s = new_telemetry_sample("d", "c", "m", "id", "name", 42.5, SampleQuality::stale, 3);
    EXPECT_GT(s.timestamp, 1600000000000);
    EXPECT_EQ(s.metric, Metric::custom);
    EXPECT_EQ(s.unit, TempUnit::C);
    EXPECT_EQ(s.raw_value, 42.5);
    EXPECT_EQ(s.manufacturer + s.model + s.firmware_version + s.protocol_type, "");
    EXPECT_EQ(s.quality, SampleQuality::stale);
    EXPECT_EQ(s.sequence_number, 3u);
}

TEST(HardwareErrors, DisplayForm) {
    EXPECT_EQ(format_hardware_error({HardwareErrorCode::config, "no serial port selected"}),
              "[config] no serial port selected");
    EXPECT_EQ(format_hardware_error({HardwareErrorCode::modbus_timeout, "tcp read: timed out"}),
              "[modbus_timeout] tcp read: timed out");
}

// errno -> kind -> code, and the message "{context}: {text}".
TEST(HardwareErrors, FromSystemErrors) {
    struct Case {
        int err;
        HardwareErrorCode code;
    };
    using C = HardwareErrorCode;
    const Case cases[] = {
        {ENOENT, C::port_not_found},
        {EACCES, C::permission_denied},
        {EPERM, C::permission_denied},
        {ECONNREFUSED, C::io},
        {ECONNRESET, C::disconnected},
        {EHOSTUNREACH, C::io},
        {ENETUNREACH, C::io},
        {ECONNABORTED, C::disconnected},
        {ENOTCONN, C::disconnected},
        {EADDRINUSE, C::busy_port},
        {EADDRNOTAVAIL, C::io},
        {ENETDOWN, C::io},
        {EPIPE, C::disconnected},
        {EEXIST, C::io},
        {EAGAIN, C::busy_port},
        {ENOTDIR, C::io},
        {EISDIR, C::io},
        {ENOTEMPTY, C::io},
        {EROFS, C::io},
        {ELOOP, C::io},
        {ESTALE, C::io},
        {EINVAL, C::bad_serial_config},
        {ETIMEDOUT, C::modbus_timeout},
        {EINTR, C::io},
        {ENOSPC, C::io},
        {EIO, C::io},
        {EBUSY, C::io},
        {ENOMEM, C::io},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const auto e = hardware_error_from_io("tcp read", IoError::from_errno(c.err));
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.message, "tcp read: " + IoError::from_errno(c.err).text);
    }
    // Kinds without a system message show their description.
    EXPECT_EQ(hardware_error_from_io("tcp read", IoError::of_kind(IoKind::timed_out)),
              (HardwareError{C::modbus_timeout, "tcp read: timed out"}));
    EXPECT_EQ(hardware_error_from_io("/dev/ttyUSB0", IoError::of_kind(IoKind::permission_denied)),
              (HardwareError{C::permission_denied, "/dev/ttyUSB0: permission denied"}));
    EXPECT_EQ(hardware_error_from_io("x", IoError::of_kind(IoKind::unexpected_eof)).code, C::io);
    EXPECT_EQ(hardware_error_from_io("x", IoError::of_kind(IoKind::interrupted)).code, C::io);
}

TEST(DiscoveryCandidates, Json) {
    EXPECT_EQ(discovery_candidates_json({}), "[]");
    DiscoveryCandidate empty;
    empty.id = "a";
    empty.display_name = "A \"1\"";
    EXPECT_EQ(discovery_candidates_json({empty}),
              R"([{"id":"a","channel":"usb_serial","confidence":"unknown","displayName":"A \"1\"",)"
              R"("fingerprintId":null,"raw":{"serialPort":null,"usbVid":null,"usbPid":null,)"
              R"("usbManufacturer":null,"usbProduct":null,"usbSerialNumber":null,"bleName":null,)"
              R"("bleAddress":null,"tcpHost":null,"tcpPort":null,"phidgetDeviceId":null,)"
              R"("phidgetSerial":null},"suggestedProtocol":null}])");

    DiscoveryCandidate usb = empty;
    usb.channel = DiscoveryChannel::phidget;
    usb.confidence = DiscoveryConfidence::probable;
    usb.raw.usb_vid = 0x10c4;
    usb.raw.usb_pid = 0xea60;
    usb.raw.tcp_port = 502;
    usb.raw.phidget_serial = -1;
    usb.suggested_protocol = "usb_serial";
    const std::string text = discovery_candidates_json({usb});
    EXPECT_NE(text.find(R"("channel":"phidget","confidence":"probable")"), std::string::npos);
    EXPECT_NE(text.find(R"("usbVid":4292,"usbPid":60000,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("tcpPort":502,"phidgetDeviceId":null,"phidgetSerial":-1})"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with(R"("suggestedProtocol":"usb_serial"}])"));
}

}  // namespace
}  // namespace brovika::hardware
