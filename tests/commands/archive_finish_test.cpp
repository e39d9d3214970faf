// A finished roast stored whole by roasts_insert: record, "roast.complete" event, the local
// batch's status and the green lot's depletion together or not at all, and once on a retry.
#include <gtest/gtest.h>

#include <string>

#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// Runs the roasts_insert command against a fresh Shop per scenario and compares both its answer
// text and what the tables hold afterwards. stock() lays down one batch and two lots,
// finish_args() builds the call, and state() folds roasts, outbox, batch and lots into one string,
// so a single comparison shows what changed and what stayed. The refusal and failure tests compare
// shop.snapshot() before and after the call instead. stock() has to run before the call, because
// the finish updates rows that must already be there.
constexpr const char* kRecord = R"({"brovika_event_uuid":"R","total_seconds":600})";

// Local batch -1001 (planned) drawing from lot "L" (20 kg, being roasted); lot "M" untouched.
void stock(Shop& shop) {
    // Lot L has cloud id 7, which the batch names in dry_inventory_id, while the finishing call
    // names the lot by its local uuid. Lot weights are grams inside the JSON, but green_weight_kg
    // is in kilograms: 12 there matches the 12000 of kWhole.
    shop.exec(
        "INSERT INTO dry_inventory (local_uuid, id, data, sync_status, created_at, updated_at) "
        "VALUES ('L', 7, '{\"weight_balance\":20000,\"roast_status\":\"roasting\"}', 'synced', 1, "
        "1), ('M', 8, '{\"weight_balance\":5000}', 'synced', 1, 1);"
        "INSERT INTO schedules (local_uuid, local_num, dry_inventory_id, green_weight_kg, "
        "scheduled_date, roast_status, created_at) VALUES ('S', -1001, 7, 12, '2025-03-14', "
        "'roasted', 1)");
}

// The finishing call; `extra` is more members of the argument object (each with a leading comma).
std::string finish_args(const std::string& uuid, const std::string& extra,
                        const std::string& record = kRecord) {
    // The record travels as JSON text inside a JSON string, and the roast and the event get the
    // same text. extra is spliced in just before the closing brace, so an empty one still leaves a
    // valid object.
    return R"({"localUuid":)" + json_text(uuid) + R"(,"payloadJson":)" + json_text(record) +
           R"(,"outboxPayload":)" + json_text(record) + extra + "}";
}

// All four optional members at once. Lot L then goes from 20000 to 20000 - 12000 = 8000 grams.
constexpr const char* kWhole =
    R"(,"scheduleLocalNum":-1001,"scheduleStatus":"completed","lotLocalUuid":"L",)"
    R"("greenGrams":12000)";

// Everything the finish writes, one line per table.
std::string state(Shop& shop) {
    // group_concat over no rows gives NULL, so ifnull prints "-" for an empty roasts or outbox
    // table. The schedules query does not aggregate: it relies on stock() adding exactly one
    // batch.
    return shop.text(
               "SELECT ifnull(group_concat(local_uuid || ' ' || payload, ';'), '-') FROM "
               "roasts") +
           "\n" +
           shop.text(
               "SELECT ifnull(group_concat(event_uuid || ' ' || event_type || ' ' || "
               "local_uuid || ' ' || payload, ';'), '-') FROM sync_outbox") +
           "\n" + shop.text("SELECT local_num || ' ' || roast_status FROM schedules") + "\n" +
           shop.text("SELECT group_concat(local_uuid || ' ' || data, ';') FROM dry_inventory");
}

const std::string kRecordLine = std::string("R ") + kRecord;
// The event's own uuid is u1, the first one a fresh Shop hands out; R is the roast it belongs to.
const std::string kEventLine = std::string("u1 roast.complete R ") + kRecord;
// The last two lines of state() exactly as stock() leaves them. Change the rows there and this
// text has to follow.
const std::string kUntouched =
    R"(-1001 roasted)"
    "\n"
    R"(L {"weight_balance":20000,"roast_status":"roasting"};M {"weight_balance":5000})";

TEST(FinishedRoast, StoresRecordEventBatchAndLotTogether) {
    struct Case {
        const char* name;
        std::string extra;
        // The full expected state(), so a case also fails when a table it does not mention has
        // changed.
        std::string want;
    };
    // Taking grams writes the balance back as a real, hence 8000.0, and drops roast_status. Taking
    // 9000 from the 5000 of lot M stops at 0.0 rather than -4000. Without grams the balance stays
    // the integer 20000. Batch 57 matches no local row, so -1001 keeps its status.
    const Case cases[] = {
        {"weighed out", kWhole,
         kRecordLine + "\n" + kEventLine + "\n-1001 completed\n" +
             R"(L {"weight_balance":8000.0};M {"weight_balance":5000})"},
        {"skipped weigh-out", R"(,"scheduleLocalNum":-1001,"scheduleStatus":"roasted")",
         kRecordLine + "\n" + kEventLine + "\n" + kUntouched},
        // a cloud batch has no local row; a lot without grams only loses its status
        {"cloud batch, lot without grams",
         R"(,"scheduleLocalNum":57,"scheduleStatus":"completed","lotLocalUuid":"L")",
         kRecordLine + "\n" + kEventLine + "\n-1001 roasted\n" +
             R"(L {"weight_balance":20000};M {"weight_balance":5000})"},
        {"more grams than the lot holds", R"(,"lotLocalUuid":"M","greenGrams":9000)",
         kRecordLine + "\n" + kEventLine + "\n-1001 roasted\n" +
             R"(L {"weight_balance":20000,"roast_status":"roasting"};M {"weight_balance":0.0})"},
        {"event only", "", kRecordLine + "\n" + kEventLine + "\n" + kUntouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Shop per case starts the uuids again at u1, which kEventLine counts on.
        Shop shop;
        stock(shop);
        EXPECT_EQ(shop.call("roasts_insert", finish_args("R", c.extra)), "ok: null");
        EXPECT_EQ(state(shop), c.want);
    }
}

// A null outboxPayload queues no event, which state() shows as "-", and touches neither batch nor
// lot. The second call has the same localUuid and must leave a single roast row.
TEST(FinishedRoast, TheOldFormStoresTheRecordAlone) {
    Shop shop;
    stock(shop);
    const std::string args =
        R"({"localUuid":"R","payloadJson":)" + json_text(kRecord) + R"(,"outboxPayload":null})";
    EXPECT_EQ(shop.call("roasts_insert", args), "ok: null");
    EXPECT_EQ(shop.call("roasts_insert", args), "ok: null");
    EXPECT_EQ(state(shop), kRecordLine + "\n-\n" + kUntouched);
}

TEST(FinishedRoast, ARetryStoresNothingTwice) {
    Shop shop;
    stock(shop);
    ASSERT_EQ(shop.call("roasts_insert", finish_args("R", kWhole)), "ok: null");
    // State after one complete finish, with lot L at 8000.0; the retry is measured against this.
    const std::string once = state(shop);
    // The page lost the answer and sends the same again; the batch was moved on meanwhile.
    shop.exec("UPDATE schedules SET roast_status = 'planned'");
    EXPECT_EQ(shop.call("roasts_insert", finish_args("R", kWhole)), "ok: null");
    // Sets the batch back by hand, so that the comparison below turns on the roast, the event and
    // the lot. A second depletion would show there, as 8000 - 12000 ends at 0.0.
    shop.exec("UPDATE schedules SET roast_status = 'completed'");
    EXPECT_EQ(state(shop), once);

    // Even once the event went out, a retry queues none: the record is replaced in place.
    shop.exec("UPDATE sync_outbox SET completed_at = 5");
    // Same uuid with 601 seconds instead of 600, so a replaced payload can be told from a kept
    // one.
    const std::string edited = R"({"brovika_event_uuid":"R","total_seconds":601})";
    EXPECT_EQ(shop.call("roasts_insert", finish_args("R", kWhole, edited)), "ok: null");
    // A completed event still counts as the event of this roast; the retry finds it and adds no
    // second one.
    EXPECT_EQ(shop.rows("SELECT count(*) FROM sync_outbox"), 1);
    EXPECT_EQ(shop.text("SELECT payload FROM roasts"), edited);
    EXPECT_EQ(shop.text("SELECT data FROM dry_inventory WHERE local_uuid = 'L'"),
              R"({"weight_balance":8000.0})");
}

// The uuid "gone" matches no lot, yet the call answers ok and still stores roast, event and batch
// status. Both real lots keep their data, so the grams are not taken from another lot.
TEST(FinishedRoast, ALotGoneFromThisComputerDoesNotStopTheRoast) {
    Shop shop;
    stock(shop);
    const std::string lots = shop.text("SELECT group_concat(data) FROM dry_inventory");
    EXPECT_EQ(
        shop.call("roasts_insert",
                  finish_args("R", R"(,"scheduleLocalNum":-1001,"scheduleStatus":)"
                                   R"("completed","lotLocalUuid":"gone","greenGrams":12000)")),
        "ok: null");
    EXPECT_EQ(shop.rows("SELECT count(*) FROM roasts"), 1);
    EXPECT_EQ(shop.rows("SELECT count(*) FROM sync_outbox WHERE event_type = 'roast.complete'"), 1);
    EXPECT_EQ(shop.text("SELECT roast_status FROM schedules WHERE local_num = -1001"), "completed");
    EXPECT_EQ(shop.text("SELECT group_concat(data) FROM dry_inventory"), lots);
}

// Each case makes one write of the finish fail, then demands an unchanged database and a clean
// second try. The order of the writes does not matter to the test: whatever ran before the failing
// one has to be rolled back.
TEST(FinishedRoast, AStepFailingKeepsNothingAndTheRetryStoresItOnce) {
    struct Case {
        const char* setup;
        const char* undo;
        std::string extra;
        // The step named in the error answer, without its "err: " prefix; it also labels the case
        // in a failure message.
        const char* want;
    };
    // RAISE(ABORT) makes a chosen statement fail. The last case inserts 9 into probe with no such
    // parent; as the key is deferred, SQLite objects only at COMMIT and leaves the transaction
    // open, so it still has to be rolled back.
    const Case cases[] = {
        {"CREATE TRIGGER t BEFORE UPDATE ON schedules BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER t", kWhole, "marking local schedule completed"},
        {"CREATE TRIGGER t BEFORE UPDATE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER t", kWhole, "writing decremented lot"},
        {"CREATE TRIGGER t BEFORE INSERT ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER t", kWhole, "enqueueing outbox event"},
        {"CREATE TRIGGER t BEFORE INSERT ON roasts BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER t", kWhole, "inserting roast"},
        // refused only at COMMIT, after every step ran
        {"CREATE TABLE probe_parent (id INTEGER PRIMARY KEY);"
         "CREATE TABLE probe (p INTEGER REFERENCES probe_parent(id) DEFERRABLE INITIALLY "
         "DEFERRED);"
         "CREATE TRIGGER pi AFTER UPDATE ON dry_inventory BEGIN INSERT INTO probe VALUES (9); END",
         "DROP TRIGGER pi", kWhole, "committing txn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        Shop shop;
        stock(shop);
        // SQLite enforces foreign keys only when this is on for the connection; without it the
        // COMMIT case would go through.
        shop.exec("PRAGMA foreign_keys = ON");
        if (*c.setup) shop.exec(c.setup);
        // Taken after the setup, so that the added triggers and tables do not count as a change.
        const std::string before = shop.snapshot();
        EXPECT_EQ(shop.call("roasts_insert", finish_args("R", c.extra)),
                  std::string("err: ") + c.want);
        EXPECT_EQ(shop.snapshot(), before);
        if (*c.undo) shop.exec(c.undo);
        if (*c.undo) {
            // The same arguments again once the obstacle is gone. One roast, one event and 8000.0
            // grams show that the failed try left nothing behind to be counted twice.
            ASSERT_EQ(shop.call("roasts_insert", finish_args("R", c.extra)), "ok: null");
            EXPECT_EQ(shop.rows("SELECT count(*) FROM roasts"), 1);
            EXPECT_EQ(shop.rows("SELECT count(*) FROM sync_outbox"), 1);
            EXPECT_EQ(shop.text("SELECT data FROM dry_inventory WHERE local_uuid = 'L'"),
                      R"({"weight_balance":8000.0})");
        }
    }
}

// The batch number needs its status and the other way round, grams need a lot, and either a batch
// or a lot needs an event payload. The answer names the argument at fault, and the snapshot shows
// nothing was written.
TEST(FinishedRoast, UnclearStepsAreRefusedBeforeTheDatabase) {
    const std::string record = json_text(kRecord);
    // Left without a closing brace so that each case can add its members and close the object.
    // head has no outboxPayload; queued does, which lets the later cases get past that check.
    const std::string head = R"({"localUuid":"R","payloadJson":)" + record;
    const std::string queued = head + R"(,"outboxPayload":)" + record;
    struct Case {
        std::string args;
        const char* key;
        const char* detail;
    };
    // "active" is a status the finish does not accept, and -1 lies just under the smallest amount
    // allowed, 0.
    const Case cases[] = {
        {head + R"(,"lotLocalUuid":"L","greenGrams":1})", "outboxPayload",
         "required with a batch or a green lot to finish"},
        {head + R"(,"scheduleLocalNum":-1001,"scheduleStatus":"roasted"})", "outboxPayload",
         "required with a batch or a green lot to finish"},
        {queued + R"(,"scheduleLocalNum":-1001})", "scheduleStatus",
         "required with scheduleLocalNum"},
        {queued + R"(,"scheduleStatus":"roasted"})", "scheduleLocalNum",
         "required with scheduleStatus"},
        {queued + R"(,"scheduleLocalNum":-1001,"scheduleStatus":"active"})", "scheduleStatus",
         R"(expected "completed" or "roasted")"},
        {queued + R"(,"greenGrams":1})", "lotLocalUuid", "required with greenGrams"},
        {queued + R"(,"lotLocalUuid":"L","greenGrams":-1})", "greenGrams",
         "expected a number of grams, 0 or more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Shop shop;
        stock(shop);
        const std::string before = shop.snapshot();
        EXPECT_EQ(shop.call("roasts_insert", c.args),
                  std::string("err: invalid args `") + c.key +
                      "` for command `roasts_insert`: " + c.detail);
        EXPECT_EQ(shop.snapshot(), before);
    }
}

}  // namespace
}  // namespace brovika::testing
