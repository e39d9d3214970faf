#pragma once
// Handlers of the settings and chart-analysis commands. Each locks the database for its one
// statement; a failure's outermost message is the text the command is rejected with.
#include <optional>
#include <span>
#include <string>

#include "bridge/invoke.hpp"
#include "commands/row.hpp"
#include "core/error.hpp"
#include "db/database.hpp"

namespace brovika::commands {

// settings_get: the stored value (reserved keys included), nullopt when the key has no row.
Result<std::optional<std::string>> settings_get(db::Database& db, const std::string& key);

// settings_set: inserts or replaces the value; answers null.
Result<std::string> settings_set(db::Database& db, const std::string& key,
                                 const std::string& value);

// settings_all: a JSON object of every setting whose key does not begin with an underscore.
Result<std::string> settings_all(db::Database& db);

// chart_analysis_get: the stored shapes text, nullopt when the target has none.
Result<std::optional<std::string>> chart_analysis_get(db::Database& db, const std::string& target);

// chart_analysis_save: stores the shapes, or clears the target when they are blank or "[]";
// answers null.
Result<std::string> chart_analysis_save(db::Database& db, const std::string& target,
                                        const std::string& shapes);

// The answer of a command whose result is an optional text: a JSON string, null, or the
// failure's outermost message.
bridge::Answer optional_text_reply(const Result<std::optional<std::string>>& result);
void send_optional_text_reply(const bridge::Responder& responder,
                              const Result<std::optional<std::string>>& result);

// Argument records of the area's commands.
struct SettingKeyArgs {
    std::string key;
};
struct SettingWriteArgs {
    std::string key;
    std::string value;
};
struct ChartTargetArgs {
    std::string target;
};
struct ChartSaveArgs {
    std::string target;
    std::string shapes;
};

// settings_get, settings_set, settings_all, chart_analysis_get, chart_analysis_save: all on the
// database strand.
std::span<const Row> settings_rows();

}  // namespace brovika::commands
