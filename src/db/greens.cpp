/*
 * Creates suppliers and beans and edits beans, pairing each change with an outbox event. The two
 * create functions differ only in the table, event type and error text they give create_row, which
 * inserts the row and queues the event. Edits go to patch_and_enqueue with the texts for beans.
 */
#include "db/greens.hpp"

#include "db/lots.hpp"
#include "db/outbox.hpp"
#include "db/sqlite.hpp"

namespace brovika::db {

namespace {

Result<CreatedRow> create_row(sqlite3* conn, const Stamps& s, const char* table,
                              const char* event_type, const char* insert_context,
                              std::string_view data, std::string_view outbox_payload) {
    std::string event_uuid = s.uuid();
    // One reading of the clock serves created_at, updated_at and the event, so the three agree.
    const std::int64_t now = s.now();
    std::string local_uuid = s.uuid();
    auto txn = Transaction::begin(conn);
    if (!txn) return fail(txn.error().context("starting txn"));
    // A table name cannot be a bound parameter, so it is joined into the SQL. It must stay a
    // constant named by the callers below; the row's own values are bound.
    auto stmt = Statement::prepare(conn, std::string("INSERT INTO ") + table +
                                             " (local_uuid, id, data, sync_status, created_at, "
                                             "updated_at, deleted_at) VALUES (?1, NULL, ?2, "
                                             "'pending_push', ?3, ?3, NULL)");
    if (!stmt) return fail(stmt.error().context(insert_context));
    stmt->bind(1, local_uuid).bind(2, data).bind(3, now);
    if (auto r = run(*stmt, conn); !r) return fail(r.error().context(insert_context));
    // Runs before the commit, so a failure here returns with neither the row nor the event
    // committed.
    if (auto r =
            enqueue_outbox_event(conn, event_uuid, event_type, outbox_payload, local_uuid, now);
        !r)
        return fail(r.error());
    if (auto r = txn->commit("committing txn"); !r) return fail(r.error());
    return CreatedRow{std::move(local_uuid), std::move(event_uuid)};
}

}  // namespace

Result<CreatedRow> create_supplier(sqlite3* conn, const Stamps& s, std::string_view data,
                                   std::string_view outbox_payload) {
    return create_row(conn, s, "suppliers", "supplier.upsert", "inserting local supplier", data,
                      outbox_payload);
}

Result<CreatedRow> create_bean(sqlite3* conn, const Stamps& s, std::string_view data,
                               std::string_view outbox_payload) {
    return create_row(conn, s, "beans", "bean.upsert", "inserting local bean row", data,
                      outbox_payload);
}

Result<std::string> update_bean_and_enqueue(sqlite3* conn, const Stamps& s,
                                            std::string_view bean_uuid, std::string_view patch_json,
                                            std::string_view outbox_payload) {
    // Filled by position with strings throughout, so two swapped texts would still compile and
    // only show up as a wrong table, event type or message.
    static constexpr PatchTexts kBean{"beans",
                                      "bean.upsert",
                                      "Bean not found",
                                      "loading bean for update",
                                      "parsing current bean data",
                                      "writing updated bean"};
    return patch_and_enqueue(conn, s, kBean, bean_uuid, patch_json, outbox_payload);
}

}  // namespace brovika::db
