/*
 * Opens terminal devices as exclusive raw serial ports and lists a machine's ports from a sysfs
 * tree. Opening keeps a fixed order: get the descriptor, check that it is a terminal, lock it, set
 * the line mode, then build the handle, with an early return on failure. Handles made by
 * duplicating share one Exclusive object, and its end lifts the exclusive mode. The listing's
 * default root folders are process-wide values behind one mutex, so a change applies to later
 * listings.
 */
#include "platform/serial_port.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <utility>

#include <fmt/format.h>

namespace brovika::platform {

namespace {

using Category = SerialOpenError::Category;

tl::unexpected<SerialOpenError> open_error(Category category, int err) {
    return tl::unexpected(SerialOpenError{category, io_kind_from_errno(err), os_error_text(err)});
}
// For failures found here rather than by the system: the kind is plain `other`, so the category
// and the text carry the meaning.
tl::unexpected<SerialOpenError> open_error(Category category, std::string text) {
    return tl::unexpected(SerialOpenError{category, IoKind::other, std::move(text)});
}

// Exact matches only: 9600 gives B9600, while 9601 gives nothing, which open reports as invalid
// settings instead of picking a nearby rate.
std::optional<speed_t> speed_for(std::uint32_t baud) {
    static constexpr std::pair<std::uint32_t, speed_t> kSpeeds[] = {
        {50, B50},           {75, B75},           {110, B110},         {134, B134},
        {150, B150},         {200, B200},         {300, B300},         {600, B600},
        {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
        {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
        {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
        {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
        {3500000, B3500000}, {4000000, B4000000},
    };
    for (const auto& [rate, speed] : kSpeeds)
        if (rate == baud) return speed;
    return std::nullopt;
}

// Values other than 5, 6 and 7 select eight bits, without an error.
tcflag_t size_flag(std::uint8_t bits) {
    switch (bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

// A file that cannot be opened gives nothing, while an empty one gives an empty string, so callers
// can tell a missing attribute from a blank one.
std::optional<std::string> read_attr(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

std::optional<std::uint16_t> read_hex16(const std::filesystem::path& file) {
    auto text = read_attr(file);
    // Four digits at most keep the value within 0xFFFF, so the cast at the end loses nothing.
    if (!text || text->empty() || text->size() > 4) return std::nullopt;
    unsigned value = 0;
    for (char c : *text) {
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) return std::nullopt;
        // "1a2b" runs through 1, 26 and 418 to 6699, which is 0x1a2b.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

tl::expected<SerialPort, SerialOpenError> SerialPort::open(const std::string& path,
                                                           const SerialSettings& s) {
    // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the device
    // from becoming the program's controlling terminal.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        const int err = errno;
        // A device node can exist with no device behind it (ENODEV, ENXIO); for the caller that is
        // the same as a missing path.
        if (err == ENOENT || err == ENODEV || err == ENXIO)
            return open_error(Category::not_found, err);
        if (err == EBUSY) return open_error(Category::busy, err);
        return open_error(Category::io, err);
    }
    if (!::isatty(fd.get()))
        return open_error(Category::invalid_settings, "not a serial port (not a terminal device)");
    // The advisory lock first: it holds even against a privileged opener, whom TIOCEXCL lets in.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        // LOCK_NB reports a held lock as EWOULDBLOCK; it is passed on as EBUSY so that the text
        // speaks of a busy device.
        if (err == EWOULDBLOCK) return open_error(Category::busy, EBUSY);
        return open_error(Category::io, err);
    }
    if (::ioctl(fd.get(), TIOCEXCL) != 0) return open_error(Category::io, errno);

    termios tio{};
    // Starts from the device's present settings, so the bits below are cleared before they are
    // set: a parity or stop bit left by an earlier user would otherwise stay on.
    if (::tcgetattr(fd.get(), &tio) != 0) return open_error(Category::io, errno);
    ::cfmakeraw(&tio);
    // CLOCAL ignores the carrier line, and CREAD turns the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(HUPCL | CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= size_flag(s.data_bits);
    // PARENB alone means even parity; PARODD on top of it makes it odd.
    if (s.parity != SerialParity::none) tio.c_cflag |= PARENB;
    if (s.parity == SerialParity::odd) tio.c_cflag |= PARODD;
    if (s.stop_bits == 2) tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (s.flow == SerialFlow::hardware) tio.c_cflag |= CRTSCTS;
    if (s.flow == SerialFlow::software) tio.c_iflag |= IXON | IXOFF;
    // With both at zero the driver's read does not wait for bytes; the time-out belongs to the
    // poll before it.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const auto speed = speed_for(s.baud_rate);
    if (!speed)
        return open_error(Category::invalid_settings,
                          fmt::format("unsupported baud rate {}", s.baud_rate));
    ::cfsetispeed(&tio, *speed);
    ::cfsetospeed(&tio, *speed);
    if (::tcsetattr(fd.get(), TCSANOW, &tio) != 0) {
        const int err = errno;
        return open_error(err == EINVAL ? Category::invalid_settings : Category::io, err);
    }
    // The Exclusive object gets a descriptor of its own, because a handle's fd_ is destroyed
    // before its exclusive_ and the mode must still be cleared after that.
    auto hold = duplicate_fd(fd.get());
    if (!hold) return open_error(Category::io, std::string(hold.error().text));
    return SerialPort(std::make_shared<Exclusive>(std::move(*hold)), std::move(fd), s.timeout);
}

// Runs when the last handle sharing this object is gone. The ioctl needs an open descriptor, so it
// stands in the body, before the member `fd` is destroyed.
SerialPort::Exclusive::~Exclusive() {
    if (fd) ::ioctl(fd.get(), TIOCNXCL);
}

tl::expected<SerialPort, IoError> SerialPort::duplicate() const {
    auto copy = duplicate_fd(fd_.get());
    if (!copy) return tl::unexpected(std::move(copy.error()));
    // Sharing exclusive_ keeps the port's mode on while either handle lives.
    return SerialPort(exclusive_, std::move(*copy), timeout_);
}

// TCIFLUSH touches received bytes only; output still waiting to be sent is kept.
tl::expected<void, IoError> SerialPort::discard_input() {
    if (::tcflush(fd_.get(), TCIFLUSH) != 0) return tl::unexpected(IoError::from_errno(errno));
    return {};
}

namespace {

// Guards both roots below. They are handed out by reference, so callers must hold this lock while
// they read or replace them.
std::mutex sysfs_root_lock;
std::filesystem::path& sysfs_root() {
    static std::filesystem::path root = "/sys";
    return root;
}
std::filesystem::path& dev_root() {
    static std::filesystem::path root = "/dev";
    return root;
}

}  // namespace

std::filesystem::path serial_sysfs_root() {
    std::lock_guard hold(sysfs_root_lock);
    return sysfs_root();
}

void set_serial_sysfs_root(std::filesystem::path root) {
    std::lock_guard hold(sysfs_root_lock);
    sysfs_root() = std::move(root);
}

std::filesystem::path serial_dev_root() {
    std::lock_guard hold(sysfs_root_lock);
    return dev_root();
}

void set_serial_dev_root(std::filesystem::path root) {
    std::lock_guard hold(sysfs_root_lock);
    dev_root() = std::move(root);
}

// Fails only when the tty class folder cannot be opened; trouble with a port's USB details leaves
// those fields empty.
Result<std::vector<SerialPortInfo>> list_serial_ports(const std::filesystem::path& sysfs,
                                                      const std::filesystem::path& dev) {
    namespace fs = std::filesystem;
    const fs::path ttys = sysfs / "class" / "tty";
    std::error_code ec;
    fs::directory_iterator it(ttys, ec);
    if (ec) return fail(fmt::format("{}: {}", ttys.string(), ec.message()));
    std::vector<SerialPortInfo> ports;
    for (const auto& entry : it) {
        const fs::path device = entry.path() / "device";
        if (!fs::exists(device, ec)) continue;  // virtual terminals and ptys have no device
        const fs::path driver = fs::read_symlink(device / "driver", ec);
        // A port whose driver link cannot be read stays in the list.
        if (!ec && driver.filename() == "serial8250") continue;
        SerialPortInfo info;
        info.name = (dev / entry.path().filename()).string();
        // The USB device is the nearest folder above the interface that carries the ids.
        fs::path dir = fs::canonical(device, ec);
        // Looks at four folders at most, the device's own first. For a path ending in
        // 1-2/1-2:1.0/ttyUSB0 the third one, 1-2, holds idVendor.
        for (int up = 0; !ec && up < 4 && dir.has_relative_path(); ++up, dir = dir.parent_path()) {
            if (!fs::exists(dir / "idVendor", ec)) continue;
            info.usb = true;
            info.vid = read_hex16(dir / "idVendor");
            info.pid = read_hex16(dir / "idProduct");
            info.manufacturer = read_attr(dir / "manufacturer");
            info.product = read_attr(dir / "product");
            info.serial_number = read_attr(dir / "serial");
            break;
        }
        // An error in the USB search ends that search only; the port is still listed.
        ec.clear();
        ports.push_back(std::move(info));
    }
    // Folder order is arbitrary, so the names are sorted, as plain text: ttyUSB10 comes before
    // ttyUSB2.
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortInfo& a, const SerialPortInfo& b) { return a.name < b.name; });
    return ports;
}

}  // namespace brovika::platform
