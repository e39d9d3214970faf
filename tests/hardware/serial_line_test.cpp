// The serial line connector against a socat pseudo-terminal pair: the test holds one end and
// plays a TC4 board, the connector opens the other by its link name.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hardware/connectors/serial_line.hpp"
#include "hardware/pty_pair.hpp"
#include "platform/serial_port.hpp"
#include "support/temp_dir.hpp"

namespace brovika::hardware {
namespace {

using namespace std::chrono_literals;

class SerialLine : public ::testing::Test {
protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);  // socat's end may close first
        pair_ = std::make_unique<PtyPair>(dir_.path());
        platform::SerialSettings s;
        s.timeout = 5s;
        auto board = platform::SerialPort::open(pair_->board(), s);
        ASSERT_TRUE(board) << board.error().description;
        board_.emplace(std::move(*board));
    }

    HardwareProfile profile(Dialect dialect, std::uint64_t timeout_ms) const {
        HardwareProfile p = default_hardware_profile();
        p.id = "shop";
        p.connector = ConnectorType::usb_serial;
        p.serial.port = pair_->device();
        p.serial.dialect = dialect;
        p.timeout_ms = timeout_ms;
        return p;
    }

    void send(std::string_view bytes) { ASSERT_TRUE(board_->write(bytes)); }

    // What the board has received, up to `size` bytes.
    std::string received(std::size_t size) {
        std::string out;
        char buf[64];
        while (out.size() < size) {
            auto got = board_->read(buf, std::min(sizeof buf, size - out.size()));
            if (!got || got->end) break;
            out.append(buf, got->bytes);
        }
        return out;
    }

    testing::TempDir dir_{"brovika-serial"};
    std::unique_ptr<PtyPair> pair_;
    std::optional<platform::SerialPort> board_;
};

// For reads that wait for a line the board has sent: socat hands it on in its own time.
constexpr std::uint64_t kPatientMs = 60000;

// The next read that brings samples or fails, for a connector whose short time-out is under
// test: the reads before the line arrives are empty.
HwResult<std::vector<TelemetrySample>> next_reading(Connector& c) {
    auto r = c.read();
    for (int i = 0; i < 1000 && r && r->empty(); ++i) r = c.read();
    return r;
}

std::string channels(const std::vector<TelemetrySample>& s) {
    std::string out;
    for (const auto& x : s) out += x.channel_id + "=" + std::to_string(x.value).substr(0, 5) + " ";
    return out;
}

TEST_F(SerialLine, Tc4BoardAnswersEachPoll) {
    auto c = create_connector(profile(Dialect::tc4_ascii, kPatientMs));
    ASSERT_TRUE(c->open());
    send("25.1,180.2,175.0\r\n");
    auto first = c->read();
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(channels(*first), "ambient=25.10 ch1=180.2 ch2=175.0 ");
    EXPECT_EQ((*first)[0].device_id, pair_->device());
    EXPECT_EQ((*first)[0].connector_type, "usb_serial");
    EXPECT_EQ((*first)[0].machine_profile, "shop");
    EXPECT_EQ((*first)[2].sequence_number, 0u);
    EXPECT_EQ(c->last_raw_packet(), "25.1,180.2,175.0");
    EXPECT_EQ(received(5), "READ\n");

    // An echo is no reading: the raw packet changes, the sequence does not.
    send("READ\r\n");
    EXPECT_TRUE(c->read()->empty());
    EXPECT_EQ(c->last_raw_packet(), "READ");
    send("26,181,176\n");
    EXPECT_EQ((*c->read())[0].sequence_number, 1u);
    EXPECT_EQ(received(10), "READ\nREAD\n");
}

TEST_F(SerialLine, SplitLinesAndTwoLinesInOneWrite) {
    auto c = create_connector(profile(Dialect::csv_line, 200));
    ASSERT_TRUE(c->open());
    // Silence: nothing within the time-out is an empty read, not an error.
    auto silent = c->read();
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->empty());

    // A line cut by a time-out is completed by the next read, never parsed as a fragment.
    send("25.1,180.2,17");
    auto cut = c->read();
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->empty());
    EXPECT_FALSE(c->last_raw_packet());
    send("5.0,60\r\n");
    auto whole = next_reading(*c);
    ASSERT_TRUE(whole);
    EXPECT_EQ(channels(*whole), "col0=25.10 col1=180.2 col2=175.0 col3=60.00 ");

    // Two lines in one write: the second is served from the buffer.
    send("1,2\n3,4\n");
    EXPECT_EQ(channels(*next_reading(*c)), "col0=1.000 col1=2.000 ");
    EXPECT_EQ(channels(*next_reading(*c)), "col0=3.000 col1=4.000 ");

    // The CSV dialect never polls: the first bytes the board sees are a TC4 connector's.
    c->close();
    auto tc4 = create_connector(profile(Dialect::tc4_ascii, kPatientMs));
    ASSERT_TRUE(tc4->open());
    send("25,180,175\n");
    ASSERT_EQ(tc4->read()->size(), 3u);
    EXPECT_EQ(received(5), "READ\n");
}

TEST_F(SerialLine, InvalidUtf8FailsThatLineOnly) {
    auto c = create_connector(profile(Dialect::csv_line, kPatientMs));
    ASSERT_TRUE(c->open());
    send("\xff\xfe,1,2\r\n25,26\r\n");
    auto bad = c->read();
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), (HardwareError{HardwareErrorCode::io,
                                          "serial read: stream did not contain valid UTF-8"}));
    EXPECT_EQ(channels(*c->read()), "col0=25.00 col1=26.00 ");
}

TEST_F(SerialLine, DeviceGone) {
    auto csv = create_connector(profile(Dialect::csv_line, 2000));
    auto tc4 = create_connector(profile(Dialect::tc4_ascii, 2000));
    ASSERT_TRUE(csv->open());
    csv->close();
    ASSERT_TRUE(tc4->open());  // the port is free again after close
    tc4->close();
    ASSERT_TRUE(csv->open());
    board_.reset();
    pair_->stop();
    auto read = csv->read();
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), (HardwareError{HardwareErrorCode::disconnected, "serial EOF"}));
    csv->close();
    EXPECT_EQ(csv->read().error(),
              (HardwareError{HardwareErrorCode::disconnected, "serial reader gone"}));
}

TEST_F(SerialLine, PollToAGoneDeviceIsADisconnection) {
    auto c = create_connector(profile(Dialect::tc4_ascii, 2000));
    ASSERT_TRUE(c->open());
    board_.reset();
    pair_->stop();
    auto read = c->read();
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, HardwareErrorCode::disconnected);
    EXPECT_TRUE(read.error().message.starts_with("serial write: ")) << read.error().message;
}

TEST_F(SerialLine, OpenFailures) {
    const std::string file = (dir_.path() / "plain.txt").string();
    std::ofstream(file) << "x";
    auto held = create_connector(profile(Dialect::tc4_ascii, 2000));
    ASSERT_TRUE(held->open());
    struct Case {
        std::string port;
        HardwareError error;
    };
    const Case cases[] = {
        {"", {HardwareErrorCode::config, "no serial port selected"}},
        {" \t ", {HardwareErrorCode::config, "no serial port selected"}},
        {dir_.path() / "missing",
         {HardwareErrorCode::port_not_found,
          (dir_.path() / "missing").string() + ": No such file or directory"}},
        {" " + pair_->device(),
         {HardwareErrorCode::port_not_found,
          " " + pair_->device() + ": No such file or directory"}},
        {file,
         {HardwareErrorCode::bad_serial_config,
          file + ": not a serial port (not a terminal device)"}},
        {pair_->device(),
         {HardwareErrorCode::busy_port, pair_->device() + ": Device or resource busy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        HardwareProfile p = profile(Dialect::tc4_ascii, 2000);
        p.serial.port = c.port;
        auto connector = create_connector(p);
        auto opened = connector->open();
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error(), c.error);
        // A failed open leaves it closed.
        EXPECT_EQ(connector->read().error().message, "serial reader gone");
    }
    HardwareProfile bad_baud = profile(Dialect::tc4_ascii, 2000);
    bad_baud.serial.baud_rate = 12345;
    held->close();
    EXPECT_EQ(create_connector(bad_baud)->open().error(),
              (HardwareError{HardwareErrorCode::bad_serial_config,
                             pair_->device() + ": unsupported baud rate 12345"}));
}

TEST(SerialDiscover, OnePerPortWithItsUsbTexts) {
    SerialLineConnector c(default_hardware_profile(), [] {
        std::vector<platform::SerialPortInfo> ports(2);
        ports[0] = {"/dev/ttyS0", false,        std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt};
        ports[1] = {"/dev/ttyUSB0", true, 0x10c4, 0xea60, "Silicon Labs", "CP2102", "0001"};
        return Result<std::vector<platform::SerialPortInfo>>(std::move(ports));
    });
    auto found = c.discover();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].display_name, "/dev/ttyS0");
    EXPECT_EQ((*found)[0].raw.usb_vid, std::nullopt);
    const auto& usb = (*found)[1];
    EXPECT_EQ(usb.id, "/dev/ttyUSB0");
    EXPECT_EQ(usb.display_name, "CP2102");
    EXPECT_EQ(usb.confidence, DiscoveryConfidence::unknown);
    EXPECT_EQ(usb.fingerprint_id, std::nullopt);
    EXPECT_EQ(usb.raw.serial_port, "/dev/ttyUSB0");
    EXPECT_EQ(usb.raw.usb_vid, 0x10c4);
    EXPECT_EQ(usb.raw.usb_pid, 0xea60);
    EXPECT_EQ(usb.raw.usb_serial_number, "0001");
    EXPECT_EQ(usb.suggested_protocol, "usb_serial");

    SerialLineConnector failing(default_hardware_profile(), [] {
        return Result<std::vector<platform::SerialPortInfo>>(fail("/sys/class/tty: gone"));
    });
    EXPECT_EQ(
        failing.discover().error(),
        (HardwareError{HardwareErrorCode::io, "enumerate serial ports: /sys/class/tty: gone"}));
}

}  // namespace
}  // namespace brovika::hardware
