#pragma once
// Signed updates: the manifest on the download host names, per platform, a package (the new
// program file) and its minisign signature. A package is held in memory, checked against the
// build's public key and only then written over the program file, atomically. Manifest format:
// README, "Updates".
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/error.hpp"
#include "shell/minisign.hpp"

namespace brovika::shell {

inline constexpr std::string_view kUpdatePlatform = "linux-x86_64";

// A download that brings fewer than `min_bytes` over any `window` has stalled and is given up:
// a trickle would otherwise hold the download, and the banner's progress, for its whole deadline.
struct StallRule {
    std::chrono::milliseconds window{30000};
    std::uint64_t min_bytes = 1024;
};

struct UpdaterOptions {
    std::string endpoint;    // https URL of the manifest; packages must be on the same host
    std::string public_key;  // minisign public-key file, base64 (or its text)
    std::string current_version;
    std::filesystem::path program;  // the file an install replaces
    std::string ca_file;            // empty: the system's certificate authorities
    std::size_t max_manifest_bytes = 1 << 20;
    std::size_t max_package_bytes = std::size_t{512} << 20;
    std::chrono::milliseconds connect_timeout{30000};
    std::chrono::milliseconds manifest_timeout{30000};
    StallRule stall;
    // And so is one that has not ended this long after it began, however it trickles.
    std::chrono::milliseconds download_timeout{std::chrono::hours(1)};
};

struct UpdateOffer {
    std::string version;
    std::string notes;
    std::string date;
    std::string url;
    std::string signature;  // the .minisig file's text
};

struct DownloadEvent {
    enum class Kind { started, progress, finished } kind;
    std::optional<std::uint64_t> content_length;  // started: the server's total, when given
    std::uint64_t chunk_length = 0;               // progress: bytes since the last event
};
using DownloadListener = std::function<void(const DownloadEvent&)>;

// "https://host[:port]" of an https URL, lower-cased, or nullopt for anything else (another
// scheme, user info, no host).
std::optional<std::string> https_origin(std::string_view url);

// The offer in a manifest for this platform when it is newer than `current`; nullopt when it is
// not newer or names no package for this platform. Fails on an unreadable manifest or a package
// URL off `origin`.
Result<std::optional<UpdateOffer>> read_update_manifest(std::string_view text,
                                                        std::string_view current,
                                                        std::string_view origin);

// Bytes of a download held in memory (below, in updater.cpp).
class DownloadBytes;

// Blocking calls, from any thread; one download at a time.
class Updater {
public:
    explicit Updater(UpdaterOptions options);
    ~Updater();

    // The newer release for this platform, or nullopt. Remembers it for download().
    Result<std::optional<UpdateOffer>> check();
    // Downloads the remembered offer of `version` and verifies it; the verified bytes wait for
    // install(). Nothing is written.
    Result<void> download(std::string_view version, const DownloadListener& listener);
    // Writes the verified package over the program file (temporary file, then rename).
    Result<void> install();

    const UpdaterOptions& options() const { return options_; }

private:
    Result<std::unique_ptr<DownloadBytes>> fetch(const std::string& url, std::size_t cap,
                                                 const DownloadListener* listener);

    UpdaterOptions options_;
    std::mutex mutex_;
    std::optional<UpdateOffer> offer_;
    std::unique_ptr<DownloadBytes> verified_;  // package bytes whose signature checked out
    bool downloading_ = false;
};

// The program's own file, resolved at start (after an install the old image's link reads
// "(deleted)").
std::filesystem::path current_program_path();

// Replaces the process image with `program` (so with an installed update), same arguments.
// Returns only when that failed, with the system's text.
using Launcher = std::function<int(const char* path, char* const argv[])>;
Error restart_program(const std::filesystem::path& program, char** argv,
                      const Launcher& launch = {});

}  // namespace brovika::shell
