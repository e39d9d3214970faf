#pragma once
// curl's verbose output as events of target "curl": its informational text at debug, header
// lines and data sizes at trace. Credentials in headers and URLs never reach the log.
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <string_view>

#include "core/log.hpp"
#include "core/secret_text.hpp"

namespace brovika {

// curl's global set-up, once per process, before the first handle.
inline void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace curl_log_detail {

inline constexpr std::string_view kTarget = "curl";

// One header line as it may be logged: the value of a credential header is masked, and so are
// the secrets of a URL in any other value or in the request line.
inline std::string masked_header(std::string_view line) {
    const auto colon = line.find(':');
    const auto space = line.find(' ');
    if (colon != std::string_view::npos && (space == std::string_view::npos || space > colon)) {
        const auto name = line.substr(0, colon);
        if (is_credential_name(name)) return std::string(name) + ": [redacted]";
        return std::string(name) + ":" + mask_url_secrets(line.substr(colon + 1));
    }
    // "GET /path?token=... HTTP/1.1", "HTTP/1.1 200 OK": each word on its own.
    std::string out;
    for (std::size_t pos = 0; pos <= line.size();) {
        const auto end = std::min(line.find(' ', pos), line.size());
        if (pos > 0) out.push_back(' ');
        out += mask_url_secrets(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// Emits one event per non-empty line of a block that curl hands over.
template <class Fn>
void for_each_line(std::string_view block, Fn&& fn) {
    while (!block.empty()) {
        auto end = block.find('\n');
        auto line = block.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) fn(line);
        if (end == std::string_view::npos) break;
        block.remove_prefix(end + 1);
    }
}

// What the handle's debug callback does with each piece curl reports.
inline void record(curl_infotype type, std::string_view data) {
    using log::Level;
    switch (type) {
        case CURLINFO_TEXT:
            if (!log::enabled(Level::Debug, kTarget)) return;
            for_each_line(data, [](std::string_view l) { log::event(Level::Debug, kTarget, l); });
            return;
        case CURLINFO_HEADER_IN:
        case CURLINFO_HEADER_OUT: {
            if (!log::enabled(Level::Trace, kTarget)) return;
            const std::string_view arrow = type == CURLINFO_HEADER_IN ? "< " : "> ";
            for_each_line(data, [&](std::string_view l) {
                log::event(Level::Trace, kTarget, std::string(arrow) + masked_header(l));
            });
            return;
        }
        case CURLINFO_DATA_IN:
        case CURLINFO_DATA_OUT:
            // bodies may carry tokens: only their size is logged
            if (!log::enabled(Level::Trace, kTarget)) return;
            log::event(Level::Trace, kTarget,
                       type == CURLINFO_DATA_IN ? "data received" : "data sent",
                       {{"bytes", std::to_string(data.size())}});
            return;
        default:
            return;  // TLS records: opaque
    }
}

inline int debug_callback(CURL*, curl_infotype type, char* data, size_t size, void*) {
    record(type, std::string_view(data, size));
    return 0;
}

}  // namespace curl_log_detail

// Turns on curl's verbose output for this handle when the filter lets curl's debug events
// through, and sends it to the log. True when it did.
inline bool enable_curl_log(CURL* curl) {
    if (!log::enabled(log::Level::Debug, curl_log_detail::kTarget)) return false;
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &curl_log_detail::debug_callback);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    return true;
}

}  // namespace brovika
