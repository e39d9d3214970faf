#include "app/command_table.hpp"

#include <algorithm>

#include "commands/app_update.hpp"
#include "commands/backup.hpp"
#include "commands/hardware.hpp"
#include "commands/settings.hpp"
#include "commands/shell.hpp"
#include "db/database.hpp"
#include "hardware/profile_json.hpp"
#include "json/writer.hpp"
#include "shell/runtime.hpp"

namespace brovika {

namespace {

using A = ArgType;
constexpr auto kSync = CommandKind::sync;
constexpr auto kAsync = CommandKind::async;

constexpr ArgSpec req(std::string_view key, ArgType type) { return {key, type, false}; }
constexpr ArgSpec opt(std::string_view key, ArgType type) { return {key, type, true}; }

json::ReadResult<std::any> read_profile(const nlohmann::json& value) {
    auto profile = hardware::hardware_profile_from_value(value);
    if (!profile) return json::read_error(profile.error().message());
    return std::any(std::move(*profile));
}
constexpr ArgSpec profile_arg() {
    return {"profile", ArgType::record, false, "HardwareProfile", &read_profile};
}

std::string json_text(std::string_view text) {
    std::string out;
    json::append_string(out, text);
    return out;
}

// The call's window, or a refusal for a call that arrived without one.
shell::App* window_of(Call& c) {
    if (!c.app()) c.reject("no application window");
    return c.app();
}

// ---- application shell ----

void check_for_update(Call& c) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    commands::check_for_update(*c.runtime(),
                               [responder = c.responder()](Result<commands::UpdateInfo> info) {
                                   if (info)
                                       responder.resolve(commands::to_json(*info));
                                   else
                                       responder.reject(info.error().message());
                               });
}
void print_page(Call& c) {
    if (auto* app = window_of(c)) c.answer_null(commands::print_page(*app));
}
void screenshot_permission(Call& c) {
    c.resolve(commands::screenshot_permission(c.flag(0)) ? "true" : "false");
}
void save_chart_png(Call& c) {
    auto path = commands::save_chart_png(c.bytes(0));
    c.answer(path ? Result<std::string>(json_text(*path)) : fail(path.error()));
}
void reveal_in_finder(Call& c) { c.answer_null(commands::reveal_in_finder(c.text(0))); }
void capture_screenshot(Call& c) {
    auto* app = window_of(c);
    if (!app) return;
    commands::capture_screenshot(*app, [responder = c.responder()](Result<std::string> path) {
        if (path)
            responder.resolve(json_text(*path));
        else
            responder.reject(path.error().message());
    });
}
void open_screenshots_dir(Call& c) {
    auto path = commands::open_screenshots_dir();
    c.answer(path ? Result<std::string>(json_text(*path)) : fail(path.error()));
}

// ---- settings, chart analyses, backups ----

db::Database& db_of(Call& c) { return c.state<db::Database>(); }

void settings_get(Call& c) {
    commands::send_optional_text_reply(c.responder(), commands::settings_get(db_of(c), c.text(0)));
}
void settings_set(Call& c) { c.answer(commands::settings_set(db_of(c), c.text(0), c.text(1))); }
void settings_all(Call& c) { c.answer(commands::settings_all(db_of(c))); }
void chart_analysis_get(Call& c) {
    commands::send_optional_text_reply(c.responder(),
                                       commands::chart_analysis_get(db_of(c), c.text(0)));
}
void chart_analysis_save(Call& c) {
    c.answer(commands::chart_analysis_save(db_of(c), c.text(0), c.text(1)));
}
void db_backup_create(Call& c) {
    c.answer(commands::db_backup_create(db_of(c), c.text(0), c.text(1), c.optional_text(2)));
}
void db_backups_list(Call& c) { c.answer(commands::db_backups_list()); }
void db_backup_delete(Call& c) { c.answer(commands::db_backup_delete(c.text(0))); }
void db_backups_prune(Call& c) { c.answer(commands::db_backups_prune(c.unsigned_integer(0))); }
void db_backups_dir_path(Call& c) { c.answer(commands::db_backups_dir_path()); }
void db_backups_reveal(Call& c) { c.answer(commands::db_backups_reveal()); }
void db_reset_log(Call& c) { c.answer(commands::db_reset_log()); }
void db_outbox_pending(Call& c) { c.answer(commands::db_outbox_pending(db_of(c))); }
void db_backup_restore(Call& c) {
    c.answer(commands::db_backup_restore(db_of(c), c.text(0), c.text(1)));
}
void db_reset(Call& c) { c.answer(commands::db_reset(db_of(c), c.text(0), c.flag(1))); }

// ---- device profiles ----

void hardware_presets(Call& c) { c.answer(commands::hardware_presets()); }
void hardware_profile_validate(Call& c) {
    c.answer(commands::hardware_profile_validate(c.text(0)));
}
void hardware_profile_export(Call& c) {
    c.answer(commands::hardware_profile_export(c.record<hardware::HardwareProfile>(0)));
}

constexpr auto kDb = &state_of<db::Database>;

// Commands enter this table as their owners' handlers land; the table test holds every entry
// against the full list of the bridge.
constexpr Command kCommands[] = {
    // application shell
    {"check_for_update", kAsync, {}, nullptr, {}, "UpdateInfo", &check_for_update},
    {"print_page", kSync, {}, nullptr, {}, "null", &print_page},
    {"screenshot_permission",
     kSync,
     {},
     nullptr,
     {req("prompt", A::boolean)},
     "boolean",
     &screenshot_permission},
    {"save_chart_png", kSync, {}, nullptr, {req("bytes", A::bytes)}, "text", &save_chart_png},
    {"reveal_in_finder", kSync, {}, nullptr, {req("path", A::text)}, "null", &reveal_in_finder},
    {"capture_screenshot", kSync, {}, nullptr, {}, "text", &capture_screenshot},
    {"open_screenshots_dir", kSync, {}, nullptr, {}, "text", &open_screenshots_dir},
    // settings, chart analyses and backups
    {"settings_get", kSync, "db", kDb, {req("key", A::text)}, "text or null", &settings_get},
    {"settings_set",
     kSync,
     "db",
     kDb,
     {req("key", A::text), req("value", A::text)},
     "null",
     &settings_set},
    {"settings_all", kSync, "db", kDb, {}, "object", &settings_all},
    {"chart_analysis_get",
     kSync,
     "db",
     kDb,
     {req("target", A::text)},
     "text or null",
     &chart_analysis_get},
    {"chart_analysis_save",
     kSync,
     "db",
     kDb,
     {req("target", A::text), req("shapes", A::text)},
     "null",
     &chart_analysis_save},
    {"db_backup_create",
     kSync,
     "db",
     kDb,
     {req("reason", A::text), req("actor", A::text), opt("note", A::text)},
     "BackupEntry",
     &db_backup_create},
    {"db_backups_list", kSync, {}, nullptr, {}, "array of BackupEntry", &db_backups_list},
    {"db_backup_delete", kSync, {}, nullptr, {req("file", A::text)}, "null", &db_backup_delete},
    {"db_backups_prune", kSync, {}, nullptr, {req("keep", A::u64)}, "integer", &db_backups_prune},
    {"db_backups_dir_path", kSync, {}, nullptr, {}, "text", &db_backups_dir_path},
    {"db_backups_reveal", kSync, {}, nullptr, {}, "text", &db_backups_reveal},
    {"db_reset_log", kSync, {}, nullptr, {}, "array of ResetEvent", &db_reset_log},
    {"db_outbox_pending", kSync, "db", kDb, {}, "integer", &db_outbox_pending},
    {"db_backup_restore",
     kSync,
     "db",
     kDb,
     {req("file", A::text), req("actor", A::text)},
     "BackupEntry",
     &db_backup_restore},
    {"db_reset",
     kSync,
     "db",
     kDb,
     {req("actor", A::text), req("force", A::boolean)},
     "object",
     &db_reset},
    // device profiles
    {"hardware_presets", kAsync, {}, nullptr, {}, "array of HardwareProfile", &hardware_presets},
    {"hardware_profile_validate",
     kAsync,
     {},
     nullptr,
     {req("json", A::text)},
     "HardwareProfile",
     &hardware_profile_validate},
    {"hardware_profile_export",
     kAsync,
     {},
     nullptr,
     {profile_arg()},
     "text",
     &hardware_profile_export},
};

constexpr std::size_t kCount = std::size(kCommands);

constexpr bool shorter_or_before(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The entries ordered by name length, then bytes, for the lookup.
constexpr std::array<const Command*, kCount> kByName = [] {
    std::array<const Command*, kCount> order{};
    for (std::size_t i = 0; i < kCount; ++i) order[i] = &kCommands[i];
    std::sort(order.begin(), order.end(), [](const Command* a, const Command* b) {
        return shorter_or_before(a->name, b->name);
    });
    return order;
}();

constexpr bool names_unique() {
    for (std::size_t i = 1; i < kCount; ++i)
        if (kByName[i - 1]->name == kByName[i]->name) return false;
    return true;
}
static_assert(names_unique(), "a command name stands twice in the table");

}  // namespace

std::span<const Command> command_table() { return kCommands; }

const Command* find_command(std::string_view name) noexcept {
    const auto it = std::lower_bound(
        kByName.begin(), kByName.end(), name,
        [](const Command* entry, std::string_view n) { return shorter_or_before(entry->name, n); });
    if (it == kByName.end() || (*it)->name != name) return nullptr;
    return *it;
}

}  // namespace brovika
