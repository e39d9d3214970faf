// Reading a call's arguments: managed state, bytes payloads, required and optional keys,
// non-object payloads, null, integer ranges, numbers, byte arrays, records read by their owner's
// reader, extra members. Commands whose owners have not landed run against entries with the
// same argument specs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/router.hpp"
#include "db/database.hpp"
#include "hardware/profile.hpp"
#include "json/writer.hpp"
#include "support.hpp"

namespace brovika {
namespace {

struct FakeSupervisor {};

void no_handler(Call&) {}

ArgSpec req(std::string_view key, ArgType type) { return {key, type, false}; }
ArgSpec opt(std::string_view key, ArgType type) { return {key, type, true}; }

// The profile argument exactly as the real table reads it.
ArgSpec profile_spec() { return find_command("hardware_profile_export")->args[0]; }

const std::vector<Command>& later_entries() {
    static const std::vector<Command> entries = {
        {"schedules_mark_planned_local",
         CommandKind::sync,
         "db",
         &state_of<db::Database>,
         {req("scheduleLocalNum", ArgType::integer)},
         "null",
         &no_handler},
        {"schedules_weigh_in_roasted_local",
         CommandKind::sync,
         "db",
         &state_of<db::Database>,
         {req("scheduleLocalNum", ArgType::integer), req("roastedWeightKg", ArgType::number),
          opt("agtronWhole", ArgType::integer), opt("agtronGround", ArgType::integer)},
         "object",
         &no_handler},
        {"hardware_register_scan",
         CommandKind::async,
         {},
         nullptr,
         {profile_spec(), req("space", ArgType::text), req("start", ArgType::u16),
          req("count", ArgType::u16), req("seconds", ArgType::u64)},
         "array",
         &no_handler},
        {"hardware_start",
         CommandKind::async,
         "sup",
         &state_of<FakeSupervisor>,
         {profile_spec(), opt("primary", ArgType::boolean)},
         "null",
         &no_handler},
        {"inventory_lot_deplete_local",
         CommandKind::sync,
         "db",
         &state_of<db::Database>,
         {req("lotLocalUuid", ArgType::text), req("weightGrams", ArgType::number)},
         "null",
         &no_handler},
        {"schedule_target_get",
         CommandKind::sync,
         "db",
         &state_of<db::Database>,
         {opt("scheduleId", ArgType::integer), opt("scheduleLocalNum", ArgType::integer)},
         "text or null",
         &no_handler},
        {"inventory_outbox_complete",
         CommandKind::sync,
         "db",
         &state_of<db::Database>,
         {req("eventUuid", ArgType::text), opt("cloudId", ArgType::cloud_id),
          req("resultJson", ArgType::text)},
         "null",
         &no_handler},
    };
    return entries;
}

// The real entry when its owner has landed, else the stand-in with the same specs.
const Command& entry(std::string_view name) {
    if (const Command* c = find_command(name)) return *c;
    for (const Command& c : later_entries())
        if (c.name == name) return c;
    throw std::runtime_error("no entry " + std::string(name));
}

std::string render(const Command& e, const ReadArgs& r) {
    std::string out;
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += e.args[i].key;
        out += '=';
        const ArgValue& v = r.values[i];
        if (std::holds_alternative<std::monostate>(v))
            out += "none";
        else if (auto* s = std::get_if<std::string>(&v))
            json::append_string(out, *s);
        else if (auto* b = std::get_if<bool>(&v))
            out += *b ? "true" : "false";
        else if (auto* n = std::get_if<std::int64_t>(&v))
            out += std::to_string(*n);
        else if (auto* u = std::get_if<std::uint64_t>(&v))
            out += std::to_string(*u) + "u";
        else if (auto* d = std::get_if<double>(&v))
            json::append_f64(out, *d);
        else if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&v)) {
            out += '[';
            for (std::size_t k = 0; k < bytes->size(); ++k)
                out += (k ? "," : "") + std::to_string((*bytes)[k]);
            out += ']';
        } else if (auto* a = std::get_if<std::any>(&v)) {
            out += a->type() == typeid(hardware::HardwareProfile)
                       ? "profile(" + std::any_cast<const hardware::HardwareProfile&>(*a).name + ")"
                       : "record";
        } else if (auto* j = std::get_if<nlohmann::json>(&v))
            out += j->dump();
    }
    return out;
}

class Arguments : public ::testing::Test {
protected:
    void SetUp() override {
        auto conn = db::open_database_file(dir_.path() / "brovika.sqlite");
        ASSERT_TRUE(conn) << conn.error().detailed();
        states_.manage(std::make_shared<db::Database>(std::move(*conn)));
        states_.manage(std::make_shared<FakeSupervisor>());
    }

    std::string read(std::string_view cmd, std::string args_json, bool bytes = false) {
        const Command& e = entry(cmd);
        shell::Invoke call;
        call.cmd = std::string(cmd);
        call.args_json = std::move(args_json);
        if (bytes) call.bytes = std::vector<std::uint8_t>{1, 2, 3};
        auto r = read_arguments(e, call, &states_);
        return r ? render(e, *r) : "err: " + r.error().message();
    }

    testing::TempDir dir_;
    shell::StateRegistry states_;
};

TEST_F(Arguments, ReadInOrderWithTheBridgeMessages) {
    struct Case {
        const char* cmd;
        const char* args;
        const char* want;
    };
    const Case cases[] = {
        {"settings_set", R"({"key":"a","value":"b"})", R"(key="a" value="b")"},
        {"settings_set", R"({"value":"b","key":"a","extra":[1,{"x":null}]})",
         R"(key="a" value="b")"},
        {"settings_set", R"({"key":"a"})",
         "err: invalid args `value` for command `settings_set`: command settings_set missing "
         "required key value"},
        {"settings_set", R"({"key":"a","value":5})",
         "err: invalid args `value` for command `settings_set`: invalid type: integer `5`, "
         "expected a string"},
        {"settings_set", R"({"key":null,"value":"b"})",
         "err: invalid args `key` for command `settings_set`: invalid type: null, expected a "
         "string"},
        // a payload that is no object misses every key
        {"settings_set", R"(["a","b"])",
         "err: invalid args `key` for command `settings_set`: command settings_set missing "
         "required key key"},
        {"settings_get", "null",
         "err: invalid args `key` for command `settings_get`: command settings_get missing "
         "required key key"},
        {"settings_get", "7",
         "err: invalid args `key` for command `settings_get`: command settings_get missing "
         "required key key"},
        {"settings_all", "[1]", ""},
        {"schedules_mark_planned_local", R"({"schedule_local_num":-1001})",
         "err: invalid args `scheduleLocalNum` for command `schedules_mark_planned_local`: command "
         "schedules_mark_planned_local missing required key scheduleLocalNum"},
        {"schedules_mark_planned_local", R"({"scheduleLocalNum":-1001})", "scheduleLocalNum=-1001"},
        {"schedules_mark_planned_local", R"({"scheduleLocalNum":1.5})",
         "err: invalid args `scheduleLocalNum` for command `schedules_mark_planned_local`: invalid "
         "type: floating point `1.5`, expected i64"},
        {"schedules_mark_planned_local", R"({"scheduleLocalNum":9223372036854775808})",
         "err: invalid args `scheduleLocalNum` for command `schedules_mark_planned_local`: invalid "
         "value: integer `9223372036854775808`, expected i64"},
        {"db_backup_create", R"({"reason":"manual","actor":"ana"})",
         R"(reason="manual" actor="ana" note=none)"},
        {"db_backup_create", R"({"reason":"manual","actor":"ana","note":null})",
         R"(reason="manual" actor="ana" note=none)"},
        {"db_backup_create", R"({"reason":"manual","actor":"ana","note":"before roast"})",
         R"(reason="manual" actor="ana" note="before roast")"},
        {"db_backup_create", R"({"reason":"manual","actor":"ana","note":5})",
         "err: invalid args `note` for command `db_backup_create`: invalid type: integer `5`, "
         "expected a string"},
        // the first failing argument in table order is the one reported
        {"db_backup_create", R"({"note":5})",
         "err: invalid args `reason` for command `db_backup_create`: command db_backup_create "
         "missing required key reason"},
        {"hardware_register_scan",
         R"({"profile":{"name":"M"},"space":"holding","start":0,"count":65535,"seconds":10})",
         "profile=profile(M) space=\"holding\" start=0u count=65535u seconds=10u"},
        {"hardware_register_scan",
         R"({"profile":{},"space":"input","start":70000,"count":1,"seconds":1})",
         "err: invalid args `start` for command `hardware_register_scan`: invalid value: integer "
         "`70000`, expected u16"},
        {"hardware_register_scan",
         R"({"profile":{},"space":"input","start":-1,"count":1,"seconds":1})",
         "err: invalid args `start` for command `hardware_register_scan`: invalid value: integer "
         "`-1`, expected u16"},
        {"hardware_register_scan",
         R"({"profile":{},"space":"input","start":1,"count":1,"seconds":-5})",
         "err: invalid args `seconds` for command `hardware_register_scan`: invalid value: "
         "integer `-5`, expected u64"},
        {"hardware_profile_export", R"({"profile":{"name":null}})",
         "err: invalid args `profile` for command `hardware_profile_export`: invalid type: null, "
         "expected a string"},
        {"hardware_profile_export", R"({"profile":"x"})",
         "err: invalid args `profile` for command `hardware_profile_export`: invalid type: string "
         "\"x\", expected struct HardwareProfile"},
        {"hardware_profile_export", R"({"profile":{"Name":"other","id":"p1"}})",
         "profile=profile(Simulator)"},
        {"hardware_profile_export", "{}",
         "err: invalid args `profile` for command `hardware_profile_export`: command "
         "hardware_profile_export missing required key profile"},
        {"hardware_start", R"({"profile":{"name":"M"}})", "profile=profile(M) primary=none"},
        {"hardware_start", R"({"profile":{"name":"M"},"primary":"yes"})",
         "err: invalid args `primary` for command `hardware_start`: invalid type: string \"yes\", "
         "expected a boolean"},
        {"inventory_lot_deplete_local", R"({"lotLocalUuid":"l1","weightGrams":250})",
         R"(lotLocalUuid="l1" weightGrams=250.0)"},
        {"inventory_lot_deplete_local", R"({"lotLocalUuid":"l1","weightGrams":"250"})",
         "err: invalid args `weightGrams` for command `inventory_lot_deplete_local`: invalid type: "
         "string \"250\", expected f64"},
        {"db_backups_prune", R"({"keep":-1})",
         "err: invalid args `keep` for command `db_backups_prune`: invalid value: integer `-1`, "
         "expected u64"},
        {"db_backups_prune", R"({"keep":0})", "keep=0u"},
        {"db_backups_prune", R"({"keep":2.0})",
         "err: invalid args `keep` for command `db_backups_prune`: invalid type: floating point "
         "`2.0`, expected u64"},
        {"schedule_target_get", "[1,2]", "scheduleId=none scheduleLocalNum=none"},
        {"schedule_target_get", R"({"scheduleLocalNum":-1002})",
         "scheduleId=none scheduleLocalNum=-1002"},
        {"schedules_weigh_in_roasted_local",
         R"({"scheduleLocalNum":-1001,"roastedWeightKg":10,"agtronWhole":null,"agtronGround":58})",
         "scheduleLocalNum=-1001 roastedWeightKg=10.0 agtronWhole=none agtronGround=58"},
        {"inventory_outbox_complete", R"({"eventUuid":"e","cloudId":42,"resultJson":"{}"})",
         R"(eventUuid="e" cloudId=42 resultJson="{}")"},
        {"inventory_outbox_complete", R"({"eventUuid":"e","cloudId":"c-42","resultJson":"{}"})",
         R"(eventUuid="e" cloudId="c-42" resultJson="{}")"},
        {"inventory_outbox_complete", R"({"eventUuid":"e","cloudId":true,"resultJson":"{}"})",
         "err: invalid args `cloudId` for command `inventory_outbox_complete`: data did not match "
         "any variant of untagged enum CloudId"},
        // the integer form of a cloud id is a signed 64-bit one
        {"inventory_outbox_complete",
         R"({"eventUuid":"e","cloudId":-9223372036854775808,"resultJson":"{}"})",
         R"(eventUuid="e" cloudId=-9223372036854775808 resultJson="{}")"},
        {"inventory_outbox_complete",
         R"({"eventUuid":"e","cloudId":9223372036854775808,"resultJson":"{}"})",
         "err: invalid args `cloudId` for command `inventory_outbox_complete`: data did not match "
         "any variant of untagged enum CloudId"},
        {"inventory_outbox_complete", R"({"eventUuid":"e","cloudId":42.0,"resultJson":"{}"})",
         "err: invalid args `cloudId` for command `inventory_outbox_complete`: data did not match "
         "any variant of untagged enum CloudId"},
        {"inventory_outbox_complete", R"({"eventUuid":"e","cloudId":null,"resultJson":"{}"})",
         R"(eventUuid="e" cloudId=none resultJson="{}")"},
        {"save_chart_png", R"({"bytes":[137,80,78,71,0,255]})", "bytes=[137,80,78,71,0,255]"},
        {"save_chart_png", R"({"bytes":[1,256]})",
         "err: invalid args `bytes` for command `save_chart_png`: invalid value: integer `256`, "
         "expected u8"},
        {"save_chart_png", R"({"bytes":"iVBOR"})",
         "err: invalid args `bytes` for command `save_chart_png`: invalid type: string \"iVBOR\", "
         "expected a sequence"},
        {"screenshot_permission", R"({"prompt":1})",
         "err: invalid args `prompt` for command `screenshot_permission`: invalid type: integer "
         "`1`, expected a boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cmd) + " " + c.args);
        EXPECT_EQ(read(c.cmd, c.args), c.want);
    }
}

TEST_F(Arguments, BytesPayloadRefusesEveryArgumentOptionalOnesToo) {
    EXPECT_EQ(read("settings_set", "null", true),
              "err: invalid args `key` for command `settings_set`: command settings_set expected a "
              "value for key key but the IPC call used a bytes payload");
    EXPECT_EQ(read("schedule_target_get", "null", true),
              "err: invalid args `scheduleId` for command `schedule_target_get`: command "
              "schedule_target_get expected a value for key scheduleId but the IPC call used a "
              "bytes payload");
    // A command without arguments reads nothing, so the body does not matter.
    EXPECT_EQ(read("settings_all", "null", true), "");
}

TEST_F(Arguments, UnregisteredStateIsNamed) {
    shell::StateRegistry empty;
    shell::Invoke call;
    call.cmd = "settings_get";
    call.args_json = R"({"key":"a"})";
    auto r = read_arguments(entry("settings_get"), call, &empty);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(),
              "state not managed for field `db` on command `settings_get`; it must be registered "
              "before the command is used");
    // The state is read before any argument.
    call.args_json = "{}";
    auto s = read_arguments(entry("hardware_start"), call, &empty);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().message(),
              "state not managed for field `sup` on command `hardware_start`; it must be "
              "registered before the command is used");
}

}  // namespace
}  // namespace brovika
