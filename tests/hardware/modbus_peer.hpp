#pragma once
// An independent MODBUS device for the tests: libmodbus's server, over TCP on loopback or RTU on
// one end of a pty pair, answering from its own register tables on a thread of its own. A
// script may change the tables before a request is answered, or answer with frames of its own:
// PDUs it shaped, the server's answer twice, or frames whose header names another request.
#include <modbus/modbus.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brovika::hardware::testing {

struct PeerRequest {
    std::uint16_t transaction = 0;  // TCP only
    std::uint8_t function = 0;
    std::uint16_t address = 0;
    std::uint16_t quantity = 0;
};

// One frame sent in answer to a request.
struct PeerFrame {
    PeerFrame() = default;  // the server's own answer, header and all
    PeerFrame(std::vector<std::uint8_t> bytes) : pdu(std::move(bytes)) {}  // NOLINT: implicit

    std::vector<std::uint8_t> pdu;
    std::optional<std::uint16_t> transaction;  // TCP; the request's unless set
    std::uint16_t protocol = 0;                // TCP
    std::optional<std::uint8_t> unit;          // the peer's own unless set
};

class ModbusPeer {
public:
    // The request's index from 0, the request and the tables; the frames to send in answer, in
    // order; none for the server's own answer.
    using Script =
        std::function<std::vector<PeerFrame>(std::size_t, const PeerRequest&, modbus_mapping_t&)>;

    static constexpr int kSlave = 7;

    // Listens on 127.0.0.1, on a port of the system's choice.
    explicit ModbusPeer(Script script = {}) : script_(std::move(script)) {
        ctx_ = modbus_new_tcp("127.0.0.1", 0);
        if (!ctx_) throw std::runtime_error("modbus_new_tcp");
        listener_ = modbus_tcp_listen(ctx_, 1);
        if (listener_ < 0) throw std::runtime_error("modbus_tcp_listen");
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        init_tables();
        thread_ = std::thread([this] {
            int listener = listener_;
            if (modbus_tcp_accept(ctx_, &listener) < 0) return;
            serve();
        });
    }

    // The RTU device on `path`, with the given framing ('N', 'E' or 'O').
    ModbusPeer(const std::string& path, char parity, Script script = {})
        : script_(std::move(script)), rtu_(true) {
        ctx_ = modbus_new_rtu(path.c_str(), 9600, parity, 8, 1);
        if (!ctx_ || modbus_connect(ctx_) != 0) throw std::runtime_error("modbus rtu " + path);
        modbus_set_slave(ctx_, kSlave);
        // Wakes now and then so that the peer notices it is to stop.
        modbus_set_indication_timeout(ctx_, 0, 50000);
        init_tables();
        thread_ = std::thread([this] { serve(); });
    }

    ModbusPeer(const ModbusPeer&) = delete;
    ModbusPeer& operator=(const ModbusPeer&) = delete;

    ~ModbusPeer() {
        stop_ = true;
        if (!rtu_) {
            ::shutdown(listener_, SHUT_RDWR);
            if (const int s = modbus_get_socket(ctx_); s >= 0) ::shutdown(s, SHUT_RDWR);
        }
        thread_.join();
        if (listener_ >= 0) ::close(listener_);
        modbus_close(ctx_);
        modbus_free(ctx_);
        modbus_mapping_free(map_);
    }

    std::uint16_t port() const { return port_; }
    // Set before the first request only; later changes go through the script.
    modbus_mapping_t& tables() { return *map_; }

    std::vector<PeerRequest> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void init_tables() {
        map_ = modbus_mapping_new(0, 0, 512, 512);
        if (!map_) throw std::runtime_error("modbus_mapping_new");
    }

    void serve() {
        std::vector<std::uint8_t> query(MODBUS_MAX_ADU_LENGTH);
        const int header = modbus_get_header_length(ctx_);
        while (!stop_) {
            const int n = modbus_receive(ctx_, query.data());
            if (n == 0) continue;  // a request for another slave
            if (n < 0) {
                if (rtu_ && !stop_) continue;  // the indication wait ran out
                return;
            }
            PeerRequest r;
            if (!rtu_) r.transaction = static_cast<std::uint16_t>(query[0] << 8 | query[1]);
            const std::uint8_t* pdu = query.data() + header;
            r.function = pdu[0];
            r.address = static_cast<std::uint16_t>(pdu[1] << 8 | pdu[2]);
            r.quantity = static_cast<std::uint16_t>(pdu[3] << 8 | pdu[4]);
            std::size_t index = 0;
            {
                std::lock_guard lock(mutex_);
                index = requests_.size();
                requests_.push_back(r);
            }
            std::vector<PeerFrame> frames;
            if (script_) frames = script_(index, r, *map_);
            if (frames.empty()) frames.emplace_back();
            for (const PeerFrame& f : frames) send(f, r, query.data(), n);
        }
    }

    void send(const PeerFrame& f, const PeerRequest& r, const std::uint8_t* query, int n) {
        if (f.pdu.empty()) {
            modbus_reply(ctx_, query, n, map_);
            return;
        }
        const auto unit = f.unit.value_or(static_cast<std::uint8_t>(kSlave));
        if (rtu_) {
            std::vector<std::uint8_t> raw{unit};
            raw.insert(raw.end(), f.pdu.begin(), f.pdu.end());
            modbus_send_raw_request(ctx_, raw.data(), static_cast<int>(raw.size()));
            return;
        }
        // libmodbus would number a raw frame itself: the MBAP header is written here.
        const std::uint16_t tid = f.transaction.value_or(r.transaction);
        const auto length = static_cast<std::uint16_t>(f.pdu.size() + 1);
        std::vector<std::uint8_t> adu{static_cast<std::uint8_t>(tid >> 8),
                                      static_cast<std::uint8_t>(tid & 0xFF),
                                      static_cast<std::uint8_t>(f.protocol >> 8),
                                      static_cast<std::uint8_t>(f.protocol & 0xFF),
                                      static_cast<std::uint8_t>(length >> 8),
                                      static_cast<std::uint8_t>(length & 0xFF),
                                      unit};
        adu.insert(adu.end(), f.pdu.begin(), f.pdu.end());
        (void)!::send(modbus_get_socket(ctx_), adu.data(), adu.size(), MSG_NOSIGNAL);
    }

    Script script_;
    bool rtu_ = false;
    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* map_ = nullptr;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<PeerRequest> requests_;
    std::thread thread_;
};

}  // namespace brovika::hardware::testing
