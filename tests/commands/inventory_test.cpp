// The inventory commands through the router on a real database file: the outbox store, the
// mirror tables, local lots, suppliers and green coffees, and the write-back of cloud ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// One command sent through the router and its expected answer: `args` is the JSON argument object
// as text ("null" for none) and `want` is the full string that `Shop::call` returns, "ok: " or
// "err: " included. The fields are plain pointers, filled from string literals here, so a
// temporary string's `c_str()` must not be stored in them.
struct Step {
    const char* cmd;
    const char* args;
    const char* want;
};

// Runs the steps in order against one shop, so rows, queued events and drawn uuids carry over from
// step to step. A mismatch is recorded and the loop goes on; after one wrong step the later ones
// may fail merely because the state or the uuid numbers have shifted, so read the first failure
// first.
void run_steps(Shop& shop, const std::vector<Step>& steps) {
    for (const auto& s : steps) {
        // The steps share one EXPECT line, so the trace is what tells which command and arguments
        // failed.
        SCOPED_TRACE(std::string(s.cmd) + " " + s.args);
        EXPECT_EQ(shop.call(s.cmd, s.args), s.want);
    }
}

// A lot received here as uuid u2 (event u1, ledger u3) with the given data.
void receive(Shop& shop, const std::string& data) {
    // The expected uuids are fixed, so this helper works only as the first uuid-drawing call on a
    // fresh shop; the next uuid handed out is u4. `data` is encoded as a JSON string, so it may be
    // text that is not JSON. A failed ASSERT leaves this helper but not the calling test.
    ASSERT_EQ(shop.call("inventory_receive_local",
                        R"({"lotData":)" + json_text(data) + R"(,"outboxPayload":"{}"})"),
              R"(ok: {"lot_local_uuid":"u2","brovika_event_uuid":"u1"})");
}

// Takes two events through queueing, failing, resetting, discarding and completing, then repeats
// some of those calls on events that have ended. The steps depend on each other: u1 is the event
// that gets completed and u2 the one that gets discarded.
TEST(Outbox, QueueLifecycle) {
    Shop shop;
    // Payloads are stored as given, so "not json" comes back unchanged. Two failures bring u1 to 2
    // attempts and the general reset takes it back to 0, which is why the later listing shows 0
    // attempts next to "server_error: 500". The failure of u2 comes after that reset, so it is
    // `inventory_outbox_reset_one` that clears its count.
    run_steps(
        shop,
        {
            {"inventory_outbox_pending", "null", "ok: []"},
            {"inventory_outbox_enqueue_generic",
             R"({"eventType":"roast.complete","payloadJson":"not json"})",
             R"(ok: {"brovika_event_uuid":"u1"})"},
            {"inventory_outbox_enqueue_generic",
             R"({"eventType":"schedule.start","payloadJson":"{}","localUuid":"s-1"})",
             R"(ok: {"brovika_event_uuid":"u2"})"},
            {"inventory_outbox_pending", "null",
             R"(ok: [{"event_uuid":"u1","event_type":"roast.complete","payload":"not json","local_uuid":null,)"
             R"("created_at":1000,"attempts":0,"last_error":null,"completed_at":null,"result":null},)"
             R"({"event_uuid":"u2","event_type":"schedule.start","payload":"{}","local_uuid":"s-1",)"
             R"("created_at":1000,"attempts":0,"last_error":null,"completed_at":null,"result":null}])"},
            {"inventory_outbox_fail", R"({"eventUuid":"u1","error":"network_error: down"})",
             "ok: null"},
            {"inventory_outbox_fail", R"({"eventUuid":"u1","error":"server_error: 500"})",
             "ok: null"},
            // resetting keeps the last error on show
            {"inventory_outbox_reset_attempts", "null", "ok: null"},
            {"inventory_outbox_fail", R"({"eventUuid":"u2","error":"x"})", "ok: null"},
            {"inventory_outbox_reset_one", R"({"eventUuid":"u2"})", "ok: null"},
            {"inventory_outbox_discard_one", R"({"eventUuid":"u2"})", "ok: null"},
            {"inventory_outbox_pending", "null",
             R"(ok: [{"event_uuid":"u1","event_type":"roast.complete","payload":"not json","local_uuid":null,)"
             R"("created_at":1000,"attempts":0,"last_error":"server_error: 500","completed_at":null,"result":null}])"},
            // unknown events change nothing and are no failure
            {"inventory_outbox_complete", R"({"eventUuid":"nope","cloudId":5,"resultJson":"{}"})",
             "ok: null"},
            {"inventory_outbox_fail", R"({"eventUuid":"nope","error":"e"})", "ok: null"},
            {"inventory_outbox_discard_one", R"({"eventUuid":"nope"})", "ok: null"},
            // an event without a local uuid completes and writes no id
            {"inventory_outbox_complete",
             R"({"eventUuid":"u1","cloudId":9,"resultJson":"{\"id\":9}"})", "ok: null"},
            {"inventory_outbox_pending", "null", "ok: []"},
            {"inventory_has_local_data", "null", "ok: false"},
        });
    // Completion stores the result text and clears the error that the resets had left in place.
    // The `ifnull` is needed because joining a NULL with `||` makes the whole SQL value NULL,
    // which would hide the result as well.
    EXPECT_EQ(shop.text("SELECT result || '|' || ifnull(last_error, 'NULL') FROM sync_outbox WHERE "
                        "event_uuid = 'u1'"),
              "{\"id\":9}|NULL");
    // A discard keeps the row and ends it with a marker as its result, which is how u2 left the
    // pending list. Its attempts read 0 because the single reset came before the discard.
    EXPECT_EQ(
        shop.text("SELECT result || '|' || attempts FROM sync_outbox WHERE event_uuid = 'u2'"),
        "{\"discarded\":true}|0");

    // Ended events: discarding or resetting changes nothing; failing counts without requeueing;
    // completing a discarded one makes it completed.
    shop.set_clock(2000);
    // Taken after the clock moved to 2000, so a call that wrongly stamped an ended event again
    // would show up as 2000 in place of 1000.
    const std::string before = shop.snapshot();
    // One call for each way of ending: u1 was completed and u2 was discarded.
    run_steps(shop, {{"inventory_outbox_discard_one", R"({"eventUuid":"u1"})", "ok: null"},
                     {"inventory_outbox_reset_one", R"({"eventUuid":"u2"})", "ok: null"}});
    // Comparing dumps catches a change in other columns and tables too, not just in the two events
    // named above.
    EXPECT_EQ(shop.snapshot(), before);
    // The completion of u2 leaves out `cloudId`, which is accepted: the result is stored and there
    // is no id to write back. The empty pending list at the end shows that the late failure did
    // not reopen u1.
    run_steps(shop, {{"inventory_outbox_fail", R"({"eventUuid":"u1","error":"late"})", "ok: null"},
                     {"inventory_outbox_complete",
                      R"({"eventUuid":"u2","resultJson":"{\"ok\":1}"})", "ok: null"},
                     {"inventory_outbox_pending", "null", "ok: []"}});
    // The number is the attempt count and the rest is the error: u1 stood at 0 after the reset,
    // and the late failure made it 1.
    EXPECT_EQ(shop.text("SELECT attempts || last_error FROM sync_outbox WHERE event_uuid = 'u1'"),
              "1late");
    // The completion time moves from the discard's 1000 to 2000, and the new result replaces the
    // discarded marker.
    EXPECT_EQ(shop.text("SELECT completed_at || result FROM sync_outbox WHERE event_uuid = 'u2'"),
              "2000{\"ok\":1}");
}

// The receipt makes event u1, lot u2 and ledger row u3, and the event carries the lot's uuid.
// Completing u1 several times shows what is written once, the lot's id, and what is replaced, the
// event's result.
TEST(Outbox, CompletionWritesTheCloudIdOnce) {
    Shop shop;
    receive(shop, R"({"weight_balance":20000})");
    shop.set_clock(5000);
    // A cloud id may arrive as a JSON integer or as text. 1.5 is neither, so the third call fails
    // while its arguments are read and leaves the event as the second call wrote it.
    run_steps(
        shop,
        {
            {"inventory_outbox_complete",
             R"({"eventUuid":"u1","cloudId":"42","resultJson":"{\"a\":1}"})", "ok: null"},
            {"inventory_outbox_complete",
             R"({"eventUuid":"u1","cloudId":43,"resultJson":"{\"a\":2}"})", "ok: null"},
            {"inventory_outbox_complete", R"({"eventUuid":"u1","cloudId":1.5,"resultJson":"{}"})",
             "err: invalid args `cloudId` for command `inventory_outbox_complete`: data did not "
             "match "
             "any variant of untagged enum CloudId"},
        });
    // The text "42" is stored as the integer; the second completion keeps the id it found.
    EXPECT_EQ(shop.text("SELECT typeof(id) || id || sync_status FROM dry_inventory"),
              "integer42synced");
    // Unlike the id, the result follows the last accepted completion: {"a":2} has replaced
    // {"a":1}, and the "{}" of the refused call was not stored.
    EXPECT_EQ(shop.text("SELECT result FROM sync_outbox"), "{\"a\":2}");
    // The ledger row is matched by its own uuid, not the lot's.
    EXPECT_EQ(shop.text("SELECT ifnull(id, 'NULL') || sync_status FROM inventory_transactions"),
              "NULLpending_push");
}

// The completed event's `local_uuid` leads to the row that receives the cloud id. The four tables
// here are filled by SQL, one local row and one queued event per table, and each completion must
// reach its own row.
TEST(Outbox, WriteBackReachesEveryTableOfLocalRows) {
    Shop shop;
    // None of the rows has an id yet. The event for w1 has the type 'x' and is still expected to
    // write its id back, so the write-back must not depend on a known event type.
    shop.exec(
        "INSERT INTO schedules (local_uuid, local_num, dry_inventory_id, green_weight_kg, "
        "scheduled_date, created_at) VALUES ('s1', -1001, 1, 5, '2024-01-01', 1);"
        "INSERT INTO coffee_profiles (local_uuid, name, sync_status, created_at, updated_at) "
        "VALUES ('p1', 'House', 'pending_push', 1, 1);"
        "INSERT INTO cuppings (local_uuid, brovika_event_uuid, sync_status, created_at, "
        "updated_at) VALUES ('c1', 'e-c1', 'pending_push', 1, 1);"
        "INSERT INTO warehouse_locations (local_uuid, data, sync_status, created_at, updated_at) "
        "VALUES ('w1', '{}', 'pending_push', 1, 1);"
        "INSERT INTO sync_outbox (event_uuid, event_type, payload, local_uuid, created_at) VALUES "
        "('e-s1', 'schedule.create', '{}', 's1', 1), ('e-p1', 'coffee_profile.upsert', '{}', "
        "'p1', 1), ('e-c1', 'cupping.upsert', '{}', 'c1', 1), ('e-w1', 'x', '{}', 'w1', 1)");
    // The first element spells out `std::pair` because the type of a braced list cannot be deduced
    // from nested braces alone; the other elements are then converted to it. The ids differ so
    // that one written to the wrong table would be noticed.
    for (auto [event, id] : {std::pair{"e-s1", 10}, {"e-p1", 11}, {"e-c1", 12}, {"e-w1", 13}})
        EXPECT_EQ(shop.call("inventory_outbox_complete",
                            std::string(R"({"eventUuid":")") + event + R"(","cloudId":)" +
                                std::to_string(id) + R"(,"resultJson":"{}"})"),
                  "ok: null");
    // Each value is id and status joined, such as 10 and "synced". A row still without an id would
    // give NULL, which `group_concat` skips, so a missed write-back shows as a gap in the list.
    EXPECT_EQ(shop.text("SELECT group_concat(v, ' ') FROM (SELECT id || sync_status AS v FROM "
                        "schedules UNION ALL SELECT id || sync_status FROM coffee_profiles UNION "
                        "ALL SELECT id || sync_status FROM cuppings UNION ALL SELECT id || "
                        "sync_status FROM warehouse_locations)"),
              "10synced 11synced 12synced 13synced");
}

// A row made here whose cloud copy a pull brought in before the completion ends as one row: the
// local uuids stay, the cloud's data, the id and "synced" come in, the copy goes.
TEST(Outbox, APulledCopyMergesIntoTheLocalRowAtCompletion) {
    // Four pairs are set up: a lot, a green coffee, a cupping and a profile. The local rows carry
    // early or clock-made stamps (1 or 1000) and the pulled copies carry 7 and 8, so the merged
    // row shows which side each value came from.
    Shop shop;
    // The "note" key exists only in the local data. Its absence from the merged lot shows that the
    // cloud's data replaces the local JSON as a whole and is not merged key by key.
    receive(shop, R"({"weight_balance":20000,"note":"local"})");
    ASSERT_EQ(shop.call("inventory_beans_create_local",
                        R"({"beanData":"{\"n\":\"local\"}","outboxPayload":"{}"})"),
              R"(ok: {"local_uuid":"u5","brovika_event_uuid":"u4"})");
    // For cuppings and profiles both halves of the pair are inserted directly: a pending row
    // without an id, tied to a queued event, and a synced row that already has the cloud id. The
    // pulled cupping has no schedule and the pulled profile no curve, to test what happens to
    // values that only the local row has.
    shop.exec(
        "INSERT INTO cuppings (local_uuid, id, brovika_event_uuid, schedule_local_uuid, notes, "
        "sync_status, created_at, updated_at) VALUES ('c-local', NULL, 'e-cup', 'sched', 'mine', "
        "'pending_push', 1, 1), ('c-pulled', 12, NULL, NULL, 'cloud', 'synced', 7, 8);"
        "INSERT INTO sync_outbox (event_uuid, event_type, payload, local_uuid, created_at) VALUES "
        "('e-cup', 'cupping.upsert', '{}', 'c-local', 1);"
        "INSERT INTO coffee_profiles (local_uuid, id, brovika_event_uuid, name, curve_points, "
        "sync_status, created_at, updated_at) VALUES ('p-local', NULL, 'e-prof', 'Mine', "
        "'{\"samples\":[]}', 'pending_push', 1, 1), ('p-pulled', 77, NULL, 'Cloud', NULL, "
        "'synced', 7, 8);"
        "INSERT INTO sync_outbox (event_uuid, event_type, payload, local_uuid, created_at) VALUES "
        "('e-prof', 'coffee_profile.upsert', '{}', 'p-local', 1)");
    // The upserts must come before the completions. At that time the local rows have no id to
    // match, so id 42 and id 7 enter as second rows, and the completion then finds the copy
    // holding the id it is about to write. The green coffee's id is completed as the text "7" and
    // must still match the integer 7. The merged lot keeps its local `created_at` of 1000 and
    // takes the cloud's `updated_at` of 8.
    run_steps(
        shop,
        {
            {"inventory_upsert_dry_inventory",
             R"({"rows":[{"id":42,"data":"{\"weight_balance\":19000}","created_at":7,"updated_at":8}]})",
             "ok: null"},
            {"inventory_upsert_beans", R"({"rows":[[7,"{\"n\":\"cloud\"}",7,8,null]]})",
             "ok: null"},
            {"inventory_outbox_complete", R"({"eventUuid":"u1","cloudId":42,"resultJson":"{}"})",
             "ok: null"},
            {"inventory_outbox_complete", R"({"eventUuid":"u4","cloudId":"7","resultJson":"{}"})",
             "ok: null"},
            {"inventory_outbox_complete", R"({"eventUuid":"e-cup","cloudId":12,"resultJson":"{}"})",
             "ok: null"},
            {"inventory_outbox_complete",
             R"({"eventUuid":"e-prof","cloudId":77,"resultJson":"{}"})", "ok: null"},
            {"inventory_dry_inventory_list", "null",
             R"(ok: [{"local_uuid":"u2","id":42,"data":"{\"weight_balance\":19000}","sync_status":"synced",)"
             R"("created_at":1000,"updated_at":8,"deleted_at":null}])"},
            {"inventory_beans_list", "null",
             R"(ok: [{"local_uuid":"u5","id":7,"data":"{\"n\":\"cloud\"}","sync_status":"synced",)"
             R"("created_at":1000,"updated_at":8,"deleted_at":null}])"},
        });
    // Event uuid, schedule link and `created_at` 1 come from the local cupping; id, notes, status
    // and `updated_at` 8 come from the pulled copy.
    EXPECT_EQ(
        shop.text("SELECT group_concat(local_uuid || ' ' || id || ' ' || brovika_event_uuid "
                  "|| ' ' || schedule_local_uuid || ' ' || notes || ' ' || sync_status || ' ' "
                  "|| created_at || ' ' || updated_at) FROM cuppings"),
        "c-local 12 e-cup sched cloud synced 1 8");
    // a profile keeps the curve saved here when the cloud's copy has none
    EXPECT_EQ(shop.text("SELECT group_concat(local_uuid || ' ' || id || ' ' || name || ' ' || "
                        "curve_points || ' ' || sync_status) FROM coffee_profiles"),
              "p-local 77 Cloud {\"samples\":[]} synced");
}

// The counterpart of the merge: a row that already holds the cloud id is absorbed only if it is a
// pulled copy. Here the holder, u2, was made locally and is named by event u1, so merging it into
// u4 would lose a row the user created.
TEST(Outbox, ACopyNamedByAnEventIsLeftAlone) {
    // Creating a green coffee draws the event uuid first and the row uuid second, which gives
    // events u1 and u3 and rows u2 and u4.
    Shop shop;
    // Two green coffees made here; the cloud answers both with the same id.
    run_steps(shop,
              {
                  {"inventory_beans_create_local", R"({"beanData":"{}","outboxPayload":"{}"})",
                   R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})"},
                  {"inventory_beans_create_local", R"({"beanData":"{}","outboxPayload":"{}"})",
                   R"(ok: {"local_uuid":"u4","brovika_event_uuid":"u3"})"},
                  {"inventory_outbox_complete",
                   R"({"eventUuid":"u1","cloudId":7,"resultJson":"{}"})", "ok: null"},
                  {"inventory_outbox_complete",
                   R"({"eventUuid":"u3","cloudId":7,"resultJson":"{}"})", "ok: null"},
              });
    // The first completion gives u2 the id 7. The second finds the id taken and leaves u4 without
    // an id and still pending. The inner ORDER BY fixes the order of the joined text, and `ifnull`
    // keeps the row without an id from dropping out of it.
    EXPECT_EQ(shop.text("SELECT group_concat(local_uuid || ':' || ifnull(id, '-') || ':' || "
                        "sync_status, ' ') FROM (SELECT * FROM beans ORDER BY local_uuid)"),
              "u2:7:synced u4:-:pending_push");
    // Both events end, even the one whose id could not be written, so neither stays in the queue.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM sync_outbox WHERE completed_at IS NOT NULL"), 2);
}

// Pulled rows are matched by cloud id: an unknown id inserts a row under a fresh local uuid, a
// known one updates the row in place and draws no uuid. That is why the warehouse location gets u3
// after several supplier updates.
TEST(Mirror, ListsAndUpserts) {
    Shop shop;
    // The array form is id, data, created_at, updated_at, deleted_at; the object form may leave
    // out `deleted_at`, and an unknown key such as "extra" is ignored. The text "5" matches the
    // integer 5, so the third row updates the first: data and `updated_at` 12 come in, while
    // `created_at` stays 10 and the given 99 is dropped. An id such as "w-1" stays text. Rows that
    // came from the cloud do not count as local data, hence the final false.
    run_steps(
        shop,
        {
            {"inventory_suppliers_list", "null", "ok: []"},
            {"inventory_upsert_suppliers", R"({"rows":[]})", "ok: null"},
            // object and array forms; the same id twice in one call updates the first
            {"inventory_upsert_suppliers",
             R"({"rows":[{"id":5,"data":"a","created_at":10,"updated_at":11,"extra":true},)"
             R"([6,"b",20,21,null],{"id":"5","data":"a2","created_at":99,"updated_at":12,"deleted_at":null}]})",
             "ok: null"},
            {"inventory_suppliers_list", "null",
             R"(ok: [{"local_uuid":"u2","id":6,"data":"b","sync_status":"synced","created_at":20,"updated_at":21,"deleted_at":null},)"
             R"({"local_uuid":"u1","id":5,"data":"a2","sync_status":"synced","created_at":10,"updated_at":12,"deleted_at":null}])"},
            // deleted rows hide, and come back under the same local uuid
            {"inventory_upsert_suppliers", R"({"rows":[[6,"b",20,30,31]]})", "ok: null"},
            {"inventory_suppliers_list", "null",
             R"(ok: [{"local_uuid":"u1","id":5,"data":"a2","sync_status":"synced","created_at":10,"updated_at":12,"deleted_at":null}])"},
            {"inventory_upsert_suppliers", R"({"rows":[[6,"b3",20,40,null]]})", "ok: null"},
            {"inventory_upsert_warehouse_locations", R"({"rows":[["w-1","{}",1,1,null]]})",
             "ok: null"},
            {"inventory_warehouse_locations_list", "null",
             R"(ok: [{"local_uuid":"u3","id":"w-1","data":"{}","sync_status":"synced","created_at":1,"updated_at":1,"deleted_at":null}])"},
            {"inventory_has_local_data", "null", "ok: false"},
        });
    // The uuid is still the u2 drawn at the first insert, so hiding and restoring worked on the
    // same row and did not recreate it.
    EXPECT_EQ(shop.text("SELECT local_uuid || data FROM suppliers WHERE id = 6"), "u2b3");

    // An id that SQLite holds as a real number lists as null.
    shop.exec("UPDATE warehouse_locations SET id = 2.5");
    // The upsert takes integer or text ids, so the real number has to be set by SQL. The listing
    // must still return the row with its other fields and not fail on it.
    EXPECT_EQ(
        shop.call("inventory_warehouse_locations_list"),
        R"(ok: [{"local_uuid":"u3","id":null,"data":"{}","sync_status":"synced","created_at":1,"updated_at":1,"deleted_at":null}])");
}

// Completing the receipt makes the lot synced with id 42, the edit then queues event u4, and the
// pull overwrites the lot while that event is still waiting.
TEST(Mirror, AnUpsertOverQueuedLocalChangesTakesTheCloudsData) {
    Shop shop;
    receive(shop, R"({"weight_balance":100})");
    // The last step expects true although the upsert has just marked the lot synced: event u4 is
    // still open, so there is work here that the cloud has not received.
    run_steps(shop, {
                        {"inventory_outbox_complete",
                         R"({"eventUuid":"u1","cloudId":42,"resultJson":"{}"})", "ok: null"},
                        {"inventory_lot_update_local",
                         R"({"lotLocalUuid":"u2","patchJson":"{\"x\":1}","outboxPayload":"{}"})",
                         R"(ok: {"brovika_event_uuid":"u4"})"},
                        {"inventory_upsert_dry_inventory",
                         R"({"rows":[[42,"{\"cloud\":true}",1,2,null]]})", "ok: null"},
                        {"inventory_has_local_data", "null", "ok: true"},
                    });
    // The edit's "x" is gone from the row, and the status is back to synced. The pull neither
    // merges with the local edit nor waits for its event.
    EXPECT_EQ(shop.text("SELECT data || sync_status FROM dry_inventory"), "{\"cloud\":true}synced");
}

// The whole `rows` argument is parsed before the first insert, so one bad row refuses the entire
// call.
TEST(Mirror, RowsThatAreNotCloudRowsAreRefusedBeforeAnyWrite) {
    Shop shop;
    const std::string head = "err: invalid args `rows` for command `inventory_upsert_beans`: ";
    // Here `want` holds just the text after the shared `head`, so these cases cannot go through
    // `run_steps`. The first case matters most: its first row is valid and its second is one
    // element short, so writing row by row would leave id 1 behind. In the case with 1e3 the
    // fields of a row stand directly in `rows`, so the number itself is taken for a row.
    const Step cases[] = {
        {"inventory_upsert_beans", R"({"rows":[[1,"a",1,1,null],[2,"b",1,1]]})",
         "invalid length 4, expected struct CloudRow with 5 elements"},
        {"inventory_upsert_beans",
         R"({"rows":[{"id":1,"data":"a","created_at":1.5,"updated_at":1}]})",
         "invalid type: floating point `1.5`, expected i64"},
        {"inventory_upsert_beans", R"({"rows":[{"id":1,"created_at":1,"updated_at":1}]})",
         "missing field `data`"},
        {"inventory_upsert_beans",
         R"({"rows":[{"id":true,"data":"a","created_at":1,"updated_at":1}]})",
         "data did not match any variant of untagged enum CloudId"},
        {"inventory_upsert_beans", R"({"rows":[1e3,"a",1,1,null]})",
         "invalid type: floating point `1000.0`, expected struct CloudRow"},
        {"inventory_upsert_beans", R"({"rows":{"id":1}})",
         "invalid type: map, expected a sequence"},
        {"inventory_upsert_beans", R"({"rows":[[1,2,1,1,null]]})",
         "invalid type: integer `2`, expected a string"},
    };
    // One shop serves all the cases, so the single count after the loop covers every refused call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(shop.call(c.cmd, c.args), head + c.want);
    }
    // Zero also rules out the valid first row of the first case.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM beans"), 0);
}

// Fills the inventory tables and the queue, wipes, and then checks both sides: what must be gone
// and what must survive. Queued events are sorted by type, since losing one that belongs to kept
// data would lose work not yet sent.
TEST(Mirror, TheWipeEmptiesTheInventoryAndKeepsRoastsProfilesAndCuppings) {
    Shop shop;
    receive(shop, "{}");
    // These tables are filled by SQL because the test needs just one row in each to tell emptied
    // from kept. The lot, its ledger row and its event come from the receipt above.
    shop.exec(
        "INSERT INTO coffee_profiles (local_uuid, name, created_at, updated_at) VALUES ('p', 'P', "
        "1, 1); INSERT INTO cuppings (local_uuid, created_at, updated_at) VALUES ('c', 1, 1);"
        "INSERT INTO schedules (local_uuid, local_num, dry_inventory_id, green_weight_kg, "
        "scheduled_date, created_at) VALUES ('s1', -1001, 1, 5, '2024-01-01', 1);"
        "INSERT INTO bean_purchases (local_uuid, data, created_at, updated_at) VALUES ('b', '{}', "
        "1, 1)");
    // Five events are waiting when the wipe runs: the receipt, the supplier, a roast, a schedule
    // start and a cupping. The location takes u6 although its answer is null, so the next event is
    // u7.
    run_steps(
        shop,
        {
            {"inventory_suppliers_create_local", R"({"supplierData":"{}","outboxPayload":"{}"})",
             R"(ok: {"local_uuid":"u5","brovika_event_uuid":"u4"})"},
            {"inventory_upsert_warehouse_locations", R"({"rows":[[1,"{}",1,1,null]]})", "ok: null"},
            {"inventory_outbox_enqueue_generic",
             R"({"eventType":"roast.complete","payloadJson":"{}"})",
             R"(ok: {"brovika_event_uuid":"u7"})"},
            {"inventory_outbox_enqueue_generic",
             R"({"eventType":"schedule.start","payloadJson":"{}"})",
             R"(ok: {"brovika_event_uuid":"u8"})"},
            {"inventory_outbox_enqueue_generic",
             R"({"eventType":"cupping.upsert","payloadJson":"{}"})",
             R"(ok: {"brovika_event_uuid":"u9"})"},
            {"inventory_truncate_all", "null", "ok: null"},
            {"inventory_beans_list", "null", "ok: []"},
            {"inventory_suppliers_list", "null", "ok: []"},
            {"inventory_warehouse_locations_list", "null", "ok: []"},
            {"inventory_dry_inventory_list", "null", "ok: []"},
        });
    // The receipt, supplier and schedule events go with the rows they describe; the roast and
    // cupping events stay. Sorting by type makes the text independent of the storage order.
    EXPECT_EQ(shop.text("SELECT group_concat(event_type, ' ') FROM (SELECT event_type FROM "
                        "sync_outbox ORDER BY event_type)"),
              "cupping.upsert roast.complete");
    // These tables are counted by SQL, and the table name is added to the failure message because
    // the loop shares one line.
    for (const char* table : {"inventory_transactions", "schedules", "bean_purchases"})
        EXPECT_EQ(shop.rows(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    // Profiles and cuppings must outlive the wipe, so a new table added to it should not touch
    // them through a cascade or a shared delete.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM coffee_profiles"), 1);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM cuppings"), 1);
}

// A depletion subtracts `weightGrams` from `weight_balance` and stops at zero. The cases cover
// plain subtraction, the floor, a negative weight, and balances that are absent or not numbers.
TEST(Lots, WeightChanges) {
    struct Case {
        // The lot's data as received, before the change.
        const char* data;
        // Kept as text and put unquoted into the arguments, where it becomes a JSON number.
        const char* grams;
        // The exact stored text, so key order and number form are tested too.
        const char* want;
    };
    // 500 less 150 gives 350.0, 500 less 700 stops at 0.0, and -250.5 adds up to 750.5. A missing,
    // null or text balance counts as 0, and `total_weight` is no substitute for it. Of two equal
    // keys the last wins, so 900.25 less 0.25 gives 900.0. The data is rewritten with sorted keys
    // ("é" after "z") and the balance as a real number, while other numbers keep their form.
    const Case cases[] = {
        {R"({"weight_balance":500,"b":[1,2],"a":"x"})", "150",
         R"({"a":"x","b":[1,2],"weight_balance":350.0})"},
        {R"({"weight_balance":500})", "700", R"({"weight_balance":0.0})"},
        {R"({"weight_balance":500})", "500", R"({"weight_balance":0.0})"},
        {R"({"weight_balance":500})", "-250.5", R"({"weight_balance":750.5})"},
        {R"({"total_weight":1000})", "1", R"({"total_weight":1000,"weight_balance":0.0})"},
        {R"({"weight_balance":null})", "1", R"({"weight_balance":0.0})"},
        {R"({"weight_balance":"5000"})", "1", R"({"weight_balance":0.0})"},
        {R"({"weight_balance":1,"weight_balance":900.25,"é":1,"z":1})", "0.25",
         R"({"weight_balance":900.0,"z":1,"é":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data + std::string(" - ") + c.grams);
        // A new shop per case keeps the uuid u2 valid for `receive` and leaves a single lot, so
        // the queries below need no WHERE.
        Shop shop;
        receive(shop, c.data);
        shop.set_clock(2000);
        EXPECT_EQ(shop.call("inventory_lot_deplete_local",
                            std::string(R"({"lotLocalUuid":"u2","weightGrams":)") + c.grams + "}"),
                  "ok: null");
        EXPECT_EQ(shop.text("SELECT data FROM dry_inventory"), c.want);
        // The lot was received at 1000, so 2000 shows that the depletion stamped it, and the
        // status marks it as waiting for the cloud.
        EXPECT_EQ(shop.text("SELECT updated_at || sync_status FROM dry_inventory"),
                  "2000pending_push");
    }
}

// A write-off and a depletion change the balance in the same way, but the write-off also queues an
// event and answers with its uuid, while the depletion answers null and queues nothing.
TEST(Lots, WriteoffDepleteAndTheirRefusals) {
    Shop shop;
    receive(shop, R"({"weight_balance":20000})");
    // Three lots with chosen data: 'arr' is valid JSON but not an object, 'bad' is not JSON, and
    // 'gone' is a sound lot to be deleted later.
    shop.exec(
        "INSERT INTO dry_inventory (local_uuid, data, created_at, updated_at) VALUES "
        "('arr', '[]', 1, 1), ('bad', 'x', 1, 1), ('gone', '{\"weight_balance\":10}', 1, 1)");
    // The two refused write-offs each use up a uuid, u5 and u6, before they fail, so the deletion
    // answers u7. Moving the point where the uuid is drawn would change these numbers.
    run_steps(shop,
              {
                  {"inventory_lot_writeoff_local",
                   R"({"lotLocalUuid":"u2","weightGrams":1500,"outboxPayload":"{\"w\":1500}"})",
                   R"(ok: {"brovika_event_uuid":"u4"})"},
                  {"inventory_lot_writeoff_local",
                   R"({"lotLocalUuid":"nope","weightGrams":1,"outboxPayload":"{}"})",
                   "err: Lot not found"},
                  {"inventory_lot_deplete_local", R"({"lotLocalUuid":"nope","weightGrams":1})",
                   "err: Lot not found"},
                  {"inventory_lot_deplete_local", R"({"lotLocalUuid":"arr","weightGrams":1})",
                   "err: parsing lot data"},
                  {"inventory_lot_writeoff_local",
                   R"({"lotLocalUuid":"bad","weightGrams":1,"outboxPayload":"{}"})",
                   "err: parsing lot data"},
                  {"inventory_lot_delete_local", R"({"lotLocalUuid":"gone","outboxPayload":"{}"})",
                   R"(ok: {"brovika_event_uuid":"u7"})"},
                  // a soft-deleted lot is depleted like a live one
                  {"inventory_lot_deplete_local", R"({"lotLocalUuid":"gone","weightGrams":4})",
                   "ok: null"},
              });
    // 20000 less 1500, written as a real number.
    EXPECT_EQ(shop.text("SELECT data FROM dry_inventory WHERE local_uuid = 'u2'"),
              R"({"weight_balance":18500.0})");
    // 10 less 4, taken after the deletion: depleting looks the lot up without regard to
    // `deleted_at`.
    EXPECT_EQ(shop.text("SELECT data FROM dry_inventory WHERE local_uuid = 'gone'"),
              R"({"weight_balance":6.0})");
    // The refused write-offs left no event although they drew uuids, and neither depletion attempt
    // nor the successful depletion appears here.
    EXPECT_EQ(shop.text("SELECT group_concat(event_type || ' ' || local_uuid || ' ' || payload, "
                        "' | ') FROM sync_outbox"),
              "receive u2 {} | lot.writeoff u2 {\"w\":1500} | lot.delete gone {}");
    // A refused change must leave the stored text as it was and not replace it with an object.
    EXPECT_EQ(shop.text("SELECT data FROM dry_inventory WHERE local_uuid = 'arr'"), "[]");
}

// A receipt writes a lot, a ledger row and an event with one reading of the clock, and does not
// parse the lot's data.
TEST(Lots, ReceiptsKeepTheirDataAndShareOneTime) {
    Shop shop;
    receive(shop, "x");
    shop.set_clock(3000);
    // Called directly because `receive` expects the uuids of a fresh shop; this second receipt
    // draws u4 to u6.
    EXPECT_EQ(shop.call("inventory_receive_local", R"({"lotData":"{}","outboxPayload":"p"})"),
              R"(ok: {"lot_local_uuid":"u5","brovika_event_uuid":"u4"})");
    EXPECT_EQ(shop.text("SELECT group_concat(local_uuid || ' ' || data || ' ' || created_at || ' ' "
                        "|| updated_at, ' | ') FROM dry_inventory"),
              "u2 x 1000 1000 | u5 {} 3000 3000");
    // The ledger row points to its lot through the uuid inside its JSON data and to the queued
    // event through `brovika_event_uuid`. Both links must stay in step with the uuids the command
    // returns.
    EXPECT_EQ(shop.text("SELECT group_concat(local_uuid || ' ' || data || ' ' || "
                        "brovika_event_uuid || ' ' || created_at, ' | ') FROM "
                        "inventory_transactions"),
              R"(u3 {"type":"receive","brovika_local_lot_uuid":"u2"} u1 1000 | )"
              R"(u6 {"type":"receive","brovika_local_lot_uuid":"u5"} u4 3000)");
    // Text that is not JSON passes the receipt and is refused later, when a weight change has to
    // read it.
    EXPECT_EQ(shop.call("inventory_lot_deplete_local", R"({"lotLocalUuid":"u2","weightGrams":1})"),
              "err: parsing lot data");
}

// Covers edits by patch, the roast status, and soft deletion, including how each treats a lot that
// does not exist.
TEST(Lots, EditsStatusAndDeletion) {
    Shop shop;
    receive(shop, R"({"weight_balance":10,"origin":{"country":"KE","farm":"A"},"notes":"n"})");
    shop.set_clock(2000);
    // A patch must be a JSON object; "[]" and "{" get the same error. An update of an unknown lot
    // is an error, whereas setting the status of an unknown lot quietly succeeds.
    run_steps(
        shop,
        {
            {"inventory_lot_update_local",
             R"({"lotLocalUuid":"u2","patchJson":"{\"notes\":null,\"origin\":{\"country\":\"ET\"}}","outboxPayload":"up"})",
             R"(ok: {"brovika_event_uuid":"u4"})"},
            {"inventory_lot_update_local",
             R"({"lotLocalUuid":"u2","patchJson":"[]","outboxPayload":"{}"})",
             "err: parsing patch json"},
            {"inventory_lot_update_local",
             R"({"lotLocalUuid":"u2","patchJson":"{","outboxPayload":"{}"})",
             "err: parsing patch json"},
            {"inventory_lot_update_local",
             R"({"lotLocalUuid":"nope","patchJson":"{}","outboxPayload":"{}"})",
             "err: Lot not found"},
            {"inventory_lot_set_status_local", R"({"lotLocalUuid":"u2","status":"roasting"})",
             "ok: null"},
            {"inventory_lot_set_status_local", R"({"lotLocalUuid":"nope","status":"roasting"})",
             "ok: null"},
            {"inventory_lot_set_status_local", R"({"lotLocalUuid":"u2","status":5})",
             "err: invalid args `status` for command `inventory_lot_set_status_local`: invalid "
             "type: "
             "integer `5`, expected a string"},
        });
    // The patch replaces top-level keys whole: the new "origin" has lost "farm". A null in a patch
    // is stored as null and does not remove the key. The balance stays 10, not 10.0, since no
    // weight was calculated.
    EXPECT_EQ(
        shop.text("SELECT data FROM dry_inventory"),
        R"({"notes":null,"origin":{"country":"ET"},"roast_status":"roasting","weight_balance":10})");
    // the refused edits took their event uuids (u5 to u7) before failing
    shop.set_clock(3000);
    // A missing status and a null one are treated alike. Deleting an unknown lot still queues its
    // event and answers u9, so a deletion is passed on even if no lot row is here.
    run_steps(shop,
              {
                  {"inventory_lot_set_status_local", R"({"lotLocalUuid":"u2"})", "ok: null"},
                  {"inventory_lot_set_status_local", R"({"lotLocalUuid":"u2","status":null})",
                   "ok: null"},
                  {"inventory_lot_delete_local",
                   R"({"lotLocalUuid":"u2","outboxPayload":"{\"lot_id\":null}"})",
                   R"(ok: {"brovika_event_uuid":"u8"})"},
                  {"inventory_lot_delete_local", R"({"lotLocalUuid":"nope","outboxPayload":"{}"})",
                   R"(ok: {"brovika_event_uuid":"u9"})"},
                  {"inventory_dry_inventory_list", "null", "ok: []"},
                  // a soft-deleted lot can still be edited
                  {"inventory_lot_update_local",
                   R"({"lotLocalUuid":"u2","patchJson":"{}","outboxPayload":"{}"})",
                   R"(ok: {"brovika_event_uuid":"u10"})"},
              });
    // Clearing the status removed the `roast_status` key, in contrast to "notes", which a patch
    // set to null and which stays. The later edit did not bring the lot back: `deleted_at` is
    // still set.
    EXPECT_EQ(shop.text("SELECT data || ' ' || updated_at || ' ' || deleted_at FROM dry_inventory"),
              R"({"notes":null,"origin":{"country":"ET"},"weight_balance":10} 3000 3000)");
    // Status changes queue no event, and the refused edits left none, though they used up uuids.
    EXPECT_EQ(
        shop.text("SELECT group_concat(event_type || ' ' || local_uuid, ', ') FROM sync_outbox"),
        "receive u2, lot.update u2, lot.delete u2, lot.delete nope, lot.update u2");
}

// Discarding is for a lot the cloud does not know: the lot is really removed, along with its
// ledger rows and waiting events, and nothing is queued to tell the cloud.
TEST(Lots, DiscardRemovesANeverSyncedLotWithItsLedgerAndQueuedEvents) {
    Shop shop;
    receive(shop, "{}");
    // Lot u2 ends up with two waiting events, u1 and u4, and one that has ended, u5, so the
    // discard meets both kinds.
    run_steps(shop, {
                        {"inventory_lot_update_local",
                         R"({"lotLocalUuid":"u2","patchJson":"{}","outboxPayload":"{}"})",
                         R"(ok: {"brovika_event_uuid":"u4"})"},
                        {"inventory_lot_writeoff_local",
                         R"({"lotLocalUuid":"u2","weightGrams":1,"outboxPayload":"{}"})",
                         R"(ok: {"brovika_event_uuid":"u5"})"},
                        {"inventory_outbox_discard_one", R"({"eventUuid":"u5"})", "ok: null"},
                    });
    // a completed event with a ledger row of its own, and another lot's receipt
    shop.exec(
        "INSERT INTO inventory_transactions (local_uuid, data, brovika_event_uuid, "
        "created_at) VALUES ('t5', '{}', 'u5', 1)");
    // This lot, u7 with event u6 and ledger row u8, must survive the discard of u2.
    EXPECT_EQ(shop.call("inventory_receive_local", R"({"lotData":"{}","outboxPayload":"{}"})"),
              R"(ok: {"lot_local_uuid":"u7","brovika_event_uuid":"u6"})");
    // Discarding an unknown lot is no error and removes nothing.
    run_steps(shop, {
                        {"inventory_lot_discard_local", R"({"lotLocalUuid":"u2"})", "ok: null"},
                        {"inventory_lot_discard_local", R"({"lotLocalUuid":"nope"})", "ok: null"},
                    });
    EXPECT_EQ(shop.text("SELECT group_concat(local_uuid) FROM dry_inventory"), "u7");
    // Row t5 is gone as well. Its data names no lot, so its link to u2 runs through event u5, and
    // an ended event counts for finding ledger rows.
    EXPECT_EQ(shop.text("SELECT group_concat(local_uuid) FROM inventory_transactions"), "u8");
    // The waiting events u1 and u4 are removed; u5 stays as an ended record, and u6 belongs to the
    // other lot.
    EXPECT_EQ(shop.text("SELECT group_concat(event_uuid || ' ' || ifnull(completed_at, 'queued'), "
                        "', ') FROM sync_outbox"),
              "u5 1000, u6 queued");

    // A lot the cloud has must be deleted there; nothing goes.
    ASSERT_EQ(shop.call("inventory_outbox_complete",
                        R"({"eventUuid":"u6","cloudId":3,"resultJson":"{}"})"),
              "ok: null");
    // Gives the synced lot a waiting event, so that a discard which cleared the queue before
    // checking for a cloud id would be caught.
    shop.exec(
        "INSERT INTO sync_outbox (event_uuid, event_type, payload, local_uuid, created_at) "
        "VALUES ('q', 'lot.update', '{}', 'u7', 1)");
    const std::string before = shop.snapshot();
    EXPECT_EQ(shop.call("inventory_lot_discard_local", R"({"lotLocalUuid":"u7"})"),
              "err: Lot has already synced; cloud-side delete is required");
    // The refusal must come before the first delete or be rolled back: lot, ledger and queue are
    // unchanged.
    EXPECT_EQ(shop.snapshot(), before);
}

// Creating a supplier or a green coffee stores a pending row and queues an upsert event; an edit
// of a green coffee patches the row and queues a further event.
TEST(Greens, SuppliersAndGreenCoffees) {
    Shop shop;
    // Creation does not parse the data, so "not json" is stored and listed as it is. An empty
    // patch still queues an event, u5. The patch "1" is valid JSON but not an object and is
    // refused like broken JSON.
    run_steps(
        shop,
        {
            {"inventory_suppliers_create_local",
             R"({"supplierData":"not json","outboxPayload":"s"})",
             R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})"},
            {"inventory_beans_create_local",
             R"({"beanData":"{\"b\":1,\"a\":{\"z\":1,\"y\":2}}","outboxPayload":"b"})",
             R"(ok: {"local_uuid":"u4","brovika_event_uuid":"u3"})"},
            {"inventory_suppliers_list", "null",
             R"(ok: [{"local_uuid":"u2","id":null,"data":"not json","sync_status":"pending_push","created_at":1000,"updated_at":1000,"deleted_at":null}])"},
            {"inventory_has_local_data", "null", "ok: true"},
            {"inventory_beans_update_local",
             R"({"beanLocalUuid":"u4","patchJson":"{}","outboxPayload":"e1"})",
             R"(ok: {"brovika_event_uuid":"u5"})"},
            {"inventory_beans_update_local",
             R"({"beanLocalUuid":"u4","patchJson":"{\"b\":null}","outboxPayload":"e2"})",
             R"(ok: {"brovika_event_uuid":"u6"})"},
            {"inventory_beans_update_local",
             R"({"beanLocalUuid":"nope","patchJson":"{}","outboxPayload":"x"})",
             "err: Bean not found"},
            {"inventory_beans_update_local",
             R"({"beanLocalUuid":"u4","patchJson":"1","outboxPayload":"x"})",
             "err: parsing patch json"},
        });
    // Applying a patch rewrites the data with sorted keys, nested objects included: "z","y" became
    // "y","z". As with lots, null is stored as a value.
    EXPECT_EQ(shop.text("SELECT data || ' ' || sync_status FROM beans"),
              R"({"a":{"y":2,"z":1},"b":null} pending_push)");
    // Creation and edits share the type bean.upsert, and each edit adds its own event instead of
    // changing one that waits. Payloads are passed on as given, and the two refused edits left
    // nothing.
    EXPECT_EQ(shop.text("SELECT group_concat(event_uuid || ' ' || event_type || ' ' || local_uuid "
                        "|| ' ' || payload || ' ' || created_at, ', ') FROM sync_outbox"),
              "u1 supplier.upsert u2 s 1000, u3 bean.upsert u4 b 1000, u5 bean.upsert u4 e1 1000, "
              "u6 bean.upsert u4 e2 1000");

    // Valid JSON that is not an object. With a sound patch the failure can only come from the
    // stored data, which has its own error text.
    shop.exec("UPDATE beans SET data = '[1]'");
    const std::string before = shop.snapshot();
    EXPECT_EQ(shop.call("inventory_beans_update_local",
                        R"({"beanLocalUuid":"u4","patchJson":"{}","outboxPayload":"x"})"),
              "err: parsing current bean data");
    // The refused edit must neither change the row nor leave an event in the queue.
    EXPECT_EQ(shop.snapshot(), before);
}

}  // namespace
}  // namespace brovika::testing
