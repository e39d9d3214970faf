/*
 * Keeps at most one USB serial driver thread and replaces or stops it on request. One mutex
 * serialises whole changes, including the wait for the old thread; the other guards only the slot,
 * so asking for the port does not wait for a driver to end.
 */
#include "connections/usb_connection.hpp"

#include <pthread.h>

#include <system_error>
#include <utility>

#include "core/log.hpp"

namespace brovika::connections {

ActiveUsbConnection::ActiveUsbConnection(std::string port_name,
                                         std::shared_ptr<std::atomic<bool>> stop_flag,
                                         std::thread driver)
    : port(std::move(port_name)), stop(std::move(stop_flag)), thread(std::move(driver)) {}

ActiveUsbConnection::~ActiveUsbConnection() { stop_and_join(); }

ActiveUsbConnection& ActiveUsbConnection::operator=(ActiveUsbConnection&& other) noexcept {
    if (this != &other) {
        // Assigning over a std::thread that is still joinable ends the program, so the current
        // driver is stopped first.
        stop_and_join();
        port = std::move(other.port);
        stop = std::move(other.stop);
        thread = std::move(other.thread);
    }
    return *this;
}

void ActiveUsbConnection::stop_and_join() noexcept {
    // The flag is set before the join, or the join could wait forever. Must not run on the driver
    // thread itself: joining itself throws, and noexcept turns that into termination.
    if (stop) stop->store(true);
    if (thread.joinable()) thread.join();
}

std::optional<ActiveUsbConnection> UsbConnectionManager::put(ActiveUsbConnection connection) {
    std::lock_guard lock(mutex_);
    std::optional<ActiveUsbConnection> previous = std::move(active_);
    active_.emplace(std::move(connection));
    return previous;
}

std::optional<ActiveUsbConnection> UsbConnectionManager::take() {
    std::lock_guard lock(mutex_);
    std::optional<ActiveUsbConnection> taken = std::move(active_);
    // Moving from an optional leaves it engaged, so without the reset the slot would still look
    // occupied.
    active_.reset();
    return taken;
}

std::optional<std::string> UsbConnectionManager::active_port() const {
    std::lock_guard lock(mutex_);
    if (!active_) return std::nullopt;
    return active_->port;
}

void UsbConnectionManager::stop() {
    std::lock_guard serial(changes_);
    auto running = take();
    if (running) running->stop_and_join();
}

void UsbConnectionManager::start(const std::string& port) {
    std::lock_guard serial(changes_);
    // The old driver has fully ended before the new one starts, so the two never use a port
    // together.
    if (auto running = take()) running->stop_and_join();
    auto stop_flag = std::make_shared<std::atomic<bool>>(false);
    std::thread driver;
    try {
        driver = std::thread([env = env_, port, stop_flag] {
            // The system keeps 15 bytes of a thread's name.
            const std::string name = "usb-serial:" + port;
            // A longer name would be refused, not shortened. The prefix takes 11 characters, so
            // "/dev/ttyUSB0" shows as "usb-serial:/dev".
            pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
            run_usb_serial_driver(env, port, *stop_flag);
        });
    } catch (const std::system_error&) {
        log::fatal("spawn usb-serial driver thread");
    }
    put(ActiveUsbConnection(port, std::move(stop_flag), std::move(driver)));
}

}  // namespace brovika::connections
