/*
 * Checks which version texts parse_release_version accepts and how compare_releases orders the
 * results, pre-release labels included.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/version_triple.hpp"

namespace brovika {
namespace {

// A failed parse is recorded as a test failure, and a default value is returned so that the
// remaining comparisons still run.
ReleaseVersion release(const std::string& text) {
    auto v = parse_release_version(text);
    EXPECT_TRUE(v) << text;
    return v.value_or(ReleaseVersion{});
}

// Numeric labels sort by value and below words, so beta.2 precedes beta.11 and alpha.1 precedes
// alpha.beta. rc.1 precedes rc1 because its first label, rc, is a prefix of rc1.
TEST(ReleaseVersion, PreReleasesComeBeforeTheirReleaseInSemanticOrder) {
    // Each below the next.
    const std::vector<std::string> ascending = {
        "0.9.99",       "1.0.0-alpha",   "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
        "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",    "1.0.0-rc1",        "1.0.0",
        "1.0.1-0",      "1.0.1",         "1.10.0",        "99.0.0-rc1",       "99.0.0",
    };
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        SCOPED_TRACE(ascending[i] + " < " + ascending[i + 1]);
        EXPECT_TRUE(compare_releases(release(ascending[i]), release(ascending[i + 1])) < 0);
        EXPECT_TRUE(compare_releases(release(ascending[i + 1]), release(ascending[i])) > 0);
    }
    // Build metadata takes no part; numeric identifiers compare by value at any length.
    EXPECT_TRUE(compare_releases(release("v2.0.0+build.7"), release("2.0.0")) == 0);
    EXPECT_TRUE(compare_releases(release("2.0.0-rc.007"), release("2.0.0-rc.7")) == 0);
    // Both labels exceed 64 bits, so converting them to a built-in integer would break this.
    EXPECT_TRUE(compare_releases(release("2.0.0-rc.99999999999999999999"),
                                 release("2.0.0-rc.100000000000000000000")) < 0);
    const auto rc = release("99.0.0-rc1");
    EXPECT_EQ(rc.triple, (VersionTriple{99, 0, 0}));
    EXPECT_EQ(rc.pre_release, std::vector<std::string>{"rc1"});
}

// An oversized number is refused here, unlike in a pre-release label. Spaces are not trimmed, and
// a capital V is no substitute for the accepted v.
TEST(ReleaseVersion, AnythingButThreeNumbersAndItsLabelsIsRefused) {
    for (const char* text : {"", "1", "1.2", "1.2.3.4", "1.2.x", "1..3", "1.2.3-", "1.2.3-rc..1",
                             "1.2.3-rc_1", "1.2.3+", " 1.2.3", "1.2.3 ", "V1.2.3", "-1.2.3",
                             "+1.2.3", "1.2.99999999999999999999", "latest"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_release_version(text));
    }
}

}  // namespace
}  // namespace brovika
