/*
 * Exchanges text lines with a device over one TCP connection. Opening resolves the configured host
 * and port, connects and keeps two descriptors for the connection, one for reading and one for
 * writing. Each read first sends the parser's poll command, if it has one, then passes the
 * incoming bytes to the line reader and parser to make samples.
 */
#include "hardware/connectors/tcp_line.hpp"

#include <chrono>

#include <fmt/format.h>

#include "platform/socket.hpp"

namespace brovika::hardware {

TcpLineConnector::TcpLineConnector(const HardwareProfile& profile)
    : profile_(clone_hardware_profile(profile)),
      parser_(line_parser_for(profile.network.stream_dialect, profile.serial.csv_delimiter)) {}

ConnectorInfo TcpLineConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& c : profile_.channels) ids.push_back(c.channel_id);
    return {std::move(ids), "tcp_socket", false, false, false, true};
}

std::string TcpLineConnector::address_text() const {
    return fmt::format("{}:{}", profile_.network.host, profile_.network.port);
}

HwResult<void> TcpLineConnector::open() {
    const std::string address = address_text();
    const auto parsed = platform::parse_socket_address(address);
    if (!parsed) return hw_fail(HardwareErrorCode::config, fmt::format("bad host {}", address));
    auto conn = platform::connect_tcp(*parsed, device_timeout(profile_));
    if (!conn) return tl::unexpected(hardware_error_from_io(address, conn.error()));
    // Both descriptors refer to the same connection, so close() must reset both before it ends.
    // The members are assigned only after this succeeds, so a failed open leaves them as they
    // were.
    auto second = platform::duplicate_fd(conn->get());
    if (!second) return hw_fail(HardwareErrorCode::io, second.error().text);
    reader_ = std::move(*conn);
    writer_ = std::move(*second);
    // Drops what the previous connection left buffered; sequence_ is not reset, so numbering runs
    // on across a reopen.
    lines_ = LineReader{};
    return {};
}

void TcpLineConnector::close() {
    reader_.reset();
    writer_.reset();
}

HwResult<std::vector<TelemetrySample>> TcpLineConnector::read() {
    const auto timeout = device_timeout(profile_);
    // The poll is bounded by the read time-out too: a peer that stops reading cannot hold the
    // session, or its stop, in a blocked write.
    if (const auto poll = parser_->poll_command(); poll && writer_) {
        if (auto sent = platform::write_all(writer_.get(), *poll, timeout); !sent)
            return tl::unexpected(hardware_error_from_io("tcp write", sent.error()));
    }
    if (!reader_) return hw_fail(HardwareErrorCode::disconnected, "tcp reader gone");
    // Taken after the poll, so the write and the reading each get a full time-out.
    const auto until = std::chrono::steady_clock::now() + timeout;
    // Makes one fill function that may wait the full time-out and one with no wait, both on
    // reader_.
    auto fill_within = [this](std::chrono::milliseconds wait) {
        return [this, wait](char* buf, std::size_t size) {
            return platform::read_some(reader_.get(), buf, size, wait);
        };
    };
    const std::string device = address_text();
    return read_newest_line_samples(
        lines_, fill_within(timeout), fill_within(std::chrono::milliseconds(0)), *parser_,
        {"tcp", device, "tcp_socket", profile_.id}, last_raw_, sequence_, until);
}

std::optional<std::string> TcpLineConnector::last_raw_packet() const {
    if (last_raw_.empty()) return std::nullopt;
    return last_raw_;
}

}  // namespace brovika::hardware
