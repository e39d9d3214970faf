#include "hardware/connectors/websocket.hpp"

#include <curl/curl.h>

#include <chrono>
#include <optional>

#include <fmt/format.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "core/secret_text.hpp"
#include "hardware/parsers/json_payload.hpp"
#include "json/utf8.hpp"

namespace brovika::hardware {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using beast::error_code;

namespace {

constexpr std::size_t kRawChars = 240;
// A device pings to keep its link, every few seconds at most; a peer that pings faster than this
// only makes us answer, so its connection is dropped.
constexpr unsigned kMaxPingsPerSecond = 10;

struct WsUrl {
    bool tls = false;
    std::string host;  // without the brackets of an IPv6 literal
    std::string port;
    std::string host_header;
    std::string target;  // path and query
};

tl::expected<WsUrl, std::string> parse_ws_url(const std::string& url) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), &curl_url_cleanup);
    if (!u) return tl::unexpected(std::string("out of memory"));
    if (const auto rc = curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
        rc != CURLUE_OK)
        return tl::unexpected(std::string(curl_url_strerror(rc)));
    auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(u.get(), which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string out(text);
        curl_free(text);
        return out;
    };
    WsUrl out;
    std::string scheme = part(CURLUPART_SCHEME).value_or("");
    for (auto& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (scheme != "ws" && scheme != "wss")
        return tl::unexpected(fmt::format("unsupported scheme {}", scheme));
    out.tls = scheme == "wss";
    std::string host = part(CURLUPART_HOST).value_or("");
    if (host.empty()) return tl::unexpected(std::string("no host"));
    const auto port = part(CURLUPART_PORT);
    out.port = port.value_or(out.tls ? "443" : "80");
    out.host_header = port ? host + ":" + *port : host;
    if (host.size() > 1 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    out.host = std::move(host);
    out.target = part(CURLUPART_PATH).value_or("/");
    if (out.target.empty()) out.target = "/";
    if (const auto query = part(CURLUPART_QUERY)) out.target += "?" + *query;
    return out;
}

bool is_ip_literal(const std::string& host) {
    error_code ec;
    (void)net::ip::make_address(host, ec);
    return !ec;
}

}  // namespace

// One open connection with its own event loop. Every wait runs the loop on the calling thread
// up to a deadline; a read that outlives its wait stays in flight for the next one.
class WebSocketConnector::Link {
public:
    using Plain = websocket::stream<beast::tcp_stream>;
    using Secure = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() { release(); }

    net::io_context io;
    ssl::context tls{ssl::context::tls_client};
    std::optional<Plain> plain;
    std::optional<Secure> secure;

    beast::flat_buffer buffer;
    bool reading = false;
    error_code read_error;
    bool control_seen = false;
    bool closed = false;   // the connection has ended; every further read says so
    bool flooded = false;  // dropped for pinging too fast
    Clock::time_point ping_second{};
    unsigned pings = 0;  // within the second that began at ping_second

    template <class F>
    decltype(auto) with(F&& f) {
        if (secure) return f(*secure);
        return f(*plain);
    }

    // Runs handlers until `done` or the deadline; true when done.
    template <class Done>
    bool run_until(Done done, Clock::time_point deadline) {
        io.restart();
        while (!done()) {
            if (io.run_one_until(deadline) == 0) return done();
        }
        return true;
    }

    // Drops the socket and lets every pending handler finish, so none outlives this object.
    void release() {
        if (plain || secure) {
            with([](auto& ws) {
                error_code ignored;
                beast::get_lowest_layer(ws).socket().close(ignored);
            });
        }
        io.restart();
        io.run();
    }

    // One step of the opening; on time-out the step is cancelled, the socket dropped and the
    // step drained.
    template <class Start, class Cancel>
    error_code step(Start start, Cancel cancel, Clock::time_point deadline) {
        bool done = false;
        error_code result;
        start([&](error_code ec) {
            done = true;
            result = ec;
        });
        if (!run_until([&] { return done; }, deadline)) {
            cancel();
            release();
            return beast::error::timeout;
        }
        return result;
    }

    void start_read() {
        reading = true;
        with([this](auto& ws) {
            ws.async_read(buffer, [this](error_code ec, std::size_t) {
                reading = false;
                read_error = ec;
            });
        });
    }

    // Counts a ping; past the limit the socket goes at once, so no more pongs are written and
    // the read in progress ends.
    void note_ping() {
        const auto now = Clock::now();
        if (now - ping_second >= std::chrono::seconds(1)) {
            ping_second = now;
            pings = 0;
        }
        if (++pings <= kMaxPingsPerSecond || flooded) return;
        flooded = true;
        with([](auto& ws) {
            error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
        });
    }
};

std::string websocket_url(const HardwareProfile& profile) {
    const auto& net_cfg = profile.network;
    if (!net_cfg.url.empty()) return net_cfg.url;
    return fmt::format("{}://{}:{}", net_cfg.tls ? "wss" : "ws", net_cfg.host, net_cfg.port);
}

WebSocketConnector::WebSocketConnector(const HardwareProfile& profile)
    : profile_(clone_hardware_profile(profile)) {}

WebSocketConnector::~WebSocketConnector() { close(); }

ConnectorInfo WebSocketConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& m : profile_.network.json_map) ids.push_back(m.channel_id);
    return {std::move(ids), "websocket", false, false, false, true};
}

HwResult<void> WebSocketConnector::open() {
    if (profile_.network.json_map.empty())
        return hw_fail(HardwareErrorCode::config, "WebSocket profile has no JSON field map");
    const std::string url = websocket_url(profile_);
    auto refused = [&](std::string_view why) {
        return hw_fail(HardwareErrorCode::disconnected,
                       fmt::format("ws connect {}: {}", mask_url_secrets(url), why));
    };
    const auto parsed = parse_ws_url(url);
    if (!parsed) return refused(parsed.error());

    // The whole opening, like every later wait, is bounded by the device time-out: a stop or a
    // reconnect never waits on an unresponsive server for longer.
    const auto deadline = Clock::now() + device_timeout(profile_);
    auto link = std::make_unique<Link>();
    if (parsed->tls) {
        error_code ec;
        link->tls.set_default_verify_paths(ec);
        if (ec) return refused(ec.message());
        link->tls.set_verify_mode(ssl::verify_peer);
        link->secure.emplace(link->io, link->tls);
        auto& tls_stream = link->secure->next_layer();
        tls_stream.set_verify_callback(ssl::host_name_verification(parsed->host));
        if (!is_ip_literal(parsed->host) &&
            !SSL_set_tlsext_host_name(tls_stream.native_handle(), parsed->host.c_str()))
            return refused("cannot set the TLS server name");
    } else {
        link->plain.emplace(link->io);
    }

    tcp::resolver resolver(link->io);
    tcp::resolver::results_type endpoints;
    error_code ec = link->step(
        [&](auto done) {
            resolver.async_resolve(parsed->host, parsed->port,
                                   [&endpoints, done](error_code e, tcp::resolver::results_type r) {
                                       endpoints = std::move(r);
                                       done(e);
                                   });
        },
        [&] { resolver.cancel(); }, deadline);
    if (ec) return refused(ec.message());
    ec = link->step(
        [&](auto done) {
            link->with([&](auto& ws) {
                beast::get_lowest_layer(ws).async_connect(
                    endpoints, [done](error_code e, const tcp::endpoint&) { done(e); });
            });
        },
        [] {}, deadline);
    if (ec) return refused(ec.message());
    if (link->secure) {
        ec = link->step(
            [&](auto done) {
                link->secure->next_layer().async_handshake(ssl::stream_base::client,
                                                           [done](error_code e) { done(e); });
            },
            [] {}, deadline);
        if (ec) return refused(ec.message());
    }
    ec = link->step(
        [&](auto done) {
            link->with([&](auto& ws) {
                ws.async_handshake(parsed->host_header, parsed->target,
                                   [done](error_code e) { done(e); });
            });
        },
        [] {}, deadline);
    if (ec) return refused(ec.message());

    link->with([&](auto& ws) {
        ws.control_callback([l = link.get()](websocket::frame_type kind, beast::string_view) {
            if (kind != websocket::frame_type::close) l->control_seen = true;
            if (kind == websocket::frame_type::ping) l->note_ping();
        });
    });
    if (const std::string& init = profile_.network.init_payload; !init.empty()) {
        ec = link->step(
            [&](auto done) {
                link->with([&](auto& ws) {
                    ws.text(true);
                    ws.async_write(net::buffer(init),
                                   [done](error_code e, std::size_t) { done(e); });
                });
            },
            [] {}, deadline);
        if (ec) return hw_fail(HardwareErrorCode::io, fmt::format("ws init: {}", ec.message()));
    }
    socket_ = std::move(link);  // an earlier connection goes without a closing handshake
    return {};
}

void WebSocketConnector::close() {
    auto link = std::move(socket_);
    if (!link || link->closed) return;
    // The close frame goes out; a peer that does not answer it is not waited for beyond the
    // time-out. The link's destruction then drops the socket.
    bool done = false;
    link->with([&](auto& ws) {
        ws.async_close(websocket::close_reason{}, [&done](error_code) { done = true; });
    });
    link->run_until([&] { return done; }, Clock::now() + device_timeout(profile_));
    link.reset();  // before `done`, which its handler may still write
}

HwResult<std::vector<TelemetrySample>> WebSocketConnector::read() {
    if (!socket_) return hw_fail(HardwareErrorCode::disconnected, "ws socket gone");
    Link& link = *socket_;
    auto flood = [&] {
        link.closed = true;
        return hw_fail(
            HardwareErrorCode::disconnected,
            fmt::format("ws peer sent more than {} pings a second; dropped", kMaxPingsPerSecond));
    };
    if (link.flooded) return flood();
    if (link.closed) return hw_fail(HardwareErrorCode::disconnected, "ws closed");
    // A read ended by the connection's end while older messages were taken stays for this one.
    if (!link.reading && !link.read_error) link.start_read();
    link.control_seen = false;
    const auto deadline = Clock::now() + device_timeout(profile_);
    link.run_until([&] { return !link.reading || link.control_seen; }, deadline);
    if (link.reading) {
        // Silence, or a ping or pong: let a pong already due go out. A flood of pings ends
        // this at the limit, with the socket.
        link.io.poll();
        if (link.flooded) return flood();
        if (link.reading) return std::vector<TelemetrySample>{};
    }
    // A device that sends faster than it is read is shown as it is now: every message already
    // here is taken and counted, and only the newest is answered.
    std::optional<std::pair<std::string, std::uint64_t>> newest;
    while (!link.reading) {
        if (link.read_error) {
            if (newest) break;
            if (link.flooded) return flood();
            link.closed = true;
            if (link.read_error == websocket::error::closed) return std::vector<TelemetrySample>{};
            return hw_fail(HardwareErrorCode::io,
                           fmt::format("ws read: {}", link.read_error.message()));
        }
        const bool text = link.with([](auto& ws) { return ws.got_text(); });
        std::string message = beast::buffers_to_string(link.buffer.data());
        link.buffer.consume(link.buffer.size());
        if (!text) message = json::repair_utf8(message);
        newest.emplace(std::move(message), sequence_++);
        if (Clock::now() >= deadline) break;
        link.start_read();
        link.io.restart();
        link.io.poll();
    }
    last_raw_ = json::utf8_prefix(newest->first, kRawChars);
    return map_json_payload(profile_, newest->first, "websocket", newest->second);
}

std::optional<std::string> WebSocketConnector::last_raw_packet() const {
    if (last_raw_.empty()) return std::nullopt;
    return last_raw_;
}

}  // namespace brovika::hardware
