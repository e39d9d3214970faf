#pragma once
// Version texts as three numbers, for "is that release newer than this one".
#include <compare>
#include <cstdint>
#include <string_view>

namespace brovika {

struct VersionTriple {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    auto operator<=>(const VersionTriple&) const = default;
};

// Lenient: a missing or unreadable piece counts as 0; a leading lower-case "v" is dropped.
VersionTriple parse_version(std::string_view text);

}  // namespace brovika
