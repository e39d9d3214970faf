// A WebSocket peer that pings as fast as its socket takes them, read by a real session at the
// default interval: what the session's thread spends on it, beside the same session reading a
// quiet device that sends one reading a second (the floor).
//
//   build/bench/devices/ping_flood_bench [seconds, default 20]
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "hardware/session.hpp"
#include "hardware/ws_peer.hpp"

namespace {

using namespace brovika::hardware;
using Clock = std::chrono::steady_clock;
using testing::WsPeer;

struct Run {
    double cpu_s = 0;
    long pings = 0;
    long pongs = 0;
    long connections = 0;
};

double thread_cpu_s(std::thread& t) {
    clockid_t id;
    timespec ts{};
    if (pthread_getcpuclockid(t.native_handle(), &id) != 0 || clock_gettime(id, &ts) != 0) return 0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// One session against a peer for `seconds`; `flood`: pings without end, else one reading a
// second.
Run measure(int seconds, bool flood) {
    std::atomic<bool> done{false};
    std::atomic<long> pings{0}, pongs{0}, connections{0};
    WsPeer peer([&](WsPeer::Stream& ws, int) {
        ++connections;
        boost::system::error_code ec;
        if (flood) {
            // Raw frames on the socket, so that a thread of its own can take the pongs while this
            // one pings: an empty ping is 2 bytes, the client's masked empty pong 6.
            const int fd = ws.next_layer().native_handle();
            std::thread reader([&pongs, fd] {
                char buf[1 << 16];
                long bytes = 0;
                for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) bytes += n;
                pongs += bytes / 6;
            });
            std::string burst;
            for (int i = 0; i < 512; ++i) burst += "\x89\x00";
            while (!done && ::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL) > 0) pings += 512;
            ::shutdown(fd, SHUT_RDWR);
            reader.join();
            return;
        }
        ws.text(true);
        while (!ec && !done && !WsPeer::client_stirred(ws)) {
            ws.write(boost::asio::buffer(std::string(R"({"data": {"n": 1}})")), ec);
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    HardwareProfile p = default_hardware_profile();
    p.id = "ws-device";
    p.connector = ConnectorType::web_socket;
    p.read_interval_ms = 1000;
    p.network.url = peer.url();
    p.network.json_map = {{"n", "Reading", "data.n"}};
    SessionEnv env;
    auto stop = std::make_shared<StopFlag>();
    auto diag = std::make_shared<SessionDiagnostics>();
    std::thread session([&] { run_hardware_session(env, p, stop, diag, true); });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    Run r;
    r.cpu_s = thread_cpu_s(session);
    done = true;
    stop->set();
    session.join();
    r.pings = pings;
    r.pongs = pongs;
    r.connections = connections;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const Run quiet = measure(seconds, false);
    const Run flood = measure(seconds, true);
    std::printf("session thread CPU over %d s\n", seconds);
    std::printf("  quiet device (floor): %.3f s\n", quiet.cpu_s);
    std::printf(
        "  ping flood:           %.3f s  (%.1fx the floor; %ld pings sent, %ld pongs "
        "back, %ld connections)\n",
        flood.cpu_s, quiet.cpu_s > 0 ? flood.cpu_s / quiet.cpu_s : 0.0, flood.pings, flood.pongs,
        flood.connections);
    return 0;
}
