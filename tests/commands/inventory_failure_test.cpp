// The inventory commands' failures: each context text provoked on a real file and what a failure
// leaves behind.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/log.hpp"
#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// A lot "L" (event "E", data {"weight_balance":100}), a green coffee "B" and a queued event of
// each kind the wipe and the discard meet.
void stock(Shop& shop) {
    // The lot and the bean have no cloud id and wait to be pushed, so they count as local-only
    // rows. The queued event points at the lot through local_uuid, and the transaction row carries
    // the same event uuid "E". That gives a discard, a completion or a wipe rows in several
    // tables, so a change that was only half undone shows in the snapshot.
    shop.exec(
        "INSERT INTO dry_inventory (local_uuid, data, sync_status, created_at, updated_at) VALUES "
        "('L', '{\"weight_balance\":100}', 'pending_push', 1, 1);"
        "INSERT INTO beans (local_uuid, data, sync_status, created_at, updated_at) VALUES ('B', "
        "'{}', 'pending_push', 1, 1);"
        "INSERT INTO sync_outbox (event_uuid, event_type, payload, local_uuid, created_at) VALUES "
        "('E', 'receive', '{}', 'L', 1);"
        "INSERT INTO inventory_transactions (local_uuid, data, brovika_event_uuid, created_at) "
        "VALUES ('T', '{}', 'E', 1)");
}

// One failure to provoke: the setup breaks something in a stocked database, then the command runs
// into it.
struct Case {
    const char* setup;  // SQL run after stock()
    const char* cmd;
    // JSON for the command's arguments; the text null stands for a command called without any.
    const char* args;
    // The context text alone. The loop puts "err: " in front and compares the whole answer, so
    // these failures may carry nothing after the context.
    const char* want;
};

// RAISE(ABORT) undoes only the statement that fired the trigger and leaves the surrounding
// transaction open. What the command wrote earlier in that transaction goes away only if the
// command rolls back.
constexpr const char* kAbortInsertOutbox =
    "CREATE TRIGGER t BEFORE INSERT ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END";
// Rows that break a deferred foreign key are refused only at COMMIT.
constexpr const char* kDeferredProbe =
    "CREATE TABLE probe_parent (id INTEGER PRIMARY KEY);"
    "CREATE TABLE probe (p INTEGER REFERENCES probe_parent(id) DEFERRABLE INITIALLY DEFERRED);"
    "CREATE TRIGGER pi AFTER INSERT ON sync_outbox BEGIN INSERT INTO probe VALUES (9); END;"
    "CREATE TRIGGER pu AFTER UPDATE ON sync_outbox BEGIN INSERT INTO probe VALUES (9); END;"
    "CREATE TRIGGER pd AFTER DELETE ON sync_outbox BEGIN INSERT INTO probe VALUES (9); END;";

const std::string kLot = R"("lotLocalUuid":"L")";

// The cases follow a transaction through its life: it cannot begin, a statement in it fails, or
// its commit is refused. For the last, kDeferredProbe adds a probe row pointing at parent 9, which
// does not exist. The command's own statement still succeeds, and SQLite checks the deferred key
// only at COMMIT. The probe has a trigger for insert, update and delete because the commands touch
// the outbox in different ways: receiving inserts an event, completing updates one, discarding a
// lot deletes one.
TEST(InventoryFailures, EachTextAndNothingChanged) {
    // A row trigger fires only when a statement reaches a row, so some setups first make one
    // match: attempts becomes 1 before the reset, and the bean gets cloud id 1 so that the upsert
    // updates instead of inserting. Those UPDATEs must stand before the CREATE TRIGGER, which
    // would otherwise abort them. Among the unreadable rows, x'35' is a blob where text is
    // expected, '{"a":1} x' has text after a complete value, and 'null' is valid JSON but no
    // object to patch.
    const Case cases[] = {
        // a failed enqueue writes nothing
        {kAbortInsertOutbox, "inventory_receive_local", R"({"lotData":"{}","outboxPayload":"{}"})",
         "enqueueing outbox event"},
        {kAbortInsertOutbox, "inventory_lot_writeoff_local",
         R"({"lotLocalUuid":"L","weightGrams":5,"outboxPayload":"{}"})", "enqueueing outbox event"},
        {kAbortInsertOutbox, "inventory_lot_update_local",
         R"({"lotLocalUuid":"L","patchJson":"{\"a\":1}","outboxPayload":"{}"})",
         "enqueueing outbox event"},
        {kAbortInsertOutbox, "inventory_lot_delete_local",
         R"({"lotLocalUuid":"L","outboxPayload":"{}"})", "enqueueing outbox event"},
        {kAbortInsertOutbox, "inventory_suppliers_create_local",
         R"({"supplierData":"{}","outboxPayload":"{}"})", "enqueueing outbox event"},
        {kAbortInsertOutbox, "inventory_beans_create_local",
         R"({"beanData":"{}","outboxPayload":"{}"})", "enqueueing outbox event"},
        {kAbortInsertOutbox, "inventory_beans_update_local",
         R"({"beanLocalUuid":"B","patchJson":"{\"a\":1}","outboxPayload":"{}"})",
         "enqueueing outbox event"},
        {kAbortInsertOutbox, "inventory_outbox_enqueue_generic",
         R"({"eventType":"x","payloadJson":"{}"})", "enqueueing outbox event"},

        // the transaction cannot begin inside another
        {"BEGIN", "inventory_receive_local", R"({"lotData":"{}","outboxPayload":"{}"})",
         "starting txn"},
        {"BEGIN", "inventory_lot_writeoff_local",
         R"({"lotLocalUuid":"L","weightGrams":5,"outboxPayload":"{}"})", "starting txn"},
        {"BEGIN", "inventory_lot_update_local",
         R"({"lotLocalUuid":"L","patchJson":"{}","outboxPayload":"{}"})", "starting txn"},
        {"BEGIN", "inventory_lot_delete_local", R"({"lotLocalUuid":"L","outboxPayload":"{}"})",
         "starting txn"},
        {"BEGIN", "inventory_suppliers_create_local",
         R"({"supplierData":"{}","outboxPayload":"{}"})", "starting txn"},
        {"BEGIN", "inventory_beans_create_local", R"({"beanData":"{}","outboxPayload":"{}"})",
         "starting txn"},
        {"BEGIN", "inventory_beans_update_local",
         R"({"beanLocalUuid":"B","patchJson":"{}","outboxPayload":"{}"})", "starting txn"},
        {"BEGIN", "inventory_outbox_complete", R"({"eventUuid":"E","cloudId":1,"resultJson":"{}"})",
         "starting txn"},
        {"BEGIN", "inventory_lot_discard_local", R"({"lotLocalUuid":"L"})", "starting discard txn"},
        {"BEGIN", "inventory_truncate_all", "null", "starting wipe txn"},

        // the commit is refused
        {kDeferredProbe, "inventory_receive_local", R"({"lotData":"{}","outboxPayload":"{}"})",
         "committing txn"},
        {kDeferredProbe, "inventory_lot_writeoff_local",
         R"({"lotLocalUuid":"L","weightGrams":5,"outboxPayload":"{}"})", "committing txn"},
        {kDeferredProbe, "inventory_lot_update_local",
         R"({"lotLocalUuid":"L","patchJson":"{}","outboxPayload":"{}"})", "committing txn"},
        {kDeferredProbe, "inventory_lot_delete_local",
         R"({"lotLocalUuid":"L","outboxPayload":"{}"})", "committing txn"},
        {kDeferredProbe, "inventory_suppliers_create_local",
         R"({"supplierData":"{}","outboxPayload":"{}"})", "committing txn"},
        {kDeferredProbe, "inventory_beans_create_local",
         R"({"beanData":"{}","outboxPayload":"{}"})", "committing txn"},
        {kDeferredProbe, "inventory_beans_update_local",
         R"({"beanLocalUuid":"B","patchJson":"{}","outboxPayload":"{}"})", "committing txn"},
        {kDeferredProbe, "inventory_outbox_complete",
         R"({"eventUuid":"E","cloudId":1,"resultJson":"{}"})", "committing outbox completion"},
        {kDeferredProbe, "inventory_lot_discard_local", R"({"lotLocalUuid":"L"})",
         "committing lot discard"},
        {kDeferredProbe, "inventory_truncate_all", "null", "committing wipe"},

        // a statement fails part-way through a transaction
        {"CREATE TRIGGER t BEFORE INSERT ON inventory_transactions BEGIN SELECT RAISE(ABORT, "
         "'no'); END",
         "inventory_receive_local", R"({"lotData":"{}","outboxPayload":"{}"})",
         "inserting inventory_transaction row"},
        {"CREATE TRIGGER t BEFORE INSERT ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_receive_local", R"({"lotData":"{}","outboxPayload":"{}"})",
         "inserting dry_inventory row"},
        {"CREATE TRIGGER t BEFORE UPDATE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_lot_writeoff_local",
         R"({"lotLocalUuid":"L","weightGrams":5,"outboxPayload":"{}"})", "writing decremented lot"},
        {"CREATE TRIGGER t BEFORE UPDATE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_lot_deplete_local", R"({"lotLocalUuid":"L","weightGrams":5})",
         "writing decremented lot"},
        {"CREATE TRIGGER t BEFORE UPDATE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_lot_update_local",
         R"({"lotLocalUuid":"L","patchJson":"{}","outboxPayload":"{}"})", "writing updated lot"},
        {"CREATE TRIGGER t BEFORE UPDATE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_lot_set_status_local", R"({"lotLocalUuid":"L","status":"roasting"})",
         "writing lot roast_status"},
        {"CREATE TRIGGER t BEFORE UPDATE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_lot_delete_local", R"({"lotLocalUuid":"L","outboxPayload":"{}"})",
         "soft-deleting lot"},
        {"CREATE TRIGGER t BEFORE DELETE ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_lot_discard_local", R"({"lotLocalUuid":"L"})", "deleting outbox events"},
        {"CREATE TRIGGER t BEFORE DELETE ON dry_inventory BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_lot_discard_local", R"({"lotLocalUuid":"L"})", "deleting local lot"},
        {"CREATE TRIGGER t BEFORE DELETE ON beans BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_truncate_all", "null", "clearing table"},
        {"CREATE TRIGGER t BEFORE UPDATE ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_outbox_complete", R"({"eventUuid":"E","cloudId":1,"resultJson":"{}"})",
         "marking outbox completed"},
        {"CREATE TRIGGER t BEFORE UPDATE ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_outbox_fail", R"({"eventUuid":"E","error":"e"})", "recording outbox failure"},
        {"UPDATE sync_outbox SET attempts = 1;"
         "CREATE TRIGGER t BEFORE UPDATE ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_outbox_reset_attempts", "null", "resetting outbox attempts"},
        {"CREATE TRIGGER t BEFORE UPDATE ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_outbox_reset_one", R"({"eventUuid":"E"})", "resetting single outbox event"},
        {"CREATE TRIGGER t BEFORE UPDATE ON sync_outbox BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_outbox_discard_one", R"({"eventUuid":"E"})", "discarding outbox event"},
        {"CREATE TRIGGER t BEFORE INSERT ON suppliers BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_suppliers_create_local", R"({"supplierData":"{}","outboxPayload":"{}"})",
         "inserting local supplier"},
        {"CREATE TRIGGER t BEFORE INSERT ON beans BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_beans_create_local", R"({"beanData":"{}","outboxPayload":"{}"})",
         "inserting local bean row"},
        {"CREATE TRIGGER t BEFORE UPDATE ON beans BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_beans_update_local",
         R"({"beanLocalUuid":"B","patchJson":"{}","outboxPayload":"{}"})", "writing updated bean"},
        {"CREATE TRIGGER t BEFORE INSERT ON beans BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_upsert_beans", R"({"rows":[[1,"{}",1,1,null]]})", "inserting mirrored row"},
        {"UPDATE beans SET id = 1;"
         "CREATE TRIGGER t BEFORE UPDATE ON beans BEGIN SELECT RAISE(ABORT, 'no'); END",
         "inventory_upsert_beans", R"({"rows":[[1,"{}",1,1,null]]})", "updating mirrored row"},

        // the statement cannot be prepared
        {"ALTER TABLE sync_outbox RENAME TO gone", "inventory_outbox_pending", "null",
         "preparing outbox query"},
        {"ALTER TABLE sync_outbox RENAME TO gone", "inventory_has_local_data", "null",
         "counting local-only rows"},
        {"ALTER TABLE beans RENAME TO gone", "inventory_beans_list", "null",
         "preparing list query"},
        {"ALTER TABLE beans RENAME TO gone", "inventory_upsert_beans",
         R"({"rows":[[1,"{}",1,1,null]]})", "looking up existing row by cloud id"},
        {"ALTER TABLE sync_outbox RENAME TO gone", "inventory_outbox_complete",
         R"({"eventUuid":"E","cloudId":1,"resultJson":"{}"})", "marking outbox completed"},
        {"ALTER TABLE dry_inventory RENAME TO gone", "inventory_lot_deplete_local",
         R"({"lotLocalUuid":"L","weightGrams":5})", "loading lot for writeoff"},
        {"ALTER TABLE dry_inventory RENAME TO gone", "inventory_lot_update_local",
         R"({"lotLocalUuid":"L","patchJson":"{}","outboxPayload":"{}"})", "loading lot for update"},
        {"ALTER TABLE dry_inventory RENAME TO gone", "inventory_lot_set_status_local",
         R"({"lotLocalUuid":"L"})", "loading lot for status set"},
        {"ALTER TABLE dry_inventory RENAME TO gone", "inventory_lot_discard_local",
         R"({"lotLocalUuid":"L"})", "checking lot sync status"},
        {"ALTER TABLE beans RENAME TO gone", "inventory_beans_update_local",
         R"({"beanLocalUuid":"B","patchJson":"{}","outboxPayload":"{}"})",
         "loading bean for update"},

        // a row that cannot be read
        {"UPDATE sync_outbox SET payload = x'35'", "inventory_outbox_pending", "null",
         "mapping outbox row"},
        {"UPDATE dry_inventory SET data = x'35'", "inventory_dry_inventory_list", "null",
         "mapping row"},
        {"UPDATE dry_inventory SET data = '{\"a\":1} x'", "inventory_lot_set_status_local",
         R"({"lotLocalUuid":"L","status":"roasting"})", "parsing lot data"},
        {"UPDATE dry_inventory SET data = 'null'", "inventory_lot_update_local",
         R"({"lotLocalUuid":"L","patchJson":"{}","outboxPayload":"{}"})",
         "parsing current lot data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + " / " + c.cmd);
        // Triggers, renamed tables and open transactions stay in the database or on its
        // connection, so no case may inherit another's shop.
        Shop shop;
        stock(shop);
        // The setup has to come after the stock: a trigger on the outbox or a renamed table would
        // already refuse the stock's own inserts. With BEGIN, the stock is committed before the
        // transaction opens and so survives the ROLLBACK below.
        shop.exec(c.setup);
        const bool open_txn = std::string(c.setup) == "BEGIN";
        // Taken after the setup, so that what the setup itself changed, such as a blob payload or
        // a renamed table, is not mistaken for the command's doing.
        const std::string before = shop.snapshot();
        EXPECT_EQ(shop.call(c.cmd, c.args), std::string("err: ") + c.want);
        // This ends the transaction that the setup opened. In the other cases none should be open
        // here, and SQLite answers a ROLLBACK without a transaction with an error, hence the
        // condition.
        if (open_txn) shop.exec("ROLLBACK");
        EXPECT_EQ(shop.snapshot(), before);
    }
}

// Unlike the commands above, the upsert does not undo its earlier rows when a later one fails. A
// caller that gets the error has to expect part of its rows in the table.
TEST(InventoryFailures, AnUpsertFailingAtRowThreeKeepsRowsOneAndTwo) {
    Shop shop;
    shop.exec(
        "CREATE TRIGGER t BEFORE INSERT ON dry_inventory WHEN NEW.id = 3 BEGIN SELECT "
        "RAISE(ABORT, 'no'); END");
    EXPECT_EQ(
        shop.call(
            "inventory_upsert_dry_inventory",
            R"({"rows":[[1,"a",1,1,null],[2,"b",2,2,null],[3,"c",3,3,null],[4,"d",4,4,null]]})"),
        "err: inserting mirrored row");
    // Each id is joined to its data: 1 with "a" and 2 with "b". Row 4 would pass the trigger, so
    // its absence shows that the upsert stops at the first failure instead of skipping the bad
    // row.
    EXPECT_EQ(shop.text("SELECT group_concat(id || data) FROM dry_inventory"), "1a,2b");
}

// Completing an event marks it in the outbox and writes the cloud id back to the row it came from.
// A failure to mark it fails the command, as the cases above show, but a failure of the write-back
// does not.
TEST(InventoryFailures, AFailedWriteBackIsSkippedAndTheCompletionStands) {
    Shop shop;
    stock(shop);
    // UPDATE OF id fires only for a statement that sets the id column, so the trigger hits the
    // write-back to the lot and leaves the outbox update alone.
    shop.exec(
        "CREATE TRIGGER t BEFORE UPDATE OF id ON dry_inventory BEGIN SELECT RAISE(ABORT, "
        "'no'); END");
    EXPECT_EQ(shop.call("inventory_outbox_complete",
                        R"({"eventUuid":"E","cloudId":8,"resultJson":"{}"})"),
              "ok: null");
    // The lot keeps neither cloud id 8 nor a new status. ifnull is needed because a NULL id would
    // turn the whole concatenation into NULL.
    EXPECT_EQ(shop.text("SELECT ifnull(id, 'NULL') || sync_status FROM dry_inventory"),
              "NULLpending_push");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM sync_outbox WHERE completed_at IS NOT NULL"), 1);
}

TEST(InventoryFailures, AFullDiskIsAnsweredAndLoggedWithItsCause) {
    // The subscriber stays installed for the rest of the process: so does what it keeps.
    struct Kept {
        // Guards `lines`, which the subscriber's callback appends to and the test body clears and
        // reads.
        std::mutex lock;
        std::vector<std::string> lines;
    };
    // Being static, it can be used by the callback without a capture and outlives this test, as
    // the installed subscriber does.
    static Kept kept;
    ASSERT_TRUE(log::install(std::make_shared<log::Subscriber>(log::Filter::default_filter(), false,
                                                               [](std::string_view line) {
                                                                   std::lock_guard guard(kept.lock);
                                                                   // The view is copied into a string of its own, since
                                                                   // the line's buffer need not outlive the callback.
                                                                   kept.lines.emplace_back(line);
                                                               })));
    // One shop serves all three cases, so each failed command must leave it usable. A transaction
    // left open would make the next command fail at its start instead of on the full disk.
    Shop shop;
    stock(shop);
    // The database may not grow by a page: what a full disk looks like to SQLite.
    shop.exec("PRAGMA max_page_count = " + shop.text("PRAGMA page_count"));
    // 64 * 1024 is 65,536 characters, as many bytes as SQLite's largest page. A row holding them
    // cannot fit on one page and needs further ones, which the page limit refuses.
    const std::string big = json_text(std::string(64 * 1024, 'x'));
    // The large text goes into a different argument each time. In the write-off only the outbox
    // payload is large, so the small change to the lot is not what fills the disk.
    const struct {
        const char* cmd;
        std::string args;
    } cases[] = {
        {"inventory_receive_local", R"({"lotData":)" + big + R"(,"outboxPayload":"{}"})"},
        {"inventory_lot_writeoff_local",
         R"({"lotLocalUuid":"L","weightGrams":5,"outboxPayload":)" + big + "}"},
        {"inventory_suppliers_create_local",
         R"({"supplierData":)" + big + R"(,"outboxPayload":"{}"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        {
            // The guard ends with this block, before the command runs. Held any longer, it would
            // block the callback that logs the failure, and the call could not finish.
            std::lock_guard guard(kept.lock);
            kept.lines.clear();
        }
        // The page reads the cause too, not only what was being done.
        const std::string answer = shop.call(c.cmd, c.args);
        // Only the two ends are checked, because the context between them depends on the command.
        EXPECT_TRUE(answer.starts_with("err: ")) << answer;
        EXPECT_TRUE(answer.ends_with(": the disk is full")) << answer;
        // The log is read as soon as the answer is back, so the command has to write its line
        // before it answers.
        std::lock_guard guard(kept.lock);
        // One failure gives exactly one line, not one for each layer it passes through. The
        // assertion also keeps lines[0] below from reading an empty vector.
        ASSERT_EQ(kept.lines.size(), 1u) << ::testing::PrintToString(kept.lines);
        EXPECT_NE(kept.lines[0].find("command failed cmd=\"" + std::string(c.cmd) + "\""),
                  std::string::npos)
            << kept.lines[0];
        // The closing quote is part of the search: the cause has to stand at the end of the logged
        // field, as it does in the answer.
        EXPECT_NE(kept.lines[0].find(": the disk is full\""), std::string::npos) << kept.lines[0];
    }
}

}  // namespace
}  // namespace brovika::testing
