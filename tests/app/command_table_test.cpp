// The command table against the bridge's full list of 87 commands, and the exact name lookup.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "app/command_table.hpp"

namespace brovika {
namespace {

struct Expected {
    std::string_view name;
    std::string_view kind;   // "sync" or "async"
    std::string_view state;  // "" for none
    std::string_view args;   // "key:type" in reading order, "?" after an optional one
};

// The bridge's message list. A registered command must match its row exactly; a row whose
// owner has not landed yet may be missing from the table.
constexpr Expected kBridge[] = {
    {"check_for_update", "async", "", ""},
    {"print_page", "sync", "", ""},
    {"screenshot_permission", "sync", "", "prompt:boolean"},
    {"save_chart_png", "sync", "", "bytes:bytes"},
    {"reveal_in_finder", "sync", "", "path:text"},
    {"capture_screenshot", "sync", "", ""},
    {"open_screenshots_dir", "sync", "", ""},

    {"settings_get", "sync", "db", "key:text"},
    {"settings_set", "sync", "db", "key:text, value:text"},
    {"settings_all", "sync", "db", ""},
    {"chart_analysis_get", "sync", "db", "target:text"},
    {"chart_analysis_save", "sync", "db", "target:text, shapes:text"},
    {"db_backup_create", "sync", "db", "reason:text, actor:text, note:text?"},
    {"db_backups_list", "sync", "", ""},
    {"db_backup_delete", "sync", "", "file:text"},
    {"db_backups_prune", "sync", "", "keep:u64"},
    {"db_backups_dir_path", "sync", "", ""},
    {"db_backups_reveal", "sync", "", ""},
    {"db_reset_log", "sync", "", ""},
    {"db_outbox_pending", "sync", "db", ""},
    {"db_backup_restore", "sync", "db", "file:text, actor:text"},
    {"db_reset", "sync", "db", "actor:text, force:boolean"},

    {"hardware_presets", "async", "", ""},
    {"hardware_profile_validate", "async", "", "json:text"},
    {"hardware_profile_export", "async", "", "profile:HardwareProfile"},
    {"hardware_test", "async", "", "profile:HardwareProfile"},
    {"hardware_register_scan", "async", "",
     "profile:HardwareProfile, space:text, start:u16, count:u16, seconds:u64"},
    {"hardware_start", "async", "sup", "profile:HardwareProfile, primary:boolean?"},
    {"hardware_stop", "async", "sup", ""},
    {"hardware_stop_one", "async", "sup", "profileId:text"},
    {"hardware_sessions", "async", "sup", ""},
    {"hardware_status", "async", "sup", ""},
    {"hardware_diagnostics", "async", "sup", ""},
    {"hardware_export_diagnostics", "async", "sup", ""},
    {"hardware_discover", "async", "", ""},
    {"discovery_snapshot", "async", "svc", ""},
    {"connection_start_usb", "async", "mgr", "port:text"},
    {"connection_stop", "async", "mgr", ""},
    {"connection_active_port", "async", "mgr", ""},

    {"inventory_beans_list", "sync", "db", ""},
    {"inventory_warehouse_locations_list", "sync", "db", ""},
    {"inventory_dry_inventory_list", "sync", "db", ""},
    {"inventory_suppliers_list", "sync", "db", ""},
    {"inventory_outbox_pending", "sync", "db", ""},
    {"inventory_has_local_data", "sync", "db", ""},
    {"inventory_upsert_beans", "sync", "db", "rows:array of CloudRow"},
    {"inventory_upsert_warehouse_locations", "sync", "db", "rows:array of CloudRow"},
    {"inventory_upsert_dry_inventory", "sync", "db", "rows:array of CloudRow"},
    {"inventory_upsert_suppliers", "sync", "db", "rows:array of CloudRow"},
    {"inventory_suppliers_create_local", "sync", "db", "supplierData:text, outboxPayload:text"},
    {"inventory_receive_local", "sync", "db", "lotData:text, outboxPayload:text"},
    {"inventory_outbox_complete", "sync", "db",
     "eventUuid:text, cloudId:CloudId?, resultJson:text"},
    {"inventory_outbox_fail", "sync", "db", "eventUuid:text, error:text"},
    {"inventory_outbox_reset_attempts", "sync", "db", ""},
    {"inventory_outbox_reset_one", "sync", "db", "eventUuid:text"},
    {"inventory_outbox_discard_one", "sync", "db", "eventUuid:text"},
    {"inventory_outbox_enqueue_generic", "sync", "db",
     "eventType:text, payloadJson:text, localUuid:text?"},
    {"inventory_lot_discard_local", "sync", "db", "lotLocalUuid:text"},
    {"inventory_lot_update_local", "sync", "db",
     "lotLocalUuid:text, patchJson:text, outboxPayload:text"},
    {"inventory_lot_writeoff_local", "sync", "db",
     "lotLocalUuid:text, weightGrams:number, outboxPayload:text"},
    {"inventory_lot_deplete_local", "sync", "db", "lotLocalUuid:text, weightGrams:number"},
    {"inventory_lot_set_status_local", "sync", "db", "lotLocalUuid:text, status:text?"},
    {"inventory_lot_delete_local", "sync", "db", "lotLocalUuid:text, outboxPayload:text"},
    {"inventory_truncate_all", "sync", "db", ""},
    {"inventory_beans_create_local", "sync", "db", "beanData:text, outboxPayload:text"},
    {"inventory_beans_update_local", "sync", "db",
     "beanLocalUuid:text, patchJson:text, outboxPayload:text"},

    {"schedules_list_unsynced", "sync", "db", ""},
    {"schedules_create_local", "sync", "db", "input:CreateLocalScheduleInput, outboxPayload:text"},
    {"schedules_mark_weighed_local", "sync", "db",
     "scheduleLocalNum:integer, actualGreenKg:number"},
    {"schedules_weigh_in_roasted_local", "sync", "db",
     "scheduleLocalNum:integer, roastedWeightKg:number, agtronWhole:integer?, "
     "agtronGround:integer?"},
    {"schedules_cancel_release_local", "sync", "db", "scheduleLocalNum:integer"},
    {"schedules_mark_completed_local", "sync", "db", "scheduleLocalNum:integer"},
    {"schedules_mark_roasted_local", "sync", "db", "scheduleLocalNum:integer"},
    {"schedules_mark_active_local", "sync", "db", "scheduleLocalNum:integer"},
    {"schedules_mark_planned_local", "sync", "db", "scheduleLocalNum:integer"},
    {"schedules_find_cloud_id_by_local_uuid", "sync", "db", "localUuid:text"},
    {"schedule_target_set", "sync", "db",
     "scheduleId:integer?, scheduleLocalNum:integer?, targetJson:text?"},
    {"schedule_target_get", "sync", "db", "scheduleId:integer?, scheduleLocalNum:integer?"},
    {"roasts_insert", "sync", "db", "localUuid:text, payloadJson:text"},
    {"roasts_list", "sync", "db", ""},
    {"roasts_get", "sync", "db", "localUuid:text"},
    {"coffee_profiles_list", "sync", "db", ""},
    {"coffee_profiles_upsert", "sync", "db", "rows:array of CloudCoffeeProfileRow"},
    {"coffee_profiles_create_local", "sync", "db", "input:LocalCoffeeProfile, outboxPayload:text"},

    {"cuppings_list", "sync", "db", ""},
    {"cuppings_upsert", "sync", "db", "rows:array of CloudCuppingRow"},
    {"cuppings_create_local", "sync", "db", "input:LocalCupping, outboxPayload:text"},
};

std::string describe_args(const Command& c) {
    std::string out;
    for (const ArgSpec& a : c.args) {
        if (!out.empty()) out += ", ";
        out += a.key;
        out += ':';
        switch (a.type) {
            case ArgType::text:
                out += "text";
                break;
            case ArgType::boolean:
                out += "boolean";
                break;
            case ArgType::integer:
                out += "integer";
                break;
            case ArgType::u16:
                out += "u16";
                break;
            case ArgType::u32:
                out += "u32";
                break;
            case ArgType::u64:
                out += "u64";
                break;
            case ArgType::number:
                out += "number";
                break;
            case ArgType::bytes:
                out += "bytes";
                break;
            case ArgType::record:
                out += a.record_name;
                break;
            case ArgType::cloud_id:
                out += "CloudId";
                break;
        }
        if (a.optional) out += '?';
    }
    return out;
}

const Expected* expected_row(std::string_view name) {
    for (const Expected& e : kBridge)
        if (e.name == name) return &e;
    return nullptr;
}

TEST(CommandTable, TheListHoldsEightySevenDistinctNames) {
    std::set<std::string_view> names;
    for (const Expected& e : kBridge) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_GE(e.name.size(), 8u) << e.name;
        EXPECT_LE(e.name.size(), 37u) << e.name;
    }
    EXPECT_EQ(names.size(), 87u);
}

TEST(CommandTable, EveryRegisteredCommandMatchesTheBridgeList) {
    std::set<std::string_view> registered;
    for (const Command& c : command_table()) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(registered.insert(c.name).second) << "registered twice";
        const Expected* e = expected_row(c.name);
        ASSERT_NE(e, nullptr) << "not a command of the bridge";
        EXPECT_EQ(c.kind == CommandKind::sync ? "sync" : "async", e->kind);
        EXPECT_EQ(c.state_key, e->state);
        EXPECT_EQ(c.state_key.empty(), c.state == nullptr);
        EXPECT_EQ(describe_args(c), e->args);
        EXPECT_NE(c.handler, nullptr);
        for (const ArgSpec& a : c.args)
            EXPECT_EQ(a.type == ArgType::record, a.reader != nullptr) << a.key;
    }
    std::string missing;
    for (const Expected& e : kBridge)
        if (!registered.count(e.name)) missing += " " + std::string(e.name);
    std::cout << registered.size() << " of 87 commands registered; not yet:" << missing << '\n';
}

TEST(CommandTable, LookupIsExact) {
    for (const Command& c : command_table()) {
        const std::string name(c.name);
        EXPECT_EQ(find_command(name), &c) << name;
        std::string upper = name;
        upper[0] = static_cast<char>(std::toupper(upper[0]));
        for (const std::string& other :
             {upper, " " + name, name + " ", name.substr(0, name.size() - 1), name + "t",
              name + '\0', std::string("plugin:app|") + name}) {
            const Command* found = find_command(other);
            // Only an entry with exactly that name may answer (db_reset + "_log" is another one).
            if (found) {
                EXPECT_EQ(found->name, other);
            }
        }
    }
    for (const char* name : {"", "settings", "Settings_get", " settings_get", "settings_ge",
                             "settings_gett", "SETTINGS_GET", "plugin:app|version"})
        EXPECT_EQ(find_command(name), nullptr) << name;

    // Names that share a prefix are entries of their own.
    for (auto [a, b] :
         {std::pair{"db_reset", "db_reset_log"}, std::pair{"hardware_stop", "hardware_stop_one"},
          std::pair{"roasts_get", "roasts_list"}}) {
        const Command* ca = find_command(a);
        const Command* cb = find_command(b);
        if (ca) {
            EXPECT_EQ(ca->name, a);
        }
        if (cb) {
            EXPECT_EQ(cb->name, b);
        }
        if (ca && cb) {
            EXPECT_NE(ca, cb);
        }
    }
}

}  // namespace
}  // namespace brovika
