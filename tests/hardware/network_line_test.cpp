// The TCP and UDP line connectors against sockets of the test on the loopback interface.
#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "hardware/connector.hpp"
#include "platform/fd_io.hpp"

namespace brovika::hardware {
namespace {

using namespace std::chrono_literals;
using platform::UniqueFd;

// Plays the device for the line connectors: plain sockets send text, and channels() flattens the
// samples of a read into one string to compare. For TCP the fixture listens and connect() accepts
// the connector's call, so it must run before send(). For UDP the fixture only picks a port, which
// the connector then binds itself. Both kinds answer a read with the newest reading that waits and
// count the older ones in its sequence number.
sockaddr_in loopback(const char* ip, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

// Asks the kernel for the port, which is the only way to learn it after binding to port 0. The
// result is back in host byte order.
std::uint16_t port_of(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// Port 0 lets the kernel pick a free one, so tests running side by side do not compete for a fixed
// number.
UniqueFd bound(int type, const char* ip, std::uint16_t port = 0) {
    UniqueFd fd(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
    const auto a = loopback(ip, port);
    // On failure the socket is closed on return and an empty descriptor goes back. A failed
    // socket() ends here as well, since binding -1 fails.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return {};
    return fd;
}

std::string channels(const std::vector<TelemetrySample>& s) {
    std::string out;
    // to_string writes six decimals and the cut keeps five characters: 180.2 becomes "180.2", 4
    // becomes "4.000". Further digits are cut off, not rounded.
    for (const auto& x : s) out += x.channel_id + "=" + std::to_string(x.value).substr(0, 5) + " ";
    return out;
}

HardwareProfile network_profile(ConnectorType type, Dialect dialect, std::string host,
                                std::uint16_t port, std::uint64_t timeout_ms) {
    HardwareProfile p = default_hardware_profile();
    p.id = "net";
    p.connector = type;
    p.network.host = std::move(host);
    p.network.port = port;
    p.network.stream_dialect = dialect;
    p.timeout_ms = timeout_ms;
    return p;
}

class TcpLine : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a bind that failed is
        // reported here.
        ASSERT_TRUE(listener_);
        ASSERT_EQ(::listen(listener_.get(), 4), 0);
    }

    std::unique_ptr<Connector> connect(Dialect dialect, std::uint64_t timeout_ms) {
        auto c = create_connector(network_profile(ConnectorType::tcp_socket, dialect, "127.0.0.1",
                                                  port_of(listener_.get()), timeout_ms));
        // Succeeds before accept4 is called, because the kernel completes connections for a
        // listening socket by itself. That lets one thread play both ends.
        auto opened = c->open();
        EXPECT_TRUE(opened) << opened.error().message;
        peer_.reset(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        return c;
    }
    void send(std::string_view bytes) {
        // MSG_NOSIGNAL turns writing to a closed connection into an error; otherwise SIGPIPE would
        // end the whole test process.
        ASSERT_EQ(::send(peer_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Until the connector's side has acknowledged every byte sent: they all wait there now.
    void delivered() {
        // Starts at 1 so that an ioctl failing at once leaves it nonzero and the check after the
        // loop fails.
        int unacked = 1;
        while (::ioctl(peer_.get(), SIOCOUTQ, &unacked) == 0 && unacked > 0)
            std::this_thread::yield();
        ASSERT_EQ(unacked, 0);
    }
    std::string received(std::size_t size) {
        std::string out(size, '\0');
        std::size_t got = 0;
        // One recv may return part of the data, so it repeats until size bytes are in. It blocks
        // until then, unless the connection ends first and the shorter text is returned.
        while (got < size) {
            const ssize_t n = ::recv(peer_.get(), out.data() + got, size - got, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
        return out;
    }

    UniqueFd listener_ = bound(SOCK_STREAM, "127.0.0.1");
    UniqueFd peer_;
};

TEST_F(TcpLine, SilentPeerStillPolled) {
    auto c = connect(Dialect::tc4_ascii, 200);
    for (int i = 0; i < 2; ++i) {
        auto r = c->read();
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_TRUE(r->empty());
    }
    // Each read sends one poll even when nothing is answered: two reads make two lines of five
    // bytes.
    EXPECT_EQ(received(10), "READ\nREAD\n");
}

TEST_F(TcpLine, SplitLineAndTwoLinesAtOnce) {
    auto c = connect(Dialect::tc4_ascii, 200);
    // Stops in the middle of a field with no line ending, so the read times out empty and the
    // connector must keep this part.
    send("25.1,180.2,17");
    EXPECT_TRUE(c->read()->empty());
    send("5.0,60\r\n");
    auto whole = c->read();
    ASSERT_TRUE(whole);
    EXPECT_EQ(channels(*whole), "ambient=25.10 ch1=180.2 ch2=175.0 ch3=60.00 ");
    EXPECT_EQ((*whole)[0].device_id, "127.0.0.1:" + std::to_string(port_of(listener_.get())));
    EXPECT_EQ((*whole)[0].connector_type, "tcp_socket");
    EXPECT_EQ((*whole)[0].machine_profile, "net");
    // "17" and "5.0" from two sends are joined to "175.0", and the carriage return is not part of
    // the raw line.
    EXPECT_EQ(c->last_raw_packet(), "25.1,180.2,175.0,60");

    // Two lines at once: both counted, the newer one answered.
    send("1,2,3\n4,5,6\n");
    auto second = c->read();
    EXPECT_EQ(channels(*second), "ambient=4.000 ch1=5.000 ch2=6.000 ");
    // The joined line took number 0 and "1,2,3" took 1, which leaves 2 for this one.
    EXPECT_EQ((*second)[0].sequence_number, 2u);
    EXPECT_EQ(received(15), "READ\nREAD\nREAD\n");
}

TEST_F(TcpLine, AFasterSenderIsShownAsItIsNow) {
    auto c = connect(Dialect::csv_line, 500);
    struct Case {
        const char* waiting;
        const char* answered;
        std::uint64_t sequence;  // lines with readings counted before it
        const char* raw;
    };
    // Lines without readings are taken but do not hide the newest reading; a line still being
    // sent stays for the next read.
    const Case cases[] = {
        {"1,1\n2,2\n3,3\n4,4\n5,5\n", "col0=5.000 col1=5.000 ", 4, "5,5"},
        {"6,6\n#note\n", "col0=6.000 col1=6.000 ", 5, "#note"},
        {"7,7\n8,", "col0=7.000 col1=7.000 ", 6, "7,7"},
        {"8\n", "col0=8.000 col1=8.000 ", 7, "8,8"},
    };
    // The rows share one connection and build on each other: "8," is left over from the third and
    // becomes "8,8" in the fourth. The five lines of the first row take 0 to 4, so "6,6" has 5;
    // "#note" takes no number, so "7,7" has 6. The raw packet is the last line taken, even one
    // without readings.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.waiting);
        send(k.waiting);
        // Without this the read could start while only some of the lines had arrived, and answer
        // an older one.
        delivered();
        auto r = c->read();
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_EQ(channels(*r), k.answered);
        ASSERT_FALSE(r->empty());
        EXPECT_EQ((*r)[0].sequence_number, k.sequence);
        EXPECT_EQ(c->last_raw_packet(), k.raw);
    }
}

TEST_F(TcpLine, PeerClosesThenUserCloses) {
    auto c = connect(Dialect::csv_line, 2000);
    send("7,8\n");
    // The closing follows the data in the stream, so the line already sent is still read before
    // the end of the connection is reported.
    peer_.reset();
    EXPECT_EQ(channels(*c->read()), "col0=7.000 col1=8.000 ");
    EXPECT_EQ(c->read().error(), (HardwareError{HardwareErrorCode::disconnected, "tcp EOF"}));
    c->close();
    // The text differs from the one above, which tells a connector closed on this side from a peer
    // that hung up.
    EXPECT_EQ(c->read().error(),
              (HardwareError{HardwareErrorCode::disconnected, "tcp reader gone"}));
}

TEST(TcpLineOpen, Addresses) {
    // A port just freed: nobody listens there.
    const std::uint16_t free_port = port_of(bound(SOCK_STREAM, "127.0.0.1").get());
    const std::string p = std::to_string(free_port);
    struct Case {
        std::string host;
        HardwareErrorCode code;
        std::string message;  // a prefix
    };
    // The first four hosts fail as configuration: names are not looked up, IPv6 needs brackets, a
    // port does not belong in the host, and the short form 127.1 is not accepted. The last two are
    // valid addresses, so they fail with io when connecting. For "[::1]" the reason is left open,
    // as it depends on whether the machine has IPv6.
    const Case cases[] = {
        {"localhost", HardwareErrorCode::config, "bad host localhost:" + p},
        {"::1", HardwareErrorCode::config, "bad host ::1:" + p},
        {"127.0.0.1:80", HardwareErrorCode::config, "bad host 127.0.0.1:80:" + p},
        {"127.1", HardwareErrorCode::config, "bad host 127.1:" + p},
        {"127.0.0.1", HardwareErrorCode::io, "127.0.0.1:" + p + ": Connection refused"},
        {"[::1]", HardwareErrorCode::io, "[::1]:" + p + ": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        auto connector = create_connector(
            network_profile(ConnectorType::tcp_socket, Dialect::csv_line, c.host, free_port, 200));
        auto opened = connector->open();
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().code, c.code);
        EXPECT_TRUE(opened.error().message.starts_with(c.message)) << opened.error().message;
    }
}

class UdpLine : public ::testing::Test {
protected:
    std::unique_ptr<Connector> listen(std::string host, Dialect dialect, std::uint64_t timeout) {
        auto c = create_connector(
            network_profile(ConnectorType::udp, dialect, std::move(host), port_, timeout));
        auto opened = c->open();
        EXPECT_TRUE(opened) << opened.error().message;
        return c;
    }
    void send_from(const char* ip, std::string_view bytes) {
        UniqueFd s = bound(SOCK_DGRAM, ip);
        const auto to = loopback("127.0.0.1", port_);
        ASSERT_EQ(::sendto(s.get(), bytes.data(), bytes.size(), 0,
                           reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(bytes.size()));
    }

    // Found by binding once and letting go, so that the connector can bind the same port.
    std::uint16_t port_ = port_of(bound(SOCK_DGRAM, "127.0.0.1").get());
};

TEST_F(UdpLine, DatagramsFromTheDeviceOnly) {
    auto c = listen("127.0.0.1", Dialect::csv_line, 2000);
    // Sent first, so the read has to pass over it to reach the device's own datagram.
    send_from("127.0.0.2", "1,2\n");  // another sender on the network
    send_from("127.0.0.1", "3,4\n");
    auto r = c->read();
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(channels(*r), "col0=3.000 col1=4.000 ");
    EXPECT_EQ((*r)[0].device_id, "udp:" + std::to_string(port_));
    EXPECT_EQ((*r)[0].connector_type, "udp");
    EXPECT_EQ(c->last_raw_packet(), "3,4");

    // Invalid UTF-8 is replaced, and only the field that holds it is lost.
    send_from("127.0.0.1",
              "\xff"
              "1,2");
    // The broken byte spoils the first field, "1", but the second keeps its place and is still
    // named col1.
    EXPECT_EQ(channels(*c->read()), "col1=2.000 ");
    c->close();
    EXPECT_EQ(c->read().error(),
              (HardwareError{HardwareErrorCode::disconnected, "udp socket gone"}));
}

TEST_F(UdpLine, AnySenderWhenChosen) {
    auto c = listen("0.0.0.0", Dialect::tc4_ascii, 2000);
    // No line ending is needed: the end of the datagram ends the line.
    send_from("127.0.0.2", "25,180,175");
    EXPECT_EQ(channels(*c->read()), "ambient=25.00 ch1=180.0 ch2=175.0 ");
    // Two lines in one datagram are one text: a field then holds a line feed.
    send_from("127.0.0.2", "25,180,175\n26,181,176");
    // Unlike the TCP stream, a datagram is not split at line feeds. "175\n26" is then a single
    // field that is not a number, and this dialect gives no readings for the text.
    EXPECT_TRUE(c->read()->empty());
    EXPECT_EQ(c->last_raw_packet(), "25,180,175\n26,181,176");
}

TEST_F(UdpLine, AFasterSenderIsShownAsItIsNow) {
    auto c = listen("127.0.0.1", Dialect::csv_line, 300);
    for (const char* d : {"1,1", "2,2", "3,3"}) send_from("127.0.0.1", d);
    send_from("127.0.0.2", "9,9");  // not the device
    // Loopback hands a datagram to the receiving socket within sendto, so all five wait now.
    send_from("127.0.0.1", "#note");
    auto r = c->read();
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(channels(*r), "col0=3.000 col1=3.000 ");
    // "1,1" and "2,2" took 0 and 1. The datagram from the other address and the note take no
    // number.
    EXPECT_EQ((*r)[0].sequence_number, 2u) << "the two before it were counted";
    EXPECT_TRUE(c->read()->empty()) << "nothing was left waiting";
}

TEST_F(UdpLine, SilenceBusyPortAndBadHost) {
    auto c = listen("127.0.0.1", Dialect::csv_line, 200);
    EXPECT_TRUE(c->read()->empty());
    auto second = create_connector(
        network_profile(ConnectorType::udp, Dialect::csv_line, "127.0.0.1", port_, 200));
    EXPECT_EQ(second->open().error(),
              (HardwareError{HardwareErrorCode::busy_port,
                             "0.0.0.0:" + std::to_string(port_) + ": Address already in use"}));
    auto named = create_connector(
        network_profile(ConnectorType::udp, Dialect::csv_line, "localhost", port_, 200));
    EXPECT_EQ(named->open().error(),
              (HardwareError{HardwareErrorCode::config, "bad host localhost"}));
}

}  // namespace
}  // namespace brovika::hardware
