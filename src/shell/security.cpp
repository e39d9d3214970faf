#include "shell/security.hpp"

#include <cerrno>
#include <cstring>

#include <sys/random.h>

namespace brovika::shell {
namespace {

bool starts_with_ci(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool is_trusted_origin(std::string_view uri) {
    // The slash matters: "app://main.evil/" and "app://main:1/" are other origins.
    return uri.size() > kAppOrigin.size() && uri.substr(0, kAppOrigin.size()) == kAppOrigin &&
           uri[kAppOrigin.size()] == '/';
}

bool is_internal_navigation(std::string_view uri) {
    return is_trusted_origin(uri) || uri == "about:blank";
}

bool is_external_url(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    if (starts_with_ci(url, "https://") || starts_with_ci(url, "http://")) {
        auto host = url.substr(url.find("//") + 2);
        return !host.empty() && host[0] != '/';
    }
    return (starts_with_ci(url, "mailto:") || starts_with_ci(url, "tel:")) &&
           url.size() > url.find(':') + 1;
}

Result<std::string> make_invoke_key() {
    unsigned char raw[32];
    size_t got = 0;
    while (got < sizeof raw) {
        ssize_t n = getrandom(raw + got, sizeof raw - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Error(std::strerror(errno)).context("generating the invoke key"));
        }
        got += static_cast<size_t>(n);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string key;
    key.reserve(64);
    for (unsigned char b : raw) {
        key += hex[b >> 4];
        key += hex[b & 0xf];
    }
    return key;
}

bool invoke_key_matches(std::string_view expected, std::string_view given) {
    if (expected.empty()) return false;
    // Length is not secret (every key has 64 digits); the content comparison is constant-time.
    unsigned diff = expected.size() != given.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        diff |= static_cast<unsigned char>(expected[i]) ^ g;
    }
    return diff == 0;
}

}  // namespace brovika::shell
