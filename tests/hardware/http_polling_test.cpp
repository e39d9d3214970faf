// The HTTP polling connector against a server of the test on the loopback interface.
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hardware/connector.hpp"
#include "hardware/connectors/http_polling.hpp"
#include "hardware/http_peer.hpp"

namespace brovika::hardware {
namespace {

using testing::HttpPeer;
namespace http = testing::http;

// The longest body the connector accepts. /cap sends exactly this many bytes, and the /over paths
// one more.
constexpr std::size_t kCap = HttpPollingConnector::kMaxBody;

// Repeats whole strings, which the std::string fill constructor can't do for "é", two bytes in
// UTF-8.
std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The device: every path the tests ask for.
bool device(const HttpPeer::Request& req, testing::tcp::socket& s) {
    const std::string target(req.target());
    // Also matches with a query behind it, so tests can put parameters in the URL and still get
    // the document.
    if (target == "/json" || target.starts_with("/json?"))
        return HttpPeer::reply(s, req, http::status::ok, R"({"data": {"bt": 201.5, "et": 250}})");
    if (target == "/text") return HttpPeer::reply(s, req, http::status::ok, repeat("é", 300));
    if (target == "/empty") return HttpPeer::reply(s, req, http::status::ok, "");
    // Two bytes of JSON and kCap - 2 spaces make exactly kCap. Trailing blanks are valid JSON, so
    // this body parses.
    if (target == "/cap")
        return HttpPeer::reply(s, req, http::status::ok, "{}" + std::string(kCap - 2, ' '));
    // Here the excess is visible in the announced length; in the chunked variant below it shows
    // only once the bytes are counted. Both must be refused with the same message.
    if (target == "/over")
        return HttpPeer::reply(s, req, http::status::ok, std::string(kCap + 1, ' '));
    if (target == "/over-chunked")
        return HttpPeer::reply(s, req, http::status::ok, std::string(kCap + 1, ' '), true);
    if (target == "/again") return HttpPeer::redirect(s, req, "/json");
    if (target == "/loop") return HttpPeer::redirect(s, req, "/loop");
    if (target == "/silent") {
        char byte;
        boost::system::error_code ec;
        // Nothing is answered; the read returns when the client closes after its time-out, which
        // frees the serving thread for the peer's destruction.
        s.read_some(boost::asio::buffer(&byte, 1), ec);  // until the client gives up
        return false;
    }
    return HttpPeer::reply(s, req, http::status::not_found, "no such page");
}

// The two paths match the document that /json returns, and their order is the order in which the
// tests expect the samples.
HardwareProfile http_profile(std::string url) {
    HardwareProfile p = default_hardware_profile();
    p.id = "poller";
    p.connector = ConnectorType::http_polling;
    p.network.url = std::move(url);
    p.network.json_map = {{"bt", "Bean", "data.bt"}, {"et", "Exhaust", "data.et"}};
    // Every read here ends with its answer, however slow the machine; the silent peer's case
    // sets the short bound it is about.
    p.timeout_ms = 60000;
    return p;
}

// A URL that isn't empty wins over host, port and tls and is returned unchanged, blanks included.
// Otherwise tls picks the scheme.
TEST(HttpPollingUrl, UrlOrSchemeHostAndPort) {
    HardwareProfile p = default_hardware_profile();
    p.network.host = "192.168.1.20";
    p.network.port = 8080;
    p.network.tls = true;
    EXPECT_EQ(http_polling_url(p), "https://192.168.1.20:8080");
    p.network.tls = false;
    EXPECT_EQ(http_polling_url(p), "http://192.168.1.20:8080");
    p.network.url = " not checked ";
    EXPECT_EQ(http_polling_url(p), " not checked ");
}

TEST(HttpPolling, OpenNeedsAFieldMapAndNoNetwork) {
    // The address lies in a range reserved for documentation, where no device answers. A
    // successful open shows that it didn't need one.
    HardwareProfile p = http_profile("http://192.0.2.1:9/never-contacted");
    auto c = create_connector(p);
    EXPECT_TRUE(c->open());
    p.network.json_map.clear();
    c = create_connector(p);
    EXPECT_EQ(c->open().error(),
              (HardwareError{HardwareErrorCode::config, "HTTP profile has no JSON field map"}));
}

TEST(HttpPolling, ReadsAndMapsOneDocumentPerRead) {
    HttpPeer peer(device);
    const std::string url = peer.url("/json");
    auto c = create_connector(http_profile(url));
    ASSERT_TRUE(c->open());
    EXPECT_FALSE(c->last_raw_packet());
    // The round is also the expected sequence number: both samples of one read share it, and it
    // grows by one per read, not per sample.
    for (std::uint64_t round = 0; round < 2; ++round) {
        const auto samples = c->read();
        ASSERT_TRUE(samples) << samples.error().message;
        ASSERT_EQ(samples->size(), 2U);
        EXPECT_EQ((*samples)[0].channel_id, "bt");
        EXPECT_EQ((*samples)[0].value, 201.5);
        EXPECT_EQ((*samples)[1].value, 250.0);
        for (const auto& s : *samples) {
            EXPECT_EQ(s.device_id, url);
            EXPECT_EQ(s.connector_type, "http_polling");
            EXPECT_EQ(s.machine_profile, "poller");
            EXPECT_EQ(s.sequence_number, round);
        }
    }
    // The body as received, blanks included, not a rewritten form of the parsed document.
    EXPECT_EQ(c->last_raw_packet(), R"({"data": {"bt": 201.5, "et": 250}})");
    EXPECT_EQ(peer.seen().size(), 2U);  // one request per read, none at open
}

// The whole word is compared without regard to case. A leading blank or an extra letter makes it a
// different word, and anything else, PUT included, falls back to GET.
TEST(HttpPolling, MethodIsPostOnlyForThatWord) {
    HttpPeer peer(device);
    const std::pair<const char*, const char*> cases[] = {
        {"POST", "POST"}, {"Post", "POST"}, {"post", "POST"}, {"posts", "GET"},
        {" post", "GET"}, {"PUT", "GET"},   {"", "GET"},      {"GET", "GET"},
    };
    for (const auto& [method, sent] : cases) {
        SCOPED_TRACE(method);
        HardwareProfile p = http_profile(peer.url("/json"));
        p.network.method = method;
        auto c = create_connector(p);
        ASSERT_TRUE(c->read());
        const auto last = peer.seen().back();
        EXPECT_EQ(last.method, sent);
        // A missing header counts as 0, since a request without a body need not state a length.
        EXPECT_EQ(last.headers.count("content-length") ? last.headers.at("content-length") : "0",
                  "0");  // no body either way
    }
}

// The lines cover the parsing rules: split at the first colon only, trim blanks around name and
// value, keep an empty value, and drop a line whose name contains a blank. A value with a line
// break loses the whole line, so neither X-Inject nor X-Evil is sent.
TEST(HttpPolling, HeadersAndBearerToken) {
    HttpPeer peer(device);
    const std::vector<std::string> headers = {
        "X-Key: abc",  "Accept:text/plain:charset", "no colon here", "  X-Spaced \t:  v w  ",
        "Bad Name: x", "X-Inject: a\r\nX-Evil: 1",  "X-Empty:",      "Authorization: Basic old",
    };
    struct Case {
        const char* token;
        const char* authorization;  // nullptr: none sent
    };
    // A token replaces the Authorization line of the profile; an empty token leaves that line in
    // force.
    for (const Case& c : {Case{"s3cret", "Bearer s3cret"}, Case{"", "Basic old"}}) {
        SCOPED_TRACE(c.token);
        HardwareProfile p = http_profile(peer.url("/json"));
        p.network.headers = headers;
        p.network.auth_token = c.token;
        ASSERT_TRUE(create_connector(p)->read());
        const auto h = peer.seen().back().headers;
        EXPECT_EQ(h.at("x-key"), "abc");
        EXPECT_EQ(h.at("accept"), "text/plain:charset");
        EXPECT_EQ(h.at("x-spaced"), "v w");
        EXPECT_EQ(h.at("x-empty"), "");
        EXPECT_EQ(h.count("x-evil"), 0U);
        EXPECT_EQ(h.count("x-inject"), 0U);
        EXPECT_EQ(h.count("bad name"), 0U);
        EXPECT_EQ(h.at("authorization"), c.authorization);
    }
    // With neither a token nor an Authorization line, the header must be absent, not sent empty.
    HardwareProfile p = http_profile(peer.url("/json"));
    p.network.auth_token = "";
    ASSERT_TRUE(create_connector(p)->read());
    EXPECT_EQ(peer.seen().back().headers.count("authorization"), 0U);
}

// Masking applies to what is reported, not to what is sent. The user part and the values of token
// and apiKey become ***, while a harmless parameter such as unit=c stays readable.
TEST(HttpPolling, SecretsOfTheUrlStayOutOfSamplesAndErrors) {
    HttpPeer peer(device);
    const std::string authority = "127.0.0.1:" + std::to_string(peer.port());
    HardwareProfile p = http_profile("http://op:pw@" + authority + "/json?unit=c&token=t0k");
    const auto samples = create_connector(p)->read();
    ASSERT_TRUE(samples) << samples.error().message;
    EXPECT_EQ(peer.seen().back().target, "/json?unit=c&token=t0k") << "sent as written";
    EXPECT_EQ(samples->front().device_id, "http://***@" + authority + "/json?unit=c&token=***");

    // The error text is built on another path than the device id, so it is checked separately.
    p.network.url = "http://" + authority + "/missing?apiKey=k3y";
    const auto failed = create_connector(p)->read();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "HTTP 404 from http://" + authority + "/missing?apiKey=***");
}

TEST(HttpPolling, Failures) {
    HttpPeer peer(device);
    // Starts a peer just to learn a free port. The peer is gone when the lambda returns, so a
    // connection to that port finds no listener.
    const std::uint16_t closed_port = [] {
        HttpPeer gone(device);
        return gone.port();
    }();
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(closed_port) + "/json";
    struct Case {
        std::string url;
        HardwareErrorCode code;
        std::string message;  // a prefix for texts of the client or the JSON reader
        // Compared only for parse errors. The /text body has 300 characters and the packet keeps
        // 240, which is 480 bytes here: the cut counts characters and never splits one. An empty
        // body leaves no packet.
        std::optional<std::string> raw;
    };
    const std::string read_body = "read body: body exceeds 10485760 bytes";
    const Case cases[] = {
        {peer.url("/missing"), HardwareErrorCode::io, "HTTP 404 from " + peer.url("/missing"), {}},
        {unreachable, HardwareErrorCode::disconnected, "HTTP transport: ", {}},
        {peer.url("/silent"), HardwareErrorCode::disconnected, "HTTP transport: ", {}},
        {peer.url("/loop"),
         HardwareErrorCode::disconnected,
         "HTTP transport: too many redirects",
         {}},
        {"ftp://127.0.0.1/x", HardwareErrorCode::disconnected, "HTTP transport: ", {}},
        {peer.url("/text"), HardwareErrorCode::parse_error, "bad JSON: ", repeat("é", 240)},
        {peer.url("/empty"), HardwareErrorCode::parse_error, "bad JSON: ", std::nullopt},
        {peer.url("/over"), HardwareErrorCode::io, read_body, {}},
        {peer.url("/over-chunked"), HardwareErrorCode::io, read_body, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HardwareProfile p = http_profile(c.url);
        // 200 is also the lowest value device_timeout lets through, so a smaller number would not
        // shorten the wait.
        if (c.url.ends_with("/silent")) p.timeout_ms = 200;  // the bound that ends the wait
        auto connector = create_connector(p);
        const auto got = connector->read();
        ASSERT_FALSE(got);
        EXPECT_EQ(got.error().code, c.code) << got.error().message;
        EXPECT_TRUE(got.error().message.starts_with(c.message)) << got.error().message;
        if (c.code == HardwareErrorCode::parse_error) {
            EXPECT_EQ(connector->last_raw_packet(), c.raw);
        }
    }
}

// The requests run in order: 0 is not JSON, 1 answers 503, 2 is a normal document, 3 is a large
// document without readings, 4 is normal again. The first two take no number, so requests 2, 3 and
// 4 get 0, 1 and 2.
TEST(HttpPolling, OnlyBodiesThatParseTakeSequenceNumbers) {
    // Declared before the peer, so it is still there while the serving thread finishes.
    std::atomic<int> n{0};
    HttpPeer peer([&n](const HttpPeer::Request& req, testing::tcp::socket& s) {
        switch (n++) {
            case 0:
                return HttpPeer::reply(s, req, http::status::ok, "hello");
            case 1:
                return HttpPeer::reply(s, req, http::status::service_unavailable, "{}");
            case 3:  // exactly the cap is read whole: a document without readings
                return HttpPeer::reply(s, req, http::status::ok, "{}" + std::string(kCap - 2, ' '));
            default:
                return device(req, s);
        }
    });
    auto c = create_connector(http_profile(peer.url("/json")));
    EXPECT_EQ(c->read().error().code, HardwareErrorCode::parse_error);
    EXPECT_EQ(c->last_raw_packet(), "hello");
    EXPECT_EQ(c->read().error().message, "HTTP 503 from " + peer.url("/json"));
    const std::uint64_t expected[] = {0, 1, 2};
    for (std::uint64_t seq : expected) {
        const auto samples = c->read();
        ASSERT_TRUE(samples) << samples.error().message;
        // An empty result has no sample to carry its number. That number 1 was used up shows in
        // the next read, which must report 2.
        if (seq == 1) {
            EXPECT_TRUE(samples->empty());
        } else {
            ASSERT_EQ(samples->size(), 2U);
            EXPECT_EQ(samples->front().sequence_number, seq);
        }
    }
}

TEST(HttpPolling, CredentialsFollowRedirectsOnlyWithinTheOrigin) {
    // Built first and so destroyed last, because the other peer's handler refers to it.
    HttpPeer elsewhere(device);
    HttpPeer peer([&elsewhere](const HttpPeer::Request& req, testing::tcp::socket& s) {
        if (req.target() == "/away") return HttpPeer::redirect(s, req, elsewhere.url("/json"));
        return device(req, s);
    });
    struct Case {
        std::string path;
        // The peer that receives the request after the redirect.
        const HttpPeer* final_peer;
        bool credentials;
    };
    const Case cases[] = {
        {"/again", &peer, true},       // same scheme, host and port
        {"/away", &elsewhere, false},  // another port: another origin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HardwareProfile p = http_profile(peer.url(c.path));
        p.network.auth_token = "s3cret";
        p.network.headers = {"X-Key: abc"};
        auto connector = create_connector(p);
        const auto samples = connector->read();
        ASSERT_TRUE(samples) << samples.error().message;
        ASSERT_EQ(samples->size(), 2U);
        EXPECT_EQ(samples->front().device_id, peer.url(c.path));  // the URL asked for
        // For /away this is the request before the redirect. For /again the same peer saw both, so
        // this is already the second one.
        const auto first = peer.seen().back();
        EXPECT_EQ(first.headers.at("authorization"), "Bearer s3cret");
        const auto last = c.final_peer->seen().back();
        EXPECT_EQ(last.target, "/json");
        EXPECT_EQ(last.headers.count("authorization"), c.credentials ? 1U : 0U);
        // The profile's own headers are held back like the token, since they may carry a key as
        // well.
        EXPECT_EQ(last.headers.count("x-key"), c.credentials ? 1U : 0U);
    }
}

}  // namespace
}  // namespace brovika::hardware
