/*
 * Answers bridge commands for roasts, coffee profiles and cuppings: call arguments become typed
 * records or page queries, a db function runs under the database lock, and its result is written
 * as JSON text. The ArgTraits readers check records against the member tables, and pages against a
 * list of named members, before a handler uses them. Whole lists and pages stream from the
 * statement straight into the answer text, while single rows and choice lists are fetched first
 * and written after the lock is released. The kRows table ties command names and argument keys to
 * the handlers.
 */
#include "commands/archive.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "bridge/args.hpp"
#include "commands/cell_json.hpp"
#include "commands/inventory.hpp"
#include "commands/list_text.hpp"
#include "commands/page_args.hpp"
#include "db/profiles.hpp"
#include "db/roasts.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

namespace brovika::commands {

namespace {

constexpr CellKind T = CellKind::text;
constexpr CellKind I = CellKind::integer;
constexpr CellKind R = CellKind::real;

// The ten SCA attributes, in table order.
#define BROVIKA_CUPPING_SCORES                                                             \
    {"fragrance_aroma", R}, {"flavor", R}, {"aftertaste", R}, {"acidity", R}, {"body", R}, \
        {"balance", R}, {"uniformity", R}, {"clean_cup", R}, {"sweetness", R}, {           \
        "overall", R                                                                       \
    }

// Position is meaning here: a member's place in the table is its place in the CellRow that
// create_local_coffee_profile receives, so a member added in the middle shifts all later cells.
// Structured members such as curve_points arrive as text in this form, while the cloud form below
// takes them as JSON.
constexpr RecordMember kLocalProfile[] = {
    {"name", T, true},
    {"description", T},
    {"is_active", CellKind::boolean},
    {"default_green_weight", R},
    {"target_charge_temperature", R},
    {"target_drop_temperature", R},
    {"target_development_time_seconds", CellKind::num_or_null},
    {"target_first_crack_time_seconds", CellKind::num_or_null},
    {"target_loss_percent", R},
    {"target_agtron_whole", CellKind::num_or_null},
    {"target_agtron_ground", CellKind::num_or_null},
    {"compatible_roaster_ids", T},
    {"curve_points", T},
    {"machine_settings", T},
};

// The two leading members id and brovika_event_uuid put the shared ones two cells later than in
// the local table: default_green_weight is cell 3 there and cell 5 here, machine_settings 13 there
// and 15 here. The two tables therefore can't stand in for each other.
constexpr RecordMember kCloudProfile[] = {
    {"id", I, true},
    {"brovika_event_uuid", T},
    {"name", T, true},
    {"description", T},
    {"is_active", CellKind::boolean},
    {"default_green_weight", R},
    {"target_charge_temperature", R},
    {"target_drop_temperature", R},
    {"target_development_time_seconds", I},
    {"target_first_crack_time_seconds", I},
    {"target_loss_percent", R},
    {"target_agtron_whole", I},
    {"target_agtron_ground", I},
    {"compatible_roaster_ids", CellKind::json},
    {"curve_points", CellKind::json},
    {"machine_settings", CellKind::json},
    {"created_at", I, true},
    {"updated_at", I, true},
    {"deleted_at", I},
};

// Nine members come before the scores, so with cells counted from 0 the ten scores fill 9 to 18
// and total_score is cell 19. A score added to the macro moves total_score and all that follows,
// here and in the cloud table.
constexpr RecordMember kLocalCupping[] = {
    {"roast_schedule_id", I},
    {"schedule_local_uuid", T},
    {"bean_id", I},
    {"cupper_user_id", I},
    {"coffee_name_snapshot", T},
    {"cupper_name_snapshot", T},
    {"roast_label_snapshot", T},
    {"cupping_date", T},
    {"brew_method", T},
    BROVIKA_CUPPING_SCORES,
    {"total_score", R},
    {"defect_taints", I},
    {"defect_faults", I},
    {"notes", T},
    {"flavor_descriptors", T},
};

// Has id in front but no schedule_local_uuid, so the scores and total_score still land on cells 9
// to 19 as in the local table, while the members between id and cupper_user_id do not line up.
// flavor_descriptors is read as JSON here and as text there.
constexpr RecordMember kCloudCupping[] = {
    {"id", I, true},
    {"roast_schedule_id", I},
    {"bean_id", I},
    {"cupper_user_id", I},
    {"coffee_name_snapshot", T},
    {"cupper_name_snapshot", T},
    {"roast_label_snapshot", T},
    {"cupping_date", T},
    {"brew_method", T},
    BROVIKA_CUPPING_SCORES,
    {"total_score", R},
    {"defect_taints", I},
    {"defect_faults", I},
    {"notes", T},
    {"flavor_descriptors", CellKind::json},
    {"created_at", I, true},
    {"updated_at", I, true},
    {"deleted_at", I},
};

#undef BROVIKA_CUPPING_SCORES

// Record must be an aggregate whose first member is a db::CellRow, since the cells are moved in by
// brace initialization. The member table alone decides what is accepted, so a record type must be
// paired with its own table.
template <class Record>
json::ReadResult<Record> read_one(const nlohmann::json& v, std::string_view name,
                                  std::span<const RecordMember> members) {
    auto cells = read_record(v, name, members);
    if (!cells) return tl::unexpected(std::move(cells.error()));
    return Record{std::move(*cells)};
}

// The array form of read_one: one failed read gives up the whole array, so a handler never gets
// part of a list. An array with no elements gives an empty vector, not an error.
template <class Record>
json::ReadResult<std::vector<Record>> read_many(const nlohmann::json& v, std::string_view name,
                                                std::span<const RecordMember> members) {
    auto rows = read_records(v, name, members);
    if (!rows) return tl::unexpected(std::move(rows.error()));
    std::vector<Record> records;
    records.reserve(rows->size());
    for (auto& cells : *rows) records.push_back(Record{std::move(cells)});
    return records;
}

// One of a fixed list of names, each standing for its own order.
template <class Order, std::size_t N>
PageMember order_in(Order& into, const std::pair<std::string_view, Order> (&names)[N]) {
    // Both captures are references, so the returned member may be used only while the target query
    // and the name array live. The arrays passed below have static storage, and the query is a
    // local of the reader that calls read_page.
    return [&into, &names](const nlohmann::json& v) -> json::ReadResult<void> {
        std::string allowed;
        for (const auto& [name, order] : names) {
            // The type test must come first, because get_ref throws on a value that isn't a
            // string. The comparison is exact, so "startedat" does not match "startedAt".
            if (v.is_string() && v.get_ref<const std::string&>() == name) {
                into = order;
                return {};
            }
            // The list of allowed names grows as names fail to match, so it is complete just when
            // the loop runs out. For the roast orders the error reads: expected "startedAt" or
            // "createdAt".
            allowed += allowed.empty() ? "" : " or ";
            allowed += fmt::format("\"{}\"", name);
        }
        return json::read_error("expected " + allowed);
    };
}

// These strings are what callers send in orderBy and also what the refusal prints, in this order.
constexpr std::pair<std::string_view, db::RoastOrder> kRoastOrders[] = {
    {"startedAt", db::RoastOrder::started_at},
    {"createdAt", db::RoastOrder::created_at},
};
constexpr std::pair<std::string_view, db::CuppingOrder> kCuppingOrders[] = {
    {"cuppingDate", db::CuppingOrder::cupping_date},
    {"totalScore", db::CuppingOrder::total_score},
};

// Schedule references, at most as many as a page has rows; null asks for none.
PageMember schedules_in(std::optional<std::vector<std::int64_t>>& into) {
    return [&into](const nlohmann::json& v) -> json::ReadResult<void> {
        // Null leaves the target as it was, which is unset for a new query. An empty array is
        // different: it sets the target to an empty list.
        if (v.is_null()) return {};
        const auto refused = [] {
            return json::read_error(
                fmt::format("expected an array of at most {} integers", kMostRows));
        };
        // The size is tested before anything is reserved or read, so an oversized array costs no
        // allocation. An array of exactly kMostRows elements still passes.
        if (!v.is_array() || v.size() > static_cast<std::size_t>(kMostRows)) return refused();
        std::vector<std::int64_t> numbers;
        numbers.reserve(v.size());
        for (const auto& n : v) {
            auto number = json::integer_from_value<std::int64_t>(n);
            if (!number) return refused();
            numbers.push_back(*number);
        }
        // The target is assigned only after every element has been read, so a bad element at the
        // end leaves no half-filled list behind.
        into = std::move(numbers);
        return {};
    };
}

}  // namespace

}  // namespace brovika::commands

namespace brovika::bridge {

// Each entry pairs a member name with a reader that writes straight into the page's query. Members
// left out keep the defaults of RoastPageQuery, so an empty object asks for the default page.
json::ReadResult<commands::RoastPage> ArgTraits<commands::RoastPage>::read(
    const nlohmann::json& v) {
    using namespace commands;
    RoastPage page;
    // The readers built below hold references into this local, so it must stay in place until
    // read_page returns. On an error the partly filled page is dropped with the function.
    auto& q = page.query;
    auto r = read_page(v, {{"offset", integer_in(q.window.offset, 0, INT64_MAX)},
                           {"limit", integer_in(q.window.limit, 1, kMostRows)},
                           {"search", text_in(q.search)},
                           {"coffee", choice_in(q.coffee)},
                           {"operator", choice_in(q.operator_name)},
                           {"machine", choice_in(q.machine)},
                           {"profile", choice_in(q.profile)},
                           {"schedules", schedules_in(q.schedules)},
                           {"orderBy", order_in(q.order, kRoastOrders)},
                           {"direction", direction_in(q.window.descending)}});
    if (!r) return tl::unexpected(std::move(r.error()));
    return page;
}

// Works as the roast reader does, with filters of its own: cupper, a lowest score and a first day.
// The score has its own inline reader because it must accept null and refuse numbers that are not
// finite.
json::ReadResult<commands::CuppingPage> ArgTraits<commands::CuppingPage>::read(
    const nlohmann::json& v) {
    using namespace commands;
    CuppingPage page;
    auto& q = page.query;
    const PageMember min_score = [&q](const nlohmann::json& m) -> json::ReadResult<void> {
        // Null means no lower bound was chosen, so the query keeps its default instead of being
        // refused.
        if (m.is_null()) return {};
        auto n = json::f64_from_value(m);
        // An infinity or NaN is refused here because a comparison with NaN is false for every
        // score, which would turn the filter into an empty page without any error.
        if (!n || !std::isfinite(*n)) return json::read_error("expected a number");
        q.min_score = *n;
        return {};
    };
    auto r = read_page(v, {{"offset", integer_in(q.window.offset, 0, INT64_MAX)},
                           {"limit", integer_in(q.window.limit, 1, kMostRows)},
                           {"search", text_in(q.search)},
                           {"coffee", choice_in(q.coffee)},
                           {"cupper", choice_in(q.cupper)},
                           {"minScore", min_score},
                           {"dateFrom", day_in(q.date_from)},
                           {"orderBy", order_in(q.order, kCuppingOrders)},
                           {"direction", direction_in(q.window.descending)}});
    if (!r) return tl::unexpected(std::move(r.error()));
    return page;
}

using commands::CloudCoffeeProfileRow;
using commands::CloudCuppingRow;
using commands::LocalCoffeeProfile;
using commands::LocalCupping;

json::ReadResult<LocalCoffeeProfile> ArgTraits<LocalCoffeeProfile>::read(const nlohmann::json& v) {
    return commands::read_one<LocalCoffeeProfile>(v, name, commands::kLocalProfile);
}
json::ReadResult<std::vector<CloudCoffeeProfileRow>>
ArgTraits<std::vector<CloudCoffeeProfileRow>>::read(const nlohmann::json& v) {
    // The name passed on is that of one record, not the trait's own name, which reads "array of
    // CloudCoffeeProfileRow".
    return commands::read_many<CloudCoffeeProfileRow>(v, "CloudCoffeeProfileRow",
                                                      commands::kCloudProfile);
}
json::ReadResult<LocalCupping> ArgTraits<LocalCupping>::read(const nlohmann::json& v) {
    return commands::read_one<LocalCupping>(v, name, commands::kLocalCupping);
}
json::ReadResult<std::vector<CloudCuppingRow>> ArgTraits<std::vector<CloudCuppingRow>>::read(
    const nlohmann::json& v) {
    return commands::read_many<CloudCuppingRow>(v, "CloudCuppingRow", commands::kCloudCupping);
}

}  // namespace brovika::bridge

namespace brovika::commands {

namespace {

// A list answer written row by row as the statement reads them, under the lock: no list of
// rows is ever made.
using VisitRows = Result<void> (*)(sqlite3*, const db::CellRowVisit&);
// The caller owns the counter behind last and keeps it between calls, so it must outlive this
// function; the handlers pass function statics. The visit callback writes into a writer on this
// stack frame and is not used after with_lock returns.
void send_rows(const Call& c, db::Database& db, std::atomic<std::size_t>& last, VisitRows visit,
               std::span<const db::ColumnSpec> keys) {
    ListText text(last);
    json::Writer& w = text.writer();
    w.begin_array();
    auto done = db.with_lock([&](sqlite3* conn) {
        return visit(conn, [&](const db::CellViewRow& row) { write_row(w, row, keys); });
    });
    // Rows may already be in the text when the statement fails. The text is dropped with this
    // frame and only the error goes out, so a caller never receives a cut-off array.
    if (!done) return c.reject(done.error().message());
    w.end_array();
    c.resolve(text.take());
}

// A page answer: the rows as send_rows writes them, then the number that pass in all.
template <class Query>
using VisitPage = Result<std::int64_t> (*)(sqlite3*, const Query&, const db::CellRowVisit&);
// The visit function both walks the rows of the page and returns the number that pass the filters.
// With a limit of 50 and 137 matching roasts, the answer holds up to 50 rows and a total of 137.
template <class Query>
void send_page(const Call& c, db::Database& db, std::atomic<std::size_t>& last,
               VisitPage<Query> visit, const Query& q, std::span<const db::ColumnSpec> keys) {
    ListText text(last);
    json::Writer& w = text.writer();
    w.begin_object().key("rows").begin_array();
    auto total = db.with_lock([&](sqlite3* conn) {
        return visit(conn, q, [&](const db::CellViewRow& row) { write_row(w, row, keys); });
    });
    if (!total) return c.reject(total.error().message());
    // The total comes last in the object because it is known only when the visit has returned,
    // after the rows were written.
    w.end_array().key("total").i64(*total).end_object();
    c.resolve(text.take());
}

// A cupping record that names a member twice is refused like any other misread argument; the
// argument tree keeps only the later value, so the call's text is read again for this.
bool refuse_repeated_members(const Call& c, std::string_view key) {
    // The whole argument text is parsed, not just the value under key, and any error of this
    // stricter parse is reported under key. The cost is a second parse of the call, which grows
    // with the number of rows sent.
    auto strict = json::parse_value(c.invoke().args_json, {.reject_duplicate_keys = true});
    if (strict) return false;
    // The call is answered here, so a caller that gets true must return at once without answering
    // again.
    c.reject(bridge::invalid_args(key, c.command(), strict.error().to_string()));
    return true;
}

// ---- roasts ----

// The finishing steps of a roast as the call names them; the refusal text otherwise.
Result<db::RoastCompletion> completion_of(const Call& c, const RoastInsertArgs& a) {
    // Checks run in a fixed order and the first failure is the one reported. Nothing here touches
    // the database, so a refused call leaves no trace in it.
    const auto refuse = [&](std::string_view key, std::string_view detail) {
        return fail(bridge::invalid_args(key, c.command(), detail));
    };
    // The queued event is what marks the steps done, so none goes without it.
    if (!a.outboxPayload)
        return refuse("outboxPayload", "required with a batch or a green lot to finish");
    db::RoastCompletion done;
    done.outbox_payload = *a.outboxPayload;
    // The number and the status go together or not at all. The refusal names the missing one: a
    // status of "roasted" alone is refused under scheduleLocalNum.
    if (a.scheduleLocalNum.has_value() != a.scheduleStatus.has_value())
        return a.scheduleStatus ? refuse("scheduleLocalNum", "required with scheduleStatus")
                                : refuse("scheduleStatus", "required with scheduleLocalNum");
    if (a.scheduleStatus) {
        // The status is kept as a pointer to a db constant, not to the argument text, so it stays
        // valid however long the completion lives. With "roasted" and -7 both the status and the
        // local number are set; with "roasted" and 42 only the status is.
        if (*a.scheduleStatus == "completed")
            done.schedule_status = &db::kScheduleCompleted;
        else if (*a.scheduleStatus == "roasted")
            done.schedule_status = &db::kScheduleRoasted;
        else
            return refuse("scheduleStatus", "expected \"completed\" or \"roasted\"");
        // A cloud number has no local row.
        if (*a.scheduleLocalNum < 0) done.schedule_local_num = a.scheduleLocalNum;
    }
    if (a.greenGrams) {
        if (!a.lotLocalUuid) return refuse("lotLocalUuid", "required with greenGrams");
        // The finite test is needed beside the sign test, since NaN < 0 is false and would pass.
        // Zero grams is accepted.
        if (!std::isfinite(*a.greenGrams) || *a.greenGrams < 0)
            return refuse("greenGrams", "expected a number of grams, 0 or more");
        done.green_grams = *a.greenGrams;
    }
    done.lot_uuid = a.lotLocalUuid;
    return done;
}

void on_roasts_insert(Call& c, db::Database& db, const RoastInsertArgs& a) {
    // A call with none of the five optional arguments stores just the roast. One of them is enough
    // to take the completing path, so greenGrams alone ends in a refusal for the missing
    // outboxPayload, not in a plain insert that drops it.
    if (!a.outboxPayload && !a.scheduleLocalNum && !a.scheduleStatus && !a.lotLocalUuid &&
        !a.greenGrams)
        return c.answer_null(db.with_lock([&](sqlite3* conn) {
            return db::insert_roast(conn, db::stamps(), a.localUuid, a.payloadJson);
        }));
    // The arguments are checked before the lock is taken, so complete_roast gets only combinations
    // that passed.
    auto done = completion_of(c, a);
    if (!done) return c.reject(done.error().message());
    auto stored = db.with_lock([&](sqlite3* conn) {
        return db::complete_roast(conn, db::stamps(), a.localUuid, a.payloadJson, *done);
    });
    if (!stored) return c.reject(stored.error().message());
    c.resolve("null");
}
void on_roasts_list(Call& c, db::Database& db, const RoastListArgs& a) {
    if (a.page) {
        // The page form and the whole list each keep their own counter, as their answers can
        // differ widely in length.
        static std::atomic<std::size_t> last_page{0};
        return send_page<db::RoastPageQuery>(c, db, last_page, db::visit_roast_page, a.page->query,
                                             db::roast_list_columns());
    }
    static std::atomic<std::size_t> last{0};
    send_rows(c, db, last, db::visit_roasts, db::roast_list_columns());
}
void on_roasts_list_choices(Call& c, db::Database& db) {
    // All four lists are read in one hold of the lock, so no other holder can change the archive
    // between them. The JSON is written after the lock is released.
    auto choices = db.with_lock([](sqlite3* conn) { return db::roast_choices(conn); });
    if (!choices) return c.reject(choices.error().message());
    json::Writer w;
    w.begin_object();
    write_texts(w, "coffee", choices->coffee);
    write_texts(w, "operator", choices->operator_name);
    write_texts(w, "machine", choices->machine);
    write_texts(w, "profile", choices->profile);
    w.end_object();
    c.resolve(w.take());
}
void on_roasts_get(Call& c, db::Database& db, const RoastGetArgs& a) {
    auto row = db.with_lock([&](sqlite3* conn) { return db::get_roast(conn, a.localUuid); });
    if (!row) return c.reject(row.error().message());
    // Two levels are checked: the outer result is a database failure and rejects the call, while
    // an empty inner value means no such roast and answers null as a success.
    if (!*row) return c.resolve("null");
    json::Writer w;
    // The detail columns belong with get_roast, as the list columns belong with the visit
    // functions.
    write_row(w, **row, db::roast_detail_columns());
    c.resolve(w.take());
}

// ---- coffee profiles ----

void on_profiles_list(Call& c, db::Database& db) {
    static std::atomic<std::size_t> last{0};
    send_rows(c, db, last, db::visit_coffee_profiles, db::coffee_profile_columns());
}
void on_profiles_upsert(Call& c, db::Database& db, const ProfileRowsArgs& a) {
    std::vector<db::CellRow> rows;
    rows.reserve(a.rows.size());
    // The arguments are const, so the cells are copied, not moved. The rows keep the order in
    // which the caller sent them.
    for (const auto& r : a.rows) rows.push_back(r.cells);
    c.answer_null(db.with_lock(
        [&](sqlite3* conn) { return db::upsert_coffee_profiles(conn, db::stamps(), rows); }));
}
// The record and its outbox payload go to the db layer in one call under one lock, so no other
// holder of the lock runs between the two.
void on_profiles_create(Call& c, db::Database& db, const ProfileCreateArgs& a) {
    send_created(c, db.with_lock([&](sqlite3* conn) {
        return db::create_local_coffee_profile(conn, db::stamps(), a.input.cells, a.outboxPayload);
    }));
}

// ---- cuppings ----

void on_cuppings_list(Call& c, db::Database& db, const CuppingListArgs& a) {
    if (a.page) {
        // A separate static from the one in on_roasts_list, so roasts and cuppings do not affect
        // each other's counter.
        static std::atomic<std::size_t> last_page{0};
        return send_page<db::CuppingPageQuery>(c, db, last_page, db::visit_cupping_page,
                                               a.page->query, db::cupping_columns());
    }
    static std::atomic<std::size_t> last{0};
    send_rows(c, db, last, db::visit_cuppings, db::cupping_columns());
}
void on_cuppings_list_choices(Call& c, db::Database& db) {
    auto choices = db.with_lock([](sqlite3* conn) { return db::cupping_choices(conn); });
    if (!choices) return c.reject(choices.error().message());
    json::Writer w;
    w.begin_object();
    write_texts(w, "coffee", choices->coffee);
    write_texts(w, "cupper", choices->cupper);
    w.end_object();
    c.resolve(w.take());
}
void on_cuppings_upsert(Call& c, db::Database& db, const CuppingRowsArgs& a) {
    // Must run before the upsert: a.rows comes from the tree that has already lost the earlier
    // value of a repeated member, so the loss can't be seen from the rows themselves.
    if (refuse_repeated_members(c, "rows")) return;
    std::vector<db::CellRow> rows;
    rows.reserve(a.rows.size());
    for (const auto& r : a.rows) rows.push_back(r.cells);
    c.answer_null(
        db.with_lock([&](sqlite3* conn) { return db::upsert_cuppings(conn, db::stamps(), rows); }));
}
void on_cuppings_create(Call& c, db::Database& db, const CuppingCreateArgs& a) {
    // The key names the argument that carries the record, here "input" where the upsert has
    // "rows", so the refusal points at the right one.
    if (refuse_repeated_members(c, "input")) return;
    send_created(c, db.with_lock([&](sqlite3* conn) {
        return db::create_local_cupping(conn, db::stamps(), a.input.cells, a.outboxPayload);
    }));
}

// The strings are the names callers use, so changing one breaks its callers, while the C++ member
// names may differ freely. Every command here runs as Runs::serial; one moved elsewhere would no
// longer be ordered with the others.
constexpr Row kRows[] = {
    row<&on_roasts_insert>("roasts_insert", Runs::serial,
                           arg<&RoastInsertArgs::localUuid>("localUuid"),
                           arg<&RoastInsertArgs::payloadJson>("payloadJson"),
                           arg<&RoastInsertArgs::outboxPayload>("outboxPayload"),
                           arg<&RoastInsertArgs::scheduleLocalNum>("scheduleLocalNum"),
                           arg<&RoastInsertArgs::scheduleStatus>("scheduleStatus"),
                           arg<&RoastInsertArgs::lotLocalUuid>("lotLocalUuid"),
                           arg<&RoastInsertArgs::greenGrams>("greenGrams")),
    row<&on_roasts_list>("roasts_list", Runs::serial, arg<&RoastListArgs::page>("page")),
    row<&on_roasts_list_choices>("roasts_list_choices", Runs::serial),
    row<&on_roasts_get>("roasts_get", Runs::serial, arg<&RoastGetArgs::localUuid>("localUuid")),
    row<&on_profiles_list>("coffee_profiles_list", Runs::serial),
    row<&on_profiles_upsert>("coffee_profiles_upsert", Runs::serial,
                             arg<&ProfileRowsArgs::rows>("rows")),
    row<&on_profiles_create>("coffee_profiles_create_local", Runs::serial,
                             arg<&ProfileCreateArgs::input>("input"),
                             arg<&ProfileCreateArgs::outboxPayload>("outboxPayload")),
    row<&on_cuppings_list>("cuppings_list", Runs::serial, arg<&CuppingListArgs::page>("page")),
    row<&on_cuppings_list_choices>("cuppings_list_choices", Runs::serial),
    row<&on_cuppings_upsert>("cuppings_upsert", Runs::serial, arg<&CuppingRowsArgs::rows>("rows")),
    row<&on_cuppings_create>("cuppings_create_local", Runs::serial,
                             arg<&CuppingCreateArgs::input>("input"),
                             arg<&CuppingCreateArgs::outboxPayload>("outboxPayload")),
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run of the
// program.
std::span<const Row> archive_rows() { return kRows; }

}  // namespace brovika::commands
