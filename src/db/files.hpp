#pragma once
// File-system helpers of the database folder: private folders, whole-file writes, name rules.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace brovika::db {

// The operating system's text for an errno value.
std::string os_error_text(int err);

// Creates `dir` and every missing folder above it with mode 0700; existing folders are left as
// they are. The error is the operating system's text.
Result<void> create_private_dirs(const std::filesystem::path& dir);

// Writes `content` to a temporary file (mode 0600) beside `file`, flushes it and renames it over
// `file`, so readers see either the old or the new content. The error is the OS text.
Result<void> write_file_atomic(const std::filesystem::path& file, std::string_view content);

// Reads a whole file; the error is the OS text.
Result<std::string> read_file(const std::filesystem::path& file);

// One path component: not empty, not "." or "..", without "/", "\" or ":".
bool is_bare_file_name(std::string_view name);

// A snapshot file of the backup store: "brovika-" ... ".sqlite".
bool is_snapshot_file_name(std::string_view name);

// A path as UTF-8 text; bytes that are not valid UTF-8 become U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace brovika::db
