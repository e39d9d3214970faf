/*
 * Reads and writes settings and chart shapes in the database and turns the results into command
 * answers. The handlers at the end pass their arguments to the plain functions above them, which
 * take the lock and can be called without a Call. Writes answer the JSON text null; reads of a
 * single text go through send_optional_text_reply, which the schedule targets use too.
 */
#include "commands/settings.hpp"

#include <nlohmann/json.hpp>

#include "db/settings.hpp"

namespace brovika::commands {

Result<std::optional<std::string>> settings_get(db::Database& db, const std::string& key) {
    return db.with_lock([&](sqlite3* conn) { return db::get_setting(conn, key); });
}

Result<std::string> settings_set(db::Database& db, const std::string& key,
                                 const std::string& value) {
    auto r = db.with_lock([&](sqlite3* conn) { return db::set_setting(conn, key, value); });
    // The result types differ, so the error is wrapped anew instead of returning r itself.
    if (!r) return fail(r.error());
    return std::string("null");
}

Result<std::string> settings_all(db::Database& db) {
    auto rows = db.with_lock([&](sqlite3* conn) { return db::all_settings(conn); });
    if (!rows) return fail(rows.error());
    nlohmann::json out = nlohmann::json::object();
    // A nlohmann object keeps its keys sorted, so the order of the rows does not show in the
    // answer.
    for (auto& [key, value] : *rows) out[key] = value;
    // -1 gives compact output. With replace, a byte that is not valid UTF-8 becomes the
    // replacement character; the default handler would throw.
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

bridge::Answer optional_text_reply(const Result<std::optional<std::string>>& result) {
    if (!result) return {false, result.error().message()};
    // The outer level is success, the inner one presence. A stored empty text passes this test and
    // is answered as an empty JSON string, not as null.
    if (!*result) return {true, "null"};
    return {true, json_string(**result)};
}

void send_optional_text_reply(const bridge::Responder& responder,
                              const Result<std::optional<std::string>>& result) {
    // A failure is handed over as the whole error, while optional_text_reply would keep only its
    // message.
    if (!result) return responder.fail(result.error());
    auto answer = optional_text_reply(result);
    if (answer.ok)
        responder.resolve(std::move(answer.text));
    else
        responder.reject(std::move(answer.text));
}

namespace {

void on_settings_get(Call& c, db::Database& db, const SettingKeyArgs& a) {
    send_optional_text_reply(c.responder(), settings_get(db, a.key));
}
void on_settings_set(Call& c, db::Database& db, const SettingWriteArgs& a) {
    c.answer(settings_set(db, a.key, a.value));
}
void on_settings_all(Call& c, db::Database& db) { c.answer(settings_all(db)); }
void on_chart_analysis_get(Call& c, db::Database& db, const ChartTargetArgs& a) {
    send_optional_text_reply(c.responder(), chart_analysis_get(db, a.target));
}
void on_chart_analysis_save(Call& c, db::Database& db, const ChartSaveArgs& a) {
    c.answer(chart_analysis_save(db, a.target, a.shapes));
}

// All five rows are serial, and the quoted names are what callers send.
constexpr Row kRows[] = {
    row<&on_settings_get>("settings_get", Runs::serial, arg<&SettingKeyArgs::key>("key")),
    row<&on_settings_set>("settings_set", Runs::serial, arg<&SettingWriteArgs::key>("key"),
                          arg<&SettingWriteArgs::value>("value")),
    row<&on_settings_all>("settings_all", Runs::serial),
    row<&on_chart_analysis_get>("chart_analysis_get", Runs::serial,
                                arg<&ChartTargetArgs::target>("target")),
    row<&on_chart_analysis_save>("chart_analysis_save", Runs::serial,
                                 arg<&ChartSaveArgs::target>("target"),
                                 arg<&ChartSaveArgs::shapes>("shapes")),
};

}  // namespace

std::span<const Row> settings_rows() { return kRows; }

}  // namespace brovika::commands
