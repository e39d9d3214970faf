// WebSocket, MQTT, TCP line and UDP line devices pushing readings faster than the read interval,
// read by real sessions: how old is the reading each "hardware:samples" event shows?
//
//   build/bench/devices/devices_bench [seconds, default 60] [readings a second, default 5]
#include <arpa/inet.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "hardware/mqtt_peers.hpp"
#include "hardware/supervisor.hpp"
#include "hardware/ws_peer.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace brovika::hardware;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// When each reading of a device was sent, by its number.
class Ledger {
public:
    void sent(int n) {
        std::lock_guard lock(mutex_);
        sent_[n] = Clock::now();
    }
    // The age of reading `n` now, when it was sent.
    std::optional<double> age_ms(int n) {
        std::lock_guard lock(mutex_);
        auto it = sent_.find(n);
        if (it == sent_.end()) return std::nullopt;
        return std::chrono::duration<double, std::milli>(Clock::now() - it->second).count();
    }

private:
    std::mutex mutex_;
    std::map<int, Clock::time_point> sent_;
};

// The field map keeps values up to 1200: numbers go round at 1000, long before a reading that
// old could still be shown.
int number_of(int n) { return n % 1000; }
std::string reading(int n) { return R"({"data": {"n": )" + std::to_string(number_of(n)) + "}}"; }

HardwareProfile profile(const char* id, ConnectorType type) {
    HardwareProfile p = default_hardware_profile();
    p.id = id;
    p.connector = type;
    p.read_interval_ms = 1000;
    p.network.host = "127.0.0.1";
    p.network.json_map = {{"n", "Reading", "data.n"}};
    return p;
}

// A loopback socket of the bench's own, bound to a free port.
int loopback_socket(int type, std::uint16_t& port) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        std::fprintf(stderr, "no loopback socket\n");
        std::exit(1);
    }
    port = ntohs(a.sin_port);
    return fd;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int rate = argc > 2 ? std::atoi(argv[2]) : 5;
    const auto gap = std::chrono::microseconds(1'000'000 / std::max(rate, 1));
    const auto until = Clock::now() + std::chrono::seconds(seconds) + 3s;
    std::atomic<bool> done{false};

    // The WebSocket device: the reading numbers count up from 0, one every `gap`.
    Ledger ws_sent;
    testing::WsPeer ws([&](testing::WsPeer::Stream& s, int) {
        s.text(true);
        auto next = Clock::now();
        for (int n = 0; !done.load(); ++n) {
            boost::system::error_code ec;
            ws_sent.sent(number_of(n));
            s.write(boost::asio::buffer(reading(n)), ec);
            if (ec) return;
            next += gap;
            std::this_thread::sleep_until(next);
        }
    });

    // The MQTT device: a broker and a publisher that stays connected.
    brovika::testing::TempDir dir("brovika-devices-bench");
    mqtt_peers::Broker broker(dir.path(), {});
    Ledger mqtt_sent;
    const std::string topic = "roaster/bench/telemetry";
    std::thread publisher([&] {
        mosquitto_lib_init();
        mosquitto* m = mosquitto_new("brovika-bench-publisher", true, nullptr);
        if (mosquitto_connect(m, "127.0.0.1", broker.port(), 30) != MOSQ_ERR_SUCCESS) {
            std::fprintf(stderr, "the publisher cannot connect\n");
            std::exit(1);
        }
        mosquitto_loop_start(m);
        auto next = Clock::now();
        for (int n = 0; !done.load(); ++n) {
            const std::string payload = reading(n);
            mqtt_sent.sent(number_of(n));
            mosquitto_publish(m, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                              payload.data(), 0, false);
            next += gap;
            std::this_thread::sleep_until(next);
        }
        mosquitto_disconnect(m);
        mosquitto_loop_stop(m, false);
        mosquitto_destroy(m);
    });

    // The TCP line device: a server of the bench's own sending one CSV line per reading.
    Ledger tcp_sent;
    std::uint16_t tcp_port = 0;
    const int listener = loopback_socket(SOCK_STREAM, tcp_port);
    ::listen(listener, 1);
    std::thread tcp_device([&] {
        const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        auto next = Clock::now();
        for (int n = 0; peer >= 0 && !done.load(); ++n) {
            const std::string line = std::to_string(number_of(n)) + "\n";
            tcp_sent.sent(number_of(n));
            if (::send(peer, line.data(), line.size(), MSG_NOSIGNAL) < 0) break;
            next += gap;
            std::this_thread::sleep_until(next);
        }
        if (peer >= 0) ::close(peer);
    });

    // The UDP line device: one datagram per reading to the session's port.
    Ledger udp_sent;
    std::uint16_t udp_port = 0;
    ::close(loopback_socket(SOCK_DGRAM, udp_port));  // a port just freed, for the session
    std::thread udp_device([&] {
        std::uint16_t own = 0;
        const int fd = loopback_socket(SOCK_DGRAM, own);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(udp_port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        auto next = Clock::now();
        for (int n = 0; !done.load(); ++n) {
            const std::string text = std::to_string(number_of(n));
            udp_sent.sent(number_of(n));
            ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            next += gap;
            std::this_thread::sleep_until(next);
        }
        ::close(fd);
    });

    // What the page would receive: every samples event, with the age of the reading it shows.
    std::mutex mutex;
    std::map<std::string, std::vector<double>> ages;
    const auto measure_from = Clock::now() + 3s;  // past the connections and the first backlog
    SessionEnv env;
    env.emit = [&](std::string_view event, std::string payload) {
        if (event != "hardware:samples" || Clock::now() < measure_from) return;
        for (const auto& s : nlohmann::json::parse(payload)) {
            const std::string device = s["connectorType"];
            const int n = static_cast<int>(s["value"].get<double>());
            Ledger& sent = device == "mqtt"         ? mqtt_sent
                           : device == "tcp_socket" ? tcp_sent
                           : device == "udp"        ? udp_sent
                                                    : ws_sent;
            auto age = sent.age_ms(n);
            std::lock_guard lock(mutex);
            if (age) ages[device].push_back(*age);
        }
    };
    HardwareSupervisor sup(env);
    auto ws_profile = profile("ws-device", ConnectorType::web_socket);
    ws_profile.network.url = ws.url();
    auto mqtt_profile = profile("mqtt-device", ConnectorType::mqtt);
    mqtt_profile.network.port = static_cast<std::uint16_t>(broker.port());
    mqtt_profile.network.topic = topic;
    auto line_profile = [](const char* id, ConnectorType type, std::uint16_t port) {
        auto p = profile(id, type);
        p.network.port = port;
        p.network.stream_dialect = Dialect::csv_line;
        return p;
    };
    const auto tcp_profile = line_profile("tcp-device", ConnectorType::tcp_socket, tcp_port);
    const auto udp_profile = line_profile("udp-device", ConnectorType::udp, udp_port);
    if (!sup.start(ws_profile, true) || !sup.start(mqtt_profile, false) ||
        !sup.start(tcp_profile, false) || !sup.start(udp_profile, false)) {
        std::fprintf(stderr, "a session did not start\n");
        return 1;
    }
    std::this_thread::sleep_until(until);
    sup.stop_all();
    done = true;
    publisher.join();
    tcp_device.join();
    udp_device.join();
    ::close(listener);

    std::printf("%d s, %d readings a second, read interval %llu ms\n", seconds, rate,
                static_cast<unsigned long long>(ws_profile.read_interval_ms));
    bool ok = true;
    std::lock_guard lock(mutex);
    for (const char* device : {"websocket", "mqtt", "tcp_socket", "udp"}) {
        const auto& v = ages[device];
        const double p95 = percentile(v, 0.95);
        const bool below = !v.empty() && p95 < static_cast<double>(ws_profile.read_interval_ms);
        ok = ok && below;
        std::printf(
            "%-10s events %4zu  age of the reading shown: p50 %7.1f ms  p95 %7.1f ms  "
            "max %7.1f ms  p95 below one interval: %s\n",
            device, v.size(), percentile(v, 0.5), p95, percentile(v, 1.0), below ? "yes" : "no");
    }
    return ok ? 0 : 1;
}
