/*
 * Polls a device over HTTP: a read sends a request, follows redirects itself and maps the JSON
 * reply to telemetry samples by the profile's field map. The profile copied at construction
 * supplies the URL, method and headers, and one deadline covers all hops of a read. open checks
 * only that the field map is not empty, so network errors first show in read. The sequence number
 * and the start of the last reply carry over from one read to the next.
 */
#include "hardware/connectors/http_polling.hpp"

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/curl_log.hpp"
#include "core/log.hpp"
#include "core/secret_text.hpp"
#include "hardware/parsers/json_payload.hpp"
#include "json/utf8.hpp"

namespace brovika::hardware {

namespace {

constexpr std::string_view kTarget = "kalvetra_brovika_lib::hardware";
constexpr std::size_t kRawChars = 240;
constexpr long kConnectCapMs = 30000;

// One deleter with three overloads, since curl frees each kind of handle with its own function.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
template <class T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

std::string_view trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(kSpace);
    if (b == std::string_view::npos) return {};
    // For " Accept " the first kept index is 1 and the last is 6, so the length is 6 - 1 + 1 = 6.
    return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

bool equals_nocase(std::string_view a, std::string_view b) {
    // Folds ASCII letters only, whatever the locale, which is enough for header names and methods.
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool is_token(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                        (c >= 'A' && c <= 'Z') ||
                        std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

// The request's header lines: the profile's "name: value" texts, then the bearer token.
// A name that is no header token, or a value with a line break, would let a profile write
// arbitrary lines into the request: such a text is skipped.
std::vector<std::string> request_headers(const NetworkConfig& net) {
    std::vector<std::string> lines;
    const bool bearer = !net.auth_token.empty();
    for (const auto& text : net.headers) {
        // The first colon splits the text, so "X-Time: 12:30" keeps 12:30 as its value. A text
        // without a colon is dropped without a log entry.
        const auto colon = text.find(':');
        if (colon == std::string::npos) continue;
        const auto name = trim(std::string_view(text).substr(0, colon));
        const auto value = trim(std::string_view(text).substr(colon + 1));
        // The explicit length 3 keeps the NUL in the searched set; as a plain C string the literal
        // would end before it.
        if (!is_token(name) ||
            value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
            // Only the name is logged, as the value may be a credential.
            BROVIKA_EVENT(log::Level::Warn, kTarget, "http header skipped",
                          {"name", std::string(name)});
            continue;
        }
        if (bearer && equals_nocase(name, "Authorization")) continue;  // the token replaces it
        // "Name;" is curl's way to send a header with an empty value.
        lines.push_back(value.empty() ? fmt::format("{};", name)
                                      : fmt::format("{}: {}", name, value));
    }
    if (bearer) lines.push_back("Authorization: Bearer " + net.auth_token);
    return lines;
}

// Scheme, host and port: what a redirect must keep for the credentials to follow it.
std::optional<std::string> origin_of(const std::string& url) {
    CurlPtr<CURLU> u(curl_url());
    // A URL that does not parse, such as one without a scheme, has no origin.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    std::string out;
    for (auto part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        // The flag fills in the scheme's default port, so an http URL without a port equals the
        // same one with port 80.
        if (curl_url_get(u.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK)
            return std::nullopt;
        std::string piece(text);
        curl_free(text);
        for (auto& c : piece)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // The separator keeps the pieces apart: host "h1" with port 80 must not equal host "h"
        // with port 180.
        out += piece + '\x1f';
    }
    return out;
}

struct Body {
    std::string bytes;
    bool too_large = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // Checked before appending, so the buffer stays within kMaxBody; a body of exactly that size
    // is accepted.
    if (body->bytes.size() + n > HttpPollingConnector::kMaxBody) {
        body->too_large = true;
        return 0;  // curl ends the transfer
    }
    body->bytes.append(data, n);
    return n;
}

// The last reply's status (0 before any head arrived) and body.
struct Reply {
    long status = 0;
    Body body;
};

}  // namespace

std::string http_polling_url(const HardwareProfile& profile) {
    const auto& net = profile.network;
    // A full URL wins over host, port and the tls switch.
    if (!net.url.empty()) return net.url;
    return fmt::format("{}://{}:{}", net.tls ? "https" : "http", net.host, net.port);
}

HttpPollingConnector::HttpPollingConnector(const HardwareProfile& profile)
    : profile_(clone_hardware_profile(profile)) {}

ConnectorInfo HttpPollingConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& m : profile_.network.json_map) ids.push_back(m.channel_id);
    return {std::move(ids), "http_polling", false, false, false, true};
}

HwResult<void> HttpPollingConnector::open() {
    if (profile_.network.json_map.empty())
        return hw_fail(HardwareErrorCode::config, "HTTP profile has no JSON field map");
    return {};
}

HwResult<std::vector<TelemetrySample>> HttpPollingConnector::read() {
    using Clock = std::chrono::steady_clock;
    const std::string url = http_polling_url(profile_);
    const auto timeout = device_timeout(profile_);
    const auto deadline = Clock::now() + timeout;
    // A method other than POST, in whatever letter case, is sent as a GET.
    const bool post = equals_nocase(profile_.network.method, "POST");
    const auto header_lines = request_headers(profile_.network);
    const auto first_origin = origin_of(url);

    auto transport = [&](std::string_view why) {
        return hw_fail(HardwareErrorCode::disconnected, fmt::format("HTTP transport: {}", why));
    };

    init_curl_once();
    // Redirects are followed here rather than by curl: the token and the custom headers must
    // not follow one that leaves the original scheme, host and port.
    std::string target = url;
    // Once cleared this stays cleared, even if a later redirect leads back to the first origin.
    bool credentials = true;
    bool as_post = post;
    Reply reply;
    for (int hop = 0;; ++hop) {
        // Each hop gets what is left: if the first of 3000 ms takes 1200, the second has 1800.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // This must come before the options below, because curl takes a timeout of 0 as no limit.
        if (left.count() <= 0) return transport("operation timed out");
        char error_text[CURL_ERROR_SIZE] = {};  // outlives the handle that writes it
        // A new handle per hop, so no header or POST setting carries over from the previous
        // request.
        CurlPtr<CURL> curl(curl_easy_init());
        if (!curl) return transport("cannot create a client");
        CurlPtr<curl_slist> headers;
        if (credentials) {
            for (const auto& line : header_lines) {
                curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
                // On failure the old list is untouched and headers still frees it. On success
                // release must come before reset: append usually returns the same head, and reset
                // would free the list it is about to hold.
                if (!grown) return transport("out of memory");
                (void)headers.release();
                headers.reset(grown);
            }
        }
        // Drops the status and body of the previous hop, which would otherwise count towards this
        // one.
        reply = Reply{};
        CURL* c = curl.get();
        enable_curl_log(c);
        curl_easy_setopt(c, CURLOPT_URL, target.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_PROXY, "");
        // The star matches every host, so a proxy set in the environment is not used either.
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        // Connecting may take 30 s when 60 s are left, but only 3 s when 3 s are left.
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                         std::min(static_cast<long>(left.count()), kConnectCapMs));
        // Keeps curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
        // Stops early when the reply announces too large a size; collect bounds the replies that
        // announce none.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBody));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
        if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        if (as_post) {
            // Setting the post fields makes the request a POST, and the size of 0 sends it without
            // a body.
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, 0L);
        }
        const CURLcode rc = curl_easy_perform(c);
        // Read even after a failed transfer: a status of 0 then means that no head arrived.
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
        const std::string why = error_text[0] ? std::string(error_text) : curl_easy_strerror(rc);
        // Tested before the transfer result, so a 404 with a broken or oversized body is still
        // reported as HTTP 404.
        if (reply.status >= 400) {
            return hw_fail(HardwareErrorCode::io,
                           fmt::format("HTTP {} from {}", reply.status, mask_url_secrets(url)));
        }
        if (rc != CURLE_OK) {
            // A reply whose head arrived failed in its body.
            if (reply.body.too_large || rc == CURLE_FILESIZE_EXCEEDED)
                return hw_fail(HardwareErrorCode::io,
                               fmt::format("read body: body exceeds {} bytes", kMaxBody));
            if (reply.status > 0) return hw_fail(HardwareErrorCode::io, "read body: " + why);
            return transport(why);
        }
        char* location = nullptr;
        // A 3xx reply that names no target ends the loop too, and its body is parsed like a normal
        // reply.
        if (reply.status < 300 || reply.status >= 400 ||
            curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            break;
        // hop starts at 0, so a limit of n redirects allows n + 1 requests.
        if (hop == kMaxRedirects) return transport("too many redirects");
        // Copied at once, since the text belongs to the handle, which is gone by the next hop.
        target = location;
        // The first test matters when neither URL has an origin: two empty optionals compare equal
        // and would keep the credentials.
        if (credentials && (!first_origin || origin_of(target) != first_origin))
            credentials = false;
        // 301, 302 and 303 turn a POST into a GET, as browsers do.
        if (reply.status != 307 && reply.status != 308) as_post = false;
    }

    const std::string text = json::repair_utf8(reply.body.bytes);
    // Stored before parsing, so a reply that is not valid JSON can still be shown through
    // last_raw_packet.
    last_raw_ = json::utf8_prefix(text, kRawChars);
    auto doc = parse_json_payload(text);
    if (!doc) return tl::unexpected(std::move(doc.error()));
    // Reached only by a reply that parsed, so failed reads use up no sequence number.
    const std::uint64_t s = sequence_++;
    return map_json_document(profile_, *doc, mask_url_secrets(url), "http_polling", s);
}

std::optional<std::string> HttpPollingConnector::last_raw_packet() const {
    // Empty before the first reply and after one without a body; a read that fails earlier leaves
    // the previous text in place.
    if (last_raw_.empty()) return std::nullopt;
    return last_raw_;
}

}  // namespace brovika::hardware
