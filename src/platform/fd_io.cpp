/*
 * Moves bytes over non-blocking descriptors under a deadline. Each public call turns its time-out
 * into one fixed point on the steady clock, and poll_until waits only for what is left, so retries
 * never extend the total. read_some waits before it reads, while write_all writes first and waits
 * only when the descriptor is full. The descriptor must be non-blocking, or a read or write itself
 * could outlast the deadline.
 */
#include "platform/fd_io.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/error.hpp"

namespace brovika::platform {

using Clock = std::chrono::steady_clock;

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
}

// The argument must not be the descriptor already held, which would be closed and then kept.
void UniqueFd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

tl::expected<UniqueFd, IoError> duplicate_fd(int fd) {
    // Sets close-on-exec in the same step, so a fork in another thread can't leak the copy. Both
    // descriptors share the file offset and the non-blocking flag.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return tl::unexpected(IoError::from_errno(errno));
    return UniqueFd(copy);
}

namespace {

int remaining_ms(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Never negative, because poll takes a negative time-out as no limit. The cast drops
    // fractions, so 0.9 ms left counts as 0 and poll only checks.
    if (left.count() <= 0) return 0;
    return left.count() > 0x7fffffff ? 0x7fffffff : static_cast<int>(left.count());
}

// A terminal whose other side is gone (a pty's master closed, an unplugged adapter) fails
// reads and writes with these; for the terminals and sockets used here it is a hang-up.
bool hung_up(int err) { return err == EIO || err == ENODEV || err == ENXIO; }

bool is_socket(int fd) {
    struct stat st {};
    // If fstat fails the answer is false, and the write that follows reports the error.
    return ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

// Waits until the deadline; retries an interrupted poll.
tl::expected<short, IoError> poll_until(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remaining_ms(deadline));
        // Never 0 here, so 0 can stand for the time-out. It may hold POLLERR or POLLHUP, which
        // poll reports unasked.
        if (n > 0) return p.revents;
        if (n == 0) return static_cast<short>(0);
        if (errno != EINTR) return tl::unexpected(IoError::from_errno(errno));
    }
}

}  // namespace

tl::expected<bool, IoError> wait_ready(int fd, short events, std::chrono::milliseconds timeout,
                                       short* revents) {
    auto r = poll_until(fd, events, Clock::now() + timeout);
    if (!r) return tl::unexpected(std::move(r.error()));
    if (revents) *revents = *r;
    // Also true for an error or hang-up alone; callers who care must look at revents.
    return *r != 0;
}

tl::expected<ReadSome, IoError> read_some(int fd, char* buf, std::size_t size,
                                          std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        auto ready = poll_until(fd, POLLIN, deadline);
        if (!ready) return tl::unexpected(std::move(ready.error()));
        if (*ready == 0) return tl::unexpected(IoError::of_kind(IoKind::timed_out));
        // A size of 0 would make read return 0 and look like the end of the stream.
        const ssize_t n = ::read(fd, buf, size);
        if (n > 0) return ReadSome{static_cast<std::size_t>(n), false};
        if (n == 0) return ReadSome{0, true};
        const int err = errno;
        // Readiness is only a hint: another reader may have taken the bytes, so EAGAIN goes back
        // to waiting.
        if (err == EINTR || err == EAGAIN) {
            if (remaining_ms(deadline) == 0)
                return tl::unexpected(IoError::of_kind(IoKind::timed_out));
            continue;
        }
        if (hung_up(err)) return ReadSome{0, true};
        return tl::unexpected(IoError::from_errno(err));
    }
}

tl::expected<void, IoError> write_all(int fd, std::string_view bytes,
                                      std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    const bool socket = is_socket(fd);
    while (!bytes.empty()) {
        // MSG_NOSIGNAL exists only for send, and send works only on sockets, so other descriptors
        // need write.
        const ssize_t n = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                 : ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) return tl::unexpected(IoError::of_kind(IoKind::write_zero));
        const int err = errno;
        if (err == EINTR) continue;
        if (hung_up(err)) return tl::unexpected(IoError{IoKind::broken_pipe, os_error_text(err)});
        if (err != EAGAIN) return tl::unexpected(IoError::from_errno(err));
        // Reached only when nothing more fits. On a time-out, part of the bytes may already have
        // been written.
        auto ready = poll_until(fd, POLLOUT, deadline);
        if (!ready) return tl::unexpected(std::move(ready.error()));
        if (*ready == 0) return tl::unexpected(IoError::of_kind(IoKind::timed_out));
    }
    return {};
}

}  // namespace brovika::platform
