#include "hardware/connectors/mqtt.hpp"

#include <mosquitto.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>

#include <fmt/format.h>

#include "core/log.hpp"
#include "hardware/parsers/json_payload.hpp"
#include "json/utf8.hpp"

namespace brovika::hardware {

namespace {

constexpr std::string_view kTarget = "kalvetra_brovika_lib::hardware";
constexpr std::string_view kDefaultClientId = "kalvetra-brovika";
constexpr int kKeepAliveSeconds = 15;
constexpr std::size_t kMaxPacketBytes = 10240;
constexpr int kMaxInflight = 100;
constexpr std::size_t kRawChars = 240;
// Keep-alive pings are due from the client's housekeeping, which runs between waits.
constexpr auto kLongestWait = std::chrono::milliseconds(1000);

std::string describe(int rc, int saved_errno) {
    if (rc == MOSQ_ERR_ERRNO) return std::strerror(saved_errno);
    return mosquitto_strerror(rc);
}

// Bytes of an MQTT packet whose variable part is `remaining` bytes long.
std::size_t packet_bytes(std::size_t remaining) {
    std::size_t length_bytes = 1;
    for (std::size_t r = remaining; r >= 128; r /= 128) ++length_bytes;
    return 1 + length_bytes + remaining;
}

bool decrypted_waiting(mosquitto* m) {
    auto* ssl = static_cast<SSL*>(mosquitto_ssl_get(m));
    return ssl != nullptr && SSL_pending(ssl) > 0;
}

// Bytes the client has not read yet, already here.
bool waiting(mosquitto* m) {
    if (decrypted_waiting(m)) return true;
    pollfd p{mosquitto_socket(m), POLLIN, 0};
    return p.fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

// The socket of a client that has not connected yet reports its connection gone.
bool hung_up(mosquitto* m) {
    pollfd p{mosquitto_socket(m), POLLOUT, 0};
    return p.fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

// What the fixed header at the head of the socket announces, looked at without taking it.
struct Head {
    enum class Kind { partial, whole, closed } kind = Kind::partial;
    std::size_t seen = 0;   // header bytes there so far
    std::size_t bytes = 0;  // the whole packet's, once its header is there
    unsigned char type = 0;
};

Head peek_head(int fd) {
    unsigned char head[5];
    const ssize_t n = ::recv(fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return {Head::Kind::closed};
    Head h;
    h.seen = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (n < 2) return h;
    h.type = head[0];
    std::size_t remaining = 0;
    for (ssize_t i = 1; i < n; ++i) {
        remaining |= std::size_t{head[i] & 0x7FU} << (7 * (i - 1));
        if ((head[i] & 0x80U) == 0) {
            h.kind = Head::Kind::whole;
            h.bytes = packet_bytes(remaining);
            return h;
        }
    }
    // Four length bytes that all go on are malformed: the client refuses them unallocated.
    if (n == 5) h.kind = Head::Kind::closed;
    return h;
}

// poll() reports the socket readable only once this many bytes wait in it.
void wake_at(int fd, std::size_t bytes) {
    const int low = static_cast<int>(std::max<std::size_t>(bytes, 1));
    (void)::setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &low, sizeof low);
}

}  // namespace

// One libmosquitto client and what its callbacks leave for `read`.
struct MqttConnector::Client {
    mosquitto* handle = nullptr;
    std::string host;
    int port = 0;
    std::string topic;
    bool tls = false;
    bool started = false;
    bool connected = false;
    int connect_errno = 0;  // the last failure of the connection itself, while connecting
    std::deque<std::string> payloads;  // later messages wait for the following reads
    std::optional<std::string> failure;

    Client() = default;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    // Drops the connection without a DISCONNECT packet.
    ~Client() {
        if (handle != nullptr) mosquitto_destroy(handle);
    }

    static void on_connect(mosquitto* m, void* self, int rc) {
        auto& c = *static_cast<Client*>(self);
        if (rc != 0) {
            if (!c.failure) c.failure = mosquitto_connack_string(rc);
            return;
        }
        c.connected = true;
        // A clean session forgets the subscription, so every connection makes it again.
        if (const int sub = mosquitto_subscribe(m, nullptr, c.topic.c_str(), 0);
            sub != MOSQ_ERR_SUCCESS && !c.failure)
            c.failure = describe(sub, errno);
    }

    // libmosquitto takes in a client's incoming packet whatever size it announces: it allocates
    // the announced length (up to 256 MiB) and reads it all before a callback can look at it. On
    // a plain connection the packet is looked at in the socket first: one announced over the
    // limit fails the read unread, and one within it is handed over only once it is whole, so the
    // client never stops inside a packet and the socket always starts with a header. A QoS 2
    // message would make the client read two packets at once; this subscription is QoS 0, so a
    // broker that sends one is refused. Over TLS the bytes are not readable before the client
    // decrypts them, and the limit is only checked once the message is in.
    int read_bounded() {
        if (tls) return mosquitto_loop_read(handle, 1);
        const int fd = mosquitto_socket(handle);
        const Head head = peek_head(fd);
        if (head.kind == Head::Kind::closed) return mosquitto_loop_read(handle, 1);
        if (head.kind == Head::Kind::partial) {
            wake_at(fd, head.seen + 1);
            return MOSQ_ERR_SUCCESS;
        }
        if (head.bytes > kMaxPacketBytes) {
            if (!failure)
                failure = fmt::format("incoming packet of {} bytes is over the limit of {}",
                                      head.bytes, kMaxPacketBytes);
            return MOSQ_ERR_SUCCESS;
        }
        if ((head.type & 0xF0U) == 0x30U && ((head.type >> 1) & 3U) == 2U) {
            if (!failure) failure = "the broker sent a QoS 2 message to a QoS 0 subscription";
            return MOSQ_ERR_SUCCESS;
        }
        int waiting_bytes = 0;
        if (::ioctl(fd, FIONREAD, &waiting_bytes) != 0 ||
            static_cast<std::size_t>(waiting_bytes) < head.bytes) {
            wake_at(fd, head.bytes);
            return MOSQ_ERR_SUCCESS;
        }
        wake_at(fd, 1);
        return mosquitto_loop_read(handle, 1);
    }

    // One turn of the client's network loop, as mosquitto_loop, with the read bounded.
    int turn(int wait_ms) {
        if (tls) return mosquitto_loop(handle, wait_ms, 1);
        const int fd = mosquitto_socket(handle);
        if (fd < 0) return mosquitto_loop(handle, wait_ms, 1);
        pollfd p{fd, static_cast<short>(POLLIN | (mosquitto_want_write(handle) ? POLLOUT : 0)), 0};
        if (::poll(&p, 1, wait_ms) < 0 && errno != EINTR) return MOSQ_ERR_ERRNO;
        int rc = MOSQ_ERR_SUCCESS;
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) rc = read_bounded();
        if (rc == MOSQ_ERR_SUCCESS && (p.revents & POLLOUT) && mosquitto_socket(handle) >= 0)
            rc = mosquitto_loop_write(handle, 1);
        if (rc == MOSQ_ERR_SUCCESS && mosquitto_socket(handle) >= 0)
            rc = mosquitto_loop_misc(handle);
        return rc;
    }

    static void on_message(mosquitto*, void* self, const mosquitto_message* message) {
        auto& c = *static_cast<Client*>(self);
        const auto payload = static_cast<std::size_t>(std::max(message->payloadlen, 0));
        const std::size_t bytes =
            packet_bytes(2 + std::strlen(message->topic) + (message->qos > 0 ? 2 : 0) + payload);
        if (bytes > kMaxPacketBytes) {
            if (!c.failure)
                c.failure = fmt::format("incoming packet of {} bytes is over the limit of {}",
                                        bytes, kMaxPacketBytes);
            return;
        }
        c.payloads.emplace_back(static_cast<const char*>(message->payload), payload);
    }

    // The client keeps no cause of a failed connection: errno right after its calls is it.
    void note_connect_errno() {
        const int e = errno;
        if (e == ECONNREFUSED || e == ECONNRESET || e == ECONNABORTED || e == EHOSTUNREACH ||
            e == ENETUNREACH || e == ETIMEDOUT)
            connect_errno = e;
    }

    // The client's own notes (packets sent and received), never with the password.
    static void on_log(mosquitto*, void*, int, const char* text) {
        BROVIKA_EVENT(log::Level::Trace, kTarget, "mqtt client", {"note", log::quoted(text)});
    }
};

MqttConnector::MqttConnector(const HardwareProfile& profile, std::string ca_file)
    : profile_(clone_hardware_profile(profile)), ca_file_(std::move(ca_file)) {}

MqttConnector::~MqttConnector() = default;

ConnectorInfo MqttConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& entry : profile_.network.json_map) ids.push_back(entry.channel_id);
    return {std::move(ids), "mqtt", false, false, false, true};
}

std::string MqttConnector::broker_text() const {
    return fmt::format("{}:{}", profile_.network.host, profile_.network.port);
}

HwResult<std::unique_ptr<MqttConnector::Client>> MqttConnector::make_client() const {
    static std::once_flag library_ready;
    std::call_once(library_ready, [] { mosquitto_lib_init(); });

    const auto& net = profile_.network;
    auto client = std::make_unique<Client>();
    client->host = net.host;
    client->port = net.port;
    client->topic = net.topic;
    client->tls = net.tls;
    const std::string id = net.client_id.empty() ? std::string(kDefaultClientId) : net.client_id;
    client->handle = mosquitto_new(id.c_str(), true, client.get());
    if (client->handle == nullptr)
        return hw_fail(HardwareErrorCode::io, fmt::format("mqtt: {}", std::strerror(errno)));
    mosquitto* m = client->handle;
    auto setting = [](int rc, std::string_view what) -> HwResult<void> {
        if (rc == MOSQ_ERR_SUCCESS) return {};
        return hw_fail(HardwareErrorCode::config,
                       fmt::format("mqtt {}: {}", what, describe(rc, errno)));
    };
    if (auto r = setting(mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311),
                         "protocol");
        !r)
        return tl::unexpected(r.error());
    if (auto r = setting(mosquitto_int_option(m, MOSQ_OPT_SEND_MAXIMUM, kMaxInflight), "inflight");
        !r)
        return tl::unexpected(r.error());
    // The token is the broker password; the user name is the client id exactly as stored.
    if (!net.auth_token.empty()) {
        if (auto r =
                setting(mosquitto_username_pw_set(m, net.client_id.c_str(), net.auth_token.c_str()),
                        "credentials");
            !r)
            return tl::unexpected(r.error());
    }
    // TLS verifies the broker's certificate chain and its name; the password then never
    // travels in clear.
    if (net.tls) {
        const int trust = ca_file_.empty() ? mosquitto_int_option(m, MOSQ_OPT_TLS_USE_OS_CERTS, 1)
                                           : mosquitto_tls_set(m, ca_file_.c_str(), nullptr,
                                                               nullptr, nullptr, nullptr);
        if (auto r = setting(trust, "tls"); !r) return tl::unexpected(r.error());
        if (auto r = setting(mosquitto_tls_opts_set(m, SSL_VERIFY_PEER, nullptr, nullptr), "tls");
            !r)
            return tl::unexpected(r.error());
        if (auto r = setting(mosquitto_tls_insecure_set(m, false), "tls"); !r)
            return tl::unexpected(r.error());
    }
    mosquitto_connect_callback_set(m, &Client::on_connect);
    mosquitto_message_callback_set(m, &Client::on_message);
    mosquitto_log_callback_set(m, &Client::on_log);
    return client;
}

HwResult<void> MqttConnector::open() {
    const auto& net = profile_.network;
    if (net.topic.empty()) return hw_fail(HardwareErrorCode::config, "MQTT profile has no topic");
    if (net.json_map.empty())
        return hw_fail(HardwareErrorCode::config, "MQTT profile has no JSON field map");
    if (const int rc = mosquitto_sub_topic_check(net.topic.c_str()); rc != MOSQ_ERR_SUCCESS)
        return hw_fail(HardwareErrorCode::disconnected,
                       fmt::format("mqtt subscribe: {}", describe(rc, errno)));
    auto client = make_client();
    if (!client) return tl::unexpected(client.error());
    client_ = std::move(*client);
    open_ = true;
    reported_connected_ = false;
    return {};
}

void MqttConnector::close() {
    client_.reset();
    open_ = false;
}

HwResult<std::vector<TelemetrySample>> MqttConnector::read() {
    if (!open_) return hw_fail(HardwareErrorCode::disconnected, "mqtt connection gone");
    const auto deadline = std::chrono::steady_clock::now() + device_timeout(profile_);
    if (!client_) {
        auto client = make_client();
        if (!client) return tl::unexpected(client.error());
        client_ = std::move(*client);
    }
    Client& c = *client_;
    auto fail = [&](std::string reason) -> HwResult<std::vector<TelemetrySample>> {
        // A fresh client connects anew on the next read.
        client_.reset();
        if (reported_connected_)
            BROVIKA_EVENT(log::Level::Warn, kTarget, "mqtt broker lost",
                          {"broker", log::quoted(log::clipped(broker_text()))},
                          {"reason", log::quoted(reason)});
        reported_connected_ = false;
        return hw_fail(HardwareErrorCode::disconnected, fmt::format("mqtt: {}", reason));
    };
    auto step = [&](int rc) {
        const int saved = errno;
        if (rc != MOSQ_ERR_SUCCESS && !c.failure) c.failure = describe(rc, saved);
    };
    while (true) {
        if (c.connected && !reported_connected_) {
            reported_connected_ = true;
            BROVIKA_EVENT(log::Level::Info, kTarget, "mqtt broker connected",
                          {"broker", log::quoted(log::clipped(broker_text()))});
        }
        if (!c.payloads.empty()) break;
        if (c.failure) return fail(*c.failure);
        if (!c.started) {
            c.started = true;
            const int rc =
                mosquitto_connect_async(c.handle, c.host.c_str(), c.port, kKeepAliveSeconds);
            c.note_connect_errno();
            step(rc);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return std::vector<TelemetrySample>{};
        // Records that TLS has decrypted already are not visible to the socket's readiness.
        if (decrypted_waiting(c.handle)) {
            step(c.read_bounded());
            continue;
        }
        const auto wait =
            std::min(std::chrono::ceil<std::chrono::milliseconds>(deadline - now), kLongestWait);
        step(c.turn(static_cast<int>(wait.count())));
        if (!c.connected) {
            c.note_connect_errno();
            // Over TLS the client goes on as if connecting on a socket whose connection failed.
            if (!c.failure && hung_up(c.handle))
                c.failure = c.connect_errno != 0
                                ? std::string(std::strerror(c.connect_errno))
                                : std::string("the connection closed before the broker answered");
        }
    }
    // A device that publishes faster than it is read is shown as it is now: every message
    // already here is taken and counted, and only the newest is answered.
    while (!c.failure && waiting(c.handle) && std::chrono::steady_clock::now() < deadline) {
        const std::size_t before = c.payloads.size();
        step(c.read_bounded());
        // A packet still arriving is left for the next read.
        if (c.payloads.size() == before && !c.failure && !c.tls) break;
    }
    sequence_ += c.payloads.size() - 1;
    std::string payload = std::move(c.payloads.back());
    c.payloads.clear();
    last_raw_ = json::utf8_prefix(payload, kRawChars);
    const std::uint64_t s = sequence_++;
    return map_json_payload(profile_, json::repair_utf8(payload), "mqtt", s);
}

bool MqttConnector::link_established() const { return client_ && client_->connected; }

std::optional<std::string> MqttConnector::last_raw_packet() const {
    if (last_raw_.empty()) return std::nullopt;
    return last_raw_;
}

}  // namespace brovika::hardware
