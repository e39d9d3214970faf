#pragma once
// A WebSocket server on a loopback port, run by a thread of the test: each connection, in turn,
// is handed to the test's script once its opening handshake is done.
#include <poll.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace brovika::hardware::testing {

class WsPeer {
public:
    using tcp = boost::asio::ip::tcp;
    using Stream = boost::beast::websocket::stream<tcp::socket>;
    using Script = std::function<void(Stream&, int connection)>;

    explicit WsPeer(Script script)
        : script_(std::move(script)),
          acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)),
          thread_([this] { serve(); }) {}

    ~WsPeer() {
        stop_ = true;
        boost::system::error_code ignored;
        tcp::socket wake(io_);
        wake.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
    }

    std::string url() const {
        return "ws://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/live";
    }

    // The next text or binary message, or nothing once the connection has ended.
    static std::optional<std::string> next(Stream& ws) {
        boost::beast::flat_buffer buffer;
        boost::system::error_code ec;
        ws.read(buffer, ec);
        if (ec) return std::nullopt;
        return boost::beast::buffers_to_string(buffer.data());
    }

    // Whether the client has hung up or sent something, without waiting: for a script that holds
    // a connection while its client only listens.
    static bool client_stirred(Stream& ws) {
        pollfd p{ws.next_layer().native_handle(), POLLIN | POLLRDHUP, 0};
        return ::poll(&p, 1, 0) != 0;
    }

    // Waits for the client to end the connection, ignoring what it sends.
    static void drain(Stream& ws) {
        while (next(ws)) {
        }
    }

private:
    void serve() {
        for (int n = 0;; ++n) {
            tcp::socket s(io_);
            boost::system::error_code ec;
            acceptor_.accept(s, ec);
            if (stop_ || ec) return;
            Stream ws(std::move(s));
            ws.accept(ec);
            if (!ec) script_(ws, n);
        }
    }

    Script script_;
    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace brovika::hardware::testing
