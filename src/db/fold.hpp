#pragma once
// Case folding for searches in SQL: SQLite's own lower() folds A-Z only, so "ÉTHIOPIE" would
// never find "Éthiopie" as the page's search once did.
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "core/error.hpp"

namespace brovika::db {

// The text in lower case in every script the C library knows; bytes that are not UTF-8 stay.
std::string fold_text(std::string_view text);

// Makes fold(text) callable in this connection's SQL.
Result<void> register_fold(sqlite3* conn);

}  // namespace brovika::db
