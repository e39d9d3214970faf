#include "commands/settings.hpp"

#include <nlohmann/json.hpp>

#include "db/settings.hpp"

namespace brovika::commands {

std::string json_string(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<std::optional<std::string>> settings_get(db::Database& db, const std::string& key) {
    return db.with_lock([&](sqlite3* conn) { return db::get_setting(conn, key); });
}

Result<std::string> settings_set(db::Database& db, const std::string& key,
                                 const std::string& value) {
    auto r = db.with_lock([&](sqlite3* conn) { return db::set_setting(conn, key, value); });
    if (!r) return fail(r.error());
    return std::string("null");
}

Result<std::string> settings_all(db::Database& db) {
    auto rows = db.with_lock([&](sqlite3* conn) { return db::all_settings(conn); });
    if (!rows) return fail(rows.error());
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : *rows) out[key] = value;
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<std::optional<std::string>> chart_analysis_get(db::Database& db, const std::string& target) {
    return db.with_lock([&](sqlite3* conn) { return db::get_chart_analysis(conn, target); });
}

Result<std::string> chart_analysis_save(db::Database& db, const std::string& target,
                                        const std::string& shapes) {
    auto r =
        db.with_lock([&](sqlite3* conn) { return db::save_chart_analysis(conn, target, shapes); });
    if (!r) return fail(r.error());
    return std::string("null");
}

shell::Answer optional_text_reply(const Result<std::optional<std::string>>& result) {
    if (!result) return {false, result.error().message()};
    if (!*result) return {true, "null"};
    return {true, json_string(**result)};
}

void send_optional_text_reply(const shell::Responder& responder,
                              const Result<std::optional<std::string>>& result) {
    auto answer = optional_text_reply(result);
    if (answer.ok)
        responder.resolve(std::move(answer.text));
    else
        responder.reject(std::move(answer.text));
}

}  // namespace brovika::commands
