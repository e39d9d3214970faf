#pragma once
// The user interface embedded in the program: Brotli-compressed files in a table sorted by
// path, generated at build time by tools/embed_assets, served only from memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.hpp"

namespace brovika::shell {

struct Asset {
    std::string_view path;  // relative, '/'-separated, e.g. "assets/index-3f2a.js"
    std::string_view mime;
    const std::uint8_t* data;  // Brotli stream
    std::size_t size;
    std::size_t original_size;
};

using AssetTable = std::span<const Asset>;

// The application's own bundle (generated).
AssetTable embedded_assets();

// The policy that index.html carries: only the bundle's own scripts; inline styles for Vuetify;
// the icon font and data:/blob: images; connections to the cloud (https:, wss:) and to local
// devices on 127.0.0.1.
std::string_view content_security_policy();

struct AssetResponse {
    int status = 200;
    std::string mime;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// The entry for a request path ("/" and "" mean index.html; a leading '/' is ignored), or
// nullptr. Binary search: the table is sorted by path.
const Asset* find_asset(AssetTable table, std::string_view request_path);

// The decompressed asset for a request path, or 404. index.html is served with the CSP, both as
// a header and as a meta element at the top of its head.
AssetResponse serve_asset(AssetTable table, std::string_view request_path);

// Checks what serving relies on: paths strictly sorted and unique, and an index.html.
Result<void> check_asset_table(AssetTable table);

// Adds the CSP meta element right after the <head> tag (or at the very top when there is none).
std::string inject_csp_meta(std::string_view html);

}  // namespace brovika::shell
