#pragma once
// The one USB-serial driver that may run, owned by the UsbConnectionManager state. Owning an
// ActiveUsbConnection owns its thread: releasing one sets its stop flag and joins the driver,
// so a connection that is replaced or dropped never leaves a thread nobody can stop.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "connections/usb_serial.hpp"

namespace brovika::connections {

struct ActiveUsbConnection {
    std::string port;                         // as the caller named it
    std::shared_ptr<std::atomic<bool>> stop;  // the driver holds the other reference
    std::thread thread;

    ActiveUsbConnection(std::string port_name, std::shared_ptr<std::atomic<bool>> stop_flag,
                        std::thread driver);
    ~ActiveUsbConnection();
    ActiveUsbConnection(ActiveUsbConnection&&) noexcept = default;
    ActiveUsbConnection& operator=(ActiveUsbConnection&& other) noexcept;
    ActiveUsbConnection(const ActiveUsbConnection&) = delete;
    ActiveUsbConnection& operator=(const ActiveUsbConnection&) = delete;

    // Sets the flag and waits for the driver to end; nothing once it has.
    void stop_and_join() noexcept;
};

// A blocking lock around the slot, held only to move a connection in or out: a driver is
// joined outside it, by whoever took the connection out.
class UsbConnectionManager {
public:
    // No connection; drivers it starts emit through `env`.
    explicit UsbConnectionManager(DriverEnv env = {}) : env_(std::move(env)) {}
    UsbConnectionManager(const UsbConnectionManager&) = delete;
    UsbConnectionManager& operator=(const UsbConnectionManager&) = delete;

    // Stores `connection` and answers the one the slot held, for the caller to release.
    std::optional<ActiveUsbConnection> put(ActiveUsbConnection connection);
    std::optional<ActiveUsbConnection> take();
    std::optional<std::string> active_port() const;

    // Stops the running driver, if any, and only then starts one for `port` on a thread named
    // after it, so two drivers never hold the port at once. Starts and stops run one at a time:
    // every connection that leaves the slot is stopped and joined before the next one starts.
    void start(const std::string& port);
    // Sets the driver's stop flag and returns once its thread has ended; nothing when none runs.
    void stop();

private:
    std::mutex changes_;  // held across a whole start or stop, joins included
    DriverEnv env_;
    mutable std::mutex mutex_;
    std::optional<ActiveUsbConnection> active_;
};

}  // namespace brovika::connections
