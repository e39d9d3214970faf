/*
 * Tables of inputs and expected verdicts for the two gates of the shell: which page addresses
 * count as the app's own, and which invoke key is accepted. The near misses matter most, since
 * each differs from a good value in one respect such as host, port, letter case or length.
 */
#include <gtest/gtest.h>

#include "shell/security.hpp"

namespace {

using namespace brovika::shell;

TEST(TrustedOrigin, OnlyTheAppsOwnPage) {
    struct Case {
        const char* uri;
        bool trusted;
    };
    const Case cases[] = {
        {"app://main/index.html", true},
        {"app://main/", true},
        {"app://main/assets/app.js?x=1#y", true},
        {"app://main", false},  // WebKit always reports a path; a bare origin is not a page
        {"app://other/index.html", false},
        {"app://main.evil/index.html", false},
        {"app://main:8080/index.html", false},
        {"app://mainx/", false},
        {"app://user@main/", false},
        {"APP://main/index.html", false},
        {"http://main/index.html", false},
        {"http://127.0.0.1:8765/", false},
        {"https://app.kalvetra.io/", false},
        {"about:blank", false},
        {"file:///usr/share/index.html", false},
        {"data:text/html,<p>", false},
        {"", false},
    };
    // The streamed address names the failing row, as the loop goes on after a mismatch.
    for (const auto& c : cases) EXPECT_EQ(is_trusted_origin(c.uri), c.trusted) << c.uri;
}

TEST(TrustedOrigin, NavigationStaysOnTheAppOrBlank) {
    EXPECT_TRUE(is_internal_navigation("app://main/index.html"));
    EXPECT_TRUE(is_internal_navigation("about:blank"));
    // Shares the about: scheme with the accepted blank page, so the scheme alone must not be
    // enough.
    EXPECT_FALSE(is_internal_navigation("about:srcdoc"));
    EXPECT_FALSE(is_internal_navigation("https://example.com/"));
    EXPECT_FALSE(is_internal_navigation("app://other/"));
}

TEST(InvokeKey, FreshRandomHexPerLaunch) {
    auto a = make_invoke_key();
    auto b = make_invoke_key();
    // Both keys must exist before the lines below dereference them.
    ASSERT_TRUE(a && b);
    // Two hex digits stand for one byte, so 64 digits carry 32 bytes.
    EXPECT_EQ(a->size(), 64u);
    EXPECT_EQ(a->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(*a, *b);
}

TEST(InvokeKey, OnlyTheExactKeyMatches) {
    const std::string key(64, 'a');
    struct Case {
        std::string given;
        bool match;
    };
    // The wrong last character shows that the comparison reaches the end of the key, and the
    // capitals show that letter case counts.
    const Case cases[] = {
        {key, true},
        {std::string(63, 'a') + "b", false},
        {std::string(63, 'a'), false},  // a prefix
        {key + "a", false},             // an extension
        {std::string(64, 'A'), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(invoke_key_matches(key, c.given), c.match) << c.given;
    // A launch without a key (none generated) accepts nothing, not even an empty key.
    EXPECT_FALSE(invoke_key_matches("", ""));
}

}  // namespace
