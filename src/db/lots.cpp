/*
 * Edits lot rows and queues the cloud events that go with them. A lot's details are one JSON
 * object in the `data` column, so a change to them reads the text, alters the parsed object and
 * stores it whole through store_data. The functions that queue an event draw a uuid and a time,
 * open a transaction, change the rows, call enqueue_outbox_event and commit last, so row and event
 * are committed together. deplete_lot_weight and set_lot_status open no transaction of their own
 * and queue nothing. discard_lot works the other way and removes a lot with its unfinished events.
 */
#include "db/lots.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "db/data_object.hpp"
#include "db/outbox.hpp"
#include "db/sqlite.hpp"
#include "json/writer.hpp"

namespace brovika::db {

namespace {

// "UPDATE <table> SET data = ?2, updated_at = ?3 WHERE local_uuid = ?1"
Result<void> store_data(sqlite3* conn, const char* table, std::string_view local_uuid,
                        std::string_view data, std::int64_t now) {
    // SQLite cannot bind a table name as a parameter, so the name is joined into the text and must
    // be a fixed string, never input. An UPDATE that matches no row is no error in SQL, which is
    // why the callers first check that the row exists.
    auto stmt = Statement::prepare(conn, std::string("UPDATE ") + table +
                                             " SET data = ?2, updated_at = ?3 WHERE "
                                             "local_uuid = ?1");
    if (!stmt) return fail(stmt.error());
    stmt->bind(1, local_uuid).bind(2, data).bind(3, now);
    return run(*stmt, conn);
}

}  // namespace

// Reads the balance, subtracts and writes the whole object back; these are separate statements, so
// a caller that needs them to stand or fall with other writes must open the transaction, as
// writeoff_lot_and_enqueue does.
Result<double> deplete_lot_weight(sqlite3* conn, std::string_view lot_uuid, double grams,
                                  std::int64_t now) {
    auto text = query_text(conn, "SELECT data FROM dry_inventory WHERE local_uuid = ?1", lot_uuid);
    if (!text) return fail(text.error().context("loading lot for writeoff"));
    if (!*text) return fail("Lot not found");
    auto data = read_data_object(**text);
    if (!data) return fail(data.error().context("parsing lot data"));

    const auto& old = (*data)["weight_balance"];
    // A missing, null or non-numeric balance counts as 0, so nothing can be taken from it and 0 is
    // stored.
    const double before = old.is_number() ? old.get<double>() : 0.0;
    const double diff = before - grams;
    // A balance of 500 less 200 gives 300. A balance of 100 less 250 gives -150, which becomes 0.
    // NaN needs its own test because `NaN <= 0` is false and it would otherwise be stored.
    const double after = (std::isnan(diff) || diff <= 0) ? 0.0 : diff;  // never -0
    (*data)["weight_balance"] = std::isfinite(after) ? nlohmann::json(after) : nlohmann::json();

    if (auto r = store_data(conn, "dry_inventory", lot_uuid, write_data_object(*data), now); !r)
        return fail(r.error().context("writing decremented lot"));
    // `after` differs from `diff` only when the clamp stepped in, and then the whole former
    // balance was removed: 100 less 250 returns 100, while 500 less 200 returns 200. NaN equals
    // nothing, so it also returns `before`.
    return after == diff ? grams : before;
}

// Writes three rows in one transaction: the lot, its ledger row and its event. The event uuid is
// stored in both the ledger row and the outbox, and discard_lot later relies on that link to find
// the ledger row. `lot_data` is stored as given, without being parsed here.
Result<ReceivedLot> receive_lot(sqlite3* conn, const Stamps& s, std::string_view lot_data,
                                std::string_view outbox_payload) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    std::string lot_uuid = s.uuid();
    const std::string ledger_uuid = s.uuid();

    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));

    // `id` stays NULL until the cloud has answered; complete_outbox_event fills in only rows whose
    // `id` is still NULL, and discard_lot takes NULL to mean that the lot never synced. Both time
    // columns share ?3, so they start out equal.
    auto lot = Statement::prepare(conn,
                                  "INSERT INTO dry_inventory (local_uuid, id, data, sync_status, "
                                  "created_at, updated_at, deleted_at) VALUES (?1, NULL, ?2, "
                                  "'pending_push', ?3, ?3, NULL)");
    if (!lot) return fail(lot.error().context("inserting dry_inventory row"));
    lot->bind(1, lot_uuid).bind(2, lot_data).bind(3, now);
    if (auto r = run(*lot, conn); !r) return fail(r.error().context("inserting dry_inventory row"));

    json::Writer ledger_text;
    ledger_text.begin_object().key("type").string("receive");
    ledger_text.key("brovika_local_lot_uuid").string(lot_uuid).end_object();
    auto ledger = Statement::prepare(conn,
                                     "INSERT INTO inventory_transactions (local_uuid, id, data, "
                                     "brovika_event_uuid, sync_status, created_at) VALUES (?1, "
                                     "NULL, ?2, ?3, 'pending_push', ?4)");
    if (!ledger) return fail(ledger.error().context("inserting inventory_transaction row"));
    ledger->bind(1, ledger_uuid).bind(2, ledger_text.str()).bind(3, event_uuid).bind(4, now);
    if (auto r = run(*ledger, conn); !r)
        return fail(r.error().context("inserting inventory_transaction row"));

    if (auto r = enqueue_outbox_event(conn, event_uuid, "receive", outbox_payload,
                                      std::string(lot_uuid), now);
        !r)
        return fail(r.error());
    // Each failure above returns before this commit, so this function never commits a lot without
    // its ledger row and event.
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return ReceivedLot{std::move(lot_uuid), std::move(event_uuid)};
}

// The grams actually removed are not passed on: writing off 250 from a balance of 100 stores 0 and
// queues `outbox_payload` just as the caller built it.
Result<std::string> writeoff_lot_and_enqueue(sqlite3* conn, const Stamps& s,
                                             std::string_view lot_uuid, double grams,
                                             std::string_view outbox_payload) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    if (auto r = deplete_lot_weight(conn, lot_uuid, grams, now); !r) return fail(r.error());
    if (auto r = enqueue_outbox_event(conn, event_uuid, "lot.writeoff", outbox_payload,
                                      std::string(lot_uuid), now);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return event_uuid;
}

// Merges only at the top level: a patch of {"a":{"x":5}} over {"a":{"x":1,"y":2}} leaves
// {"a":{"x":5}}, and keys the patch doesn't name keep their values. The row is read inside the
// transaction that writes it back. Both texts are parsed before the first write, so a malformed
// patch changes nothing.
Result<std::string> patch_and_enqueue(sqlite3* conn, const Stamps& s, const PatchTexts& t,
                                      std::string_view local_uuid, std::string_view patch_json,
                                      std::string_view outbox_payload) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));

    auto text = query_text(
        conn, std::string("SELECT data FROM ") + t.table + " WHERE local_uuid = ?1", local_uuid);
    if (!text) return fail(text.error().context(t.loading));
    if (!*text) return fail(t.not_found);
    auto data = read_data_object(**text);
    if (!data) return fail(data.error().context(t.parsing_current));
    auto patch = read_data_object(patch_json);
    if (!patch) return fail(patch.error().context("parsing patch json"));
    for (auto& [key, value] : patch->items()) (*data)[key] = value;  // taken whole, null kept

    if (auto r = store_data(conn, t.table, local_uuid, write_data_object(*data), now); !r)
        return fail(r.error().context(t.writing));
    if (auto r = enqueue_outbox_event(conn, event_uuid, t.event_type, outbox_payload,
                                      std::string(local_uuid), now);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return event_uuid;
}

Result<std::string> update_lot_and_enqueue(sqlite3* conn, const Stamps& s,
                                           std::string_view lot_uuid, std::string_view patch_json,
                                           std::string_view outbox_payload) {
    // The fields are filled by position, so their order must follow the declaration of PatchTexts.
    static constexpr PatchTexts kLot{"dry_inventory",
                                     "lot.update",
                                     "Lot not found",
                                     "loading lot for update",
                                     "parsing current lot data",
                                     "writing updated lot"};
    return patch_and_enqueue(conn, s, kLot, lot_uuid, patch_json, outbox_payload);
}

// A soft delete: the row and its `data` stay, and the lists lose it because mirror_list_query asks
// for `deleted_at IS NULL`.
Result<std::string> delete_lot_and_enqueue(sqlite3* conn, const Stamps& s,
                                           std::string_view lot_uuid,
                                           std::string_view outbox_payload) {
    std::string event_uuid = s.uuid();
    const std::int64_t now = s.now();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    auto stmt = Statement::prepare(
        conn, "UPDATE dry_inventory SET deleted_at = ?2, updated_at = ?2 WHERE local_uuid = ?1");
    if (!stmt) return fail(stmt.error().context("soft-deleting lot"));
    stmt->bind(1, lot_uuid).bind(2, now);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context("soft-deleting lot"));
    if (auto r = enqueue_outbox_event(conn, event_uuid, "lot.delete", outbox_payload,
                                      std::string(lot_uuid), now);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return event_uuid;
}

// An empty string is still a status and is stored as ""; only an absent optional removes the key.
// `updated_at` moves even when the status is the same as before.
Result<void> set_lot_status(sqlite3* conn, const Stamps& s, std::string_view lot_uuid,
                            const std::optional<std::string>& status) {
    const std::int64_t now = s.now();
    auto text = query_text(conn, "SELECT data FROM dry_inventory WHERE local_uuid = ?1", lot_uuid);
    if (!text) return fail(text.error().context("loading lot for status set"));
    // Unlike the writeoff and the patch, a missing row is success here, not "Lot not found".
    if (!*text) return {};
    auto data = read_data_object(**text);
    if (!data) return fail(data.error().context("parsing lot data"));
    if (status)
        (*data)["roast_status"] = *status;
    else
        data->erase("roast_status");
    if (auto r = store_data(conn, "dry_inventory", lot_uuid, write_data_object(*data), now); !r)
        return fail(r.error().context("writing lot roast_status"));
    return {};
}

Result<void> discard_lot(sqlite3* conn, std::string_view lot_uuid) {
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting discard txn"));

    auto synced =
        Statement::prepare(conn, "SELECT id IS NOT NULL FROM dry_inventory WHERE local_uuid = ?1");
    if (!synced) return fail(synced.error().context("checking lot sync status"));
    synced->bind(1, lot_uuid);
    auto cloud = query_optional(conn, *synced, [](const Statement& row) -> Result<bool> {
        return row.column_int64(0) != 0;
    });
    if (!cloud) return fail(cloud.error().context("checking lot sync status"));
    // No row at all reads as not synced, so discarding an unknown lot goes on, clears any
    // unfinished events under that uuid and succeeds.
    if (cloud->value_or(false))
        return fail("Lot has already synced; cloud-side delete is required");
    // Lets go of the lookup before the deletes, since a SELECT still open would hold its read on
    // the database past the commit.
    synced = Statement();

    // The ledger rows first, while every event of the lot still names them.
    auto ledger = Statement::prepare(conn,
                                     "DELETE FROM inventory_transactions WHERE brovika_event_uuid "
                                     "IN (SELECT event_uuid FROM sync_outbox WHERE local_uuid = "
                                     "?1)");
    // Gathers a failed prepare and a failed run into one result, because neither stops the
    // discard: the ledger rows then stay, a warning is logged, and the events and the lot are
    // still deleted.
    Result<void> ledger_done = ledger ? Result<void>() : fail(ledger.error());
    if (ledger) {
        ledger->bind(1, lot_uuid);
        ledger_done = run(*ledger, conn);
    }
    if (!ledger_done)
        BROVIKA_EVENT(log::Level::Warn, log::kTargetDb, "lot discard kept its ledger rows",
                      {"error", log::quoted(ledger_done.error().message())});

    // Completed events are kept; only those still waiting to be sent go, so nothing is sent later
    // for a lot that no longer exists.
    auto events = Statement::prepare(
        conn, "DELETE FROM sync_outbox WHERE local_uuid = ?1 AND completed_at IS NULL");
    if (!events) return fail(events.error().context("deleting outbox events"));
    events->bind(1, lot_uuid);
    if (auto r = run(*events, conn); !r) return fail(r.error().context("deleting outbox events"));

    // Repeats the `id IS NULL` condition in the delete itself, so a row that holds a cloud id is
    // not removed by this statement whatever the check above found.
    auto lot =
        Statement::prepare(conn, "DELETE FROM dry_inventory WHERE local_uuid = ?1 AND id IS NULL");
    if (!lot) return fail(lot.error().context("deleting local lot"));
    lot->bind(1, lot_uuid);
    if (auto r = run(*lot, conn); !r) return fail(r.error().context("deleting local lot"));

    return txn->commit("committing lot discard");
}

}  // namespace brovika::db
