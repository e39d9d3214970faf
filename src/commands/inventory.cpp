/*
 * Serves the inventory commands over the local database: the outbox of queued events, the mirror
 * tables, lots, suppliers and green coffees. A handler gets its arguments already read, does its
 * database work inside locked or send_list, and turns the result into null, a JSON list, a
 * boolean, or the uuids of the rows and events made. Cloud rows and ids are checked while the
 * arguments are read, so a malformed one is refused before the database is touched. Lists are
 * written while the lock is held, the other answers after with_lock has returned.
 */
#include "commands/inventory.hpp"

#include <nlohmann/json.hpp>

#include "commands/list_text.hpp"
#include "db/greens.hpp"
#include "db/lots.hpp"
#include "json/messages.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

namespace brovika::bridge {

// Beside its one user, so that the cloud id costs no translation unit of its own.
json::ReadResult<commands::CloudId> ArgTraits<commands::CloudId>::read(const nlohmann::json& v) {
    // The tree keeps integers beyond the signed range unsigned; an id must fit the signed one.
    if (v.is_string() || json::integer_from_value<std::int64_t>(v)) return commands::CloudId{v};
    return json::read_error("data did not match any variant of untagged enum CloudId");
}

json::ReadResult<std::vector<db::CloudRow>> ArgTraits<std::vector<db::CloudRow>>::read(
    const nlohmann::json& v) {
    if (!v.is_array())
        return json::read_error(json::invalid_type(json::found::of(v), json::expect::sequence));
    std::vector<db::CloudRow> rows;
    rows.reserve(v.size());
    // One refused element refuses the whole argument, so a malformed row stops the call before any
    // row is stored.
    for (const auto& element : v) {
        auto row = commands::read_cloud_row(element);
        if (!row) return tl::unexpected(std::move(row.error()));
        rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace brovika::bridge

namespace brovika::commands {

namespace {

constexpr std::string_view kRecord = "CloudRow";
constexpr std::size_t kFields = 5;

// The five members in their order: id, data, created_at, updated_at, deleted_at (null allowed).
json::ReadResult<void> read_field(db::CloudRow& row, std::size_t i, const nlohmann::json& v) {
    // The index is the position in kNames, and both forms of a row come through here, so their
    // values are checked alike. Reordering kNames without these cases would put values into the
    // wrong fields.
    switch (i) {
        case 0: {
            auto id = bridge::ArgTraits<CloudId>::read(v);
            if (!id) return tl::unexpected(std::move(id.error()));
            row.id = to_db(*id);
            return {};
        }
        case 1: {
            auto data = json::string_from_value(v);
            if (!data) return tl::unexpected(std::move(data.error()));
            row.data = std::move(*data);
            return {};
        }
        default: {
            // A null deleted_at leaves the optional of the new row without a value; a null
            // created_at or updated_at goes on to the integer reader.
            if (i == 4 && v.is_null()) return {};
            // Serves the three times: index 2 is created_at, 3 is updated_at and 4 is deleted_at.
            // Only for 4 does the assignment below call emplace, which gives the optional a value
            // to write into; it comes after the check, so a refused number leaves the field unset.
            auto t = json::integer_from_value<std::int64_t>(v);
            if (!t) return tl::unexpected(std::move(t.error()));
            (i == 2 ? row.created_at : i == 3 ? row.updated_at : row.deleted_at.emplace()) = *t;
            return {};
        }
    }
}

constexpr std::string_view kNames[kFields] = {"id", "data", "created_at", "updated_at",
                                              "deleted_at"};

}  // namespace

// Accepts two forms that give the same row: [7,"{}",100,200,null] and
// {"id":7,"data":"{}","created_at":100,"updated_at":200}. The array needs all five places, with
// null where there is no deleted_at. The object may leave deleted_at out, may hold its members in
// any order, and has unknown members ignored.
json::ReadResult<db::CloudRow> read_cloud_row(const nlohmann::json& v) {
    db::CloudRow row;
    if (v.is_array()) {
        if (v.size() != kFields)
            return json::read_error(
                json::invalid_length(v.size(), json::expect::record_elements(kRecord, kFields)));
        for (std::size_t i = 0; i < kFields; ++i)
            if (auto r = read_field(row, i, v[i]); !r) return tl::unexpected(std::move(r.error()));
        return row;
    }
    if (!v.is_object())
        return json::read_error(
            json::invalid_type(json::found::of(v), json::expect::record(kRecord)));
    // Members are looked up in the order of kNames, not of the object, so when several are missing
    // the first in that order is reported.
    for (std::size_t i = 0; i < kFields; ++i) {
        const auto it = v.find(kNames[i]);
        if (it == v.end()) {
            if (i == 4) continue;  // absent counts as null
            return json::read_error(json::missing_field(kNames[i]));
        }
        if (auto r = read_field(row, i, *it); !r) return tl::unexpected(std::move(r.error()));
    }
    return row;
}

// Relies on the value having passed the CloudId reader above: what is not a string is then an
// integer in the signed range. On another kind, such as null, get would throw. The type is kept,
// so "42" stays text and 42 stays a number.
db::CloudId to_db(const CloudId& id) {
    if (id.value.is_string()) return id.value.get<std::string>();
    return id.value.get<std::int64_t>();
}

namespace {

// Runs f under the database lock and passes its result on. The stamps are made inside the
// callback, so each call gets its own, made once the lock is held and not while waiting for it. f
// has finished when this returns, which is why handlers may capture their arguments by reference.
template <class F>
auto locked(db::Database& db, F&& f) {
    return db.with_lock([&](sqlite3* conn) { return f(conn, db::stamps()); });
}

// The payload goes out as a string holding its text, not as a nested object. The keys of optional
// members are written whether or not there is a value, so each event has the same shape.
void write_event(json::Writer& w, const db::OutboxEventView& e) {
    w.begin_object();
    w.key("event_uuid").string(e.event_uuid);
    w.key("event_type").string(e.event_type);
    w.key("payload").string(e.payload);
    w.key("local_uuid");
    w.optional(e.local_uuid);
    w.key("created_at").i64(e.created_at);
    w.key("attempts").i64(e.attempts);
    w.key("last_error");
    w.optional(e.last_error);
    w.key("completed_at");
    w.optional(e.completed_at);
    w.key("result");
    w.optional(e.result);
    w.end_object();
}

void write_mirror_row(json::Writer& w, const db::MirrorRowView& r) {
    w.begin_object();
    w.key("local_uuid").string(r.local_uuid);
    // A cloud id keeps its type on the way out: a number stays a number, text stays text, and a
    // row with neither gets null, leaving local_uuid to name it.
    w.key("id");
    if (const auto* n = std::get_if<std::int64_t>(&r.id))
        w.i64(*n);
    else if (const auto* s = std::get_if<std::string_view>(&r.id))
        w.string(*s);
    else
        w.null();
    w.key("data").string(r.data);
    w.key("sync_status").string(r.sync_status);
    w.key("created_at").i64(r.created_at);
    w.key("updated_at").i64(r.updated_at);
    w.key("deleted_at");
    w.optional(r.deleted_at);
    w.end_object();
}

// A list answer written row by row as the statement reads them, under the lock: the rows are
// never copied out of SQLite. `visit` runs the query and hands each row to its callback.
template <class Visit, class Write>
void send_list(const Call& c, db::Database& db, std::atomic<std::size_t>& last, Visit visit,
               Write write) {
    ListText text(last);
    json::Writer& w = text.writer();
    w.begin_array();
    // The row views refer to SQLite's own memory, which holds only until the statement moves on,
    // so a row must be written inside the callback and not kept for later.
    auto done = db.with_lock(
        [&](sqlite3* conn) { return visit(conn, [&](const auto& row) { write(w, row); }); });
    // A failure can come after some rows were written. The unfinished array is then dropped with
    // text, so the page gets the error and not a shortened list.
    if (!done) return c.fail(done.error());
    w.end_array();
    c.resolve(text.take());
}

// {first: a, "brovika_event_uuid": b}
void send_pair(const Call& c, const char* first,
               const Result<std::pair<std::string, std::string>>& r) {
    // The whole chain goes to the log (a full disk says so there); the page gets its outer text.
    if (!r) return c.fail(r.error());
    // With first as lot_local_uuid and the pair L and E, the answer is
    // {"lot_local_uuid":"L","brovika_event_uuid":"E"}.
    json::Writer w;
    w.begin_object().key(first).string(r->first).key("brovika_event_uuid").string(r->second);
    c.resolve(w.end_object().take());
}

// ---- sync outbox ----

void on_outbox_pending(Call& c, db::Database& db) {
    // Kept from one call of this command to the next and passed to ListText each time.
    static std::atomic<std::size_t> last{0};
    send_list(
        c, db, last,
        [](sqlite3* conn, const auto& each) { return db::visit_pending_events(conn, each); },
        write_event);
}
void on_enqueue_generic(Call& c, db::Database& db, const EnqueueGenericArgs& a) {
    send_event_uuid_reply(c, locked(db, [&](sqlite3* conn, const db::Stamps& s) {
                              return db::enqueue_generic_event(conn, s, a.eventType, a.payloadJson,
                                                               a.localUuid);
                          }));
}
void on_outbox_complete(Call& c, db::Database& db, const OutboxCompleteArgs& a) {
    // The cloud id may be left out; complete_outbox_event then gets an empty optional. The
    // conversion is done before the lock is taken, so the lock covers only the database work.
    std::optional<db::CloudId> id;
    if (a.cloudId) id = to_db(*a.cloudId);
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps& s) {
        return db::complete_outbox_event(conn, s, a.eventUuid, id, a.resultJson);
    }));
}
void on_outbox_fail(Call& c, db::Database& db, const OutboxFailArgs& a) {
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps&) {
        return db::fail_outbox_event(conn, a.eventUuid, a.error);
    }));
}
void on_outbox_reset_attempts(Call& c, db::Database& db) {
    c.answer_null(locked(
        db, [](sqlite3* conn, const db::Stamps&) { return db::reset_outbox_attempts(conn); }));
}
void on_outbox_reset_one(Call& c, db::Database& db, const EventUuidArgs& a) {
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps&) {
        return db::reset_outbox_event(conn, a.eventUuid);
    }));
}
void on_outbox_discard_one(Call& c, db::Database& db, const EventUuidArgs& a) {
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps& s) {
        return db::discard_outbox_event(conn, s, a.eventUuid);
    }));
}

// ---- mirror tables ----

template <db::MirrorTable T>
void on_list(Call& c, db::Database& db) {
    // Inside a template this static exists once for each table, so the lists of beans and
    // suppliers do not share one.
    static std::atomic<std::size_t> last{0};
    send_list(
        c, db, last,
        [](sqlite3* conn, const auto& each) { return db::visit_mirror_rows(conn, T, each); },
        write_mirror_row);
}

// Row by row in the order given; the first failure ends the call and keeps the rows before it.
template <db::MirrorTable T>
void on_upsert(Call& c, db::Database& db, const CloudRowsArgs& a) {
    // The lock is held over the whole loop, so no other locked call comes between two rows, and
    // the rows share one set of stamps. An empty list calls no upsert and still answers null.
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps& s) -> Result<void> {
        for (const auto& row : a.rows)
            if (auto r = db::upsert_mirror_row(conn, s, T, row); !r) return r;
        return {};
    }));
}

void on_has_local_data(Call& c, db::Database& db) {
    auto any = locked(
        db, [](sqlite3* conn, const db::Stamps&) { return db::has_local_inventory_data(conn); });
    // A failed query rejects the call; answering false would tell the page that there is no local
    // data when that is not known.
    if (!any) return c.fail(any.error());
    c.resolve(*any ? "true" : "false");
}
void on_truncate_all(Call& c, db::Database& db) {
    c.answer_null(
        locked(db, [](sqlite3* conn, const db::Stamps&) { return db::truncate_inventory(conn); }));
}

// ---- lots ----

void on_receive(Call& c, db::Database& db, const ReceiveArgs& a) {
    auto r = locked(db, [&](sqlite3* conn, const db::Stamps& s) {
        return db::receive_lot(conn, s, a.lotData, a.outboxPayload);
    });
    // The error is wrapped again because r holds a record of its own type while send_pair takes a
    // pair of strings; both outcomes then leave through the same function.
    if (!r) return send_pair(c, "lot_local_uuid", fail(r.error()));
    send_pair(c, "lot_local_uuid", std::pair{r->lot_local_uuid, r->event_uuid});
}
void on_writeoff(Call& c, db::Database& db, const WriteoffArgs& a) {
    send_event_uuid_reply(c, locked(db, [&](sqlite3* conn, const db::Stamps& s) {
                              return db::writeoff_lot_and_enqueue(conn, s, a.lotLocalUuid,
                                                                  a.weightGrams, a.outboxPayload);
                          }));
}
void on_deplete(Call& c, db::Database& db, const DepleteArgs& a) {
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps& s) -> Result<void> {
        // The value of a successful deplete_lot_weight is not passed on, only its error, as the
        // command answers null. Unlike on_writeoff it takes no outbox payload, and of the stamps
        // it needs just the time.
        if (auto r = db::deplete_lot_weight(conn, a.lotLocalUuid, a.weightGrams, s.now()); !r)
            return fail(r.error());
        return {};
    }));
}
void on_lot_update(Call& c, db::Database& db, const LotPatchArgs& a) {
    // The patch and the payload are handed on as the text that came in; this handler does not
    // parse them, so a malformed one shows up only as an error of the database call.
    send_event_uuid_reply(c, locked(db, [&](sqlite3* conn, const db::Stamps& s) {
                              return db::update_lot_and_enqueue(conn, s, a.lotLocalUuid,
                                                                a.patchJson, a.outboxPayload);
                          }));
}
void on_lot_status(Call& c, db::Database& db, const LotStatusArgs& a) {
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps& s) {
        return db::set_lot_status(conn, s, a.lotLocalUuid, a.status);
    }));
}
void on_lot_delete(Call& c, db::Database& db, const LotDeleteArgs& a) {
    send_event_uuid_reply(c, locked(db, [&](sqlite3* conn, const db::Stamps& s) {
                              return db::delete_lot_and_enqueue(conn, s, a.lotLocalUuid,
                                                                a.outboxPayload);
                          }));
}
// Unlike on_lot_delete this passes neither a payload nor the stamps, and the page gets null and no
// event uuid.
void on_lot_discard(Call& c, db::Database& db, const LotArgs& a) {
    c.answer_null(locked(db, [&](sqlite3* conn, const db::Stamps&) {
        return db::discard_lot(conn, a.lotLocalUuid);
    }));
}

// ---- suppliers and green coffees ----

void on_supplier_create(Call& c, db::Database& db, const SupplierCreateArgs& a) {
    send_created(c, locked(db, [&](sqlite3* conn, const db::Stamps& s) {
                     return db::create_supplier(conn, s, a.supplierData, a.outboxPayload);
                 }));
}
void on_bean_create(Call& c, db::Database& db, const BeanCreateArgs& a) {
    send_created(c, locked(db, [&](sqlite3* conn, const db::Stamps& s) {
                     return db::create_bean(conn, s, a.beanData, a.outboxPayload);
                 }));
}
void on_bean_update(Call& c, db::Database& db, const BeanPatchArgs& a) {
    send_event_uuid_reply(c, locked(db, [&](sqlite3* conn, const db::Stamps& s) {
                              return db::update_bean_and_enqueue(conn, s, a.beanLocalUuid,
                                                                 a.patchJson, a.outboxPayload);
                          }));
}

using db::MirrorTable;

// Every row here is Runs::serial, while the hardware, discovery and connection tables use
// Runs::async: these handlers do their database work in place and hand nothing to the blocking
// pool. The list and upsert commands are instances of one template per kind, so another mirror
// table needs one row for each.
constexpr Row kRows[] = {
    row<&on_outbox_pending>("inventory_outbox_pending", Runs::serial),
    row<&on_enqueue_generic>("inventory_outbox_enqueue_generic", Runs::serial,
                             arg<&EnqueueGenericArgs::eventType>("eventType"),
                             arg<&EnqueueGenericArgs::payloadJson>("payloadJson"),
                             arg<&EnqueueGenericArgs::localUuid>("localUuid")),
    row<&on_outbox_complete>("inventory_outbox_complete", Runs::serial,
                             arg<&OutboxCompleteArgs::eventUuid>("eventUuid"),
                             arg<&OutboxCompleteArgs::cloudId>("cloudId"),
                             arg<&OutboxCompleteArgs::resultJson>("resultJson")),
    row<&on_outbox_fail>("inventory_outbox_fail", Runs::serial,
                         arg<&OutboxFailArgs::eventUuid>("eventUuid"),
                         arg<&OutboxFailArgs::error>("error")),
    row<&on_outbox_reset_attempts>("inventory_outbox_reset_attempts", Runs::serial),
    row<&on_outbox_reset_one>("inventory_outbox_reset_one", Runs::serial,
                              arg<&EventUuidArgs::eventUuid>("eventUuid")),
    row<&on_outbox_discard_one>("inventory_outbox_discard_one", Runs::serial,
                                arg<&EventUuidArgs::eventUuid>("eventUuid")),

    row<&on_list<MirrorTable::beans>>("inventory_beans_list", Runs::serial),
    row<&on_list<MirrorTable::suppliers>>("inventory_suppliers_list", Runs::serial),
    row<&on_list<MirrorTable::warehouse_locations>>("inventory_warehouse_locations_list",
                                                    Runs::serial),
    row<&on_list<MirrorTable::dry_inventory>>("inventory_dry_inventory_list", Runs::serial),
    row<&on_upsert<MirrorTable::beans>>("inventory_upsert_beans", Runs::serial,
                                        arg<&CloudRowsArgs::rows>("rows")),
    row<&on_upsert<MirrorTable::suppliers>>("inventory_upsert_suppliers", Runs::serial,
                                            arg<&CloudRowsArgs::rows>("rows")),
    row<&on_upsert<MirrorTable::warehouse_locations>>(
        "inventory_upsert_warehouse_locations", Runs::serial, arg<&CloudRowsArgs::rows>("rows")),
    row<&on_upsert<MirrorTable::dry_inventory>>("inventory_upsert_dry_inventory", Runs::serial,
                                                arg<&CloudRowsArgs::rows>("rows")),
    row<&on_has_local_data>("inventory_has_local_data", Runs::serial),
    row<&on_truncate_all>("inventory_truncate_all", Runs::serial),

    row<&on_receive>("inventory_receive_local", Runs::serial, arg<&ReceiveArgs::lotData>("lotData"),
                     arg<&ReceiveArgs::outboxPayload>("outboxPayload")),
    row<&on_writeoff>("inventory_lot_writeoff_local", Runs::serial,
                      arg<&WriteoffArgs::lotLocalUuid>("lotLocalUuid"),
                      arg<&WriteoffArgs::weightGrams>("weightGrams"),
                      arg<&WriteoffArgs::outboxPayload>("outboxPayload")),
    row<&on_deplete>("inventory_lot_deplete_local", Runs::serial,
                     arg<&DepleteArgs::lotLocalUuid>("lotLocalUuid"),
                     arg<&DepleteArgs::weightGrams>("weightGrams")),
    row<&on_lot_update>("inventory_lot_update_local", Runs::serial,
                        arg<&LotPatchArgs::lotLocalUuid>("lotLocalUuid"),
                        arg<&LotPatchArgs::patchJson>("patchJson"),
                        arg<&LotPatchArgs::outboxPayload>("outboxPayload")),
    row<&on_lot_status>("inventory_lot_set_status_local", Runs::serial,
                        arg<&LotStatusArgs::lotLocalUuid>("lotLocalUuid"),
                        arg<&LotStatusArgs::status>("status")),
    row<&on_lot_delete>("inventory_lot_delete_local", Runs::serial,
                        arg<&LotDeleteArgs::lotLocalUuid>("lotLocalUuid"),
                        arg<&LotDeleteArgs::outboxPayload>("outboxPayload")),
    row<&on_lot_discard>("inventory_lot_discard_local", Runs::serial,
                         arg<&LotArgs::lotLocalUuid>("lotLocalUuid")),

    row<&on_supplier_create>("inventory_suppliers_create_local", Runs::serial,
                             arg<&SupplierCreateArgs::supplierData>("supplierData"),
                             arg<&SupplierCreateArgs::outboxPayload>("outboxPayload")),
    row<&on_bean_create>("inventory_beans_create_local", Runs::serial,
                         arg<&BeanCreateArgs::beanData>("beanData"),
                         arg<&BeanCreateArgs::outboxPayload>("outboxPayload")),
    row<&on_bean_update>("inventory_beans_update_local", Runs::serial,
                         arg<&BeanPatchArgs::beanLocalUuid>("beanLocalUuid"),
                         arg<&BeanPatchArgs::patchJson>("patchJson"),
                         arg<&BeanPatchArgs::outboxPayload>("outboxPayload")),
};

}  // namespace

// For the uuid E the answer is {"brovika_event_uuid":"E"}, the same key that send_pair writes, so
// the page finds the event alike in both shapes of answer.
void send_event_uuid_reply(const Call& c, const Result<std::string>& event_uuid) {
    if (!event_uuid) return c.fail(event_uuid.error());
    json::Writer w;
    w.begin_object().key("brovika_event_uuid").string(*event_uuid).end_object();
    c.resolve(w.take());
}

// New suppliers and beans share this answer: local_uuid names the row and brovika_event_uuid its
// event. The error is wrapped again as in on_receive, since the result types differ.
void send_created(const Call& c, const Result<db::CreatedRow>& r) {
    if (!r) return send_pair(c, "local_uuid", fail(r.error()));
    send_pair(c, "local_uuid", std::pair{r->local_uuid, r->event_uuid});
}

std::span<const Row> inventory_rows() { return kRows; }

}  // namespace brovika::commands
