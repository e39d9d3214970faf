/*
 * Judges names by their text alone, without looking at the disk.
 */
#include "db/files.hpp"

namespace brovika::db {

bool is_bare_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool is_snapshot_file_name(std::string_view name) {
    constexpr std::string_view prefix = "brovika-";
    constexpr std::string_view suffix = ".sqlite";
    // The size test comes first so that prefix and suffix cannot overlap: "brovika-.sqlite", 8 + 7
    // = 15 bytes, is the shortest match.
    return name.size() >= prefix.size() + suffix.size() &&
           name.substr(0, prefix.size()) == prefix &&
           name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace brovika::db
