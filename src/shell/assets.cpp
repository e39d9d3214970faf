/*
 * Answers requests for the embedded user interface straight from a table held by the caller.
 * serve_asset normalises the path, finds the entry by binary search, decompresses it in one call
 * and, for index.html alone, adds the policy to both the body and the headers. Nothing is cached,
 * so each request decompresses its file again. The search depends on the order that
 * check_asset_table verifies, so that check belongs before the first request.
 */
#include "shell/assets.hpp"

#include <algorithm>

#include <brotli/decode.h>

namespace brovika::shell {
namespace {

constexpr std::string_view kIndex = "index.html";

// Plain http and ws reach this machine's loopback only. WebKit's policy parser takes no IPv6
// literal, so [::1] cannot be listed without allowing every plain-http host.
constexpr std::string_view kCsp =
    "default-src 'self'; "
    "script-src 'self'; "
    "style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:; "
    "img-src 'self' data: blob:; "
    "connect-src 'self' https: wss: http://127.0.0.1:* ws://127.0.0.1:* http://localhost:* "
    "ws://localhost:*; "
    "media-src 'self' data: blob:; "
    "worker-src 'self'; "
    "object-src 'none'; "
    "frame-src 'none'; "
    "base-uri 'none'; "
    "form-action 'none'";

// Strips every leading slash, so "", "/" and "//" all become index.html, while "/assets/a.js"
// becomes "assets/a.js". Nothing else is decoded or folded. The result views either the argument
// or kIndex, so it must not outlive the caller's path.
std::string_view normalise(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path.empty() ? kIndex : path;
}

AssetResponse not_found() {
    AssetResponse r;
    r.status = 404;
    r.mime = "text/plain; charset=utf-8";
    r.body = "not found";
    return r;
}

// Folds ASCII capitals in `text` only, so `word` must be given in lower case: "<HEAD" matches
// "<head", but a `word` of "<HEAD" would match nothing.
bool iequals_prefix(std::string_view text, size_t at, std::string_view word) {
    if (text.size() < at + word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

std::string_view content_security_policy() { return kCsp; }

const Asset* find_asset(AssetTable table, std::string_view request_path) {
    auto path = normalise(request_path);
    auto it = std::lower_bound(table.begin(), table.end(), path,
                               [](const Asset& a, std::string_view p) { return a.path < p; });
    // lower_bound yields the first path not less than the one asked for, so a miss can still land
    // on an entry: with "a.js" and "c.js", a search for "b.js" stops at "c.js". Only the equality
    // test tells the two apart.
    return it != table.end() && it->path == path ? &*it : nullptr;
}

std::string inject_csp_meta(std::string_view html) {
    std::string meta = "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    // The policy goes in unescaped, so kCsp must stay free of double quotes; one would end the
    // content attribute early.
    meta += kCsp;
    meta += "\">";
    // "<head" followed by '>' or attributes; "<header" is not a head tag.
    for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        if (!iequals_prefix(html, at, "<head")) continue;
        size_t after = at + 5;
        if (after < html.size() && html[after] != '>' && html[after] != ' ' &&
            html[after] != '\t' && html[after] != '\n' && html[after] != '\r')
            continue;
        size_t close = html.find('>', after);
        // A head tag that is never closed offers no place to insert, so the element goes in front
        // of the whole text instead.
        if (close == std::string_view::npos) break;
        std::string out(html.substr(0, close + 1));
        out += meta;
        out += html.substr(close + 1);
        return out;
    }
    return meta + std::string(html);
}

AssetResponse serve_asset(AssetTable table, std::string_view request_path) {
    const Asset* asset = find_asset(table, request_path);
    if (!asset) return not_found();

    AssetResponse r;
    r.mime = std::string(asset->mime);
    r.body.resize(asset->original_size);
    // Passed in as the room available and returned as the bytes written. A stream shorter than the
    // recorded size therefore fails the comparison below instead of being served with trailing
    // zero bytes.
    size_t out_size = r.body.size();
    auto* out = reinterpret_cast<std::uint8_t*>(r.body.data());
    if (BrotliDecoderDecompress(asset->size, asset->data, &out_size, out) !=
            BROTLI_DECODER_RESULT_SUCCESS ||
        out_size != asset->original_size) {
        r.status = 500;
        r.mime = "text/plain; charset=utf-8";
        r.body = "corrupt embedded asset";
        return r;
    }
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    // Compares the entry's own path, not the request, so "/" and "/index.html" both get the
    // policy.
    if (asset->path == kIndex) {
        r.body = inject_csp_meta(r.body);
        r.headers.emplace_back("Content-Security-Policy", std::string(kCsp));
        r.headers.emplace_back("Cache-Control", "no-cache");
    }
    return r;
}

Result<void> check_asset_table(AssetTable table) {
    for (size_t i = 1; i < table.size(); ++i) {
        if (!(table[i - 1].path < table[i].path))
            return fail(Error("asset paths out of order at \"" + std::string(table[i].path) + "\"")
                            .context("checking the embedded user interface"));
    }
    // Comes after the order check because the lookup is itself a binary search. An empty table
    // passes the loop and is refused here.
    if (!find_asset(table, kIndex))
        return fail(Error("no index.html").context("checking the embedded user interface"));
    return {};
}

}  // namespace brovika::shell
