/*
 * Reads the arguments of the schedule commands, runs the commands against the local database and
 * writes their JSON answers. kRows ties a command name to its handler and argument names; the two
 * ArgTraits readers turn JSON into the creation record and the page filter. Handlers do their
 * database work inside with_lock, then reject with the error's message or resolve with text. Lists
 * and the creation answer share write_schedule_row, so a schedule has one shape throughout. The
 * only state kept between calls is the pair of atomics in on_list_unsynced.
 */
#include "commands/schedules.hpp"

#include <nlohmann/json.hpp>

#include "commands/inventory.hpp"
#include "commands/list_text.hpp"
#include "commands/page_args.hpp"
#include "commands/settings.hpp"
#include "json/messages.hpp"
#include "json/value.hpp"

namespace brovika::bridge {

namespace {

using Input = db::CreateLocalScheduleInput;
constexpr std::string_view kRecord = "CreateLocalScheduleInput";
// Length of the array form and of kNames. read_field needs a case for each index below it, because
// its default takes whatever is left.
constexpr std::size_t kFields = 13;
// The position here is the field's index everywhere: in the array form, in required and in
// read_field. Moving a name without moving its case would put a value in the wrong field, with no
// error when the two types agree.
constexpr std::string_view kNames[kFields] = {"dry_inventory_id",
                                              "dry_inventory_local_uuid",
                                              "bean_name_snapshot",
                                              "green_weight_kg",
                                              "scheduled_date",
                                              "scheduled_time",
                                              "roaster_id",
                                              "assigned_user_id",
                                              "roast_profile_id",
                                              "roaster_name_snapshot",
                                              "operator_name_snapshot",
                                              "roast_profile_name_snapshot",
                                              "batch_number"};
// Indexes 0, 3 and 4 are dry_inventory_id, green_weight_kg and scheduled_date. Only the object
// form asks this, since an array must have all 13 places.
constexpr bool required(std::size_t i) { return i == 0 || i == 3 || i == 4; }

// Reads a plain value with the reader of its type; out keeps its old value when that reader fails.
template <class T>
json::ReadResult<void> take(T& out, const nlohmann::json& v) {
    auto r = ArgTraits<T>::read(v);
    if (!r) return tl::unexpected(std::move(r.error()));
    out = std::move(*r);
    return {};
}
// More specialised than the overload above, so the compiler picks it for optional fields. Null
// empties the field, which is how the array form leaves an optional one out.
template <class T>
json::ReadResult<void> take(std::optional<T>& out, const nlohmann::json& v) {
    if (v.is_null()) return out.reset(), json::ReadResult<void>();
    // emplace makes a default T and the plain overload fills it. After a failure the optional
    // holds that default, so the caller must drop the whole record, as read below does.
    return take(out.emplace(), v);
}

// Turns an index into a member. Naming the member in its own case lets its type choose between the
// two take overloads.
json::ReadResult<void> read_field(Input& in, std::size_t i, const nlohmann::json& v) {
    switch (i) {
        case 0:
            return take(in.dry_inventory_id, v);
        case 1:
            return take(in.dry_inventory_local_uuid, v);
        case 2:
            return take(in.bean_name_snapshot, v);
        case 3:
            return take(in.green_weight_kg, v);
        case 4:
            return take(in.scheduled_date, v);
        case 5:
            return take(in.scheduled_time, v);
        case 6:
            return take(in.roaster_id, v);
        case 7:
            return take(in.assigned_user_id, v);
        case 8:
            return take(in.roast_profile_id, v);
        case 9:
            return take(in.roaster_name_snapshot, v);
        case 10:
            return take(in.operator_name_snapshot, v);
        case 11:
            return take(in.roast_profile_name_snapshot, v);
        // Index 12, the last one: the loops of the caller stop at kFields, so nothing higher
        // arrives.
        default:
            return take(in.batch_number, v);
    }
}

}  // namespace

// Both forms are read in index order and stop at the first failure, so of two bad values the one
// with the lower index is reported.
json::ReadResult<Input> ArgTraits<Input>::read(const nlohmann::json& v) {
    Input in;
    if (v.is_array()) {
        // An array of 12 or 14 elements is refused before a single field is read, and the error
        // carries the size found.
        if (v.size() != kFields)
            return json::read_error(
                json::invalid_length(v.size(), json::expect::record_elements(kRecord, kFields)));
        for (std::size_t i = 0; i < kFields; ++i)
            if (auto r = read_field(in, i, v[i]); !r) return tl::unexpected(std::move(r.error()));
        return in;
    }
    if (!v.is_object())
        return json::read_error(
            json::invalid_type(json::found::of(v), json::expect::record(kRecord)));
    // Values of the wrong type are met before missing fields are counted.
    for (std::size_t i = 0; i < kFields; ++i)
        if (const auto it = v.find(kNames[i]); it != v.end())
            if (auto r = read_field(in, i, *it); !r) return tl::unexpected(std::move(r.error()));
    // A member with a null value counts as present here, as read_field has already judged that
    // value. For an empty object index 0 fails first, so dry_inventory_id is the name reported.
    // Members outside kNames are not looked up and so have no effect.
    for (std::size_t i = 0; i < kFields; ++i)
        if (required(i) && !v.contains(kNames[i]))
            return json::read_error(json::missing_field(kNames[i]));
    return in;
}

json::ReadResult<commands::UnsyncedPage> ArgTraits<commands::UnsyncedPage>::read(
    const nlohmann::json& v) {
    using namespace commands;
    UnsyncedPage page;
    auto& q = page.query;
    // An entry ties a member name to a field of page.query and to the check for it, so page has to
    // exist before the call and is filled in place. The offset may be 0 but the limit starts at 1:
    // a page of no rows cannot be asked for.
    auto r = read_page(v, {{"offset", integer_in(q.window.offset, 0, INT64_MAX)},
                           {"limit", integer_in(q.window.limit, 1, kMostRows)},
                           {"search", text_in(q.search)},
                           {"showCompleted", flag_in(q.show_completed)},
                           {"dateFrom", day_in(q.date_from)},
                           {"dateTo", day_in(q.date_to)},
                           {"operator", choice_in(q.operator_name)},
                           {"machine", choice_in(q.machine)},
                           {"profile", choice_in(q.profile)}});
    // Some fields may already be set when a later member fails; returning the error drops the page
    // whole.
    if (!r) return tl::unexpected(std::move(r.error()));
    return page;
}

}  // namespace brovika::bridge

namespace brovika::commands {

// Writes one complete object, so a caller may place it as an array element or after a key. A
// change of name or order here shows in the paged list, the whole list and the creation answer
// alike.
void write_schedule_row(json::Writer& w, const db::LocalScheduleRow& r) {
    w.begin_object();
    w.key("local_uuid").string(r.local_uuid);
    w.key("local_num").i64(r.local_num);
    w.key("id").optional(r.id);
    w.key("brovika_event_uuid").optional(r.brovika_event_uuid);
    w.key("dry_inventory_id").i64(r.dry_inventory_id);
    w.key("bean_name_snapshot").optional(r.bean_name_snapshot);
    w.key("green_weight_kg").f64(r.green_weight_kg);
    w.key("scheduled_date").string(r.scheduled_date);
    w.key("scheduled_time").optional(r.scheduled_time);
    w.key("roaster_id").optional(r.roaster_id);
    w.key("assigned_user_id").optional(r.assigned_user_id);
    w.key("roast_profile_id").optional(r.roast_profile_id);
    w.key("roaster_name_snapshot").optional(r.roaster_name_snapshot);
    w.key("operator_name_snapshot").optional(r.operator_name_snapshot);
    w.key("roast_profile_name_snapshot").optional(r.roast_profile_name_snapshot);
    w.key("batch_number").optional(r.batch_number);
    w.key("sync_status").string(r.sync_status);
    w.key("weight_state").string(r.weight_state);
    w.key("actual_green_kg").optional(r.actual_green_kg);
    w.key("roast_status").string(r.roast_status);
    w.key("actual_roasted_kg").optional(r.actual_roasted_kg);
    w.key("created_at").i64(r.created_at);
    w.end_object();
}

namespace {

// Written row by row as the statement reads them, under the lock: no list of rows is made.
void on_list_unsynced(Call& c, db::Database& db, const ListUnsyncedArgs& a) {
    if (a.page) {
        // Static, so the number outlives the call. The whole list below has its own, so a short
        // page and a long list do not share one.
        static std::atomic<std::size_t> last_page{0};
        ListText text(last_page);
        json::Writer& w = text.writer();
        w.begin_object().key("rows").begin_array();
        // The callback writes into w while the rows are being read, so the array must be open
        // beforehand. The count is the return value, known only after the visit, which is why
        // total follows rows in the text.
        auto total = db.with_lock([&](sqlite3* conn) {
            return db::visit_unsynced_page(
                conn, a.page->query,
                [&](const db::LocalScheduleRow& row) { write_schedule_row(w, row); });
        });
        // Part of the rows may already be in text; it goes away with the local object and the
        // caller gets only the message.
        if (!total) return c.reject(total.error().message());
        w.end_array().key("total").i64(*total).end_object();
        return c.resolve(text.take());
    }
    static std::atomic<std::size_t> last{0};
    ListText text(last);
    json::Writer& w = text.writer();
    w.begin_array();
    // The same streaming without filter or count: here the array is the entire answer.
    auto done = db.with_lock([&](sqlite3* conn) {
        return db::visit_unsynced_schedules(
            conn, [&](const db::LocalScheduleRow& row) { write_schedule_row(w, row); });
    });
    if (!done) return c.reject(done.error().message());
    w.end_array();
    c.resolve(text.take());
}

// The lock covers the query alone; the answer is written from the returned choices after it is
// released.
void on_list_choices(Call& c, db::Database& db) {
    auto choices = db.with_lock([](sqlite3* conn) { return db::unsynced_schedule_choices(conn); });
    if (!choices) return c.reject(choices.error().message());
    json::Writer w;
    w.begin_object();
    write_texts(w, "operator", choices->operator_name);
    write_texts(w, "machine", choices->machine);
    write_texts(w, "profile", choices->profile);
    c.resolve(w.end_object().take());
}

void on_create(Call& c, db::Database& db, const CreateScheduleArgs& a) {
    // db::stamps() is called inside the lock, after a possible wait for it, so its values belong
    // to the write and not to the moment the command arrived.
    auto row = db.with_lock([&](sqlite3* conn) {
        return db::create_local_schedule(conn, db::stamps(), a.input, a.outboxPayload);
    });
    if (!row) return c.reject(row.error().message());
    json::Writer w;
    w.begin_object().key("schedule");
    write_schedule_row(w, *row);
    // The same value as brovika_event_uuid inside schedule, repeated at the top level. The
    // dereference relies on create_local_schedule returning a row that has one.
    w.key("event_uuid").string(*row->brovika_event_uuid);
    c.resolve(w.end_object().take());
}

// The result, failure or not, goes straight to send_event_uuid_reply. on_weigh_in and on_cancel do
// the same, so the three answer in one form, and the lock is free again when the reply is made.
void on_weighed(Call& c, db::Database& db, const WeighOutArgs& a) {
    send_event_uuid_reply(c, db.with_lock([&](sqlite3* conn) {
        return db::mark_schedule_weighed(conn, db::stamps(), a.scheduleLocalNum, a.actualGreenKg);
    }));
}

// The two agtron values stay optional all the way down, so an absent one remains distinct from 0.
void on_weigh_in(Call& c, db::Database& db, const WeighInArgs& a) {
    send_event_uuid_reply(c, db.with_lock([&](sqlite3* conn) {
        return db::weigh_in_schedule(conn, db::stamps(), a.scheduleLocalNum, a.roastedWeightKg,
                                     a.agtronWhole, a.agtronGround);
    }));
}

// There is no test of the sign here, unlike in on_status: zero or a positive number reaches
// db::cancel_schedule, whose result decides the answer.
void on_cancel(Call& c, db::Database& db, const ScheduleNumArgs& a) {
    send_event_uuid_reply(c, db.with_lock([&](sqlite3* conn) {
        return db::cancel_schedule(conn, db::stamps(), a.scheduleLocalNum);
    }));
}

// A cloud number (or 0) has no local row: null without touching the database or its lock.
template <const db::ScheduleStatus& S>
void on_status(Call& c, db::Database& db, const ScheduleNumArgs& a) {
    // For example, -3 goes on to the database, while 0 and 17 are answered here.
    if (a.scheduleLocalNum >= 0) return c.resolve("null");
    // S is a template argument, so the word and the failure text are fixed for each table row that
    // names a status.
    c.answer_null(db.with_lock([&](sqlite3* conn) {
        return db::set_schedule_status(conn, a.scheduleLocalNum, S.word, S.failure);
    }));
}

void on_find_cloud_id(Call& c, db::Database& db, const ScheduleUuidArgs& a) {
    auto id =
        db.with_lock([&](sqlite3* conn) { return db::find_schedule_cloud_id(conn, a.localUuid); });
    if (!id) return c.reject(id.error().message());
    // There are two layers: id tells whether the query worked, *id whether a cloud id was found.
    // An id of 42 is answered as the bare number 42, without quotes; finding none is null and not
    // a failure.
    c.resolve(*id ? std::to_string(**id) : "null");
}

// Both ids and the text are optional and are handed down as they came; an absent one is not
// refused here.
void on_target_set(Call& c, db::Database& db, const TargetSetArgs& a) {
    auto stored = db.with_lock([&](sqlite3* conn) {
        return db::set_schedule_target(conn, db::stamps(), a.scheduleId, a.scheduleLocalNum,
                                       a.targetJson);
    });
    if (!stored) return c.reject(stored.error().message());
    // false is an ordinary answer of the database layer; real failures were rejected on the line
    // before.
    c.resolve(*stored ? "true" : "false");
}

void on_target_get(Call& c, db::Database& db, const TargetGetArgs& a) {
    // The text goes out as a quoted and escaped JSON string, so a receiver that wants JSON held
    // inside it must parse once more.
    send_optional_text_reply(c.responder(), db.with_lock([&](sqlite3* conn) {
        return db::get_schedule_target(conn, a.scheduleId, a.scheduleLocalNum);
    }));
}

// The quoted names are the interface callers depend on, while the C++ names may change freely. An
// argument name is bound to a struct member by pointer, so the member's type decides how the value
// is read. The four status rows differ only in name and constant.
constexpr Row kRows[] = {
    row<&on_list_unsynced>("schedules_list_unsynced", Runs::serial,
                           arg<&ListUnsyncedArgs::page>("page")),
    row<&on_list_choices>("schedules_list_choices", Runs::serial),
    row<&on_create>("schedules_create_local", Runs::serial,
                    arg<&CreateScheduleArgs::input>("input"),
                    arg<&CreateScheduleArgs::outboxPayload>("outboxPayload")),
    row<&on_weighed>("schedules_mark_weighed_local", Runs::serial,
                     arg<&WeighOutArgs::scheduleLocalNum>("scheduleLocalNum"),
                     arg<&WeighOutArgs::actualGreenKg>("actualGreenKg")),
    row<&on_weigh_in>("schedules_weigh_in_roasted_local", Runs::serial,
                      arg<&WeighInArgs::scheduleLocalNum>("scheduleLocalNum"),
                      arg<&WeighInArgs::roastedWeightKg>("roastedWeightKg"),
                      arg<&WeighInArgs::agtronWhole>("agtronWhole"),
                      arg<&WeighInArgs::agtronGround>("agtronGround")),
    row<&on_cancel>("schedules_cancel_release_local", Runs::serial,
                    arg<&ScheduleNumArgs::scheduleLocalNum>("scheduleLocalNum")),
    row<&on_status<db::kScheduleCompleted>>(
        "schedules_mark_completed_local", Runs::serial,
        arg<&ScheduleNumArgs::scheduleLocalNum>("scheduleLocalNum")),
    row<&on_status<db::kScheduleRoasted>>(
        "schedules_mark_roasted_local", Runs::serial,
        arg<&ScheduleNumArgs::scheduleLocalNum>("scheduleLocalNum")),
    row<&on_status<db::kScheduleActive>>(
        "schedules_mark_active_local", Runs::serial,
        arg<&ScheduleNumArgs::scheduleLocalNum>("scheduleLocalNum")),
    row<&on_status<db::kSchedulePlanned>>(
        "schedules_mark_planned_local", Runs::serial,
        arg<&ScheduleNumArgs::scheduleLocalNum>("scheduleLocalNum")),
    row<&on_find_cloud_id>("schedules_find_cloud_id_by_local_uuid", Runs::serial,
                           arg<&ScheduleUuidArgs::localUuid>("localUuid")),
    row<&on_target_set>("schedule_target_set", Runs::serial,
                        arg<&TargetSetArgs::scheduleId>("scheduleId"),
                        arg<&TargetSetArgs::scheduleLocalNum>("scheduleLocalNum"),
                        arg<&TargetSetArgs::targetJson>("targetJson")),
    row<&on_target_get>("schedule_target_get", Runs::serial,
                        arg<&TargetGetArgs::scheduleId>("scheduleId"),
                        arg<&TargetGetArgs::scheduleLocalNum>("scheduleLocalNum")),
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const Row> schedules_rows() { return kRows; }

}  // namespace brovika::commands
