#pragma once
// Name rules of the backups folder.
#include <string_view>

namespace brovika::db {

// One path component: not empty, not "." or "..", without "/", "\" or ":".
bool is_bare_file_name(std::string_view name);

// A snapshot file of the backup store: "brovika-" ... ".sqlite".
bool is_snapshot_file_name(std::string_view name);

}  // namespace brovika::db
