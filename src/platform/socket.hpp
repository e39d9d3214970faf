#pragma once
// The few socket operations the line devices need, each bounded by a time-out: literal
// addresses only (no name lookup), a TCP connection, a bound UDP socket and one datagram.
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include <tl/expected.hpp>

#include "platform/fd_io.hpp"
#include "platform/io_error.hpp"

namespace brovika::platform {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

// "192.168.1.50:9000" or "[fe80::1]:9000"; nothing for a host name or anything else.
std::optional<SocketAddress> parse_socket_address(std::string_view text);
// A dotted IPv4 address alone, port 0.
std::optional<SocketAddress> parse_ipv4(std::string_view host);
// Whether two addresses name the same host (ports ignored).
bool same_host(const SocketAddress& a, const SocketAddress& b);

// A connected, non-blocking TCP socket, or the connection's failure (timed out after `timeout`).
tl::expected<UniqueFd, IoError> connect_tcp(const SocketAddress& address,
                                            std::chrono::milliseconds timeout);

// A non-blocking UDP socket bound to `address`; another socket on the port makes it fail.
tl::expected<UniqueFd, IoError> bind_udp(const SocketAddress& address);

struct Datagram {
    std::size_t bytes = 0;
    SocketAddress from;
};
// The next datagram within `timeout`, cut to `size` bytes; nothing on time-out.
tl::expected<std::optional<Datagram>, IoError> receive_datagram(int fd, char* buf, std::size_t size,
                                                                std::chrono::milliseconds timeout);

}  // namespace brovika::platform
