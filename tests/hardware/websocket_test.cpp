// The WebSocket connector against a server of the test on the loopback interface.
#include <stdlib.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "hardware/connector.hpp"
#include "hardware/connectors/websocket.hpp"
#include "hardware/ws_peer.hpp"
#include "support/temp_dir.hpp"

namespace brovika::hardware {
namespace {

using testing::WsPeer;
namespace net = boost::asio;
namespace websocket = boost::beast::websocket;

constexpr const char* kDoc = R"({"data": {"bt": 201.5}})";

HardwareProfile ws_profile(std::string url) {
    HardwareProfile p = default_hardware_profile();
    p.id = "gateway";
    p.connector = ConnectorType::web_socket;
    p.network.url = std::move(url);
    p.network.json_map = {{"bt", "Bean", "data.bt"}};
    // Generous: under a sanitizer on a busy machine the handshake alone can take seconds. The
    // test about the time-out sets its own.
    p.timeout_ms = 10000;
    return p;
}

// A client that has already given up leaves the write failing; its test reports that, so the
// peer's thread must not end the whole program with an exception.
void send_text(WsPeer::Stream& ws, const std::string& text) {
    ws.text(true);
    boost::system::error_code ignored;
    ws.write(net::buffer(text), ignored);
}

void send_binary(WsPeer::Stream& ws, const std::string& bytes) {
    ws.binary(true);
    boost::system::error_code ignored;
    ws.write(net::buffer(bytes), ignored);
}

// Reads until something other than an empty list comes.
HwResult<std::vector<TelemetrySample>> read_next(Connector& c) {
    for (;;) {
        auto r = c.read();
        if (!r || !r->empty()) return r;
    }
}

TEST(WebSocketUrl, UrlOrSchemeHostAndPort) {
    HardwareProfile p = default_hardware_profile();
    EXPECT_EQ(websocket_url(p), "ws://127.0.0.1:8080");
    p.network.tls = true;
    EXPECT_EQ(websocket_url(p), "wss://127.0.0.1:8080");
    p.network.url = "ws://gw.local:9000/stream?id=7 ";
    EXPECT_EQ(websocket_url(p), "ws://gw.local:9000/stream?id=7 ");
}

TEST(WebSocket, RefusalsBeforeAndWithoutAConnection) {
    const std::string closed_port = [] {
        WsPeer gone([](WsPeer::Stream&, int) {});
        return gone.url();
    }();
    struct Case {
        std::string url;
        bool map;
        HardwareErrorCode code;
        std::string message;  // a prefix where the client's text follows
    };
    const Case cases[] = {
        {closed_port, false, HardwareErrorCode::config, "WebSocket profile has no JSON field map"},
        {closed_port, true, HardwareErrorCode::disconnected, "ws connect " + closed_port + ": "},
        {"http://127.0.0.1:1/", true, HardwareErrorCode::disconnected,
         "ws connect http://127.0.0.1:1/: unsupported scheme http"},
        {"ws://", true, HardwareErrorCode::disconnected, "ws connect ws://: "},
        // The URL's secrets stay out of the message, and so out of the status and the log.
        {"ws://op:pw@" + closed_port.substr(5) + "?unit=c&auth=t0k", true,
         HardwareErrorCode::disconnected,
         "ws connect ws://***@" + closed_port.substr(5) + "?unit=c&auth=***: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HardwareProfile p = ws_profile(c.url);
        if (!c.map) p.network.json_map.clear();
        auto connector = create_connector(p);
        const auto opened = connector->open();
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().code, c.code);
        EXPECT_TRUE(opened.error().message.starts_with(c.message)) << opened.error().message;
        EXPECT_EQ(connector->read().error(),
                  (HardwareError{HardwareErrorCode::disconnected, "ws socket gone"}));
        connector->close();
        connector->close();
    }
}

TEST(WebSocket, TextAndBinaryMessagesThroughTheFieldMap) {
    // One message at a time: the next goes out when the test is ready for it.
    const std::string long_text(300, 'x');
    std::counting_semaphore<> ready(0);
    WsPeer peer([&](WsPeer::Stream& ws, int) {
        const std::pair<bool, std::string> messages[] = {
            {true, kDoc},     {false, kDoc},
            {true, "hello"},  {true, "\xC3\xA9" + long_text},  // é then 299 more characters
            {false, "\xFF{"}, {true, kDoc},
        };
        for (const auto& [text, body] : messages) {
            ready.acquire();
            text ? send_text(ws, body) : send_binary(ws, body);
        }
        WsPeer::drain(ws);
    });
    auto c = create_connector(ws_profile(peer.url()));
    ASSERT_TRUE(c->open());
    EXPECT_FALSE(c->last_raw_packet());
    const auto next = [&] {
        ready.release();
        return read_next(*c);
    };
    for (std::uint64_t seq : {0U, 1U}) {
        const auto samples = next();
        ASSERT_TRUE(samples) << samples.error().message;
        ASSERT_EQ(samples->size(), 1U);
        const TelemetrySample& s = samples->front();
        EXPECT_EQ(s.device_id, "websocket");
        EXPECT_EQ(s.connector_type, "websocket");
        EXPECT_EQ(s.machine_profile, "gateway");
        EXPECT_EQ(s.value, 201.5);
        EXPECT_EQ(s.sequence_number, seq);
    }
    EXPECT_EQ(c->last_raw_packet(), kDoc);
    // Messages that are not JSON are reported, kept as the raw packet and use up their number.
    const std::pair<std::string, std::string> bad[] = {
        {"hello", "hello"},
        {"240 characters", "\xC3\xA9" + long_text.substr(0, 239)},
        {"ill-formed bytes", "\xEF\xBF\xBD{"},
    };
    for (const auto& [what, raw] : bad) {
        SCOPED_TRACE(what);
        const auto r = next();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().code, HardwareErrorCode::parse_error);
        EXPECT_TRUE(r.error().message.starts_with("bad JSON: ")) << r.error().message;
        EXPECT_EQ(c->last_raw_packet(), raw);
    }
    const auto after = next();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->front().sequence_number, 5U);
}

TEST(WebSocket, MessagesWaitingTogetherAnswerTheNewest) {
    std::promise<void> sent;
    WsPeer peer([&](WsPeer::Stream& ws, int) {
        for (int bt = 201; bt <= 205; ++bt)
            send_text(ws, R"({"data": {"bt": )" + std::to_string(bt) + "}}");
        sent.set_value();
        WsPeer::drain(ws);
    });
    auto c = create_connector(ws_profile(peer.url()));
    ASSERT_TRUE(c->open());
    sent.get_future().wait();
    const auto newest = read_next(*c);
    ASSERT_TRUE(newest) << newest.error().message;
    ASSERT_EQ(newest->size(), 1U);
    EXPECT_EQ(newest->front().value, 205.0);
    EXPECT_EQ(newest->front().sequence_number, 4U) << "the four before it were counted";
    EXPECT_EQ(c->last_raw_packet(), R"({"data": {"bt": 205}})");
}

TEST(WebSocket, InitialMessageOncePerOpen) {
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<std::vector<std::string>> received;  // per connection
    WsPeer peer([&](WsPeer::Stream& ws, int) {
        send_text(ws, kDoc);
        std::vector<std::string> got;
        while (auto m = WsPeer::next(ws)) got.push_back(*m);
        std::lock_guard lock(mutex);
        received.push_back(got);
        ended.notify_all();
    });
    HardwareProfile p = ws_profile(peer.url());
    p.network.init_payload = R"({"subscribe": "temps"})";
    {
        auto c = create_connector(p);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(c->open());
            const auto samples = read_next(*c);
            ASSERT_TRUE(samples);
            EXPECT_EQ(samples->front().sequence_number, static_cast<std::uint64_t>(round));
            c->close();
        }
        p.network.init_payload.clear();
        c = create_connector(p);
        ASSERT_TRUE(c->open());
        ASSERT_TRUE(read_next(*c));
        c->close();
    }
    // The server records a connection when the client has closed it.
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return received.size() == 3; });
    const std::vector<std::string> once{R"({"subscribe": "temps"})"};
    EXPECT_EQ(received[0], once);
    EXPECT_EQ(received[1], once);
    EXPECT_TRUE(received[2].empty());
}

TEST(WebSocket, PingIsAnsweredWithPong) {
    std::promise<std::string> pong;
    WsPeer peer([&](WsPeer::Stream& ws, int) {
        ws.control_callback([&](websocket::frame_type kind, boost::beast::string_view payload) {
            if (kind == websocket::frame_type::pong) pong.set_value(std::string(payload));
        });
        ws.ping("p1");
        WsPeer::drain(ws);
    });
    auto c = create_connector(ws_profile(peer.url()));
    ASSERT_TRUE(c->open());
    auto answered = pong.get_future();
    // The read that meets the ping yields nothing and sends the pong before it returns.
    const auto r = c->read();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answered.get(), "p1");
    EXPECT_EQ(c->last_raw_packet(), std::nullopt);
}

TEST(WebSocket, APeerFloodingPingsIsDroppedAfterAFewPongs) {
    // The work a flood costs is counted in pongs: each one a frame built, written and woken for.
    struct Counts {
        int pings = 0;
        int pongs = 0;
    };
    std::promise<Counts> counted;
    WsPeer peer([&](WsPeer::Stream& ws, int) {
        Counts n;
        ws.control_callback([&](websocket::frame_type kind, boost::beast::string_view) {
            if (kind == websocket::frame_type::pong) ++n.pongs;
        });
        // Pings as fast as the socket takes them, until the client hangs up (or far past any
        // limit), then the pongs that came back.
        boost::system::error_code ec;
        while (!ec && n.pings < 200000) {
            ws.ping({}, ec);
            ++n.pings;
        }
        WsPeer::drain(ws);
        counted.set_value(n);
    });
    auto c = create_connector(ws_profile(peer.url()));
    ASSERT_TRUE(c->open());
    HwResult<std::vector<TelemetrySample>> r = std::vector<TelemetrySample>{};
    int reads = 0;
    while (r && reads < 20) {
        r = c->read();
        ++reads;
    }
    ASSERT_FALSE(r) << "still reading after " << reads << " reads";
    EXPECT_EQ(r.error().code, HardwareErrorCode::disconnected);
    EXPECT_EQ(r.error().message, "ws peer sent more than 10 pings a second; dropped");
    // A session reconnects on that: the dropped link stays dropped until then.
    EXPECT_FALSE(c->read());
    c->close();
    auto counts = counted.get_future();
    ASSERT_EQ(counts.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const Counts n = counts.get();
    EXPECT_LE(n.pongs, 10) << n.pings << " pings";
}

TEST(WebSocket, EndOfTheConnection) {
    struct Case {
        const char* what;
        bool close_frame;
    };
    for (const Case c : {Case{"close frame", true}, Case{"dropped", false}}) {
        SCOPED_TRACE(c.what);
        WsPeer peer([&](WsPeer::Stream& ws, int) {
            send_text(ws, kDoc);
            if (c.close_frame) {
                ws.close(websocket::close_code::normal);
            } else {
                ws.next_layer().close();
            }
        });
        auto connector = create_connector(ws_profile(peer.url()));
        ASSERT_TRUE(connector->open());
        ASSERT_TRUE(read_next(*connector));
        auto end = connector->read();
        while (end && end->empty() && !c.close_frame) end = connector->read();
        if (c.close_frame) {
            // The read that meets the close frame yields nothing; every later one fails.
            ASSERT_TRUE(end);
            EXPECT_TRUE(end->empty());
        } else {
            ASSERT_FALSE(end);
            EXPECT_EQ(end.error().code, HardwareErrorCode::io);
            EXPECT_TRUE(end.error().message.starts_with("ws read: ")) << end.error().message;
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(connector->read().error(),
                      (HardwareError{HardwareErrorCode::disconnected, "ws closed"}));
        connector->close();
        EXPECT_EQ(connector->read().error().message, "ws socket gone");
    }
}

TEST(WebSocket, SilenceGivesAnEmptyReadAndKeepsThePartialMessage) {
    std::promise<void> go;
    auto went = go.get_future();
    const std::string doc = kDoc;
    WsPeer peer([&](WsPeer::Stream& ws, int) {
        ws.text(true);
        boost::system::error_code ec;
        ws.write_some(false, net::buffer(doc.substr(0, 10)), ec);
        // A connection whose opening the client gave up on ends here; the one it kept waits for
        // the test.
        while (went.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            if (ec || WsPeer::client_stirred(ws)) return;
        }
        ws.write_some(true, net::buffer(doc.substr(10)));
        WsPeer::drain(ws);
    });
    HardwareProfile p = ws_profile(peer.url());
    p.timeout_ms = 200;  // bounds the opening as well as the silent read
    auto c = create_connector(p);
    // A loaded machine may take longer than that to open: the opening is tried until it is through.
    bool opened = false;
    for (int attempt = 0; attempt < 100 && !opened; ++attempt) opened = c->open().has_value();
    ASSERT_TRUE(opened);
    const auto silent = c->read();  // returns after the 200 ms time-out
    go.set_value();
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->empty());
    const auto samples = read_next(*c);
    ASSERT_TRUE(samples) << samples.error().message;
    ASSERT_EQ(samples->size(), 1U);
    EXPECT_EQ(samples->front().sequence_number, 0U);
    EXPECT_EQ(c->last_raw_packet(), kDoc);
}

// A self-signed certificate and its key, made with the openssl program.
struct TestCert {
    std::filesystem::path cert, key;
};

TestCert make_cert(const std::filesystem::path& dir, const std::string& name,
                   const std::string& alt) {
    TestCert out{dir / (name + ".crt"), dir / (name + ".key")};
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
        "-nodes -days 2 -subj /CN=" +
        name + " -addext subjectAltName=" + alt + " -keyout " + out.key.string() + " -out " +
        out.cert.string() + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl req failed");
    return out;
}

// A wss server on loopback presenting one certificate; it sends one document per connection.
class TlsWsPeer {
public:
    using tcp = net::ip::tcp;

    explicit TlsWsPeer(const TestCert& cert)
        : acceptor_(io_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)),
          thread_([this] { serve(); }) {
        tls_.use_certificate_chain_file(cert.cert.string());
        tls_.use_private_key_file(cert.key.string(), net::ssl::context::pem);
        ready_.set_value();
    }
    ~TlsWsPeer() {
        stop_ = true;
        boost::system::error_code ignored;
        tcp::socket wake(io_);
        wake.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
    }
    std::string url() const {
        return "wss://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/";
    }

private:
    void serve() {
        ready_.get_future().wait();
        for (;;) {
            tcp::socket s(io_);
            boost::system::error_code ec;
            acceptor_.accept(s, ec);
            if (stop_ || ec) return;
            websocket::stream<boost::beast::ssl_stream<tcp::socket>> ws(std::move(s), tls_);
            ws.next_layer().handshake(net::ssl::stream_base::server, ec);
            if (ec) continue;  // the client refused the certificate
            ws.accept(ec);
            if (ec) continue;
            ws.text(true);
            ws.write(net::buffer(std::string(kDoc)), ec);
            boost::beast::flat_buffer buffer;
            while (!ec) ws.read(buffer, ec);
        }
    }

    net::io_context io_;
    net::ssl::context tls_{net::ssl::context::tls_server};
    tcp::acceptor acceptor_;
    std::promise<void> ready_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(WebSocket, SecureConnectionsVerifyTheServerCertificate) {
    brovika::testing::TempDir dir("brovika-wss");
    const TestCert good = make_cert(dir.path(), "loopback", "IP:127.0.0.1");
    const TestCert other = make_cert(dir.path(), "other", "DNS:other.example");
    const TestCert stranger = make_cert(dir.path(), "stranger", "IP:127.0.0.1");
    // The client trusts the first two only.
    const auto trusted = dir.path() / "trusted.pem";
    {
        std::ofstream out(trusted);
        for (const auto& c : {good, other}) out << std::ifstream(c.cert).rdbuf();
    }
    ::setenv("SSL_CERT_FILE", trusted.c_str(), 1);
    ::setenv("SSL_CERT_DIR", dir.path().c_str(), 1);
    struct Case {
        const char* what;
        const TestCert* cert;
        bool accepted;
    };
    const Case cases[] = {
        {"trusted, for this address", &good, true},
        {"trusted, for another name", &other, false},
        {"not trusted", &stranger, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TlsWsPeer peer(*c.cert);
        auto connector = create_connector(ws_profile(peer.url()));
        const auto opened = connector->open();
        if (!c.accepted) {
            ASSERT_FALSE(opened);
            EXPECT_EQ(opened.error().code, HardwareErrorCode::disconnected);
            EXPECT_TRUE(opened.error().message.starts_with("ws connect " + peer.url() + ": "))
                << opened.error().message;
            continue;
        }
        ASSERT_TRUE(opened) << opened.error().message;
        const auto samples = read_next(*connector);
        ASSERT_TRUE(samples) << samples.error().message;
        EXPECT_EQ(samples->front().value, 201.5);
    }
    ::unsetenv("SSL_CERT_FILE");
    ::unsetenv("SSL_CERT_DIR");
}

}  // namespace
}  // namespace brovika::hardware
