/*
 * Turns literal address texts into socket addresses, opens non-blocking TCP and UDP sockets, and
 * waits for a connection or a datagram. A parsed address carries its family and its length, which
 * connecting and binding hand straight to the system. Waiting is done by wait_ready under the
 * caller's time-out, never by a blocking socket. System failures come back as IoError, while
 * unreadable text gives an empty optional.
 */
#include "platform/socket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace brovika::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Digits only, so signs and spaces are refused. Five characters keep the value at 99999 or less,
// so it cannot overflow before the range check, which is what refuses "65536".
std::optional<std::uint16_t> parse_port(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<SocketAddress> parse_ipv4(std::string_view host) {
    SocketAddress a;
    auto* in = reinterpret_cast<sockaddr_in*>(&a.storage);
    in->sin_family = AF_INET;
    // inet_pton needs a terminated string, which a view does not promise, hence the copy. It
    // returns 1 only for a valid address.
    if (::inet_pton(AF_INET, std::string(host).c_str(), &in->sin_addr) != 1) return std::nullopt;
    a.length = sizeof(sockaddr_in);
    return a;
}

std::optional<SocketAddress> parse_socket_address(std::string_view text) {
    SocketAddress a;
    if (text.starts_with('[')) {
        // In "[::1]:80" `close` is 4, which gives the host "::1" and the port "80". The text
        // starts with '[', so `close` is at least 1 and the length below cannot wrap.
        const std::size_t close = text.find("]:");
        if (close == std::string_view::npos) return std::nullopt;
        const auto port = parse_port(text.substr(close + 2));
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
        in6->sin6_family = AF_INET6;
        const std::string host(text.substr(1, close - 1));
        if (!port || ::inet_pton(AF_INET6, host.c_str(), &in6->sin6_addr) != 1) return std::nullopt;
        in6->sin6_port = htons(*port);
        a.length = sizeof(sockaddr_in6);
        return a;
    }
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto port = parse_port(text.substr(colon + 1));
    // An IPv6 address without brackets also gets here, and is refused because the part before its
    // last colon is not dotted IPv4.
    auto v4 = parse_ipv4(text.substr(0, colon));
    if (!port || !v4) return std::nullopt;
    reinterpret_cast<sockaddr_in*>(&v4->storage)->sin_port = htons(*port);
    return v4;
}

// Families are compared first, so an IPv4 address never equals its IPv6-mapped form; a family
// other than these two matches nothing, not even itself.
bool same_host(const SocketAddress& a, const SocketAddress& b) {
    if (a.storage.ss_family != b.storage.ss_family) return false;
    if (a.storage.ss_family == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(&a.storage)->sin_addr.s_addr ==
               reinterpret_cast<const sockaddr_in*>(&b.storage)->sin_addr.s_addr;
    if (a.storage.ss_family == AF_INET6)
        return std::memcmp(&reinterpret_cast<const sockaddr_in6*>(&a.storage)->sin6_addr,
                           &reinterpret_cast<const sockaddr_in6*>(&b.storage)->sin6_addr,
                           sizeof(in6_addr)) == 0;
    return false;
}

tl::expected<UniqueFd, IoError> connect_tcp(const SocketAddress& address,
                                            std::chrono::milliseconds timeout) {
    UniqueFd fd(::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) return tl::unexpected(IoError::from_errno(errno));
    if (::connect(fd.get(), address.get(), address.length) != 0) {
        // EINPROGRESS is the normal answer of a non-blocking connect that is still under way.
        if (errno != EINPROGRESS) return tl::unexpected(IoError::from_errno(errno));
        auto ready = wait_ready(fd.get(), POLLOUT, timeout);
        if (!ready) return tl::unexpected(std::move(ready.error()));
        if (!*ready) return tl::unexpected(IoError::of_kind(IoKind::timed_out));
        // Writable only means that the attempt has ended; SO_ERROR tells how, with 0 for success.
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err != 0) return tl::unexpected(IoError::from_errno(err));
    }
    int one = 1;
    ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // short polls go at once
    return fd;
}

tl::expected<UniqueFd, IoError> bind_udp(const SocketAddress& address) {
    UniqueFd fd(::socket(address.storage.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) return tl::unexpected(IoError::from_errno(errno));
    if (::bind(fd.get(), address.get(), address.length) != 0)
        return tl::unexpected(IoError::from_errno(errno));
    return fd;
}

tl::expected<std::optional<Datagram>, IoError> receive_datagram(int fd, char* buf, std::size_t size,
                                                                std::chrono::milliseconds timeout) {
    // The deadline is fixed once, so retries share the time-out instead of starting it again.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        auto ready = wait_ready(fd, POLLIN, std::max(left, std::chrono::milliseconds(0)));
        if (!ready) return tl::unexpected(std::move(ready.error()));
        if (!*ready) return std::optional<Datagram>{};
        Datagram d;
        // recvfrom reads this as the room available and overwrites it with the sender's real
        // address length.
        d.from.length = sizeof d.from.storage;
        const ssize_t n = ::recvfrom(fd, buf, size, MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&d.from.storage), &d.from.length);
        // Zero is a valid empty datagram, not the end of a stream.
        if (n >= 0) {
            d.bytes = static_cast<std::size_t>(n);
            return d;
        }
        // A socket reported ready can still have nothing to read, for instance when the datagram
        // fails its checksum, so the loop waits again for the time left.
        if (errno == EINTR || errno == EAGAIN) continue;
        return tl::unexpected(IoError::from_errno(errno));
    }
}

}  // namespace brovika::platform
