// Identifying a USB serial port by its ids: a known roaster, a known adapter chip, or unknown
// with the best name the port reports.
#include "discovery/fingerprints.hpp"

#include <gtest/gtest.h>

#include "json/writer.hpp"

namespace brovika::discovery {
namespace {

using hardware::DiscoveryConfidence;
using std::nullopt;
using Text = std::optional<std::string>;

// Each row feeds ids and port texts to identify_usb_port and states the four result fields
// expected back. A known roaster keeps its own name whatever the port reports, while an unknown
// port is named by its product, failing that by its manufacturer, and failing that by its ids.
TEST(Fingerprints, IdentifiesKnownProbableAndUnknownPorts) {
    struct Case {
        std::uint16_t vid, pid;
        Text manufacturer, product;
        DiscoveryConfidence confidence;
        Text fingerprint;
        std::string name;
        Text protocol;
    };
    // The three 10c4:ea60 rows share one chip and vary the texts: a product follows the chip name
    // after a dash, a null product leaves the bare chip name, and an empty but present product
    // still brings the dash. The last fallback prints each id as four lower-case hex digits, as in
    // 04d8:000a.
    const Case cases[] = {
        {0x0483, 0x5741, "STMicroelectronics", "Bullet", DiscoveryConfidence::known,
         "aillio_bullet_r1", "Aillio Bullet R1", "usb_hid"},
        {0x0483, 0xa27e, nullopt, nullopt, DiscoveryConfidence::known, "aillio_bullet_r2",
         "Aillio Bullet R2", "usb_hid"},
        // The roaster maker's vendor id alone is not the roaster.
        {0x0483, 0x5740, nullopt, "Virtual COM", DiscoveryConfidence::unknown, nullopt,
         "Virtual COM", nullopt},
        {0x10c4, 0xea60, "Silicon Labs", "CP2102 USB to UART", DiscoveryConfidence::probable,
         nullopt, "Silicon Labs CP210x \u2014 CP2102 USB to UART", "modbus_rtu"},
        {0x10c4, 0xea60, "Silicon Labs", nullopt, DiscoveryConfidence::probable, nullopt,
         "Silicon Labs CP210x", "modbus_rtu"},
        {0x10c4, 0xea60, nullopt, "", DiscoveryConfidence::probable, nullopt,
         "Silicon Labs CP210x \u2014 ", "modbus_rtu"},
        {0x0403, 0x6015, nullopt, nullopt, DiscoveryConfidence::probable, nullopt, "FTDI FT231",
         "modbus_rtu"},
        {0x1a86, 0x7523, nullopt, "USB Serial", DiscoveryConfidence::probable, nullopt,
         "WinChipHead CH340 \u2014 USB Serial", "modbus_rtu"},
        {0x067b, 0x2303, nullopt, nullopt, DiscoveryConfidence::probable, nullopt,
         "Prolific PL2303", "modbus_rtu"},
        {0x04d8, 0x000a, nullopt, nullopt, DiscoveryConfidence::unknown, nullopt,
         "USB device 04d8:000a", nullopt},
        {0x04d8, 0x000a, "Microchip", nullopt, DiscoveryConfidence::unknown, nullopt, "Microchip",
         nullopt},
        {0x04d8, 0x000a, "Microchip", "CDC RS-232", DiscoveryConfidence::unknown, nullopt,
         "CDC RS-232", nullopt},
        // Rows without USB ids hold 0; a port reporting 0 matches none of them.
        {0, 0, nullopt, nullopt, DiscoveryConfidence::unknown, nullopt, "USB device 0000:0000",
         nullopt},
    };
    for (const Case& c : cases) {
        // A failed EXPECT does not end the loop, so the trace is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        const auto found = identify_usb_port(c.vid, c.pid, c.manufacturer, c.product);
        EXPECT_EQ(found.confidence, c.confidence);
        EXPECT_EQ(found.fingerprint_id, c.fingerprint);
        EXPECT_EQ(found.display_name, c.name);
        EXPECT_EQ(found.suggested_protocol, c.protocol);
    }
}

TEST(Fingerprints, OnlyUsbPortsBecomeCandidatesWithWhatThePortReported) {
    platform::SerialPortInfo usb{"/dev/ttyUSB0", true,    0x10c4, 0xea60,
                                 "Silicon Labs", nullopt, "0001"};
    const auto c = usb_port_candidate(usb);
    // Ends the test on an empty result, because the next lines dereference it.
    ASSERT_TRUE(c);
    json::Writer w;
    hardware::write_discovery_candidate(w, *c);
    // The whole text is compared, so key order and the explicit nulls count too. The ids are
    // written as decimal numbers: 0x10c4 becomes 4292 and 0xea60 becomes 60000.
    EXPECT_EQ(w.take(),
              R"({"id":"usb-serial:/dev/ttyUSB0","channel":"usb_serial","confidence":"probable",)"
              R"("displayName":"Silicon Labs CP210x","fingerprintId":null,"raw":{)"
              R"("serialPort":"/dev/ttyUSB0","usbVid":4292,"usbPid":60000,)"
              R"("usbManufacturer":"Silicon Labs","usbProduct":null,"usbSerialNumber":"0001",)"
              R"("bleName":null,"bleAddress":null,"tcpHost":null,"tcpPort":null,)"
              R"("phidgetDeviceId":null,"phidgetSerial":null},"suggestedProtocol":"modbus_rtu"})");

    // The first port is refused without the USB flag or any ids. The second has the flag and the
    // ids of a known roaster, yet must still give no candidate, so matching ids are not enough to
    // qualify a port.
    const platform::SerialPortInfo skipped[] = {
        {"/dev/ttyS4", false, nullopt, nullopt, nullopt, nullopt, nullopt},
        {"/dev/tty.Bluetooth-Incoming-Port", true, 0x0483, 0x5741, nullopt, nullopt, nullopt},
    };
    for (const auto& port : skipped) EXPECT_FALSE(usb_port_candidate(port)) << port.name;
}

}  // namespace
}  // namespace brovika::discovery
