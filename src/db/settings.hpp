#pragma once
// The key/value settings and the chart analyses. Each function runs one statement on a
// connection that the caller holds locked.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "core/error.hpp"

namespace brovika::db {

// The stored value, reserved keys included; nullopt when the key has no row.
Result<std::optional<std::string>> get_setting(sqlite3* conn, std::string_view key);

// Inserts or replaces; any key and any value (the empty text clears a setting) are accepted.
Result<void> set_setting(sqlite3* conn, std::string_view key, std::string_view value);

// Every setting whose key does not begin with an underscore.
Result<std::map<std::string, std::string>> all_settings(sqlite3* conn);

Result<std::optional<std::string>> get_chart_analysis(sqlite3* conn, std::string_view target);

// Stores `shapes` unchanged, or deletes the target's row when the shapes are blank or an empty
// JSON array ("[]") once white space is trimmed from both ends.
Result<void> save_chart_analysis(sqlite3* conn, std::string_view target, std::string_view shapes);

// `text` without Unicode White_Space at either end.
std::string_view trim_unicode_white_space(std::string_view text);

}  // namespace brovika::db
