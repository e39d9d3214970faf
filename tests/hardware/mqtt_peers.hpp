#pragma once
// Peers for the MQTT connector: a mosquitto broker on a free loopback port with a generated
// configuration, a test certificate authority made with openssl, a publisher, a bare TCP
// listener that keeps whatever bytes a client sends first, and a broker played by hand that
// delivers a burst of messages at the moment the client subscribes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/opener.hpp"

namespace brovika::hardware::mqtt_peers {

namespace fs = std::filesystem;

inline void run(const char* program, const std::vector<std::string>& args) {
    auto status = platform::run_and_wait(program, args);
    if (!status || *status != 0) throw std::runtime_error(std::string(program) + " failed");
}

// A listening loopback socket on a port the system picked.
inline int listen_loopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("loopback listener");
    port = ntohs(addr.sin_port);
    return fd;
}

inline int free_port() {
    int port = 0;
    ::close(listen_loopback(port));
    return port;
}

// A certificate authority and a server certificate for 127.0.0.1 signed by it.
struct TestCa {
    fs::path ca_cert, server_cert, server_key;

    explicit TestCa(const fs::path& dir)
        : ca_cert(dir / "ca.crt"), server_cert(dir / "server.crt"), server_key(dir / "server.key") {
        const std::string ca_key = (dir / "ca.key").string(), csr = (dir / "server.csr").string(),
                          ext = (dir / "server.ext").string();
        std::ofstream(ext) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                              "extendedKeyUsage=serverAuth\n";
        const std::vector<std::string> ec{"-newkey", "ec", "-pkeyopt",
                                          "ec_paramgen_curve:prime256v1", "-nodes"};
        std::vector<std::string> make_ca{"req", "-x509"};
        make_ca.insert(make_ca.end(), ec.begin(), ec.end());
        make_ca.insert(make_ca.end(), {"-keyout", ca_key, "-out", ca_cert.string(), "-days", "2",
                                       "-subj", "/CN=Brovika test CA"});
        run("/usr/bin/openssl", make_ca);
        std::vector<std::string> make_csr{"req"};
        make_csr.insert(make_csr.end(), ec.begin(), ec.end());
        make_csr.insert(make_csr.end(),
                        {"-keyout", server_key.string(), "-out", csr, "-subj", "/CN=127.0.0.1"});
        run("/usr/bin/openssl", make_csr);
        run("/usr/bin/openssl",
            {"x509", "-req", "-in", csr, "-CA", ca_cert.string(), "-CAkey", ca_key,
             "-CAcreateserial", "-out", server_cert.string(), "-days", "2", "-extfile", ext});
    }
};

// mosquitto on loopback: a plain listener, and a TLS one when a CA is given. With a password
// file only the users in it may connect.
class Broker {
public:
    struct Options {
        const TestCa* tls = nullptr;
        std::vector<std::pair<std::string, std::string>> users;  // none: anonymous allowed
    };

    Broker(const fs::path& dir, Options options) : port_(free_port()) {
        const fs::path conf = dir / "mosquitto.conf";
        log_ = dir / "mosquitto.log";
        std::ofstream out(conf);
        // Started as root, mosquitto would switch to its own user, who cannot read this folder.
        if (::geteuid() == 0) out << "user root\n";
        out << "per_listener_settings false\npersistence false\nlog_type all\n"
            << "log_dest file " << log_.string() << "\n";
        if (options.users.empty()) {
            out << "allow_anonymous true\n";
        } else {
            const fs::path passwords = dir / "passwords";
            std::ofstream(passwords).close();
            for (const auto& [user, password] : options.users)
                run("/usr/bin/mosquitto_passwd", {"-b", passwords.string(), user, password});
            out << "allow_anonymous false\npassword_file " << passwords.string() << "\n";
        }
        out << "listener " << port_ << " 127.0.0.1\n";
        if (options.tls) {
            tls_port_ = free_port();
            out << "listener " << tls_port_ << " 127.0.0.1\n"
                << "cafile " << options.tls->ca_cert.string() << "\n"
                << "certfile " << options.tls->server_cert.string() << "\n"
                << "keyfile " << options.tls->server_key.string() << "\n";
        }
        out.close();
        const std::string conf_text = conf.string();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            // Ends with the test, however the test ends; says nothing on the test's output.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/usr/sbin/mosquitto", "mosquitto", "-c", conf_text.c_str(), nullptr);
            ::_exit(127);
        }
        wait_listening(port_);
        if (tls_port_ != 0) wait_listening(tls_port_);
    }
    ~Broker() { stop(); }
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    int port() const { return port_; }
    int tls_port() const { return tls_port_; }
    std::string log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void wait_listening(int port) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("mosquitto stopped: " + log());
            }
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<std::uint16_t>(port));
            const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
            ::close(fd);
            if (up) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::runtime_error("mosquitto did not listen: " + log());
    }

    int port_ = 0;
    int tls_port_ = 0;
    fs::path log_;
    pid_t pid_ = -1;
};

// Publishes one message at quality of service 1 on the broker's plain listener; returns once
// the broker has acknowledged it.
inline void publish(int port, const std::string& topic, const std::string& payload,
                    bool retain = false,
                    std::optional<std::pair<std::string, std::string>> login = std::nullopt) {
    mosquitto_lib_init();
    mosquitto* m = mosquitto_new("brovika-test-publisher", true, nullptr);
    if (login) mosquitto_username_pw_set(m, login->first.c_str(), login->second.c_str());
    bool done = false;
    mosquitto_user_data_set(m, &done);
    mosquitto_publish_callback_set(
        m, [](mosquitto*, void* flag, int) { *static_cast<bool*>(flag) = true; });
    if (mosquitto_connect(m, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS)
        throw std::runtime_error("publisher cannot connect");
    if (mosquitto_publish(m, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                          payload.data(), 1, retain) != MOSQ_ERR_SUCCESS)
        throw std::runtime_error("publish");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) mosquitto_loop(m, 100, 1);
    mosquitto_disconnect(m);
    mosquitto_destroy(m);
    if (!done) throw std::runtime_error("publish not acknowledged");
}

// Accepts one connection, answers nothing and keeps what the client sends until it hangs up.
class FirstBytes {
public:
    FirstBytes() : listener_(listen_loopback(port_)) {
        thread_ = std::thread([this] {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            char buf[4096];
            while (true) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0) break;
                std::lock_guard lock(mutex_);
                bytes_.append(buf, static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
    }
    ~FirstBytes() {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    // Waits for the client to hang up.
    const std::string& bytes() {
        if (thread_.joinable()) thread_.join();
        return bytes_;
    }
    // What has arrived so far, without waiting.
    std::string so_far() {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    int port_ = 0;
    int listener_;
    std::mutex mutex_;
    std::string bytes_;
    std::thread thread_;
};

// Whether `bytes` begin with one whole MQTT packet: its fixed header and as many bytes as that
// header's remaining length says.
inline bool holds_whole_packet(const std::string& bytes) {
    std::size_t remaining = 0;
    for (std::size_t i = 1, shift = 0; i < bytes.size() && i < 5; ++i, shift += 7) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        remaining |= std::size_t{b & 0x7FU} << shift;
        if ((b & 0x80U) == 0) return bytes.size() >= i + 1 + remaining;
    }
    return false;
}

// The fields of an MQTT 3.1.1 CONNECT packet.
struct Connect {
    int protocol_level = 0;
    bool clean_session = false;
    int keep_alive = 0;
    std::string client_id;
    std::optional<std::string> user, password;
};

inline std::optional<Connect> parse_connect(const std::string& bytes) {
    if (bytes.size() < 2 || bytes[0] != 0x10) return std::nullopt;
    std::size_t i = 1;
    while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0x80)) ++i;
    ++i;
    auto u8 = [&](std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    auto text = [&](std::size_t& at) {
        const std::size_t n = (std::size_t{u8(at)} << 8) | u8(at + 1);
        std::string s = bytes.substr(at + 2, n);
        at += 2 + n;
        return s;
    };
    Connect c;
    if (text(i) != "MQTT") return std::nullopt;
    c.protocol_level = u8(i++);
    const unsigned flags = u8(i++);
    c.clean_session = (flags & 0x02U) != 0;
    c.keep_alive = (u8(i) << 8) | u8(i + 1);
    i += 2;
    c.client_id = text(i);
    if (flags & 0x04U) {  // will topic and message
        text(i);
        text(i);
    }
    if (flags & 0x80U) c.user = text(i);
    if (flags & 0x40U) c.password = text(i);
    return c;
}

// One MQTT packet of `type` (the first byte) with its remaining length.
inline std::string mqtt_packet(unsigned char type, const std::string& body) {
    std::string out(1, static_cast<char>(type));
    std::size_t n = body.size();
    do {
        unsigned char digit = n % 128;
        n /= 128;
        if (n > 0) digit |= 0x80;
        out.push_back(static_cast<char>(digit));
    } while (n > 0);
    return out + body;
}

// A QoS 0 PUBLISH.
inline std::string mqtt_publish(const std::string& topic, const std::string& payload) {
    std::string body{static_cast<char>(topic.size() >> 8), static_cast<char>(topic.size() & 0xFF)};
    return mqtt_packet(0x30, body + topic + payload);
}

// Accepts one client: CONNACK to its CONNECT, then SUBACK to its SUBSCRIBE followed by every
// `burst` message in the same write, so they all wait for the client together. Pings are
// answered; the connection stays until the client hangs up.
class BurstBroker {
public:
    BurstBroker(std::string topic, std::vector<std::string> burst)
        : listener_(listen_loopback(port_)) {
        thread_ = std::thread([this, topic = std::move(topic), burst = std::move(burst)] {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            std::string in;
            char buf[4096];
            while (true) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0) break;
                in.append(buf, static_cast<std::size_t>(n));
                while (auto packet = take_packet(in)) {
                    std::string out;
                    const auto type = static_cast<unsigned char>((*packet)[0]) & 0xF0;
                    if (type == 0x10) out = mqtt_packet(0x20, std::string("\0\0", 2));
                    if (type == 0xC0) out = mqtt_packet(0xD0, "");
                    if (type == 0x80) {
                        // SUBACK for the packet id, granted QoS 0, then the burst.
                        out = mqtt_packet(0x90, packet->substr(1, 2) + std::string(1, '\0'));
                        for (const auto& payload : burst) out += mqtt_publish(topic, payload);
                    }
                    if (!out.empty()) (void)!::write(fd, out.data(), out.size());
                }
            }
            ::close(fd);
        });
    }
    ~BurstBroker() {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    BurstBroker(const BurstBroker&) = delete;
    BurstBroker& operator=(const BurstBroker&) = delete;

    int port() const { return port_; }

private:
    // The first whole packet of `in`, taken off it: its type byte, then its body (the
    // remaining length is left out).
    static std::optional<std::string> take_packet(std::string& in) {
        std::size_t length = 0, shift = 0, i = 1;
        for (;; ++i) {
            if (i >= in.size()) return std::nullopt;
            const auto b = static_cast<unsigned char>(in[i]);
            length |= std::size_t{b & 0x7FU} << shift;
            shift += 7;
            if ((b & 0x80U) == 0) break;
        }
        if (in.size() < i + 1 + length) return std::nullopt;
        std::string packet = in.substr(0, 1) + in.substr(i + 1, length);
        in.erase(0, i + 1 + length);
        return packet;
    }

    int port_ = 0;
    int listener_;
    std::thread thread_;
};

// Accepts one client: CONNACK, SUBACK, then a PUBLISH whose header announces `remaining` bytes,
// followed by as much of that body as the client takes. Counts the bytes it got out.
class HugePublishBroker {
public:
    explicit HugePublishBroker(std::size_t remaining) : listener_(listen_loopback(port_)) {
        thread_ = std::thread([this, remaining] {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            client_ = fd;
            char buf[4096];
            std::string in;
            bool subscribed = false;
            while (!subscribed) {
                const ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0) break;
                in.append(buf, static_cast<std::size_t>(n));
                for (std::size_t i = 0; i + 1 < in.size();) {
                    const auto type = static_cast<unsigned char>(in[i]) & 0xF0;
                    const std::size_t length = static_cast<unsigned char>(in[i + 1]);
                    if (i + 2 + length > in.size()) break;
                    std::string out;
                    if (type == 0x10) out = mqtt_packet(0x20, std::string("\0\0", 2));
                    if (type == 0x80) {
                        out = mqtt_packet(0x90, in.substr(i + 2, 2) + std::string(1, '\0'));
                        subscribed = true;
                    }
                    send_all(fd, out);
                    i += 2 + length;
                    if (subscribed) break;
                }
            }
            std::string head(1, '\x30');
            for (std::size_t n = remaining;;) {
                unsigned char digit = n % 128;
                n /= 128;
                if (n > 0) digit |= 0x80;
                head.push_back(static_cast<char>(digit));
                if (n == 0) break;
            }
            if (!send_all(fd, head)) return;
            const std::string chunk(64 * 1024, 'x');
            while (sent_ < remaining && send_all(fd, chunk)) sent_ += chunk.size();
        });
    }
    ~HugePublishBroker() {
        ::shutdown(listener_, SHUT_RDWR);
        if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        if (client_ >= 0) ::close(client_);
        ::close(listener_);
    }
    HugePublishBroker(const HugePublishBroker&) = delete;
    HugePublishBroker& operator=(const HugePublishBroker&) = delete;

    int port() const { return port_; }
    // Body bytes the client let through; read after the client hung up.
    std::size_t sent() const { return sent_; }

private:
    static bool send_all(int fd, const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    int port_ = 0;
    int listener_;
    std::atomic<int> client_{-1};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

}  // namespace brovika::hardware::mqtt_peers
