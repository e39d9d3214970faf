/*
 * Tests names against a short list of credential words and copies a URL with its secrets replaced.
 * The copy is built in one pass from left to right: scheme and authority, path, query pairs, then
 * the fragment. Each query name goes through the same test as a header name, so both follow one
 * list. Nothing is kept between calls.
 */
#include "core/secret_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace brovika {
namespace {

std::string lower_trimmed(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool is_credential_name(std::string_view name) {
    const std::string n = lower_trimmed(name);
    if (n == "cookie" || n == "set-cookie") return true;
    // A part counts anywhere in the name: "X-Api-Key" matches through "key", "access_token"
    // through "token".
    static constexpr std::array<std::string_view, 6> kParts = {"token",    "key",  "secret",
                                                               "password", "auth", "signature"};
    return std::any_of(kParts.begin(), kParts.end(),
                       [&](std::string_view part) { return n.find(part) != std::string::npos; });
}

std::string mask_url_secrets(std::string_view url, std::string_view mask) {
    std::string out;
    // The authority starts after "scheme://"; its user-info ends at the last "@" before the
    // path, query or fragment.
    std::size_t rest = 0;
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        const auto start = scheme + 3;
        const auto end = std::min(url.find_first_of("/?#", start), url.size());
        const auto at = url.substr(start, end - start).rfind('@');
        out.append(url.substr(0, start));
        if (at != std::string_view::npos) {
            if (!mask.empty()) out.append(mask).append("@");
            rest = start + at + 1;
        } else {
            rest = start;
        }
    }
    const auto query = url.find('?', rest);
    if (query == std::string_view::npos) return out.append(url.substr(rest));
    out.append(url.substr(rest, query + 1 - rest));
    const auto stop = std::min(url.find('#', query), url.size());
    // The bound includes stop: after a trailing "&" one empty pair is visited, adds nothing, and
    // amp + 1 then ends the loop.
    for (std::size_t pos = query + 1; pos <= stop;) {
        const auto amp = std::min(url.find('&', pos), stop);
        const auto pair = url.substr(pos, amp - pos);
        const auto eq = pair.find('=');
        if (eq != std::string_view::npos && is_credential_name(pair.substr(0, eq)))
            out.append(pair.substr(0, eq + 1)).append(mask);
        else
            out.append(pair);
        if (amp < stop) out.push_back('&');
        pos = amp + 1;
    }
    // Without a fragment stop is the URL's size, for which substr gives an empty view.
    return out.append(url.substr(stop));
}

}  // namespace brovika
