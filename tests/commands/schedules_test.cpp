// The schedule commands through the router on a real database file: numbering, the row and
// its reader, creation with its green reservation (one lot, or one per allocation), weighing,
// status, weigh-in, cancellation with the release, and the schedule targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// One router call and the whole reply it must give. The two strings are owned, not pointers,
// because many steps build them at run time with create_args or by joining pieces.
struct Step {
    const char* cmd;
    std::string args;
    std::string want;
};

// Runs the steps in order on one shared shop. A step leaves rows and used-up uuids behind for the
// ones after it, so adding, dropping or moving a step shifts the u-numbers expected further down.
// A mismatch is reported with EXPECT_EQ and the rest still run.
void run_steps(Shop& shop, const std::vector<Step>& steps) {
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.cmd) + " " + s.args);
        EXPECT_EQ(shop.call(s.cmd, s.args), s.want);
    }
}

// Lot "A" (cloud id 7) holding 20000 g and lot "B" (local only) holding 15000 g.
void stock(Shop& shop) {
    // The stored text puts weight_balance before total_weight. The commands write the object back
    // with total_weight first and the balance as a float, so a comparison with the original text
    // also shows that a lot was not rewritten. B has no cloud id, which leaves its local uuid as
    // the way to name it in an allocation.
    shop.exec(
        "INSERT INTO dry_inventory (local_uuid, id, data, sync_status, created_at, updated_at) "
        "VALUES ('A', 7, '{\"weight_balance\":20000,\"total_weight\":20000}', 'synced', 1, 1),"
        "('B', NULL, '{\"weight_balance\":15000}', 'pending_push', 1, 1)");
}

// The input is spliced in as raw JSON, so a case can pass an object, an array or a bare string.
// The payload goes through json_text and arrives as a JSON string, which lets a test send text
// that is not JSON at all.
std::string create_args(const std::string& input, const std::string& payload = "{}") {
    return R"({"input":)" + input + R"(,"outboxPayload":)" + json_text(payload) + "}";
}

// A minimal input drawing `kg` from the lot (none when empty).
std::string input(double kg, const std::string& lot = "A") {
    // std::to_string writes six decimals, so 12.5 is sent as 12.500000 and 1.001 as 1.001000.
    // Cloud id 7 is sent whatever the lot; the cases with an empty lot show that this id alone
    // reserves nothing.
    std::string out = R"({"dry_inventory_id":7,"green_weight_kg":)" + std::to_string(kg) +
                      R"(,"scheduled_date":"2024-05-01")";
    // An empty lot leaves the field out altogether. A field that is present but holds an empty
    // string is a separate case in the Reservation test, written out by hand there.
    if (!lot.empty()) out += R"(,"dry_inventory_local_uuid":)" + json_text(lot);
    return out + "}";
}

// Gives the stored JSON text itself, so callers compare key order and number format too. The uuid
// is pasted into the SQL, which works for plain literals without a quote.
std::string lot(Shop& shop, const char* uuid) {
    return shop.text(std::string("SELECT data FROM dry_inventory WHERE local_uuid = '") + uuid +
                     "'");
}
// One line per ledger row. In SQLite, joining a NULL with || gives NULL and group_concat skips it,
// so without the inner ifnull calls a row lacking a cloud id or event uuid would vanish from the
// result. The outer ifnull turns an empty table into an empty string.
std::string ledger(Shop& shop) {
    return shop.text(
        "SELECT ifnull(group_concat(local_uuid || ' ' || data || ' ' || ifnull(id, 'NULL') || ' "
        "' || ifnull(brovika_event_uuid, 'NULL') || ' ' || sync_status || ' ' || created_at, "
        "char(10)), '') FROM (SELECT * FROM inventory_transactions ORDER BY created_at, "
        "local_uuid)");
}
// Rows with the same created_at are ordered by event_uuid as text, so u11, u12 and u14 come before
// u8 and u9. Expected lists must follow that order and not the order in which the events were
// queued.
std::string events(Shop& shop) {
    return shop.text(
        "SELECT ifnull(group_concat(event_uuid || ' ' || event_type || ' ' || payload || ' ' || "
        "ifnull(local_uuid, 'NULL') || ' ' || created_at, char(10)), '') FROM (SELECT * FROM "
        "sync_outbox ORDER BY created_at, event_uuid)");
}

// The cloud id -77 matches no stocked lot while the local uuid names lot A, so a reservation on A
// proves that the local uuid picked the lot. The key named unknown must be accepted and must not
// turn up in the row.
constexpr const char* kFullInput =
    R"({"dry_inventory_id":-77,"dry_inventory_local_uuid":"A","bean_name_snapshot":"Kiambu",)"
    R"("green_weight_kg":12.5,"scheduled_date":"2024-05-01","scheduled_time":"07:30",)"
    R"("roaster_id":3,"assigned_user_id":9,"roast_profile_id":11,"roaster_name_snapshot":"R1",)"
    R"("operator_name_snapshot":"Ana","roast_profile_name_snapshot":"City",)"
    R"("batch_number":"240501-01","unknown":[1]})";
// The uuids are handed out in sequence: u1 goes to the event, u2 to the schedule and u3 to the
// ledger row. Drawing them in another order would change expected values throughout these tests.
// The time 1000 is what the shop's clock gives before set_clock is called.
constexpr const char* kFullRow =
    R"({"local_uuid":"u2","local_num":-1001,"id":null,"brovika_event_uuid":"u1",)"
    R"("dry_inventory_id":-77,"bean_name_snapshot":"Kiambu","green_weight_kg":12.5,)"
    R"("scheduled_date":"2024-05-01","scheduled_time":"07:30","roaster_id":3,)"
    R"("assigned_user_id":9,"roast_profile_id":11,"roaster_name_snapshot":"R1",)"
    R"("operator_name_snapshot":"Ana","roast_profile_name_snapshot":"City",)"
    R"("batch_number":"240501-01","sync_status":"pending_push","weight_state":"pending",)"
    R"("actual_green_kg":null,"roast_status":"planned","actual_roasted_kg":null,)"
    R"("created_at":1000})";

TEST(ScheduleRecords, CreationRowLedgerAndEventGolden) {
    Shop shop;
    stock(shop);
    // The payload is not JSON, yet creation succeeds: it holds no allocations to read, so the
    // one-lot rule applies and the text goes to the outbox unchanged.
    EXPECT_EQ(shop.call("schedules_create_local", create_args(kFullInput, "not json")),
              std::string(R"(ok: {"schedule":)") + kFullRow + R"(,"event_uuid":"u1"})");
    // Read back, the row is the reply's row.
    EXPECT_EQ(shop.call("schedules_list_unsynced"), std::string("ok: [") + kFullRow + "]");
    // The ledger weight is whole grams, 12.5 kg becoming 12500. The row has neither a cloud id nor
    // an event uuid, and its status is local_only, unlike the schedule's pending_push.
    EXPECT_EQ(ledger(shop),
              R"(u3 {"type":"roast_scheduled","brovika_local_dry_inventory_uuid":"A",)"
              R"("schedule_local_uuid":"u2","weight":12500} NULL NULL local_only 1000)");
    EXPECT_EQ(events(shop), "u1 schedule.create not json u2 1000");
    // 20000 - 12500 = 7500, written back as a float. The other key, total_weight, keeps its value
    // through the rewrite.
    EXPECT_EQ(lot(shop, "A"), R"({"total_weight":20000,"weight_balance":7500.0})");
    EXPECT_EQ(shop.text("SELECT value FROM settings WHERE key = '_local_num_seq'"), "-1001");
    EXPECT_EQ(shop.text("SELECT updated_at FROM dry_inventory WHERE local_uuid = 'A'"), "1000");

    // The array form; empty optionals are null.
    shop.set_clock(2000);
    // The array gives the 13 fields by position: 5 is the lot's cloud id and 3 the green weight.
    // With no local uuid for the lot there is no reservation, so this creation takes two uuids, u4
    // for the event and u5 for the schedule, and the missing lot 5 causes no error.
    EXPECT_EQ(
        shop.call(
            "schedules_create_local",
            create_args(R"([5,null,null,3,"2024-05-02",null,null,null,null,null,null,null,null])")),
        R"(ok: {"schedule":{"local_uuid":"u5","local_num":-1002,"id":null,"brovika_event_uuid":"u4",)"
        R"("dry_inventory_id":5,"bean_name_snapshot":null,"green_weight_kg":3.0,)"
        R"("scheduled_date":"2024-05-02","scheduled_time":null,"roaster_id":null,)"
        R"("assigned_user_id":null,"roast_profile_id":null,"roaster_name_snapshot":null,)"
        R"("operator_name_snapshot":null,"roast_profile_name_snapshot":null,"batch_number":null,)"
        R"("sync_status":"pending_push","weight_state":"pending","actual_green_kg":null,)"
        R"("roast_status":"planned","actual_roasted_kg":null,"created_at":2000},"event_uuid":"u4"})");

    // A stored non-finite weight reads as null; a cloud id drops a row from the list, whatever
    // its status; a cancelled row without one stays.
    shop.exec(
        "UPDATE schedules SET actual_green_kg = 1e999, roast_status = 'cancelled' WHERE "
        "local_num = -1002;"
        "UPDATE schedules SET id = 40, sync_status = 'pending_push' WHERE local_num = -1001");
    // SQLite reads 1e999 as infinity, which JSON cannot express. The reader has to turn it into
    // null for the list to stay valid JSON.
    const std::string listed = shop.call("schedules_list_unsynced");
    EXPECT_NE(listed.find(R"("actual_green_kg":null,"roast_status":"cancelled")"),
              std::string::npos)
        << listed;
    EXPECT_EQ(listed.find("u2"), std::string::npos) << listed;
    // A schedule without a cloud id and an unknown uuid both answer null, so a caller cannot tell
    // the two apart from this reply.
    run_steps(shop,
              {
                  {"schedules_find_cloud_id_by_local_uuid", R"({"localUuid":"u2"})", "ok: 40"},
                  {"schedules_find_cloud_id_by_local_uuid", R"({"localUuid":"u5"})", "ok: null"},
                  {"schedules_find_cloud_id_by_local_uuid", R"({"localUuid":"nope"})", "ok: null"},
              });
}

TEST(ScheduleRecords, InputRefusals) {
    const std::string prefix = "err: invalid args `input` for command `schedules_create_local`: ";
    // The cases cover a required field that is absent and one that is null, which get different
    // messages, then an array one element short, wrong value types, and a payload given as an
    // object where a string is needed.
    const Step cases[] = {
        {"schedules_create_local", create_args(R"({"dry_inventory_id":7,"green_weight_kg":1})"),
         prefix + "missing field `scheduled_date`"},
        {"schedules_create_local",
         create_args(R"({"dry_inventory_id":7,"green_weight_kg":1,"scheduled_date":null})"),
         prefix + "invalid type: null, expected a string"},
        {"schedules_create_local",
         create_args(R"([7,null,null,3,"2024-05-02",null,null,null,null,null,null,null])"),
         prefix + "invalid length 12, expected struct CreateLocalScheduleInput with 13 elements"},
        {"schedules_create_local",
         create_args(R"({"dry_inventory_id":7,"green_weight_kg":"12","scheduled_date":"d"})"),
         prefix + "invalid type: string \"12\", expected f64"},
        {"schedules_create_local",
         create_args(R"({"dry_inventory_id":7.5,"green_weight_kg":1,"scheduled_date":"d"})"),
         prefix + "invalid type: floating point `7.5`, expected i64"},
        {"schedules_create_local", create_args(R"("x")"),
         prefix + "invalid type: string \"x\", expected struct CreateLocalScheduleInput"},
        {"schedules_create_local",
         R"({"input":{"dry_inventory_id":7,"green_weight_kg":1,"scheduled_date":"d"},"outboxPayload":{}})",
         "err: invalid args `outboxPayload` for command `schedules_create_local`: invalid type: "
         "map, expected a string"},
    };
    // No lot is stocked, because these calls must fail while their arguments are being read. One
    // shop serves all the cases, and the snapshot compared after the loop shows that none of them
    // left a trace, a used number included.
    Shop shop;
    const std::string before = shop.snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(shop.call(c.cmd, c.args), c.want);
    }
    EXPECT_EQ(shop.snapshot(), before);
}

TEST(ScheduleRecords, Numbering) {
    struct Case {
        const char* setup;
        const char* want;  // numbers of three creations, then the stored sequence
    };
    // Numbers count down from the stored value. A missing setting starts at -1001, text without a
    // leading number counts as 0 and so gives -1 first, and '-1500x' is read as -1500 and gives
    // -1501 first. In each case the stored value ends up equal to the last number handed out.
    const Case cases[] = {
        {"", "-1001 -1002 -1003 | -1003"},
        {"DELETE FROM settings WHERE key = '_local_num_seq'", "-1001 -1002 -1003 | -1003"},
        {"UPDATE settings SET value = 'abc' WHERE key = '_local_num_seq'", "-1 -2 -3 | -3"},
        {"UPDATE settings SET value = '-1500x' WHERE key = '_local_num_seq'",
         "-1501 -1502 -1503 | -1503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        Shop shop;
        // The first case has no setup and runs on the database as the shop creates it.
        if (*c.setup) shop.exec(c.setup);
        std::string got;
        for (int i = 0; i < 3; ++i) {
            // rfind with position 0 can match at the start alone, so this is a starts-with test on
            // the reply. The input names no lot, so none has to be stocked for the creation to
            // succeed.
            ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, ""))).rfind("ok", 0),
                      0u);
        }
        // Later schedules have smaller numbers, so the descending sort lists them in order of
        // creation.
        got = shop.text(
                  "SELECT group_concat(local_num, ' ') FROM (SELECT local_num FROM "
                  "schedules ORDER BY local_num DESC)") +
              " | " + shop.text("SELECT value FROM settings WHERE key = '_local_num_seq'");
        EXPECT_EQ(got, c.want);
    }

    // The inventory wipe keeps the sequence.
    Shop shop;
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, ""))).rfind("ok", 0), 0u);
    // A restart of the sequence here would hand out -1001 a second time. The next creation must
    // get -1002.
    ASSERT_EQ(shop.call("inventory_truncate_all"), "ok: null");
    EXPECT_NE(shop.call("schedules_create_local", create_args(input(1, ""))).find("-1002"),
              std::string::npos);
}

TEST(ScheduleCreation, Reservation) {
    // Expected lot texts are compared exactly, and an empty ledger string means that no
    // reservation row was written. The answer is matched by a fragment, either the new number or
    // the error.
    struct Case {
        std::string input;
        std::string payload;
        std::string answer_has;  // a piece of the answer
        const char* lot_a;
        const char* lot_b;
        const char* ledger;  // lot:weight of each roast_scheduled row
    };
    // These must match the text written by stock() character for character, since they stand for a
    // lot that was not touched.
    const char* kA = R"({"weight_balance":20000,"total_weight":20000})";
    const char* kB = R"({"weight_balance":15000})";
    // Asking for 30 kg from a lot holding 20000 g takes 20000 and leaves 0.0. With allocations of
    // 10 kg on A and 12 kg on B, 10000 and 3000 remain. Cloud id "7" given as a string and 7 as a
    // number reach the same lot, and their 10 and 2 kg merge into one row of 12000. When the
    // allocations carry no positive weight, 22 kg falls back to lot B and takes its 15000. An
    // unknown lot fails the whole creation.
    const Case cases[] = {
        {input(5, ""), "{}", "-1001", kA, kB, ""},
        {R"({"dry_inventory_id":7,"green_weight_kg":5,"scheduled_date":"d",)"
         R"("dry_inventory_local_uuid":""})",
         "{}", "-1001", kA, kB, ""},
        {input(0), "{}", "-1001", kA, kB, ""},
        {input(-2), "{}", "-1001", kA, kB, ""},
        {input(12.5), "{}", "-1001", R"({"total_weight":20000,"weight_balance":7500.0})", kB,
         "A:12500"},
        // the reservation records what it took, not what was asked
        {input(30), "{}", "-1001", R"({"total_weight":20000,"weight_balance":0.0})", kB, "A:20000"},
        {input(1.001), "{}", "-1001", R"({"total_weight":20000,"weight_balance":18999.0})", kB,
         "A:1000"},
        {input(5, "nope"), "{}", "err: Lot not found", kA, kB, ""},
        // one reservation per allocation, by cloud id or by local uuid
        {input(22, "B"),
         R"({"allocations":[{"dry_inventory_id":7,"weight_kg":10},)"
         R"({"brovika_local_dry_inventory_uuid":"B","weight_kg":12}]})",
         "-1001", R"({"total_weight":20000,"weight_balance":10000.0})",
         R"({"weight_balance":3000.0})", "A:10000 B:12000"},
        {input(22, "B"),
         R"({"allocations":[{"dry_inventory_id":"7","weight_kg":10},{"dry_inventory_id":7,"weight_kg":2},)"
         R"({"brovika_local_dry_inventory_uuid":"B","weight_kg":0}]})",
         "-1001", R"({"total_weight":20000,"weight_balance":8000.0})", kB, "A:12000"},
        // allocations without a positive weight leave the one-lot rule
        {input(22, "B"), R"({"allocations":[{"dry_inventory_id":7,"weight_kg":0}]})", "-1001", kA,
         R"({"weight_balance":0.0})", "B:15000"},
        {input(22, "B"), R"({"allocations":[{"dry_inventory_id":99,"weight_kg":1}]})",
         "err: Lot not found", kA, kB, ""},
        // no reservation at all: the allocations are not looked at
        {input(0, "B"), R"({"allocations":[{"dry_inventory_id":7,"weight_kg":5}]})", "-1001", kA,
         kB, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input + " " + c.payload);
        // A fresh shop per case keeps the number at -1001 and the balances at their starting
        // values, so the cases do not depend on one another.
        Shop shop;
        stock(shop);
        const std::string answer =
            shop.call("schedules_create_local", create_args(c.input, c.payload));
        EXPECT_NE(answer.find(c.answer_has), std::string::npos) << answer;
        EXPECT_EQ(lot(shop, "A"), c.lot_a);
        EXPECT_EQ(lot(shop, "B"), c.lot_b);
        // Sorting by the JSON text puts A before B, because the type is the same in these rows and
        // the lot uuid is the next key.
        EXPECT_EQ(shop.text("SELECT ifnull(group_concat(json_extract(data, "
                            "'$.brovika_local_dry_inventory_uuid') || ':' || json_extract(data, "
                            "'$.weight'), ' '), '') FROM (SELECT data FROM "
                            "inventory_transactions ORDER BY data)"),
                  c.ledger);
        // A creation that fails on its lot must leave no schedule row behind, although the number
        // it drew stays used.
        const bool ok = answer.rfind("ok", 0) == 0;
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM schedules"), ok ? 1 : 0);
        // the payload is queued verbatim; a failure queues nothing and keeps the number used
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM sync_outbox WHERE payload = '" + c.payload + "'"),
                  ok ? 1 : 0);
        EXPECT_EQ(shop.text("SELECT value FROM settings WHERE key = '_local_num_seq'"), "-1001");
    }
}

TEST(ScheduleCreation, EachScheduleMatchesOnlyItsOwnLedgerRows) {
    Shop shop;
    stock(shop);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1))).rfind("ok", 0), 0u);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(2))).rfind("ok", 0), 0u);
    // The first creation takes u1 to u3 and the second u4 to u6, one each for event, schedule and
    // ledger row, which makes the schedules u2 and u5.
    EXPECT_EQ(events(shop), "u1 schedule.create {} u2 1000\nu4 schedule.create {} u5 1000");
    // The pattern includes the quote that closes the uuid, so u2 cannot match a longer one such as
    // u20. It also relies on the stored JSON having no space after the colon. A search that caught
    // both schedules would give two weights joined by a comma and fail.
    for (const auto& [uuid, weight] : {std::pair{"u2", "1000"}, std::pair{"u5", "2000"}})
        EXPECT_EQ(shop.text(std::string("SELECT group_concat(json_extract(data, '$.weight')) FROM "
                                        "inventory_transactions WHERE data LIKE "
                                        "'%roast_scheduled%' AND data LIKE "
                                        "'%\"schedule_local_uuid\":\"") +
                            uuid + "\"%'"),
                  weight);
}

TEST(ScheduleWeighing, WeighOutAndStatus) {
    Shop shop;
    stock(shop);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, ""))).rfind("ok", 0), 0u);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, ""))).rfind("ok", 0), 0u);
    // With a cloud id, -1002 must be named by schedule_id in its events, while -1001 is still
    // named by its local uuid.
    shop.exec("UPDATE schedules SET id = 77 WHERE local_num = -1002");
    shop.exec("DELETE FROM sync_outbox");
    shop.set_clock(3000);
    // A negative number must belong to a local row. A positive one, here 4711, is taken as a cloud
    // id and queues an event even without a local row. Weighing -1001 a second time is allowed: it
    // overwrites 12 with 12.25 and queues another event.
    run_steps(
        shop,
        {
            {"schedules_mark_weighed_local", R"({"scheduleLocalNum":-1001,"actualGreenKg":12})",
             R"(ok: {"brovika_event_uuid":"u5"})"},
            {"schedules_mark_weighed_local", R"({"scheduleLocalNum":-1001,"actualGreenKg":12.25})",
             R"(ok: {"brovika_event_uuid":"u6"})"},
            {"schedules_mark_weighed_local", R"({"scheduleLocalNum":-1002,"actualGreenKg":9})",
             R"(ok: {"brovika_event_uuid":"u7"})"},
            {"schedules_mark_weighed_local", R"({"scheduleLocalNum":4711,"actualGreenKg":8})",
             R"(ok: {"brovika_event_uuid":"u8"})"},
            {"schedules_mark_weighed_local", R"({"scheduleLocalNum":-1234,"actualGreenKg":8})",
             "err: Local schedule not found: -1234"},
            {"schedules_mark_weighed_local", R"({"scheduleLocalNum":0,"actualGreenKg":8})",
             "err: Local schedule not found: 0"},
            {"schedules_mark_weighed_local", R"({"scheduleLocalNum":-1001,"actualGreenKg":"8"})",
             "err: invalid args `actualGreenKg` for command `schedules_mark_weighed_local`: "
             "invalid type: string \"8\", expected f64"},
        });
    // Both weighings of -1001 stay in the queue in full. The local_uuid column is filled even when
    // the payload uses the cloud id, as for u7, and is NULL when there is no local row, as for u8.
    EXPECT_EQ(events(shop),
              "u5 schedule.weighed_out {\"actual_green_kg\":12.0,\"brovika_local_schedule_uuid\":"
              "\"u2\"} u2 3000\n"
              "u6 schedule.weighed_out {\"actual_green_kg\":12.25,\"brovika_local_schedule_uuid\":"
              "\"u2\"} u2 3000\n"
              "u7 schedule.weighed_out {\"actual_green_kg\":9.0,\"schedule_id\":77} u4 3000\n"
              "u8 schedule.weighed_out {\"actual_green_kg\":8.0,\"schedule_id\":4711} NULL 3000");
    // Weighing out sets the weight state and the green weight but leaves roast_status at planned;
    // the two are tracked separately.
    EXPECT_EQ(shop.text("SELECT group_concat(local_num || weight_state || actual_green_kg || "
                        "roast_status, ' ') FROM schedules"),
              "-1001weighed_out12.25planned -1002weighed_out9.0planned");

    struct Case {
        const char* cmd;
        const char* status;
    };
    const Case statuses[] = {{"schedules_mark_active_local", "active"},
                             {"schedules_mark_roasted_local", "roasted"},
                             {"schedules_mark_completed_local", "completed"},
                             {"schedules_mark_planned_local", "planned"}};
    for (const auto& c : statuses) {
        SCOPED_TRACE(c.cmd);
        // A number that matches no local row changes nothing, yet the reply is still "ok: null".
        // Unlike in weighing, the reply does not tell whether a row was found.
        const std::string before = shop.snapshot();
        for (const char* n : {"5", "0", "-999"})
            EXPECT_EQ(shop.call(c.cmd, std::string(R"({"scheduleLocalNum":)") + n + "}"),
                      "ok: null");
        EXPECT_EQ(shop.snapshot(), before);
        EXPECT_EQ(shop.call(c.cmd, R"({"scheduleLocalNum":-1001})"), "ok: null");
        // The status commands must leave the weight state set by the earlier weigh-out alone.
        EXPECT_EQ(shop.text("SELECT roast_status || weight_state FROM schedules WHERE local_num "
                            "= -1001"),
                  std::string(c.status) + "weighed_out");
        // The next command therefore starts from a cancelled schedule, which shows that a status
        // command overwrites cancelled as well. It also makes sure that the last one, back to
        // planned, has something to change.
        shop.exec("UPDATE schedules SET roast_status = 'cancelled' WHERE local_num = -1001");
    }
    // The four events come from the weighings above; status changes queue none.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM sync_outbox"), 4);
}

TEST(ScheduleWeighing, WeighIn) {
    Shop shop;
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, ""))).rfind("ok", 0), 0u);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, ""))).rfind("ok", 0), 0u);
    // r1 hangs on the local number, r2 on the cloud id, r3 and r4 on the local number of a
    // schedule that also has a cloud id, and r5 on an unrelated one. Loss is (green - roasted) /
    // green in percent, to one decimal: (12 - 10.2) / 12 gives 15.0 and (9 - 7.7) / 9 gives 14.4.
    // The zero green weight of r3 and the missing one of r4 allow no division, so their old losses
    // 4 and 5 must survive.
    shop.exec(
        "UPDATE schedules SET id = 77 WHERE local_num = -1002; DELETE FROM sync_outbox;"
        "INSERT INTO roasts (local_uuid, roast_schedule_id, schedule_local_num, payload, "
        "green_weight_kg, roasted_weight_kg, weight_loss_pct, created_at) VALUES "
        "('r1', NULL, -1001, '{\"roasted_weight_kg\":1,\"weight_loss_pct\":1,\"x\":[1]}', 12, "
        "NULL, NULL, 1),"
        "('r2', 77, NULL, '{\"a\":1}', 9, NULL, 3, 1),"
        "('r3', NULL, -1002, 'not json', 0, NULL, 4, 1),"
        "('r4', NULL, -1002, '{}', NULL, NULL, 5, 1),"
        "('r5', 4711, NULL, '{}', 9, NULL, 6, 1)");
    shop.set_clock(3000);
    run_steps(
        shop,
        {
            {"schedules_weigh_in_roasted_local",
             R"({"scheduleLocalNum":-1001,"roastedWeightKg":10.2,"agtronWhole":61,"agtronGround":58})",
             R"(ok: {"brovika_event_uuid":"u5"})"},
            {"schedules_weigh_in_roasted_local",
             R"({"scheduleLocalNum":-1002,"roastedWeightKg":7.7})",
             R"(ok: {"brovika_event_uuid":"u6"})"},
            {"schedules_weigh_in_roasted_local", R"({"scheduleLocalNum":555,"roastedWeightKg":1})",
             R"(ok: {"brovika_event_uuid":"u7"})"},
            {"schedules_weigh_in_roasted_local",
             R"({"scheduleLocalNum":-1003,"roastedWeightKg":1})",
             "err: Local schedule not found: -1003"},
            {"schedules_weigh_in_roasted_local", R"({"scheduleLocalNum":0,"roastedWeightKg":1})",
             "err: Local schedule not found: 0"},
        });
    // Readings left out of the call appear in the payload as explicit nulls. Cloud id 555 has no
    // local row and still gets its event, with a NULL local_uuid.
    EXPECT_EQ(events(shop),
              "u5 schedule.weigh_in_roasted {\"agtron_ground\":58,\"agtron_whole\":61,"
              "\"brovika_local_schedule_uuid\":\"u2\",\"roasted_weight_kg\":10.2} u2 3000\n"
              "u6 schedule.weigh_in_roasted {\"agtron_ground\":null,\"agtron_whole\":null,"
              "\"roasted_weight_kg\":7.7,\"schedule_id\":77} u4 3000\n"
              "u7 schedule.weigh_in_roasted {\"agtron_ground\":null,\"agtron_whole\":null,"
              "\"roasted_weight_kg\":1.0,\"schedule_id\":555} NULL 3000");
    // The weigh-in completes a schedule that was never weighed out, and weight_state stays
    // pending.
    EXPECT_EQ(shop.text("SELECT group_concat(local_num || roast_status || actual_roasted_kg || "
                        "weight_state, ' ') FROM schedules"),
              "-1001completed10.2pending -1002completed7.7pending");
    // Both keys of a synced local schedule reach its roasts; the loss needs a green weight.
    EXPECT_EQ(shop.text("SELECT group_concat(local_uuid || ' ' || ifnull(roasted_weight_kg, "
                        "'NULL') || ' ' || ifnull(weight_loss_pct, 'NULL') || ' ' || payload, "
                        "char(10)) FROM (SELECT * FROM roasts ORDER BY local_uuid)"),
              "r1 10.2 15.0 {\"roasted_weight_kg\":10.2,\"weight_loss_pct\":15.0,\"x\":[1]}\n"
              "r2 7.7 14.4 {\"a\":1,\"roasted_weight_kg\":7.7,\"weight_loss_pct\":14.4}\n"
              "r3 7.7 4.0 not json\n"
              "r4 7.7 5.0 {\"roasted_weight_kg\":7.7,\"weight_loss_pct\":5.0}\n"
              "r5 NULL 6.0 {}");
}

TEST(ScheduleCancel, ReleasesEachLotOnce) {
    Shop shop;
    stock(shop);
    // 30 kg on 20000 g records 20000; the multi-lot batch reserves 10 kg on A and 12 kg on B.
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(30))).rfind("ok", 0), 0u);
    // Restocks A by hand so that the second batch has something to draw from. The ledger row of
    // the first batch still says 20000, which is what its cancellation goes by later.
    shop.exec(
        "UPDATE dry_inventory SET data = '{\"weight_balance\":20000}' WHERE local_uuid = 'A'");
    // This creation uses u4 for the event, u5 for the schedule and u6 and u7 for its two
    // reservations, so the cancellation starts at u8.
    ASSERT_EQ(shop.call("schedules_create_local",
                        create_args(input(22, "B"),
                                    R"({"allocations":[{"dry_inventory_id":7,"weight_kg":10},)"
                                    R"({"brovika_local_dry_inventory_uuid":"B","weight_kg":12}]})"))
                  .rfind("ok", 0),
              0u);
    EXPECT_EQ(lot(shop, "A"), R"({"weight_balance":10000.0})");
    EXPECT_EQ(lot(shop, "B"), R"({"weight_balance":3000.0})");
    shop.set_clock(4000);
    shop.exec("DELETE FROM sync_outbox");
    run_steps(shop, {{"schedules_cancel_release_local", R"({"scheduleLocalNum":-1002})",
                      R"(ok: {"brovika_event_uuid":"u8"})"}});
    EXPECT_EQ(lot(shop, "A"), R"({"weight_balance":20000.0})");
    EXPECT_EQ(lot(shop, "B"), R"({"weight_balance":15000.0})");
    // Both rows have the same time and are sorted by uuid as text, so u10 on lot B comes before u9
    // on lot A.
    const std::string released = shop.text(
        "SELECT group_concat(local_uuid || ' ' || data || ' ' || sync_status || ' ' || "
        "created_at, char(10)) FROM (SELECT * FROM inventory_transactions WHERE data LIKE "
        "'%roast_unscheduled%' ORDER BY local_uuid)");
    // Each reserved lot gets one release row with the weight of its reservation, 10000 on A and
    // 12000 on B, tied to the schedule by the same uuid.
    EXPECT_EQ(released,
              "u10 {\"type\":\"roast_unscheduled\",\"brovika_local_dry_inventory_uuid\":\"B\","
              "\"schedule_local_uuid\":\"u5\",\"weight\":12000} local_only 4000\n"
              "u9 {\"type\":\"roast_unscheduled\",\"brovika_local_dry_inventory_uuid\":\"A\","
              "\"schedule_local_uuid\":\"u5\",\"weight\":10000} local_only 4000");

    // A second cancel only queues an event.
    run_steps(shop, {{"schedules_cancel_release_local", R"({"scheduleLocalNum":-1002})",
                      R"(ok: {"brovika_event_uuid":"u11"})"},
                     // the 30 kg batch gives back the 20000 g it took
                     {"schedules_cancel_release_local", R"({"scheduleLocalNum":-1001})",
                      R"(ok: {"brovika_event_uuid":"u12"})"}});
    // A repeated release would have raised B to 27000.
    EXPECT_EQ(lot(shop, "B"), R"({"weight_balance":15000.0})");
    // 20000 + 20000 = 40000. The release adds the recorded weight to the present balance with no
    // upper limit; the high figure comes from the restocking by hand above.
    EXPECT_EQ(lot(shop, "A"), R"({"weight_balance":40000.0})");
    // Two releases for the multi-lot batch and one for the 30 kg batch; the repeated cancel adds
    // none.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM inventory_transactions WHERE data LIKE "
                        "'%roast_unscheduled%'"),
              3);
    EXPECT_EQ(events(shop),
              "u11 schedule.cancel {\"brovika_local_schedule_uuid\":\"u5\"} u5 4000\n"
              "u12 schedule.cancel {\"brovika_local_schedule_uuid\":\"u2\"} u2 4000\n"
              "u8 schedule.cancel {\"brovika_local_schedule_uuid\":\"u5\"} u5 4000");
    EXPECT_EQ(shop.text("SELECT group_concat(roast_status) FROM schedules"), "cancelled,cancelled");
}

TEST(ScheduleCancel, EdgeCases) {
    Shop shop;
    stock(shop);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(6))).rfind("ok", 0), 0u);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(6, ""))).rfind("ok", 0), 0u);
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, "B"))).rfind("ok", 0), 0u);
    // The three extra rows all name schedule u2 but are unusable in different ways: x1 contains
    // the searched text without being JSON, x2 names no lot, and x3 holds its weight as a string.
    // Counting x3, for example, would raise the expected balance of A by 5 g.
    shop.exec(
        "UPDATE schedules SET id = 90 WHERE local_num = -1002;"
        "DELETE FROM dry_inventory WHERE local_uuid = 'B';"
        "UPDATE dry_inventory SET data = '{\"weight_balance\":4000}' WHERE local_uuid = 'A';"
        "DELETE FROM sync_outbox;"
        // unusable reservation rows of -1001 are passed over
        "INSERT INTO inventory_transactions (local_uuid, data, created_at) VALUES "
        "('x1', 'roast_scheduled \"schedule_local_uuid\":\"u2\" not json', 1),"
        "('x2', '{\"type\":\"roast_scheduled\",\"schedule_local_uuid\":\"u2\",\"weight\":5}', 1),"
        "('x3', '{\"type\":\"roast_scheduled\",\"brovika_local_dry_inventory_uuid\":\"A\","
        "\"schedule_local_uuid\":\"u2\",\"weight\":\"5\"}', 1)");
    shop.set_clock(5000);
    // The uuid numbers show who released something: -1001 and -1003 take a second one for their
    // release row, so u10 and u13 are missing from the events. -1002 had no reservation and takes
    // one, as does cloud id 321, which has no local row. An unknown negative number and 0 fail
    // with different messages.
    run_steps(shop, {
                        {"schedules_cancel_release_local", R"({"scheduleLocalNum":-1001})",
                         R"(ok: {"brovika_event_uuid":"u9"})"},
                        {"schedules_cancel_release_local", R"({"scheduleLocalNum":-1002})",
                         R"(ok: {"brovika_event_uuid":"u11"})"},
                        {"schedules_cancel_release_local", R"({"scheduleLocalNum":-1003})",
                         R"(ok: {"brovika_event_uuid":"u12"})"},
                        {"schedules_cancel_release_local", R"({"scheduleLocalNum":321})",
                         R"(ok: {"brovika_event_uuid":"u14"})"},
                        {"schedules_cancel_release_local", R"({"scheduleLocalNum":-1009})",
                         "err: schedule not found: -1009"},
                        {"schedules_cancel_release_local", R"({"scheduleLocalNum":0})",
                         "err: Local schedule not found: 0"},
                    });
    // 6000 g back on a lot holding 4000; the removed lot gets nothing but the release row.
    EXPECT_EQ(lot(shop, "A"), R"({"weight_balance":10000.0})");
    // The three unusable rows yield no release, and lot B gets its row although it is gone from
    // the inventory.
    EXPECT_EQ(shop.text("SELECT group_concat(data, char(10)) FROM (SELECT data FROM "
                        "inventory_transactions WHERE data LIKE '%roast_unscheduled%' ORDER BY "
                        "local_uuid)"),
              "{\"type\":\"roast_unscheduled\",\"brovika_local_dry_inventory_uuid\":\"A\","
              "\"schedule_local_uuid\":\"u2\",\"weight\":6000}\n"
              "{\"type\":\"roast_unscheduled\",\"brovika_local_dry_inventory_uuid\":\"B\","
              "\"schedule_local_uuid\":\"u7\",\"weight\":1000}");
    // -1002 is named by cloud id 90 in the payload, while the local_uuid column still holds its
    // own uuid u5.
    EXPECT_EQ(events(shop),
              "u11 schedule.cancel {\"schedule_id\":90} u5 5000\n"
              "u12 schedule.cancel {\"brovika_local_schedule_uuid\":\"u7\"} u7 5000\n"
              "u14 schedule.cancel {\"schedule_id\":321} NULL 5000\n"
              "u9 schedule.cancel {\"brovika_local_schedule_uuid\":\"u2\"} u2 5000");
    EXPECT_EQ(shop.text("SELECT group_concat(roast_status) FROM schedules"),
              "cancelled,cancelled,cancelled");
}

TEST(ScheduleTargets, KeysAndFallback) {
    Shop shop;
    ASSERT_EQ(shop.call("schedules_create_local", create_args(input(1, ""))).rfind("ok", 0), 0u);
    shop.set_clock(7000);
    // An existing local schedule is preferred over the cloud id, so the first target is stored for
    // -1001 and asking for 4711 finds nothing yet. With an unknown local number such as -1005 the
    // lookup falls back to the cloud id. Without a usable key, set answers false. The target is
    // kept as plain text, so "not json" is accepted, and a later set replaces the earlier one.
    run_steps(
        shop,
        {
            {"schedule_target_set",
             R"({"scheduleLocalNum":-1001,"scheduleId":4711,"targetJson":"{\"kind\":\"roast\"}"})",
             "ok: true"},
            {"schedule_target_get", R"({"scheduleId":4711})", "ok: null"},
            {"schedule_target_get", R"({"scheduleLocalNum":-1001})",
             R"(ok: "{\"kind\":\"roast\"}")"},
            {"schedule_target_set", R"({"scheduleLocalNum":5,"targetJson":"x"})", "ok: false"},
            {"schedule_target_set", R"({"targetJson":"x"})", "ok: false"},
            {"schedule_target_set", R"({"scheduleId":0,"targetJson":"x"})", "ok: false"},
            {"schedule_target_set", R"({"scheduleId":12})", "ok: true"},
            {"schedule_target_set", R"({"scheduleId":12,"targetJson":"first"})", "ok: true"},
            {"schedule_target_set", R"({"scheduleId":12,"targetJson":"not json"})", "ok: true"},
            {"schedule_target_get", R"({"scheduleId":12,"scheduleLocalNum":-1005})",
             R"(ok: "not json")"},
            {"schedule_target_get", "{}", "ok: null"},
            {"schedule_target_get", R"({"scheduleLocalNum":1.5})",
             "err: invalid args `scheduleLocalNum` for command `schedule_target_get`: invalid "
             "type: floating point `1.5`, expected i64"},
        });
    // The prefix keeps the two kinds of number apart, c: for cloud ids and l: for local numbers.
    // Setting 12 repeatedly leaves one row with the last text.
    EXPECT_EQ(shop.text("SELECT group_concat(schedule_key || '=' || target_json || '@' || "
                        "updated_at, ' ') FROM (SELECT * FROM schedule_targets ORDER BY 1)"),
              "c:12=not json@7000 l:-1001={\"kind\":\"roast\"}@7000");
    // Once the local row has cloud id 4711, a lookup by that id must reach the target stored
    // earlier under the local number.
    shop.exec("UPDATE schedules SET id = 4711 WHERE local_num = -1001");
    EXPECT_EQ(shop.call("schedule_target_get", R"({"scheduleId":4711})"),
              R"(ok: "{\"kind\":\"roast\"}")");
    // A set without targetJson clears the target. It is cleared here by local number and the check
    // reads it by cloud id, so both must lead to the same entry.
    EXPECT_EQ(shop.call("schedule_target_set", R"({"scheduleLocalNum":-1001})"), "ok: true");
    EXPECT_EQ(shop.call("schedule_target_get", R"({"scheduleId":4711})"), "ok: null");
}

}  // namespace
}  // namespace brovika::testing
