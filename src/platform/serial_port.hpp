#pragma once
// A local serial port: a terminal device opened exclusively, raw, with poll-based time-outs on
// every read and write. Closing never drops the modem lines (HUPCL cleared), so boards that
// reset on DTR are not reset by a test or a reconnect. Also lists the system's ports with the
// USB ids and texts that sysfs reports.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "core/error.hpp"
#include "platform/fd_io.hpp"
#include "platform/io_error.hpp"

namespace brovika::platform {

enum class SerialParity : std::uint8_t { none, even, odd };
enum class SerialFlow : std::uint8_t { none, software, hardware };

struct SerialSettings {
    std::uint32_t baud_rate = 115200;
    std::uint8_t data_bits = 8;  // 5 to 8
    SerialParity parity = SerialParity::none;
    std::uint8_t stop_bits = 1;  // 1 or 2
    SerialFlow flow = SerialFlow::none;
    std::chrono::milliseconds timeout{1000};  // for every read and write
};

// Why a port did not open, sorted for the caller.
struct SerialOpenError {
    enum class Category : std::uint8_t {
        not_found,         // no such device
        invalid_settings,  // settings the device refuses, or a path that is no terminal
        busy,              // held by another program
        io,                // any other system error; `kind` says which
    };
    Category category = Category::io;
    IoKind kind = IoKind::other;
    std::string description;
};

class SerialPort {
public:
    // Opens `path` exactly as given. The port is locked against every other opener (TIOCEXCL
    // for other programs, an advisory lock that also holds against a privileged second opener
    // in this program) until the last handle of it closes.
    static tl::expected<SerialPort, SerialOpenError> open(const std::string& path,
                                                          const SerialSettings& settings);

    // A second handle of the same open port, with the same time-out.
    tl::expected<SerialPort, IoError> duplicate() const;

    // Up to `size` bytes, waiting at most the time-out for the first; `end` when the device hung
    // up or went away.
    tl::expected<ReadSome, IoError> read(char* buf, std::size_t size) {
        return read_some(fd_.get(), buf, size, timeout_);
    }
    // Every byte within the time-out.
    tl::expected<void, IoError> write(std::string_view bytes) {
        return write_all(fd_.get(), bytes, timeout_);
    }

    // Drops whatever the device sent that no one has read yet (a late reply to an earlier
    // request must not be taken for the answer to the next one).
    tl::expected<void, IoError> discard_input();

    int fd() const { return fd_.get(); }

private:
    // Holds the port's exclusive mode until the last handle closes, then clears it, so the
    // next opener is not refused by a mode no one holds.
    struct Exclusive {
        explicit Exclusive(UniqueFd held) : fd(std::move(held)) {}
        Exclusive(const Exclusive&) = delete;
        Exclusive& operator=(const Exclusive&) = delete;
        ~Exclusive();
        UniqueFd fd;
    };

    SerialPort(std::shared_ptr<Exclusive> exclusive, UniqueFd fd, std::chrono::milliseconds timeout)
        : exclusive_(std::move(exclusive)), fd_(std::move(fd)), timeout_(timeout) {}

    std::shared_ptr<Exclusive> exclusive_;
    UniqueFd fd_;
    std::chrono::milliseconds timeout_;
};

struct SerialPortInfo {
    std::string name;  // "/dev/ttyUSB0"
    bool usb = false;
    std::optional<std::uint16_t> vid;
    std::optional<std::uint16_t> pid;
    std::optional<std::string> manufacturer;
    std::optional<std::string> product;
    std::optional<std::string> serial_number;
};

// Where the port listing looks by default: /sys, or the tree the end-to-end tests set at start-up
// (the test machine's own UARTs would otherwise show in every detection).
std::filesystem::path serial_sysfs_root();
void set_serial_sysfs_root(std::filesystem::path root);
// The folder the listed ports are named in: /dev, or the end-to-end tests' own, where a pty
// stand-in can take a USB port's name.
std::filesystem::path serial_dev_root();
void set_serial_dev_root(std::filesystem::path root);

// The system's serial ports, by name: every tty with a device behind it, except the legacy
// 8250 placeholders that stand for no hardware. `sysfs` is the root of /sys and `dev` the
// folder of the device files (tests pass folders of their own).
Result<std::vector<SerialPortInfo>> list_serial_ports(
    const std::filesystem::path& sysfs = serial_sysfs_root(),
    const std::filesystem::path& dev = serial_dev_root());

}  // namespace brovika::platform
