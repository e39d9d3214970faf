// The serial port against a pseudo-terminal, its refusals, the bounded reads and writes, and the
// port listing over a sysfs tree of the test's own.
#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/serial_port.hpp"
#include "support/temp_dir.hpp"

namespace brovika::platform {
namespace {

using namespace std::chrono_literals;

// A pty pair: the test holds the master, the port opens the slave by name.
struct Pty {
    Pty() {
        int m = -1, s = -1;
        char name[256];
        if (::openpty(&m, &s, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
        master.reset(m);
        ::close(s);
        slave = name;
    }
    UniqueFd master;
    std::string slave;
};

SerialSettings quick() {
    SerialSettings s;
    s.timeout = 50ms;
    return s;
}

TEST(SerialPort, OpensRawWithoutHangUpAndReadsWhatArrives) {
    Pty pty;
    SerialSettings s = quick();
    s.baud_rate = 9600;
    s.data_bits = 7;
    s.parity = SerialParity::even;
    s.stop_bits = 2;
    auto port = SerialPort::open(pty.slave, s);
    ASSERT_TRUE(port) << port.error().description;

    termios tio{};
    ASSERT_EQ(::tcgetattr(port->fd(), &tio), 0);
    EXPECT_EQ(tio.c_cflag & HUPCL, 0u);  // closing keeps DTR up: boards are not reset
    // (a pty forces 8 data bits without parity, so those two cannot be seen here)
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_EQ(tio.c_lflag & ICANON, 0u);

    char buf[16];
    auto silent = port->read(buf, sizeof buf);
    ASSERT_FALSE(silent);
    EXPECT_EQ(silent.error().kind, IoKind::timed_out);

    ASSERT_EQ(::write(pty.master.get(), "ab\n", 3), 3);
    // The pty hands the bytes over in its own time: on a loaded machine a read may time out first.
    auto got = port->read(buf, sizeof buf);
    for (int i = 0; i < 1000 && !got && got.error().kind == IoKind::timed_out; ++i)
        got = port->read(buf, sizeof buf);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(buf, got->bytes), "ab\n");

    ASSERT_TRUE(port->write("READ\n"));
    char echo[8];
    EXPECT_EQ(::read(pty.master.get(), echo, sizeof echo), 5);

    // The device goes away: the end of the stream, and writes report a broken connection.
    pty.master.reset();
    auto end = port->read(buf, sizeof buf);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->end);
    EXPECT_EQ(port->write("x").error().kind, IoKind::broken_pipe);
}

TEST(SerialPort, ExclusiveUntilTheLastHandleCloses) {
    Pty pty;
    auto first = SerialPort::open(pty.slave, quick());
    ASSERT_TRUE(first);
    auto second_handle = first->duplicate();
    ASSERT_TRUE(second_handle);
    auto again = SerialPort::open(pty.slave, quick());
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().category, SerialOpenError::Category::busy);
    EXPECT_EQ(again.error().description, "Device or resource busy");

    first = tl::unexpected(SerialOpenError{});  // one handle left: still held
    EXPECT_FALSE(SerialPort::open(pty.slave, quick()));
    second_handle = tl::unexpected(IoError{});
    EXPECT_TRUE(SerialPort::open(pty.slave, quick()));
}

TEST(SerialPort, Refusals) {
    testing::TempDir dir("brovika-serial");
    const auto file = dir.path() / "notes.txt";
    std::ofstream(file) << "x";
    Pty pty;
    using C = SerialOpenError::Category;
    struct Case {
        std::string path;
        SerialSettings settings;
        C category;
        std::string description;
    };
    SerialSettings odd_baud = quick();
    odd_baud.baud_rate = 1234;
    const Case cases[] = {
        {(dir.path() / "ttyUSB9").string(), quick(), C::not_found, "No such file or directory"},
        {file.string(), quick(), C::invalid_settings, "not a serial port (not a terminal device)"},
        {"/dev/null", quick(), C::invalid_settings, "not a serial port (not a terminal device)"},
        {pty.slave, odd_baud, C::invalid_settings, "unsupported baud rate 1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto port = SerialPort::open(c.path, c.settings);
        ASSERT_FALSE(port);
        EXPECT_EQ(port.error().category, c.category);
        EXPECT_EQ(port.error().description, c.description);
    }
}

TEST(FdIo, WritesAreBoundedByTheirTimeOut) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
    UniqueFd a(fds[0]), b(fds[1]);
    // A peer that never reads: fill its buffers, then one more write must give up in time.
    const std::string block(65536, 'x');
    while (::send(a.get(), block.data(), block.size(), MSG_DONTWAIT) > 0) {
    }
    auto stalled = write_all(a.get(), "READ\n", 20ms);
    ASSERT_FALSE(stalled);
    EXPECT_EQ(stalled.error().kind, IoKind::timed_out);
    EXPECT_EQ(stalled.error().text, "timed out");
}

// /sys/class/tty/<name>/device links to the device folder; USB ids sit a few levels up.
TEST(ListSerialPorts, ReadsUsbIdsAndSkipsPlaceholders) {
    namespace fs = std::filesystem;
    testing::TempDir sys("brovika-sysfs");
    const fs::path usb = sys.path() / "devices/pci0000:00/usb1/1-1";
    const fs::path iface = usb / "1-1:1.0/ttyUSB0";
    fs::create_directories(iface);
    std::ofstream(usb / "idVendor") << "10c4\n";
    std::ofstream(usb / "idProduct") << "ea60\n";
    std::ofstream(usb / "manufacturer") << "Silicon Labs\n";
    std::ofstream(usb / "product") << "CP2102 USB to UART\n";
    const fs::path acm = sys.path() / "devices/pci0000:00/usb1/1-2/1-2:1.0/tty/ttyACM0";
    fs::create_directories(acm);
    std::ofstream(acm.parent_path().parent_path().parent_path() / "idVendor") << "2341\n";
    std::ofstream(acm.parent_path().parent_path().parent_path() / "idProduct") << "0043\n";
    const fs::path legacy = sys.path() / "devices/platform/serial8250/tty/ttyS3";
    const fs::path legacy_driver = sys.path() / "bus/platform/drivers/serial8250";
    const fs::path pnp = sys.path() / "devices/pnp0/00:01";
    const fs::path pnp_driver = sys.path() / "bus/pnp/drivers/serial";
    for (const auto& d : {legacy, legacy_driver, pnp, pnp_driver}) fs::create_directories(d);
    fs::create_directory_symlink(legacy_driver, legacy / "driver");
    fs::create_directory_symlink(pnp_driver, pnp / "driver");

    const fs::path cls = sys.path() / "class/tty";
    fs::create_directories(cls / "ttyUSB0");
    fs::create_directories(cls / "ttyACM0");
    fs::create_directories(cls / "ttyS3");
    fs::create_directories(cls / "ttyS0");
    fs::create_directories(cls / "tty1");  // a virtual terminal: no device
    fs::create_directory_symlink(iface, cls / "ttyUSB0/device");
    fs::create_directory_symlink(acm.parent_path().parent_path(), cls / "ttyACM0/device");
    fs::create_directory_symlink(legacy, cls / "ttyS3/device");
    fs::create_directory_symlink(pnp, cls / "ttyS0/device");

    auto ports = list_serial_ports(sys.path());
    ASSERT_TRUE(ports) << ports.error().message();
    ASSERT_EQ(ports->size(), 3u);
    const auto& a = (*ports)[0];
    EXPECT_EQ(a.name, "/dev/ttyACM0");
    EXPECT_TRUE(a.usb);
    EXPECT_EQ(a.vid, 0x2341);
    EXPECT_EQ(a.pid, 0x0043);
    EXPECT_EQ(a.product, std::nullopt);
    const auto& s0 = (*ports)[1];
    EXPECT_EQ(s0.name, "/dev/ttyS0");
    EXPECT_FALSE(s0.usb);
    EXPECT_EQ(s0.vid, std::nullopt);
    const auto& u = (*ports)[2];
    EXPECT_EQ(u.name, "/dev/ttyUSB0");
    EXPECT_EQ(u.vid, 0x10c4);
    EXPECT_EQ(u.pid, 0xea60);
    EXPECT_EQ(u.manufacturer, "Silicon Labs");
    EXPECT_EQ(u.product, "CP2102 USB to UART");
    EXPECT_EQ(u.serial_number, std::nullopt);

    EXPECT_FALSE(list_serial_ports(sys.path() / "missing"));

    // Another device folder names the same ports in it.
    auto elsewhere = list_serial_ports(sys.path(), sys.path() / "dev");
    ASSERT_TRUE(elsewhere) << elsewhere.error().message();
    ASSERT_EQ(elsewhere->size(), 3u);
    EXPECT_EQ((*elsewhere)[2].name, (sys.path() / "dev/ttyUSB0").string());
    EXPECT_EQ((*elsewhere)[2].vid, 0x10c4);
}

}  // namespace
}  // namespace brovika::platform
