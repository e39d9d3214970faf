// Reading a call's arguments into a command's record: bytes payloads, required and optional
// keys, non-object payloads, null, integer ranges, numbers, byte arrays, records read by their
// owner's reader, extra members; and the managed state, which the router looks up first.
// Commands whose owners have not landed are read through stand-in rows with the same arguments.
#include <gtest/gtest.h>

#include <boost/pfr/core.hpp>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/router.hpp"
#include "bridge/runtime.hpp"
#include "commands/backup.hpp"
#include "commands/hardware.hpp"
#include "commands/inventory.hpp"
#include "commands/schedules.hpp"
#include "commands/settings.hpp"
#include "commands/window.hpp"
#include "db/database.hpp"
#include "json/writer.hpp"
#include "support.hpp"

namespace brovika {
namespace {
struct FakeSupervisor {};
}  // namespace

// The specialisation has to stand in a namespace that encloses `commands`, so the unnamed
// namespace is closed before it and opened again after it.
template <>
struct commands::StateKey<FakeSupervisor> {
    // The router's error for a missing state names this key: ManagedState below expects field
    // `sup`.
    static constexpr std::string_view value = "sup";
};

namespace {

using commands::arg;
using commands::Call;
using commands::Row;
using commands::Runs;

// The members stand in the order of kScan's arguments, because render pairs a member with its key
// by position. The integer types set the accepted ranges: `start` takes 0 to 65535, so the table
// below expects 70000 and -1 to be refused as u16, while `seconds` is refused below zero as u64.
struct ScanArgs {
    hardware::HardwareProfile profile;
    std::string space;
    std::uint16_t start = 0;
    std::uint16_t count = 0;
    std::uint64_t seconds = 0;
};
struct StartArgs {
    hardware::HardwareProfile profile;
    // Being optional, it reads as none when the key is absent; a value of the wrong type, such as
    // "yes", is still an error.
    std::optional<bool> primary;
};

// A row is made from a handler, whose signature names the argument record. No test here gets as
// far as running it: the readers stop after reading the arguments, so an empty body is enough.
template <class A>
void ignore(Call&, const A&) {}
// The S& parameter is what makes a row depend on a managed state. kStart uses it so that
// ManagedState can ask for a state nobody registered.
template <class S, class A>
void ignore_with(Call&, S&, const A&) {}

// Each key is tied to a member by pointer, and the order here decides which failing argument is
// reported first. The row needs static lifetime, since reader keeps a reference to it.
constexpr Row kScan = commands::row<&ignore<ScanArgs>>(
    "hardware_register_scan", Runs::async, arg<&ScanArgs::profile>("profile"),
    arg<&ScanArgs::space>("space"), arg<&ScanArgs::start>("start"), arg<&ScanArgs::count>("count"),
    arg<&ScanArgs::seconds>("seconds"));
// The keys follow StartArgs' member order. This row serves two tests: its arguments are read
// through readers(), and ManagedState routes it without its state.
constexpr Row kStart = commands::row<&ignore_with<FakeSupervisor, StartArgs>>(
    "hardware_start", Runs::async, arg<&StartArgs::profile>("profile"),
    arg<&StartArgs::primary>("primary"));

// One value as the tables below write it; unsigned integers carry a "u".
void show(std::string& out, const std::string& v) { json::append_string(out, v); }
void show(std::string& out, bool v) { out += v ? "true" : "false"; }
void show(std::string& out, std::int64_t v) { out += std::to_string(v); }
// The suffix keeps the signedness of the member visible: a count prints as 65535u, a signed
// schedule number as -1001. A member changed from unsigned to signed would therefore fail the
// table even when the number stays the same.
void show(std::string& out, std::uint16_t v) { out += std::to_string(v) + "u"; }
void show(std::string& out, std::uint64_t v) { out += std::to_string(v) + "u"; }
// Shows that a JSON integer was read into a double: weightGrams 250 is expected back as 250.0.
void show(std::string& out, double v) { json::append_f64(out, v); }
void show(std::string& out, const std::vector<std::uint8_t>& v) {
    out += '[';
    // Each byte goes through to_string, so it prints as a number and not as a character; the comma
    // comes before every element but the first, as in [137,80,78].
    for (std::size_t k = 0; k < v.size(); ++k) out += (k ? "," : "") + std::to_string(v[k]);
    out += ']';
}
// The name alone stands for the whole profile. That is enough to tell a name that was read from
// the default: a payload with "Name" instead of "name" is expected to give profile(Simulator), so
// keys are matched by case and unknown ones are passed over.
void show(std::string& out, const hardware::HardwareProfile& v) {
    out += "profile(" + v.name + ")";
}
// dump() keeps the JSON form, so the integer id 42 prints bare and the string id "c-42" prints
// with its quotes; the table can tell which of the two was read.
void show(std::string& out, const commands::CloudId& v) { out += v.value.dump(); }
// Has to stay below the other overloads. The call inside depends on T, and for types such as
// std::string or std::int64_t the compiler considers only the overloads of this namespace declared
// before this point.
template <class T>
void show(std::string& out, const std::optional<T>& v) {
    if (v)
        show(out, *v);
    else
        out += "none";
}

// "key=value ..." with the row's keys; the records list their members in the row's order.
template <class Args>
std::string render(const Row& row, const Args& args) {
    // An empty record, such as NoArgs, has no fields to visit and leaves this empty, which is why
    // settings_all is expected to give "".
    std::string out;
    // Visits the members in declaration order, and `i` indexes both the member and row.args. A
    // record whose members are ordered differently from its row would print values under the wrong
    // keys, and one with more members than the row has arguments would read past the row's end.
    // The generic lambda picks the `show` overload by the member's type.
    boost::pfr::for_each_field(args, [&](const auto& field, std::size_t i) {
        if (!out.empty()) out += ' ';
        out += std::string(row.args[i].key) + '=';
        show(out, field);
    });
    return out;
}

using Reader = std::function<std::string(const bridge::Invoke&)>;

// Hides the record's type behind one function type, so that records of different types fit in one
// map.
template <class Args>
Reader reader(const Row& row) {
    // The row is captured by reference and must outlive the returned function. The call is taken
    // as an argument, so one reader serves any number of calls.
    return [&row](const bridge::Invoke& call) {
        // Success and failure both become text, the failure marked with "err: ", so a single
        // string comparison covers either outcome.
        auto r = commands::read_args<Args>(row, call);
        return r ? render(row, *r) : "err: " + r.error().message();
    };
}

// Throws instead of returning null, so a command missing from the table is named in the failure
// while readers() is being built.
const Row& real(std::string_view name) {
    if (const Row* row = find_command(name)) return *row;
    throw std::runtime_error("no row " + std::string(name));
}

// Each command with its argument record: the real row where its owner has landed.
const std::map<std::string_view, Reader>& readers() {
    // Built on the first call and kept for the rest of the run. Each entry must pair a row with
    // the record that row was made for; the pairing is checked only when arguments are read, where
    // a wrong one gives "reads another argument record".
    static const std::map<std::string_view, Reader> all = {
        {"settings_get", reader<commands::SettingKeyArgs>(real("settings_get"))},
        {"settings_set", reader<commands::SettingWriteArgs>(real("settings_set"))},
        {"settings_all", reader<commands::NoArgs>(real("settings_all"))},
        {"db_backup_create", reader<commands::BackupCreateArgs>(real("db_backup_create"))},
        {"db_backups_prune", reader<commands::BackupPruneArgs>(real("db_backups_prune"))},
        {"hardware_profile_export", reader<commands::ProfileArgs>(real("hardware_profile_export"))},
        {"save_chart_png", reader<commands::ChartImageArgs>(real("save_chart_png"))},
        {"screenshot_permission", reader<commands::PermissionArgs>(real("screenshot_permission"))},
        {"schedules_mark_planned_local",
         reader<commands::ScheduleNumArgs>(real("schedules_mark_planned_local"))},
        {"schedules_weigh_in_roasted_local",
         reader<commands::WeighInArgs>(real("schedules_weigh_in_roasted_local"))},
        {"hardware_register_scan", reader<ScanArgs>(kScan)},
        {"hardware_start", reader<StartArgs>(kStart)},
        {"inventory_lot_deplete_local",
         reader<commands::DepleteArgs>(real("inventory_lot_deplete_local"))},
        {"schedule_target_get", reader<commands::TargetGetArgs>(real("schedule_target_get"))},
        {"inventory_outbox_complete",
         reader<commands::OutboxCompleteArgs>(real("inventory_outbox_complete"))},
    };
    return all;
}

class Arguments : public ::testing::Test {
protected:
    // Runs one call through the reader of `cmd` without the router, so no managed state is needed.
    // A command that is not in readers() makes at() throw.
    std::string read(std::string_view cmd, std::string args_json, bool bytes = false) {
        bridge::Invoke call;
        call.cmd = std::string(cmd);
        call.args_json = std::move(args_json);
        // The payload's presence is what matters to the tests; these three values appear in no
        // expected message.
        if (bytes) call.bytes = std::vector<std::uint8_t>{1, 2, 3};
        return readers().at(cmd)(call);
    }
};

// Compares whole strings, so the wording, the argument named and the column of each refusal are
// all fixed by the table. Numeric limits are tested at their edges: 65535 passes as u16, and
// 9223372036854775808, one above the largest signed 64-bit value, is refused as i64.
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
        // a lone surrogate is named by the member it sits in, whichever argument is read first
        {"settings_set", R"({"key":"a","value":"x\ud800y"})",
         "err: invalid args `value` for command `settings_set`: unexpected end of hex escape at "
         "line 1 column 28"},
        {"settings_set", R"({"key":"a","value":{"deep":["\udc00"]}})",
         "err: invalid args `value` for command `settings_set`: lone leading surrogate in hex "
         "escape at line 1 column 35"},
        {"settings_set", R"({"other":"\ud800","key":"a","value":"b"})",
         "err: invalid args `other` for command `settings_set`: unexpected end of hex escape at "
         "line 1 column 17"},
        // a payload that does not read is still refused at the first argument
        {"settings_set", R"({"key":"a","value":"b")",
         "err: invalid args `key` for command `settings_set`: EOF while parsing an object at line "
         "1 column 22"},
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
        // All cases share the one EXPECT_EQ line, so the trace is what tells which command and
        // payload failed.
        SCOPED_TRACE(std::string(c.cmd) + " " + c.args);
        // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it.
        EXPECT_EQ(read(c.cmd, c.args), c.want);
    }
}

TEST_F(Arguments, BytesPayloadRefusesEveryArgumentOptionalOnesToo) {
    // The message names `key`, the first argument of the row: reading stops at the first refusal.
    EXPECT_EQ(read("settings_set", "null", true),
              "err: invalid args `key` for command `settings_set`: command settings_set expected a "
              "value for key key but the IPC call used a bytes payload");
    // scheduleId is optional, and the table above expects a payload such as [1,2] to leave it
    // none. A bytes payload is different: even an optional argument turns it into an error.
    EXPECT_EQ(read("schedule_target_get", "null", true),
              "err: invalid args `scheduleId` for command `schedule_target_get`: command "
              "schedule_target_get expected a value for key scheduleId but the IPC call used a "
              "bytes payload");
    // A command without arguments reads nothing, so the body does not matter.
    EXPECT_EQ(read("settings_all", "null", true), "");
}

// Guards the pairing of row and record at run time, since read_args takes the record as a free
// template argument and the compiler accepts any combination.
TEST_F(Arguments, ARecordOfAnotherCommandIsRefused) {
    bridge::Invoke call;
    // Holds both keys settings_set needs, so the refusal can come only from the record and not
    // from a missing or wrong value.
    call.args_json = R"({"key":"a","value":"b"})";
    // SettingKeyArgs belongs to settings_get. read_args is called directly, because readers()
    // holds only matching pairs; the expected text has no "err: " for the same reason.
    auto r = commands::read_args<commands::SettingKeyArgs>(real("settings_set"), call);
    // Has to end the test on failure: error() may not be read from a result that holds a value.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "command settings_set reads another argument record");
}

// Goes through route, unlike the tests above, because the order of state and arguments is the
// router's and cannot be seen from read_args alone.
TEST(ManagedState, AnUnregisteredStateIsNamedBeforeAnyArgument) {
    bridge::StateRegistry empty;
    bridge::Runtime runtime(1, 1);
    // Holds pointers to the two locals above, which therefore have to live as long as calls are
    // routed.
    const RouterEnv env{&empty, &runtime, nullptr};
    struct Case {
        const Row* row;
        const char* args;
        const char* want;
    };
    // The first case has valid arguments, so the missing state is the only thing to report. The
    // second lacks the required `profile` as well, so its message shows which of the two checks
    // comes first.
    const Case cases[] = {
        {&real("settings_get"), R"({"key":"a"})",
         "err: state not managed for field `db` on command `settings_get`; it must be registered "
         "before the command is used"},
        // the state is read before the arguments, which are missing here
        {&kStart, "{}",
         "err: state not managed for field `sup` on command `hardware_start`; it must be "
         "registered before the command is used"},
    };
    for (const auto& c : cases) {
        // A fresh probe for each case, so that an answer cannot be mistaken for that of the case
        // before.
        testing::Probe probe;
        auto call = probe.call(std::string(c.row->name), c.args);
        route(*c.row, call, env);
        // Waits for the call's answer before comparing. This `show` is the one from the test
        // support, which marks errors with "err: " as reader does.
        EXPECT_EQ(testing::show(probe.wait()), c.want);
    }
    // Joined while `env` still exists: it is declared after the runtime and so would be destroyed
    // before it.
    runtime.join();
}

}  // namespace
}  // namespace brovika
