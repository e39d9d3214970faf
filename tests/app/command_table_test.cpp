// The command table against the bridge's full list of 95 commands, and the exact name lookup.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_table.hpp"

namespace brovika {
namespace {

using commands::Row;
using commands::Runs;

// Holds a hand-written list of commands and checks the registered table against it in both
// directions: each registered row must match a listed command in place, state and arguments, and
// each listed command marked built must be registered. The list is also checked on its own, so
// that a slip in it is caught apart from a slip in the table. The lookup tests then build tables
// of their own from a do-nothing row renamed for each case, which separates the exactness of the
// name match from the real handlers, and a last case covers merging two areas that share a name.
enum class Spec { sync, async };  // what the bridge's list says
enum class Status {
    built,    // registered: dropping or changing it fails
    pending,  // its owner has not landed; registering it means marking it built here
};
constexpr Spec sync = Spec::sync;
constexpr Spec async = Spec::async;
constexpr Status built = Status::built;
constexpr Status pending = Status::pending;

// Rows are filled by position, so the order of these fields is part of the list's format. `kind`
// and `runs` are separate because a sync command may run in one of several places: `print_page` is
// sync on main, `save_chart_png` sync on blocking, `settings_get` sync on serial.
struct Golden {
    std::string_view name;
    Spec kind;
    Runs runs;  // where it runs here
    // Compared with the row's `state_key`. Empty means the command takes no managed state, which
    // does not settle where it runs: `db_backups_list` has an empty state and is still serial.
    std::string_view state;
    // Compared as one string with what `describe_args` builds, so the spacing, the order and the
    // ", " separators all count. A reordered argument fails just as a renamed one does.
    std::string_view args;  // "key:type" in reading order, "?" after an optional one
    Status status;
};

// The bridge's message list.
constexpr Golden kBridge[] = {
    // application shell
    {"check_for_update", async, Runs::async, "upd", "", built},
    {"print_page", sync, Runs::main, "", "widthMm:number?, heightMm:number?, marginsMm:margins?",
     built},
    {"screenshot_permission", sync, Runs::main, "", "prompt:boolean", built},
    {"save_chart_png", sync, Runs::blocking, "", "bytes:bytes", built},
    {"reveal_in_finder", sync, Runs::blocking, "", "path:text", built},
    {"capture_screenshot", sync, Runs::main, "", "", built},
    {"open_screenshots_dir", sync, Runs::blocking, "", "", built},

    // settings, chart analyses and backups
    {"settings_get", sync, Runs::serial, "db", "key:text", built},
    {"settings_set", sync, Runs::serial, "db", "key:text, value:text", built},
    {"settings_all", sync, Runs::serial, "db", "", built},
    {"chart_analysis_get", sync, Runs::serial, "db", "target:text", built},
    {"chart_analysis_save", sync, Runs::serial, "db", "target:text, shapes:text", built},
    {"db_backup_create", sync, Runs::serial, "db", "reason:text, actor:text, note:text?", built},
    {"db_backups_list", sync, Runs::serial, "", "", built},
    {"db_backup_delete", sync, Runs::serial, "", "file:text", built},
    {"db_backups_prune", sync, Runs::serial, "", "keep:u64", built},
    {"db_backups_dir_path", sync, Runs::serial, "", "", built},
    {"db_backups_reveal", sync, Runs::blocking, "", "", built},
    {"db_reset_log", sync, Runs::serial, "", "", built},
    {"db_outbox_pending", sync, Runs::serial, "db", "", built},
    {"db_backup_restore", sync, Runs::serial, "db", "file:text, actor:text", built},
    {"db_reset", sync, Runs::serial, "db", "actor:text, force:boolean", built},
    {"db_health", sync, Runs::serial, "db", "", built},
    {"db_writes_resume", sync, Runs::serial, "db", "", built},

    // device profiles, connectors and acquisition
    {"hardware_presets", async, Runs::async, "", "", built},
    {"hardware_profile_validate", async, Runs::async, "", "json:text", built},
    {"hardware_profile_export", async, Runs::async, "", "profile:HardwareProfile", built},
    {"hardware_test", async, Runs::async, "", "profile:HardwareProfile", built},
    {"hardware_register_scan", async, Runs::async, "",
     "profile:HardwareProfile, space:text, start:u16, count:u16, seconds:u64", built},
    {"hardware_start", async, Runs::async, "sup", "profile:HardwareProfile, primary:boolean?",
     built},
    {"hardware_stop", async, Runs::async, "sup", "", built},
    {"hardware_stop_one", async, Runs::async, "sup", "profileId:text", built},
    {"hardware_sessions", async, Runs::async, "sup", "", built},
    {"hardware_status", async, Runs::async, "sup", "", built},
    {"hardware_diagnostics", async, Runs::async, "sup", "", built},
    {"hardware_export_diagnostics", async, Runs::async, "sup", "", built},
    {"hardware_discover", async, Runs::async, "", "", built},
    {"discovery_snapshot", async, Runs::async, "svc", "", built},
    {"connection_start_usb", async, Runs::async, "mgr", "port:text", built},
    {"connection_stop", async, Runs::async, "mgr", "", built},
    {"connection_active_port", async, Runs::async, "mgr", "", built},

    // inventory mirror, local inventory writes and the sync outbox
    {"inventory_beans_list", sync, Runs::serial, "db", "", built},
    {"inventory_warehouse_locations_list", sync, Runs::serial, "db", "", built},
    {"inventory_dry_inventory_list", sync, Runs::serial, "db", "", built},
    {"inventory_suppliers_list", sync, Runs::serial, "db", "", built},
    {"inventory_outbox_pending", sync, Runs::serial, "db", "", built},
    {"inventory_has_local_data", sync, Runs::serial, "db", "", built},
    {"inventory_upsert_beans", sync, Runs::serial, "db", "rows:array of CloudRow", built},
    {"inventory_upsert_warehouse_locations", sync, Runs::serial, "db", "rows:array of CloudRow",
     built},
    {"inventory_upsert_dry_inventory", sync, Runs::serial, "db", "rows:array of CloudRow", built},
    {"inventory_upsert_suppliers", sync, Runs::serial, "db", "rows:array of CloudRow", built},
    {"inventory_suppliers_create_local", sync, Runs::serial, "db",
     "supplierData:text, outboxPayload:text", built},
    {"inventory_receive_local", sync, Runs::serial, "db", "lotData:text, outboxPayload:text",
     built},
    {"inventory_outbox_complete", sync, Runs::serial, "db",
     "eventUuid:text, cloudId:CloudId?, resultJson:text", built},
    {"inventory_outbox_fail", sync, Runs::serial, "db", "eventUuid:text, error:text", built},
    {"inventory_outbox_reset_attempts", sync, Runs::serial, "db", "", built},
    {"inventory_outbox_reset_one", sync, Runs::serial, "db", "eventUuid:text", built},
    {"inventory_outbox_discard_one", sync, Runs::serial, "db", "eventUuid:text", built},
    {"inventory_outbox_enqueue_generic", sync, Runs::serial, "db",
     "eventType:text, payloadJson:text, localUuid:text?", built},
    {"inventory_lot_discard_local", sync, Runs::serial, "db", "lotLocalUuid:text", built},
    {"inventory_lot_update_local", sync, Runs::serial, "db",
     "lotLocalUuid:text, patchJson:text, outboxPayload:text", built},
    {"inventory_lot_writeoff_local", sync, Runs::serial, "db",
     "lotLocalUuid:text, weightGrams:number, outboxPayload:text", built},
    {"inventory_lot_deplete_local", sync, Runs::serial, "db",
     "lotLocalUuid:text, weightGrams:number", built},
    {"inventory_lot_set_status_local", sync, Runs::serial, "db", "lotLocalUuid:text, status:text?",
     built},
    {"inventory_lot_delete_local", sync, Runs::serial, "db",
     "lotLocalUuid:text, outboxPayload:text", built},
    {"inventory_truncate_all", sync, Runs::serial, "db", "", built},
    {"inventory_beans_create_local", sync, Runs::serial, "db", "beanData:text, outboxPayload:text",
     built},
    {"inventory_beans_update_local", sync, Runs::serial, "db",
     "beanLocalUuid:text, patchJson:text, outboxPayload:text", built},

    // schedules, schedule targets, roasts and coffee profiles
    {"schedules_list_unsynced", sync, Runs::serial, "db", "page:UnsyncedPage?", built},
    {"schedules_list_choices", sync, Runs::serial, "db", "", built},
    {"schedules_create_local", sync, Runs::serial, "db",
     "input:CreateLocalScheduleInput, outboxPayload:text", built},
    {"schedules_mark_weighed_local", sync, Runs::serial, "db",
     "scheduleLocalNum:integer, actualGreenKg:number", built},
    {"schedules_weigh_in_roasted_local", sync, Runs::serial, "db",
     "scheduleLocalNum:integer, roastedWeightKg:number, agtronWhole:integer?, "
     "agtronGround:integer?",
     built},
    {"schedules_cancel_release_local", sync, Runs::serial, "db", "scheduleLocalNum:integer", built},
    {"schedules_mark_completed_local", sync, Runs::serial, "db", "scheduleLocalNum:integer", built},
    {"schedules_mark_roasted_local", sync, Runs::serial, "db", "scheduleLocalNum:integer", built},
    {"schedules_mark_active_local", sync, Runs::serial, "db", "scheduleLocalNum:integer", built},
    {"schedules_mark_planned_local", sync, Runs::serial, "db", "scheduleLocalNum:integer", built},
    {"schedules_find_cloud_id_by_local_uuid", sync, Runs::serial, "db", "localUuid:text", built},
    {"schedule_target_set", sync, Runs::serial, "db",
     "scheduleId:integer?, scheduleLocalNum:integer?, targetJson:text?", built},
    {"schedule_target_get", sync, Runs::serial, "db",
     "scheduleId:integer?, scheduleLocalNum:integer?", built},
    {"roasts_insert", sync, Runs::serial, "db",
     "localUuid:text, payloadJson:text, outboxPayload:text?, scheduleLocalNum:integer?, "
     "scheduleStatus:text?, lotLocalUuid:text?, greenGrams:number?",
     built},
    {"roasts_list", sync, Runs::serial, "db", "page:RoastPage?", built},
    {"roasts_list_choices", sync, Runs::serial, "db", "", built},
    {"roasts_get", sync, Runs::serial, "db", "localUuid:text", built},
    {"coffee_profiles_list", sync, Runs::serial, "db", "", built},
    {"coffee_profiles_upsert", sync, Runs::serial, "db", "rows:array of CloudCoffeeProfileRow",
     built},
    {"coffee_profiles_create_local", sync, Runs::serial, "db",
     "input:LocalCoffeeProfile, outboxPayload:text", built},

    // the journal of the roast under way
    {"roast_journal_write", sync, Runs::blocking, "", "entryJson:text, start:boolean", built},
    {"roast_journal_get", sync, Runs::serial, "db", "", built},
    {"roast_journal_discard", sync, Runs::blocking, "", "", built},

    // cuppings
    {"cuppings_list", sync, Runs::serial, "db", "page:CuppingPage?", built},
    {"cuppings_list_choices", sync, Runs::serial, "db", "", built},
    {"cuppings_upsert", sync, Runs::serial, "db", "rows:array of CloudCuppingRow", built},
    {"cuppings_create_local", sync, Runs::serial, "db", "input:LocalCupping, outboxPayload:text",
     built},
};

// Flattens a row's argument specs into the notation of `Golden::args`, so that one string
// comparison covers key, type, optionality and order, and a failure prints both signatures in
// full. A row without arguments gives an empty string.
std::string describe_args(const Row& row) {
    std::string out;
    for (const commands::ArgSpec& a : row.args) {
        // The separator goes in front of each argument but the first, so none trails. For
        // `db_backup_create` the text grows from "reason:text" to "reason:text, actor:text" and
        // ends as "reason:text, actor:text, note:text?".
        if (!out.empty()) out += ", ";
        out += std::string(a.key) + ':' + std::string(a.type);
        if (a.optional) out += '?';
    }
    return out;
}

// Turns the place into a word so that a mismatch in the table test reads as "serial" against
// "blocking" rather than as raw enum values.
const char* runs_name(Runs r) {
    switch (r) {
        case Runs::main:
            return "main";
        case Runs::serial:
            return "serial";
        case Runs::blocking:
            return "blocking";
        case Runs::async:
            return "async";
    }
    // Reached only by a value outside the four cases above; it keeps the function returning a
    // valid string for `EXPECT_STREQ`.
    return "?";
}

// Looks only at the list, never at the registered table, so a failure here means that the list
// itself was edited wrongly.
TEST(CommandTable, TheListHoldsNinetyFiveDistinctNamesAndOneRuleOfPlace) {
    std::set<std::string_view> names;
    for (const Golden& g : kBridge) {
        SCOPED_TRACE(std::string(g.name));
        // `insert` reports false for a name already present, so a duplicate fails at its own row,
        // with the name in the trace, and not just as a wrong total at the end.
        EXPECT_TRUE(names.insert(g.name).second);
        // The two bounds are the shortest and longest names of the list: `db_reset` has 8
        // characters and `schedules_find_cloud_id_by_local_uuid` has 37. A new command outside
        // that range needs the bound moved with it.
        EXPECT_GE(g.name.size(), 8u);
        EXPECT_LE(g.name.size(), 37u);
        // Async commands stay tasks; the database's commands keep one order on one strand.
        EXPECT_EQ(g.kind == Spec::async, g.runs == Runs::async);
        // The rule goes one way only: using "db" demands serial, but a serial command need not use
        // "db", as `db_backups_dir_path` shows.
        if (g.state == "db") {
            EXPECT_EQ(g.runs, Runs::serial);
        }
    }
    // The set counts distinct names, so adding or removing a command means changing this number,
    // and the one in the lookup test, together with the list.
    EXPECT_EQ(names.size(), 95u);
}

// Works in two passes. The first walks the registered rows and finds each in the list, which
// catches unknown or altered commands; the second walks the list and catches built commands that
// are no longer registered. Neither pass alone would show that the two agree.
TEST(CommandTable, RegisteredRowsAreExactlyTheBuiltOnesOfTheList) {
    std::set<std::string_view> registered;
    for (const Row* row : command_table().rows()) {
        SCOPED_TRACE(std::string(row->name));
        registered.insert(row->name);
        // A plain scan is enough here, and the names are distinct by the test above, so at most
        // one entry can match.
        const Golden* g = nullptr;
        for (const Golden& e : kBridge)
            if (e.name == row->name) g = &e;
        // Has to be an assertion that stops the test, because the lines below read through `g`.
        ASSERT_NE(g, nullptr) << "not a command of the bridge";
        EXPECT_EQ(g->status, built) << "registered: mark it built in the list";
        EXPECT_STREQ(runs_name(row->runs), runs_name(g->runs));
        EXPECT_EQ(row->state_key, g->state);
        // Key and state must be present or absent together: a key without a state, or a state
        // without a key, fails here even when the key matches the list.
        EXPECT_EQ(row->state_key.empty(), row->state == nullptr);
        EXPECT_EQ(describe_args(*row), g->args);
        EXPECT_NE(row->run, nullptr);
        // Each argument needs a reader of its own; `describe_args` covers only the key, type and
        // optional mark, so a missing reader would not show in the string comparison.
        for (const commands::ArgSpec& a : row->args) EXPECT_NE(a.read, nullptr) << a.key;
    }
    for (const Golden& g : kBridge) {
        // Pending entries are skipped, so a command may be listed before it is registered without
        // failing this pass.
        if (g.status == built) {
            EXPECT_TRUE(registered.count(g.name)) << g.name << " is gone";
        }
    }
}

// An empty handler, there because `commands::row` takes the function as a template argument. The
// tests that use it only look rows up and never run them.
void ignore(commands::Call&) {}
constexpr Row kStandIn = commands::row<&ignore>("stand_in", Runs::main);

// The lookup over rows named after every command of the list, pending ones too.
TEST(CommandTable, LookupIsExactOverTheWholeList) {
    // Filled completely before any span or pointer is taken from it: growing the vector may move
    // its rows, and the checks below compare addresses inside it. It must also outlive `table`,
    // whose lookups return pointers to these very rows.
    std::vector<Row> rows;
    for (const Golden& g : kBridge) {
        rows.push_back(kStandIn);
        rows.back().name = g.name;
    }
    // Two areas rather than one, so the lookup is tried across a merge: 30 rows in the first and
    // the remaining 65 in the second, 95 together.
    const std::span<const Row> areas[] = {std::span(rows).first(30), std::span(rows).subspan(30)};
    auto table = CommandTable::merge(areas);
    ASSERT_TRUE(table) << table.error().message();
    ASSERT_EQ(table->rows().size(), 95u);

    for (const Row& row : rows) {
        const std::string name(row.name);
        // Compares addresses, not names, so the answer must be the caller's own row and not a copy
        // or another row of equal name.
        EXPECT_EQ(table->find(name), &row) << name;
        std::string upper = name;
        upper[0] = static_cast<char>(std::toupper(upper[0]));
        // Near misses of each name: first letter raised, a space before or after, the last
        // character cut, a letter added, a NUL appended, and a prefix. The NUL case is a string
        // one character longer than the name, which a comparison that stops at the first NUL would
        // wrongly accept.
        for (const std::string& other :
             {upper, " " + name, name + " ", name.substr(0, name.size() - 1), name + "t",
              name + '\0', std::string("plugin:app|") + name}) {
            // Only a row of exactly that name may answer (db_reset + "_log" is another one).
            if (const Row* found = table->find(other)) {
                // No match at all is fine as well; the check only rules out a row whose name
                // differs from the text asked for.
                EXPECT_EQ(found->name, other);
            }
        }
    }
    // Fixed strings that name no row, so here a null answer is required outright. They include the
    // empty string and "settings", which is only the beginning of real names.
    for (const char* name : {"", "settings", "Settings_get", " settings_get", "settings_ge",
                             "settings_gett", "SETTINGS_GET", "plugin:app|version"})
        EXPECT_EQ(table->find(name), nullptr) << name;

    // Names that share a prefix are rows of their own.
    for (auto [a, b] :
         {std::pair{"db_reset", "db_reset_log"}, std::pair{"hardware_stop", "hardware_stop_one"},
          std::pair{"roasts_get", "roasts_list"}}) {
        // Looks up both names of a pair, so that the shorter cannot answer for the longer or the
        // reverse: `db_reset` must not return the row of `db_reset_log`.
        const Row* ra = table->find(a);
        const Row* rb = table->find(b);
        ASSERT_NE(ra, nullptr) << a;
        ASSERT_NE(rb, nullptr) << b;
        EXPECT_EQ(ra->name, a);
        EXPECT_EQ(rb->name, b);
    }
}

// Repeats the lookup checks on the real table through `find_command`. The pointer must equal the
// one from `rows()`, so both calls have to reach the same stored rows.
TEST(CommandTable, TheApplicationsLookupFindsEveryRegisteredRow) {
    for (const Row* row : command_table().rows()) EXPECT_EQ(find_command(row->name), row);
    EXPECT_EQ(find_command("Settings_get"), nullptr);
    for (std::string_view name : {"db_reset", "db_reset_log"}) {
        const Row* row = find_command(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->name, name);
    }
}

// The repeated name sits in two different areas, each free of duplicates on its own, so the clash
// can only be found while merging across areas.
TEST(CommandTable, ANameDeclaredTwiceIsRefused) {
    Row first = kStandIn, second = kStandIn, other = kStandIn;
    first.name = second.name = "settings_get";
    other.name = "settings_set";
    const Row one[] = {first, other};
    const Row two[] = {second};
    const std::span<const Row> areas[] = {one, two};
    auto table = CommandTable::merge(areas);
    // Stops the test if the merge succeeded, since there would be no error to read on the next
    // line.
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().message(), "command `settings_get` is declared twice");

    const std::span<const Row> apart[] = {one};
    EXPECT_TRUE(CommandTable::merge(apart));
}

}  // namespace
}  // namespace brovika
