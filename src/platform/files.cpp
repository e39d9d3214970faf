/*
 * Creates, replaces, appends to, locks and reads files by direct system calls. The two atomic
 * writers share one path: TempFile creates a file beside the target, writes, flushes and closes
 * it, a rename gives it the real name, release() stops the destructor from deleting it, and
 * sync_folder makes the rename last. restrict_umask saves the user's umask in g_user_umask, which
 * TempFile::create reads, so it has to run before shared files are written.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "json/utf8.hpp"

namespace brovika::platform {

namespace fs = std::filesystem;

namespace {

// The umask the user started the process with; -1 while restrict_umask() has not run.
std::atomic<int> g_user_umask{-1};

// A temporary file beside the one being written; removed unless it took its real name.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    // A new hidden ".<base>.<random>.tmp" in `dir`, opened exclusively.
    Result<void> create(const fs::path& dir, std::string_view base, mode_t mode) {
        // leaves room for the prefix and suffix within a file-name limit of 255 bytes
        base = base.substr(0, 200);
        // Only a name that is already taken leads to another attempt.
        for (std::uint64_t attempt = 0; attempt < 100; ++attempt) {
            std::uint64_t nonce = 0;
            // Without random bytes, the process id fills the upper half and the attempt the lower:
            // pid 5, attempt 1 gives 0000000500000001, so each attempt still has its own name.
            if (::getrandom(&nonce, sizeof nonce, 0) != sizeof nonce)
                nonce = (static_cast<std::uint64_t>(::getpid()) << 32) ^ attempt;
            // At most 1 + 200 + 1 + 16 + 4 = 222 bytes.
            fs::path p = dir / fmt::format(".{}.{:016x}.tmp", base, nonce);
            const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                // Files for other programs get the user's own umask, not the process's 077.
                const int user = g_user_umask.load();
                // fchmod is not subject to the umask, so the user's is applied by hand: 0666 with
                // a umask of 022 gives 0644.
                if (mode != kPrivateFile && user >= 0)
                    (void)::fchmod(fd, mode & ~static_cast<mode_t>(user));
                fd_ = fd;
                path_ = std::move(p);
                return {};
            }
            if (errno != EEXIST) return fail(os_error(errno));
        }
        return fail(os_error(EEXIST));
    }

    // Writes all of `content`, flushes it to disk and closes the file: a rename must never
    // expose a file whose data is not on disk yet.
    Result<void> write_all(std::string_view content) {
        while (!content.empty()) {
            const ssize_t n = ::write(fd_, content.data(), content.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(os_error(errno));
            }
            // A write may take only part of the data; the loop goes on with the rest.
            content.remove_prefix(static_cast<std::size_t>(n));
        }
        if (::fsync(fd_) != 0) return fail(os_error(errno));
        // fd_ is cleared before the result is known: on Linux the descriptor is gone even when
        // close fails, and the destructor must not close a number that may be in use again.
        const int rc = ::close(std::exchange(fd_, -1));
        if (rc != 0) return fail(os_error(errno));
        return {};
    }

    const fs::path& path() const { return path_; }
    // The file lives under its real name now.
    void release() { path_.clear(); }

private:
    int fd_ = -1;
    fs::path path_;
};

fs::path folder_of(const fs::path& file) {
    // A bare "notes.txt" has no parent, and an empty path can't be opened as a folder.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Makes a rename in `dir` last across a power loss. Best effort: the new name is in place
// already and nothing can take it back, and some file systems refuse to flush a folder.
void sync_folder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Moves `tmp` to `target` unless `target` exists. true: moved; false: the name is taken.
Result<bool> move_no_replace(const fs::path& tmp, const fs::path& target) {
    // The kernel checks and renames in one step, so no file created in between can be overwritten.
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) return false;
    // These three mean that the flag or the call is not supported; anything else is a real
    // failure.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return fail(os_error(errno));
    // file systems without the no-replace rename: a hard link fails the same way on a taken name
    if (::link(tmp.c_str(), target.c_str()) == 0) {
        ::unlink(tmp.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    return fail(os_error(errno));
}

}  // namespace

void restrict_umask() {
    const mode_t user = ::umask(077);
    int expected = -1;
    // Stores only while the value is still -1. A second call would get 077 back from umask and
    // must not record that as the user's.
    g_user_umask.compare_exchange_strong(expected, static_cast<int>(user));
}

Result<bool> narrow_to_owner(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return fail(os_error(errno));
    if (S_ISLNK(st.st_mode)) return fail(os_error(ELOOP));
    if ((st.st_mode & 077) == 0) return false;
    // Keeps the owner's bits and setuid, setgid and sticky: 0755 becomes 0700.
    if (::chmod(path.c_str(), st.st_mode & 07700) != 0) return fail(os_error(errno));
    return true;
}

bool is_symlink(const fs::path& path) {
    struct stat st {};
    // A path that can't be examined, such as a missing one, also answers false.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock::~FileLock() {
    // Closing the descriptor gives up the flock; the file itself stays on disk.
    if (fd_ >= 0) ::close(fd_);
}

Result<std::optional<FileLock>> FileLock::try_lock(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
    if (fd < 0) return fail(os_error(errno));
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int err = errno;
        if (err == EINTR) continue;
        ::close(fd);
        if (err == EWOULDBLOCK) return std::optional<FileLock>();
        return fail(os_error(err));
    }
    return std::optional<FileLock>(FileLock(fd));
}

Result<void> create_private_dirs(const fs::path& dir) {
    fs::path current;
    // Walks down from the top: /a/b tries /a, then /a/b. The root and the empty part left by a
    // trailing slash are skipped.
    for (const auto& part : dir) {
        current /= part;
        if (part == "/" || part.empty()) continue;
        if (::mkdir(current.c_str(), 0700) == 0) continue;
        const int err = errno;
        struct stat st {};
        // mkdir is tried first and EEXIST examined afterwards, so a folder made meanwhile by
        // another process is fine. stat follows links, so a link to a folder counts as one.
        if (err == EEXIST && ::stat(current.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        // Something other than a folder has the name; ENOTDIR says so more clearly than "File
        // exists".
        return fail(os_error(err == EEXIST ? ENOTDIR : err));
    }
    return {};
}

Result<void> write_file_atomic(const fs::path& file, std::string_view content, mode_t mode) {
    const fs::path dir = folder_of(file);
    TempFile tmp;
    if (auto made = tmp.create(dir, file.filename().native(), mode); !made) return made;
    if (auto written = tmp.write_all(content); !written) return written;
    // Works as one step because both names are in the same folder. If the file is a symbolic link,
    // the link is replaced, not what it points to.
    if (::rename(tmp.path().c_str(), file.c_str()) != 0) return fail(os_error(errno));
    tmp.release();
    sync_folder(dir);
    return {};
}

Result<fs::path> write_new_file_atomic(const fs::path& dir, std::string_view content,
                                       const FileNamer& name, int attempts, mode_t mode) {
    if (attempts < 1) return fail(os_error(EEXIST));
    TempFile tmp;
    // name(0) only shapes the temporary name here; the loop asks for it again as the first target.
    if (auto made = tmp.create(dir, name(0), mode); !made) return fail(made.error());
    if (auto written = tmp.write_all(content); !written) return fail(written.error());
    // The content is written once; a taken name costs only another rename.
    for (int n = 0; n < attempts; ++n) {
        fs::path target = dir / name(n);
        auto moved = move_no_replace(tmp.path(), target);
        if (!moved) return fail(moved.error());
        if (*moved) {
            tmp.release();
            sync_folder(dir);
            return target;
        }
    }
    return fail(os_error(EEXIST));
}

Result<void> move_into_place(const fs::path& tmp, const fs::path& target) {
    const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return fail(os_error(errno));
    // fsync acts on the file, not on this descriptor's writes, so a read-only one also flushes
    // what another writer wrote.
    const int synced = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (synced != 0) return fail(os_error(err));
    // When this fails, tmp is left where it is for the caller to deal with.
    auto moved = move_no_replace(tmp, target);
    if (!moved) return fail(moved.error());
    if (!*moved) return fail(os_error(EEXIST));
    sync_folder(folder_of(target));
    return {};
}

WriteBehind::WriteBehind(const fs::path& file)
    : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {}

WriteBehind::~WriteBehind() {
    if (fd_ >= 0) ::close(fd_);
}

// With sizes 10, 25 and 40 at three calls: the first starts bytes 0-10; the second starts 10-25
// and waits for 0-10; the third starts 25-40 and waits for 10-25. The wait is thus always one step
// behind. It flushes no metadata, so it does not replace fsync.
void WriteBehind::advance() {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size <= started_) return;
    (void)::sync_file_range(fd_, started_, st.st_size - started_, SYNC_FILE_RANGE_WRITE);
    // A length of 0 would mean "to the end of the file" to sync_file_range, so an empty range must
    // be skipped.
    if (started_ > written_)
        (void)::sync_file_range(
            fd_, written_, started_ - written_,
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    written_ = started_;
    started_ = st.st_size;
}

Result<void> append_to_file(const fs::path& file, std::string_view bytes, bool sync) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return fail(os_error(errno));
    struct stat st {};
    // The size before the first write is where a failed append is cut back to, so nobody else may
    // append meanwhile.
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    std::string_view left = bytes;
    while (err == 0 && !left.empty()) {
        const ssize_t n = ::write(fd, left.data(), left.size());
        if (n < 0) {
            // An interrupted write leaves err at 0, and the loop tries again.
            if (errno != EINTR) err = errno;
            continue;
        }
        left.remove_prefix(static_cast<std::size_t>(n));
    }
    // A failed flush also leads to the cut below, since by then all the bytes have been written.
    if (err == 0 && sync && ::fdatasync(fd) != 0) err = errno;
    // A part written before the failure would run into the next append.
    if (err != 0 && left.size() != bytes.size()) (void)::ftruncate(fd, st.st_size);
    // The first error is the one reported; a close failure counts only if nothing failed before.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) return fail(os_error(err));
    return {};
}

Result<std::string> read_file(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(os_error(errno));
    std::string out;
    char buf[65536];
    for (;;) {
        // Reads until 0 bytes come back instead of relying on the file's size, which may change
        // or, as in /proc, be given as 0.
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail(os_error(err));
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// For showing only: once bytes are repaired, the text may no longer name the file.
std::string path_text(const fs::path& path) { return json::repair_utf8(path.native()); }

}  // namespace brovika::platform
