#pragma once
// The board end of a pty pair playing a TC4: records every byte the driver writes and answers
// each "READ\n" with the next of its replies (silence once they run out, or the last one again
// when told to repeat it), each in one write or, as a board on a busy machine does, in pieces
// with pauses between them.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brovika::connections {

// How a reply is written: whole (bytes 0), or in pieces of `bytes` with `pause` after each but
// the last.
struct Tc4Pieces {
    std::size_t bytes = 0;
    std::chrono::milliseconds pause{0};
};

class Tc4Board {
public:
    Tc4Board(const std::string& path, std::vector<std::string> replies, bool repeat_last = false,
             Tc4Pieces pieces = {})
        : replies_(std::move(replies)), repeat_last_(repeat_last), pieces_(pieces) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error("cannot open the board end " + path);
        thread_ = std::thread([this] { serve(); });
    }
    ~Tc4Board() {
        done_.store(true);
        thread_.join();
        ::close(fd_);
    }
    Tc4Board(const Tc4Board&) = delete;
    Tc4Board& operator=(const Tc4Board&) = delete;

    std::string received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // How many readings the driver has asked for.
    std::size_t reads() {
        std::lock_guard lock(mutex_);
        return reads_;
    }
    // Until the driver has asked for `n` readings.
    void wait_reads(std::size_t n) {
        std::unique_lock lock(mutex_);
        if (!cv_.wait_for(lock, std::chrono::minutes(1), [&] { return reads_ >= n; }))
            throw std::runtime_error("the driver stopped asking");
    }

private:
    void serve() {
        std::string pending;
        std::size_t next = 0;
        while (!done_.load()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return;  // the pair is gone
            {
                std::lock_guard lock(mutex_);
                received_.append(buf, static_cast<std::size_t>(n));
            }
            pending.append(buf, static_cast<std::size_t>(n));
            for (auto at = pending.find("READ\n"); at != std::string::npos;
                 at = pending.find("READ\n")) {
                pending.erase(0, at + 5);
                {
                    std::lock_guard lock(mutex_);
                    ++reads_;
                }
                cv_.notify_all();
                if (next < replies_.size()) {
                    const std::string& reply = replies_[next];
                    if (next + 1 < replies_.size() || !repeat_last_) ++next;
                    send(reply);
                }
            }
        }
    }

    void send(const std::string& reply) {
        const std::size_t step = pieces_.bytes == 0 ? reply.size() : pieces_.bytes;
        for (std::size_t at = 0; at < reply.size(); at += step) {
            if (at > 0) std::this_thread::sleep_for(pieces_.pause);
            const std::size_t n = std::min(step, reply.size() - at);
            (void)!::write(fd_, reply.data() + at, n);
        }
    }

    std::vector<std::string> replies_;
    bool repeat_last_;
    Tc4Pieces pieces_;
    int fd_ = -1;
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable cv_;
    std::string received_;
    std::size_t reads_ = 0;
    std::thread thread_;
};

}  // namespace brovika::connections
