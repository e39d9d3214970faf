#pragma once
// Version texts as three numbers, for "is that release newer than this one".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brovika {

struct VersionTriple {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    auto operator<=>(const VersionTriple&) const = default;
};

// Lenient: a missing or unreadable piece counts as 0; a leading lower-case "v" is dropped.
VersionTriple parse_version(std::string_view text);

// A signed release's version, read strictly: "1.2.3", optionally "-rc.1" (a pre-release, which
// comes before 1.2.3 itself) and "+build" (which does not take part in the order); one leading
// "v" is allowed. Anything else is no release version.
struct ReleaseVersion {
    VersionTriple triple;
    std::vector<std::string> pre_release;  // the dot-separated identifiers after "-"
};
std::optional<ReleaseVersion> parse_release_version(std::string_view text);

// Semantic versioning's precedence: the numbers first, then a pre-release below its release,
// numeric identifiers by value and below alphanumeric ones, a shorter list below a longer one.
std::strong_ordering compare_releases(const ReleaseVersion& a, const ReleaseVersion& b);

}  // namespace brovika
