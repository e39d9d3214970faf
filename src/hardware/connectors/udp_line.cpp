/*
 * Receives device readings as UDP datagrams on a local port. Opening fixes the sender filter and
 * binds the socket; read() needs both. A read waits for a first accepted datagram, drains what is
 * already queued and returns the samples of one datagram, while the last raw text and the sequence
 * counter carry over between reads.
 */
#include "hardware/connectors/udp_line.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

#include <fmt/format.h>

#include "hardware/connectors/line_reader.hpp"
#include "json/utf8.hpp"

namespace brovika::hardware {

UdpLineConnector::UdpLineConnector(const HardwareProfile& profile)
    : profile_(clone_hardware_profile(profile)),
      parser_(line_parser_for(profile.network.stream_dialect, profile.serial.csv_delimiter)) {}

ConnectorInfo UdpLineConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& c : profile_.channels) ids.push_back(c.channel_id);
    return {std::move(ids), "udp", false, false, false, true};
}

HwResult<void> UdpLineConnector::open() {
    const std::string& host = profile_.network.host;
    std::optional<platform::SocketAddress> sender;
    if (host != "0.0.0.0") {
        sender = platform::parse_ipv4(host);
        if (!sender) return hw_fail(HardwareErrorCode::config, fmt::format("bad host {}", host));
    }
    const std::string address = fmt::format("0.0.0.0:{}", profile_.network.port);
    auto socket = platform::bind_udp(*platform::parse_socket_address(address));
    if (!socket) return tl::unexpected(hardware_error_from_io(address, socket.error()));
    // Socket and filter are replaced together, only after the bind succeeded.
    socket_ = std::move(*socket);
    sender_ = sender;
    return {};
}

HwResult<std::vector<TelemetrySample>> UdpLineConnector::read() {
    if (!socket_) return hw_fail(HardwareErrorCode::disconnected, "udp socket gone");
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + device_timeout(profile_);
    const std::string device = fmt::format("udp:{}", profile_.network.port);
    char buf[kDatagramSize];
    // The first datagram of the device is waited for; then every one already waiting is taken
    // and the newest with readings answered, so a fast sender is never shown further behind.
    std::optional<std::vector<TelemetrySample>> newest;
    for (;;) {
        // With a 1000 ms time-out and a foreign datagram at 400 ms, the next wait is about 600 ms;
        // once newest is set it is zero. A deadline already past would give a negative wait, hence
        // the clamp below.
        const auto left =
            newest ? std::chrono::milliseconds(0)
                   : std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        auto got = platform::receive_datagram(socket_.get(), buf, sizeof buf,
                                              std::max(left, std::chrono::milliseconds(0)));
        if (!got) {
            // An error while draining does not discard readings already taken.
            if (newest) break;
            return tl::unexpected(hardware_error_from_io("udp recv", got.error()));
        }
        if (!*got || (*got)->bytes == 0) break;
        // Another sender on the network is not the device; wait on within the same time-out.
        if (sender_ && !platform::same_host(*sender_, (*got)->from)) continue;
        const std::string text = json::repair_utf8(std::string_view(buf, (*got)->bytes));
        auto samples = samples_from_text(text, *parser_, {"udp", device, "udp", profile_.id},
                                         last_raw_, sequence_);
        // The first datagram is kept even without samples, which ends the waiting. After that an
        // empty result never replaces readings: A, empty, B gives B, and A, empty gives A.
        if (!newest || !samples.empty()) newest = std::move(samples);
        // Stops the drain when accepted datagrams keep arriving past the deadline.
        if (Clock::now() >= deadline) break;
    }
    return newest.value_or(std::vector<TelemetrySample>{});
}

std::optional<std::string> UdpLineConnector::last_raw_packet() const {
    if (last_raw_.empty()) return std::nullopt;
    return last_raw_;
}

}  // namespace brovika::hardware
