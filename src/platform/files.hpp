#pragma once
// Files and folders: private folders, whole-file reads, whole-file writes that never leave a
// half-written file behind, and paths as text. Failures carry the operating system's text.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace brovika::platform {

// Modes of new files, before the umask: readable by the user alone, or by whoever the umask
// allows (images and other files the user hands to other programs).
inline constexpr mode_t kPrivateFile = 0600;
inline constexpr mode_t kSharedFile = 0666;

// Sets the process umask to 077, so every file and folder that the process or a library creates
// is the user's alone; files written with kSharedFile still get the mode the user's own umask
// gives. Call once, first thing, before any thread starts.
void restrict_umask();

// Creates `dir` and every missing folder above it with mode 0700; existing folders are left as
// they are.
Result<void> create_private_dirs(const std::filesystem::path& dir);

// Takes group and other permissions away from an existing folder or file (not following a
// symbolic link). Answers whether the mode was wider.
Result<bool> narrow_to_owner(const std::filesystem::path& path);

// Whether `path` itself is a symbolic link (dangling or not).
bool is_symlink(const std::filesystem::path& path);

// An exclusive advisory lock (flock) on a file, held until the object goes away or the process
// ends. The file is created 0600 when missing and is never followed through a symbolic link.
class FileLock {
public:
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    ~FileLock();

    // The lock, nullopt when another open file description holds it, or the failure.
    static Result<std::optional<FileLock>> try_lock(const std::filesystem::path& file);

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Writes `content` to a new temporary file in the folder of `file`, flushes it to disk, renames
// it over `file` and flushes the folder, so readers see the old content or the new, never a
// part. On failure the temporary is gone and an existing `file` is as it was.
Result<void> write_file_atomic(const std::filesystem::path& file, std::string_view content,
                               mode_t mode = kPrivateFile);

// Names a file for attempt n = 0, 1, ...
using FileNamer = std::function<std::string(int n)>;

// The same as write_file_atomic, but the file takes the first of name(0) ... name(attempts - 1)
// in `dir` that is free; an existing file is never replaced ("File exists" when every name is
// taken). Answers the path written.
Result<std::filesystem::path> write_new_file_atomic(const std::filesystem::path& dir,
                                                    std::string_view content, const FileNamer& name,
                                                    int attempts, mode_t mode = kPrivateFile);

// Flushes the finished file `tmp` to disk and renames it to `target` in the same folder, never
// replacing an existing `target` ("File exists"), then flushes the folder: a reader sees the
// complete file under its name or nothing.
Result<void> move_into_place(const std::filesystem::path& tmp, const std::filesystem::path& target);

// Keeps a file that another writer fills from piling up unwritten pages: each advance() hands
// what was added since the last call to the disk and waits for the part before it. A small file
// flushed meanwhile elsewhere on the disk then waits behind a step or two of this one, not behind
// all of it. Best effort: does nothing when the file cannot be opened.
class WriteBehind {
public:
    explicit WriteBehind(const std::filesystem::path& file);
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;
    ~WriteBehind();

    void advance();

private:
    int fd_ = -1;
    off_t written_ = 0;  // on the disk
    off_t started_ = 0;  // handed to the disk
};

// Appends `bytes` to the end of an existing file (never created, never followed through a
// symbolic link), flushed to disk first when `sync`. A write that cannot finish is cut back off,
// so the file ends where it did before and the next append starts clean.
Result<void> append_to_file(const std::filesystem::path& file, std::string_view bytes, bool sync);

// Reads a whole file.
Result<std::string> read_file(const std::filesystem::path& file);

// A path as UTF-8 text, ill-formed bytes repaired (json::repair_utf8).
std::string path_text(const std::filesystem::path& path);

}  // namespace brovika::platform
