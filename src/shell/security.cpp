/*
 * Matches page URLs against the application's origin, and draws and compares the random key of
 * bridge calls. No state is kept here: the caller holds the key from make_invoke_key and passes it
 * as `expected`.
 */
#include "shell/security.hpp"

#include <cerrno>

#include <sys/random.h>

namespace brovika::shell {
bool is_trusted_origin(std::string_view uri) {
    // The slash matters: "app://main.evil/" and "app://main:1/" are other origins.
    return uri.size() > kAppOrigin.size() && uri.substr(0, kAppOrigin.size()) == kAppOrigin &&
           uri[kAppOrigin.size()] == '/';
}

bool is_internal_navigation(std::string_view uri) {
    return is_trusted_origin(uri) || uri == "about:blank";
}

Result<std::string> make_invoke_key() {
    unsigned char raw[32];
    size_t got = 0;
    while (got < sizeof raw) {
        // getrandom may fill fewer bytes than asked or be interrupted by a signal, so the loop
        // resumes at `got`.
        ssize_t n = getrandom(raw + got, sizeof raw - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Error(os_error_text(errno)).context("generating the invoke key"));
        }
        got += static_cast<size_t>(n);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string key;
    key.reserve(64);
    for (unsigned char b : raw) {
        // High digit first: byte 0x3f becomes "3f".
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
        // A shorter `given` reads as zeros, so the loop length depends on `expected` alone.
        unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        diff |= static_cast<unsigned char>(expected[i]) ^ g;
    }
    return diff == 0;
}

}  // namespace brovika::shell
