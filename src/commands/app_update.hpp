#pragma once
// check_for_update: whether a newer version has been published on the download host. Every
// failure of the network, the server or the manifest answers "no update".
#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/row.hpp"
#include "core/error.hpp"
#include "core/version.hpp"
#include "core/version_triple.hpp"
#include "json/error.hpp"

namespace brovika::bridge {
class Runtime;
}

namespace brovika::commands {

inline constexpr std::string_view kAppVersion = kVersion;
inline constexpr std::string_view kManifestPath = "/brovika/latest.json";

// The manifest document: an object with `version` (required), `notes` and `url`, or an array of
// one to three strings in that order.
struct Manifest {
    std::string version;
    std::string notes;
    std::string url;
    bool operator==(const Manifest&) const = default;
};

// The reply, members in this order.
struct UpdateInfo {
    std::string current;
    std::string latest;
    bool update_available = false;
    std::string url;
    std::string notes;
    bool operator==(const UpdateInfo&) const = default;
};

using brovika::parse_version;
using brovika::VersionTriple;

// Strict: duplicate keys, values that are not strings (null included), a missing version and
// anything after the document refuse the manifest.
json::ReadResult<Manifest> read_manifest(std::string_view text);

// "https://" + host + kManifestPath; a host given with its scheme keeps it.
std::string manifest_url_for_host(std::string_view host);
// The manifest address on the build's download host.
std::string manifest_url();

struct FetchOptions {
    std::string url;
    // Covers the request and reading the reply.
    std::chrono::milliseconds deadline{6000};
    std::chrono::milliseconds connect_timeout{30000};
    long max_redirects = 5;
    std::string ca_file;  // empty: the system's certificate authorities
};
FetchOptions default_fetch_options();

// Where check_for_update looks: the build's download host, or under --automation the host of
// the updater's test endpoint (BROVIKA_TEST_UPDATE_ENDPOINT) with its certificate
// (BROVIKA_TEST_UPDATE_CA_FILE), so an end-to-end test can publish a manifest.
struct UpdateCheckSource {
    FetchOptions options = default_fetch_options();
};
UpdateCheckSource update_check_source(bool automation);

template <>
struct StateKey<UpdateCheckSource> {
    static constexpr std::string_view value = "upd";
};

// Blocking. nullopt on any failure: resolution, connection, TLS, the deadline, HTTP status 400
// or above, more than max_redirects redirects, or an unreadable manifest.
std::optional<Manifest> fetch_update_manifest();
std::optional<Manifest> fetch_update_manifest(const FetchOptions& options);

// The reply for a fetch result against the running version (or `current`); no manifest gives
// current == latest and no update.
UpdateInfo update_info_for(const std::optional<Manifest>& manifest);
UpdateInfo update_info_for(const std::optional<Manifest>& manifest, std::string_view current);
std::string to_json(const UpdateInfo& info);

// Runs the fetch on the blocking pool and calls `done` there with the reply. `done` gets an
// error only when the fetch task itself failed.
using SpawnBlocking = std::function<void(std::function<void()>)>;
void check_for_update(const SpawnBlocking& spawn_blocking,
                      std::function<void(Result<UpdateInfo>)> done,
                      FetchOptions options = default_fetch_options());
void check_for_update(bridge::Runtime& runtime, std::function<void(Result<UpdateInfo>)> done,
                      FetchOptions options = default_fetch_options());

// check_for_update: a task on the runtime; the fetch itself runs on the blocking pool.
std::span<const Row> app_update_rows();

}  // namespace brovika::commands
