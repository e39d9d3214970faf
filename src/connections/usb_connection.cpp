#include "connections/usb_connection.hpp"

#include <utility>

namespace brovika::connections {

ActiveUsbConnection::ActiveUsbConnection(std::string port_name,
                                         std::shared_ptr<std::atomic<bool>> stop_flag,
                                         std::thread driver)
    : port(std::move(port_name)), stop(std::move(stop_flag)), thread(std::move(driver)) {}

ActiveUsbConnection::~ActiveUsbConnection() { stop_and_join(); }

ActiveUsbConnection& ActiveUsbConnection::operator=(ActiveUsbConnection&& other) noexcept {
    if (this != &other) {
        stop_and_join();
        port = std::move(other.port);
        stop = std::move(other.stop);
        thread = std::move(other.thread);
    }
    return *this;
}

void ActiveUsbConnection::stop_and_join() noexcept {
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
    active_.reset();
    return taken;
}

std::optional<std::string> UsbConnectionManager::active_port() const {
    std::lock_guard lock(mutex_);
    if (!active_) return std::nullopt;
    return active_->port;
}

}  // namespace brovika::connections
