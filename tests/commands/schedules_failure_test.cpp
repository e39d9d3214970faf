// The schedule commands' failures: each context text provoked on a real file, a failure at any
// step of the four writes leaves the database as it was (a creation keeps its number used), and
// creations from two threads at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/runtime.hpp"
#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// Lot "A" holding 20000 g, schedule -1001 (u2) reserving 6 kg of it with ledger row u3 and
// event u1, and a captured roast of that batch.
void stock(Shop& shop) {
    // The roast is tied to number -1001 before any schedule has it. That holds because the
    // creation below is the first in a new Shop and so takes -1001.
    shop.exec(
        "INSERT INTO dry_inventory (local_uuid, id, data, sync_status, created_at, updated_at) "
        "VALUES ('A', 7, '{\"weight_balance\":20000}', 'synced', 1, 1);"
        "INSERT INTO roasts (local_uuid, schedule_local_num, payload, green_weight_kg, "
        "created_at) VALUES ('r1', -1001, '{}', 12, 1)");
    // rfind("ok", 0) looks at position 0 only, so this checks that the answer starts with "ok". A
    // failure here leaves stock alone, not the test that called it.
    ASSERT_EQ(shop.call("schedules_create_local",
                        R"({"input":{"dry_inventory_id":7,"dry_inventory_local_uuid":"A",)"
                        R"("green_weight_kg":6,"scheduled_date":"d"},"outboxPayload":"{}"})")
                  .rfind("ok", 0),
              0u);
    shop.set_clock(2000);
}

// Asks for 2 kg of lot A, which still has 14000 g after stock reserved 6 of its 20 kg. Any refusal
// therefore comes from the setup, not from a lot that is too small.
constexpr const char* kCreate =
    R"({"input":{"dry_inventory_id":7,"dry_inventory_local_uuid":"A","green_weight_kg":2,)"
    R"("scheduled_date":"d"},"outboxPayload":"{}"})";
// Differs from kCreate in the lot's uuid alone. The id 7 still names a lot, so "Lot not found"
// shows that the id does not stand in for a wrong uuid.
constexpr const char* kCreateNoLot =
    R"({"input":{"dry_inventory_id":7,"dry_inventory_local_uuid":"nope","green_weight_kg":2,)"
    R"("scheduled_date":"d"},"outboxPayload":"{}"})";
constexpr const char* kWeighOut = R"({"scheduleLocalNum":-1001,"actualGreenKg":5})";
// The batch has a captured roast, r1, so this command writes to roasts as well as schedules, and a
// trigger on either table can stop it.
constexpr const char* kWeighIn = R"({"scheduleLocalNum":-1001,"roastedWeightKg":5})";
// Holds nothing but the number, so the four status commands below use it as well.
constexpr const char* kCancel = R"({"scheduleLocalNum":-1001})";
constexpr const char* kTarget = R"({"scheduleLocalNum":-1001,"targetJson":"{}"})";

// RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction open
// with its earlier writes. Removing those is up to the command, which is what the snapshots check.
constexpr const char* kAbortOutbox =
    "CREATE TRIGGER t BEFORE INSERT ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END";
// Rows that break a deferred foreign key are refused only at COMMIT.
constexpr const char* kDeferredProbe =
    "CREATE TABLE probe_parent (id INTEGER PRIMARY KEY);"
    "CREATE TABLE probe (p INTEGER REFERENCES probe_parent(id) DEFERRABLE INITIALLY DEFERRED);"
    "CREATE TRIGGER pi AFTER INSERT ON sync_outbox BEGIN INSERT INTO probe VALUES (9); END;";
constexpr const char* kAbortScheduleUpdate =
    "CREATE TRIGGER t BEFORE UPDATE ON schedules BEGIN SELECT RAISE(ABORT, 'no'); END";
// Stops creation, which takes weight from the lot, and cancellation, which gives it back; the
// error text tells the two apart.
constexpr const char* kAbortLotUpdate =
    "CREATE TRIGGER t BEFORE UPDATE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END";
// Fires for both kinds of ledger row, roast_scheduled at creation and roast_unscheduled at
// cancellation. It goes in after stock has run, so the batch's first ledger row is already there.
constexpr const char* kAbortLedgerInsert =
    "CREATE TRIGGER t BEFORE INSERT ON inventory_transactions BEGIN SELECT RAISE(ABORT, 'no'); "
    "END";
// The row still updates, but can no longer be read back.
constexpr const char* kUnreadableRow = "UPDATE schedules SET scheduled_date = x'00'";

// Each case stocks a new Shop, breaks one thing with SQL, calls one command, and expects its exact
// error text and an unchanged database.
TEST(ScheduleFailures, EachTextAndNothingChanged) {
    struct Case {
        const char* setup;
        const char* cmd;
        const char* args;
        const char* want;
    };
    // A setup of "BEGIN" makes the command's own BEGIN fail, since SQLite does not nest
    // transactions. With kDeferredProbe each statement passes and only COMMIT is refused; SQLite
    // then keeps the transaction open, so the command still has to roll back.
    const Case cases[] = {
        // creation: the number first, then one transaction
        {"ALTER TABLE settings RENAME TO gone", "schedules_create_local", kCreate,
         "reading local num sequence"},
        {"CREATE TRIGGER t BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END",
         "schedules_create_local", kCreate, "incrementing local num sequence"},
        {"BEGIN", "schedules_create_local", kCreate, "starting txn"},
        {"CREATE TRIGGER t BEFORE INSERT ON schedules BEGIN SELECT RAISE(ABORT, 'no'); END",
         "schedules_create_local", kCreate, "inserting local schedule"},
        {"ALTER TABLE inventory_transactions RENAME TO gone", "schedules_create_local", kCreate,
         "checking existing roast_scheduled ledger"},
        {"", "schedules_create_local", kCreateNoLot, "Lot not found"},
        {"ALTER TABLE dry_inventory RENAME TO gone", "schedules_create_local", kCreate,
         "loading lot for writeoff"},
        {"UPDATE dry_inventory SET data = '[]'", "schedules_create_local", kCreate,
         "parsing lot data"},
        {kAbortLotUpdate, "schedules_create_local", kCreate, "writing decremented lot"},
        {kAbortLedgerInsert, "schedules_create_local", kCreate,
         "inserting roast_scheduled ledger row"},
        {kAbortOutbox, "schedules_create_local", kCreate, "enqueueing outbox event"},
        {kDeferredProbe, "schedules_create_local", kCreate, "committing txn"},

        // weigh-out
        {"BEGIN", "schedules_mark_weighed_local", kWeighOut, "starting txn"},
        {kAbortScheduleUpdate, "schedules_mark_weighed_local", kWeighOut,
         "marking local schedule weighed"},
        {kUnreadableRow, "schedules_mark_weighed_local", kWeighOut,
         "looking up schedule by local_num"},
        {kAbortOutbox, "schedules_mark_weighed_local", kWeighOut, "enqueueing outbox event"},
        {kDeferredProbe, "schedules_mark_weighed_local", kWeighOut, "committing txn"},

        // weigh-in
        {"BEGIN", "schedules_weigh_in_roasted_local", kWeighIn, "starting txn"},
        {kAbortScheduleUpdate, "schedules_weigh_in_roasted_local", kWeighIn,
         "recording local roasted weigh-in"},
        {kUnreadableRow, "schedules_weigh_in_roasted_local", kWeighIn,
         "looking up schedule by local_num"},
        {"CREATE TRIGGER t BEFORE UPDATE ON roasts BEGIN SELECT RAISE(ABORT, 'no'); END",
         "schedules_weigh_in_roasted_local", kWeighIn, "applying roasted weight to captured roast"},
        {"CREATE TRIGGER t BEFORE UPDATE OF payload ON roasts BEGIN SELECT RAISE(ABORT, 'no'); "
         "END",
         "schedules_weigh_in_roasted_local", kWeighIn, "patching captured roast payload"},
        {kAbortOutbox, "schedules_weigh_in_roasted_local", kWeighIn, "enqueueing outbox event"},
        {kDeferredProbe, "schedules_weigh_in_roasted_local", kWeighIn, "committing txn"},

        // cancellation
        {"BEGIN", "schedules_cancel_release_local", kCancel, "starting txn"},
        {kUnreadableRow, "schedules_cancel_release_local", kCancel,
         "looking up schedule by local_num"},
        {"ALTER TABLE inventory_transactions RENAME TO gone", "schedules_cancel_release_local",
         kCancel, "preparing roast_scheduled lookup"},
        {"ALTER TABLE dry_inventory RENAME TO gone", "schedules_cancel_release_local", kCancel,
         "loading lot for refund"},
        {"UPDATE dry_inventory SET data = 'x'", "schedules_cancel_release_local", kCancel,
         "parsing lot data"},
        {kAbortLotUpdate, "schedules_cancel_release_local", kCancel, "writing refunded lot"},
        {kAbortLedgerInsert, "schedules_cancel_release_local", kCancel,
         "inserting roast_unscheduled ledger row"},
        {kAbortScheduleUpdate, "schedules_cancel_release_local", kCancel,
         "marking local schedule cancelled"},
        {kAbortOutbox, "schedules_cancel_release_local", kCancel, "enqueueing outbox event"},
        {kDeferredProbe, "schedules_cancel_release_local", kCancel, "committing txn"},

        // status, reads and targets
        {kAbortScheduleUpdate, "schedules_mark_active_local", kCancel,
         "marking local schedule in progress"},
        {kAbortScheduleUpdate, "schedules_mark_planned_local", kCancel,
         "reverting local schedule to planned"},
        {kAbortScheduleUpdate, "schedules_mark_roasted_local", kCancel,
         "marking local schedule roasted"},
        {kAbortScheduleUpdate, "schedules_mark_completed_local", kCancel,
         "marking local schedule completed"},
        {"ALTER TABLE schedules RENAME TO gone", "schedules_list_unsynced", "null",
         "preparing schedules query"},
        {kUnreadableRow, "schedules_list_unsynced", "null", "mapping schedule row"},
        {"ALTER TABLE schedules RENAME TO gone", "schedules_find_cloud_id_by_local_uuid",
         R"({"localUuid":"u2"})", "looking up schedule by local_uuid"},
        {"ALTER TABLE schedule_targets RENAME TO gone", "schedule_target_set", kTarget,
         "saving schedule target"},
        {"ALTER TABLE schedule_targets RENAME TO gone", "schedule_target_set",
         R"({"scheduleLocalNum":-1001})", "clearing schedule target"},
        {"ALTER TABLE schedule_targets RENAME TO gone", "schedule_target_get", kTarget,
         "reading schedule target"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + " / " + c.cmd);
        // Triggers and renamed tables outlive the call, so a Shop shared between cases would carry
        // one case's damage into the next.
        Shop shop;
        stock(shop);
        // The setup must follow stock: with the triggers or renames already in place, stock's own
        // creation would fail. An empty setup means the arguments alone cause the error.
        if (*c.setup) shop.exec(c.setup);
        const bool open_txn = std::string(c.setup) == "BEGIN";
        // Taken after the setup, so that damaged data counts as the state to keep, not as a change
        // made by the command.
        const std::string before = shop.snapshot();
        EXPECT_EQ(shop.call(c.cmd, c.args), std::string("err: ") + c.want);
        // This also undoes whatever the command wrote inside the test's transaction, so a
        // comparison afterwards would prove nothing; such cases check the error text alone.
        if (open_txn) shop.exec("ROLLBACK");
        // A creation that got its number keeps it used; nothing else stays.
        const std::string want = c.want;
        // The two setups that name settings break the counter itself, so no number is used up
        // there. In the other creation cases stock has -1001 and the failed call has taken -1002.
        if (std::string(c.cmd) == "schedules_create_local" && !open_txn &&
            std::string(c.setup).find("settings") == std::string::npos) {
            EXPECT_EQ(shop.text("SELECT value FROM settings WHERE key = '_local_num_seq'"),
                      "-1002");
            // Puts back the one permitted difference, so the snapshot comparison below can demand
            // equality for everything else.
            shop.exec("UPDATE settings SET value = '-1001' WHERE key = '_local_num_seq'");
        }
        if (!open_txn) {
            EXPECT_EQ(shop.snapshot(), before);
        }
    }
}

TEST(ScheduleLock, TwoThreadsCreatingGetDistinctConsecutiveNumbers) {
    Shop shop;
    // 1000000 g is enough for all 400 creations of 2 kg, so none can fail for want of stock.
    shop.exec(
        "INSERT INTO dry_inventory (local_uuid, data, sync_status, created_at, updated_at) "
        "VALUES ('A', '{\"weight_balance\":1000000}', 'synced', 1, 1)");
    // Two strands, so the two threads meet only at the database lock.
    bridge::Runtime other(1, 2);
    RouterEnv second = shop.env();
    // Only the runtime is swapped; the rest of the environment is what shop.env() gave, so both
    // threads work on the same Shop.
    second.runtime = &other;
    constexpr int kEach = 200;
    // Each thread waits for one answer before it sends the next call, and fills a vector of its
    // own, so the answers need no lock. They are checked after the joins, where a call that was
    // not taken shows up as a missing answer.
    auto create = [&](RouterEnv env, std::vector<std::string>& answers) {
        for (int i = 0; i < kEach; ++i) {
            Probe probe;
            auto call = probe.call("schedules_create_local", kCreate);
            if (!invoke_in(call, env)) return;
            answers.push_back(show(probe.wait()));
        }
    };
    std::vector<std::string> a, b;
    // std::thread copies its arguments; std::ref is needed for the answers to land in the vectors
    // read below.
    std::thread t1(create, shop.env(), std::ref(a));
    std::thread t2(create, second, std::ref(b));
    t1.join();
    t2.join();
    other.join();
    ASSERT_EQ(a.size() + b.size(), 2u * kEach);
    for (const auto& answer : a) EXPECT_EQ(answer.rfind("ok", 0), 0u) << answer;
    for (const auto& answer : b) EXPECT_EQ(answer.rfind("ok", 0), 0u) << answer;
    // Numbers count downwards from -1001, so 400 of them end at -1400. 400 distinct values within
    // a span of exactly 400 leave no room for a gap or a duplicate.
    EXPECT_EQ(shop.text("SELECT COUNT(DISTINCT local_num) || ' ' || MIN(local_num) || ' ' || "
                        "MAX(local_num) FROM schedules"),
              "400 -1400 -1001");
    // Each schedule has its one reservation row and its one event.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM schedules s WHERE (SELECT COUNT(*) FROM "
                        "inventory_transactions t WHERE json_extract(t.data, "
                        "'$.schedule_local_uuid') = s.local_uuid) = 1 AND (SELECT COUNT(*) FROM "
                        "sync_outbox o WHERE o.local_uuid = s.local_uuid AND o.event_uuid = "
                        "s.brovika_event_uuid) = 1"),
              400);
    // 400 creations of 2000 g take 800000 from 1000000. Had one thread overwritten the other's
    // balance, more than 200000 would be left.
    EXPECT_EQ(shop.text("SELECT data FROM dry_inventory"), R"({"weight_balance":200000.0})");
}

}  // namespace
}  // namespace brovika::testing
