#pragma once
// Reads and writes on a non-blocking descriptor, each bounded by a time-out, so a silent or
// stalled peer can hold a caller no longer than that time-out. Time-outs come back as the
// timed-out kind, never as would-block.
#include <chrono>
#include <cstddef>
#include <string_view>

#include <tl/expected.hpp>

#include "platform/io_error.hpp"

namespace brovika::platform {

// Owns one descriptor and closes it once.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// A second descriptor of the same open file (close-on-exec).
tl::expected<UniqueFd, IoError> duplicate_fd(int fd);

// What a read gave: some bytes, or the end of the stream (the peer closed, the device hung up).
struct ReadSome {
    std::size_t bytes = 0;
    bool end = false;
};

// Waits at most `timeout` for bytes, then reads what is there (at most `size`). An interrupted
// wait or read is retried within the same time-out.
tl::expected<ReadSome, IoError> read_some(int fd, char* buf, std::size_t size,
                                          std::chrono::milliseconds timeout);

// Writes every byte within `timeout` in all; a socket is written without raising SIGPIPE.
tl::expected<void, IoError> write_all(int fd, std::string_view bytes,
                                      std::chrono::milliseconds timeout);

// Waits at most `timeout` until `fd` is ready for `events` (POLLIN, POLLOUT); false on time-out.
// The poll's own revents are stored in `revents` when given.
tl::expected<bool, IoError> wait_ready(int fd, short events, std::chrono::milliseconds timeout,
                                       short* revents = nullptr);

}  // namespace brovika::platform
