#pragma once
// Files and folders: private folders, whole-file reads, whole-file writes that never leave a
// half-written file behind, and paths as text. Failures carry the operating system's text.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace brovika::platform {

// Modes of new files, before the umask: readable by the user alone, or by whoever the umask
// allows (images and other files the user hands to other programs).
inline constexpr mode_t kPrivateFile = 0600;
inline constexpr mode_t kSharedFile = 0666;

// Creates `dir` and every missing folder above it with mode 0700; existing folders are left as
// they are.
Result<void> create_private_dirs(const std::filesystem::path& dir);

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

// Reads a whole file.
Result<std::string> read_file(const std::filesystem::path& file);

// A path as UTF-8 text, ill-formed bytes repaired (json::repair_utf8).
std::string path_text(const std::filesystem::path& path);

}  // namespace brovika::platform
