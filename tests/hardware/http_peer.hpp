/*
 * Serves one connection at a time: an accepted socket is read request by request until the client
 * closes it, the handler returns false or keep-alive ends. A request is stored under the mutex
 * before the handler runs, so once a client has its answer, seen() already holds that request. The
 * handler runs on the serving thread, and what it captures must outlive the peer. Destruction
 * raises the stop flag, wakes the blocking accept and joins the thread.
 */
#pragma once
// A small HTTP/1.1 server on a loopback port, run by a thread of the test: it records each
// request and answers it with the test's handler.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace brovika::hardware::testing {

namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

struct SeenRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
};

class HttpPeer {
public:
    using Request = http::request<http::string_body>;
    // Answers one request on the socket; false ends the connection.
    using Handler = std::function<bool(const Request&, tcp::socket&)>;

    // Port 0 lets the system pick a free port, which port() then reports.
    explicit HttpPeer(Handler handler)
        : handler_(std::move(handler)),
          acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)),
          thread_([this] { serve(); }) {}

    // The accept blocks, so one throwaway connection is made to bring it back to the flag check.
    // The flag isn't looked at between requests: a client that keeps its connection open holds up
    // the join, so destroy clients first.
    ~HttpPeer() {
        stop_ = true;
        boost::system::error_code ignored;
        tcp::socket wake(io_);
        wake.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
    }

    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
    std::string url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(port()) + target;
    }

    // Returns a copy, as the serving thread may still be adding requests.
    std::vector<SeenRequest> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // A plain reply with the given status and body.
    static bool reply(tcp::socket& s, const Request& req, http::status status, std::string body,
                      bool chunked = false) {
        http::response<http::string_body> res{status, req.version()};
        res.body() = std::move(body);
        if (chunked) {
            // A chunked reply carries no Content-Length, so the client learns the size only while
            // reading. The other branch announces it up front.
            res.chunked(true);
        } else {
            res.prepare_payload();
        }
        // A failed write becomes false, which makes serve() drop the connection instead of
        // throwing on its thread.
        boost::system::error_code ec;
        http::write(s, res, ec);
        return !ec;
    }

    static bool redirect(tcp::socket& s, const Request& req, const std::string& location) {
        http::response<http::string_body> res{http::status::found, req.version()};
        res.set(http::field::location, location);
        res.prepare_payload();
        boost::system::error_code ec;
        http::write(s, res, ec);
        return !ec;
    }

private:
    void serve() {
        for (;;) {
            tcp::socket s(io_);
            boost::system::error_code ec;
            acceptor_.accept(s, ec);
            if (stop_ || ec) return;
            // Kept for the whole connection: a read may fetch bytes of the next request, and they
            // must be there for the next round.
            boost::beast::flat_buffer buffer;
            for (;;) {
                Request req;
                http::read(s, buffer, req, ec);
                if (ec) break;
                SeenRequest r{std::string(req.method_string()), std::string(req.target()), {}};
                for (const auto& f : req) {
                    std::string name(f.name_string());
                    for (auto& c : name) c = static_cast<char>(std::tolower(c));
                    // A header sent twice keeps its last value.
                    r.headers[name] = std::string(f.value());
                }
                {
                    std::lock_guard lock(mutex_);
                    seen_.push_back(std::move(r));
                }
                if (!handler_(req, s) || !req.keep_alive()) break;
            }
        }
    }

    Handler handler_;
    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    // Declared last so that it starts after the members serve() uses have been built.
    std::thread thread_;
};

}  // namespace brovika::hardware::testing
