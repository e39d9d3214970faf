#include "commands/archive.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "commands/inventory.hpp"
#include "commands/list_text.hpp"
#include "db/profiles.hpp"
#include "db/roasts.hpp"
#include "json/messages.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "shell/args.hpp"

namespace brovika::commands {

namespace {

enum class Kind : std::uint8_t { text, integer, real, boolean, json, num_or_null };

struct Member {
    std::string_view name;
    Kind kind;
    bool required = false;
};

constexpr Kind T = Kind::text;
constexpr Kind I = Kind::integer;
constexpr Kind R = Kind::real;

// The ten SCA attributes, in table order.
#define BROVIKA_CUPPING_SCORES                                                             \
    {"fragrance_aroma", R}, {"flavor", R}, {"aftertaste", R}, {"acidity", R}, {"body", R}, \
        {"balance", R}, {"uniformity", R}, {"clean_cup", R}, {"sweetness", R}, {           \
        "overall", R                                                                       \
    }

constexpr Member kLocalProfile[] = {
    {"name", T, true},
    {"description", T},
    {"is_active", Kind::boolean},
    {"default_green_weight", R},
    {"target_charge_temperature", R},
    {"target_drop_temperature", R},
    {"target_development_time_seconds", Kind::num_or_null},
    {"target_first_crack_time_seconds", Kind::num_or_null},
    {"target_loss_percent", R},
    {"target_agtron_whole", Kind::num_or_null},
    {"target_agtron_ground", Kind::num_or_null},
    {"compatible_roaster_ids", T},
    {"curve_points", T},
    {"machine_settings", T},
};

constexpr Member kCloudProfile[] = {
    {"id", I, true},
    {"brovika_event_uuid", T},
    {"name", T, true},
    {"description", T},
    {"is_active", Kind::boolean},
    {"default_green_weight", R},
    {"target_charge_temperature", R},
    {"target_drop_temperature", R},
    {"target_development_time_seconds", I},
    {"target_first_crack_time_seconds", I},
    {"target_loss_percent", R},
    {"target_agtron_whole", I},
    {"target_agtron_ground", I},
    {"compatible_roaster_ids", Kind::json},
    {"curve_points", Kind::json},
    {"machine_settings", Kind::json},
    {"created_at", I, true},
    {"updated_at", I, true},
    {"deleted_at", I},
};

constexpr Member kLocalCupping[] = {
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

constexpr Member kCloudCupping[] = {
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
    {"flavor_descriptors", Kind::json},
    {"created_at", I, true},
    {"updated_at", I, true},
    {"deleted_at", I},
};

#undef BROVIKA_CUPPING_SCORES

template <class V>
json::ReadResult<db::Cell> cell_of(json::ReadResult<V> r) {
    if (!r) return tl::unexpected(std::move(r.error()));
    return db::Cell(std::move(*r));
}

json::ReadResult<db::Cell> read_member(Kind kind, const nlohmann::json& v) {
    switch (kind) {
        case Kind::text:
            return cell_of(json::string_from_value(v));
        case Kind::integer:
            return cell_of(json::integer_from_value<std::int64_t>(v));
        case Kind::real:
            return cell_of(json::f64_from_value(v));
        case Kind::boolean:
            return cell_of(json::bool_from_value(v));
        case Kind::json:
            // compact, object members in key order
            return db::Cell(json::to_string(v));
        case Kind::num_or_null: {
            auto n = read_num_or_null(v);
            if (!n) return tl::unexpected(std::move(n.error()));
            if (!*n) return db::Cell();
            return db::Cell(**n);
        }
    }
    return db::Cell();
}

// An object of the record's members; others are ignored, absent and null optional ones are none.
json::ReadResult<db::CellRow> read_record(const nlohmann::json& v, std::string_view record,
                                          std::span<const Member> members) {
    if (!v.is_object())
        return json::read_error(
            json::invalid_type(json::found::of(v), json::expect::record(record)));
    db::CellRow cells;
    cells.reserve(members.size());
    for (const Member& m : members) {
        const auto it = v.find(m.name);
        if (it == v.end() && m.required) return json::read_error(json::missing_field(m.name));
        if (it == v.end() || (it->is_null() && !m.required)) {
            cells.emplace_back();
            continue;
        }
        auto cell = read_member(m.kind, *it);
        if (!cell) return tl::unexpected(std::move(cell.error()));
        cells.push_back(std::move(*cell));
    }
    return cells;
}

template <class Record>
json::ReadResult<Record> read_one(const nlohmann::json& v, std::string_view name,
                                  std::span<const Member> members) {
    auto cells = read_record(v, name, members);
    if (!cells) return tl::unexpected(std::move(cells.error()));
    return Record{std::move(*cells)};
}

template <class Record>
json::ReadResult<std::vector<Record>> read_many(const nlohmann::json& v, std::string_view name,
                                                std::span<const Member> members) {
    if (!v.is_array())
        return json::read_error(json::invalid_type(json::found::of(v), json::expect::sequence));
    std::vector<Record> rows;
    rows.reserve(v.size());
    for (const auto& element : v) {
        auto row = read_one<Record>(element, name, members);
        if (!row) return tl::unexpected(std::move(row.error()));
        rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace

json::ReadResult<std::optional<std::int64_t>> read_num_or_null(const nlohmann::json& v) {
    if (v.is_null()) return std::optional<std::int64_t>();
    if (!v.is_number())
        return json::read_error("data did not match any variant of untagged enum NumOrNull");
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::optional<std::int64_t>();
    const double r = std::round(d);                 // halves away from zero
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    if (r >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (r < -kTop) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

}  // namespace brovika::commands

namespace brovika::shell {

using commands::CloudCoffeeProfileRow;
using commands::CloudCuppingRow;
using commands::LocalCoffeeProfile;
using commands::LocalCupping;

json::ReadResult<LocalCoffeeProfile> ArgTraits<LocalCoffeeProfile>::read(const nlohmann::json& v) {
    return commands::read_one<LocalCoffeeProfile>(v, name, commands::kLocalProfile);
}
json::ReadResult<std::vector<CloudCoffeeProfileRow>>
ArgTraits<std::vector<CloudCoffeeProfileRow>>::read(const nlohmann::json& v) {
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

}  // namespace brovika::shell

namespace brovika::commands {

namespace {

void write_cell(json::Writer& w, const db::Cell& cell) {
    if (const auto* i = std::get_if<std::int64_t>(&cell))
        w.i64(*i);
    else if (const auto* d = std::get_if<double>(&cell))
        w.f64(*d);
    else if (const auto* s = std::get_if<std::string>(&cell))
        w.string(*s);
    else if (const auto* b = std::get_if<bool>(&cell))
        w.boolean(*b);
    else
        w.null();
}

void write_object(json::Writer& w, const db::CellRow& row, std::span<const db::ColumnSpec> keys) {
    w.begin_object();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        w.key(keys[i].name);
        write_cell(w, row[i]);
    }
    w.end_object();
}

// A list answer written row by row as the statement reads them, under the lock: no list of
// rows is ever made.
using VisitRows = Result<void> (*)(sqlite3*, const db::CellRowVisit&);
void send_rows(const Call& c, db::Database& db, std::atomic<std::size_t>& last, VisitRows visit,
               std::span<const db::ColumnSpec> keys) {
    ListText text(last);
    json::Writer& w = text.writer();
    w.begin_array();
    auto done = db.with_lock([&](sqlite3* conn) {
        return visit(conn, [&](const db::CellRow& row) { write_object(w, row, keys); });
    });
    if (!done) return c.reject(done.error().message());
    w.end_array();
    c.resolve(text.take());
}

// A cupping record that names a member twice is refused like any other misread argument; the
// argument tree keeps only the later value, so the call's text is read again for this.
bool refuse_repeated_members(const Call& c, std::string_view key) {
    auto strict = json::parse_value(c.invoke().args_json, {.reject_duplicate_keys = true});
    if (strict) return false;
    c.reject(shell::invalid_args(key, c.command(), strict.error().to_string()));
    return true;
}

// ---- roasts ----

void on_roasts_insert(Call& c, db::Database& db, const RoastInsertArgs& a) {
    c.answer_null(db.with_lock([&](sqlite3* conn) {
        return db::insert_roast(conn, db::stamps(), a.localUuid, a.payloadJson);
    }));
}
void on_roasts_list(Call& c, db::Database& db) {
    static std::atomic<std::size_t> last{0};
    send_rows(c, db, last, db::visit_roasts, db::roast_list_columns());
}
void on_roasts_get(Call& c, db::Database& db, const RoastGetArgs& a) {
    auto row = db.with_lock([&](sqlite3* conn) { return db::get_roast(conn, a.localUuid); });
    if (!row) return c.reject(row.error().message());
    if (!*row) return c.resolve("null");
    json::Writer w;
    write_object(w, **row, db::roast_detail_columns());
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
    for (const auto& r : a.rows) rows.push_back(r.cells);
    c.answer_null(db.with_lock(
        [&](sqlite3* conn) { return db::upsert_coffee_profiles(conn, db::stamps(), rows); }));
}
void on_profiles_create(Call& c, db::Database& db, const ProfileCreateArgs& a) {
    send_created(c, db.with_lock([&](sqlite3* conn) {
        return db::create_local_coffee_profile(conn, db::stamps(), a.input.cells, a.outboxPayload);
    }));
}

// ---- cuppings ----

void on_cuppings_list(Call& c, db::Database& db) {
    static std::atomic<std::size_t> last{0};
    send_rows(c, db, last, db::visit_cuppings, db::cupping_columns());
}
void on_cuppings_upsert(Call& c, db::Database& db, const CuppingRowsArgs& a) {
    if (refuse_repeated_members(c, "rows")) return;
    std::vector<db::CellRow> rows;
    rows.reserve(a.rows.size());
    for (const auto& r : a.rows) rows.push_back(r.cells);
    c.answer_null(
        db.with_lock([&](sqlite3* conn) { return db::upsert_cuppings(conn, db::stamps(), rows); }));
}
void on_cuppings_create(Call& c, db::Database& db, const CuppingCreateArgs& a) {
    if (refuse_repeated_members(c, "input")) return;
    send_created(c, db.with_lock([&](sqlite3* conn) {
        return db::create_local_cupping(conn, db::stamps(), a.input.cells, a.outboxPayload);
    }));
}

constexpr Row kRows[] = {
    row<&on_roasts_insert>("roasts_insert", Runs::serial,
                           arg<&RoastInsertArgs::localUuid>("localUuid"),
                           arg<&RoastInsertArgs::payloadJson>("payloadJson")),
    row<&on_roasts_list>("roasts_list", Runs::serial),
    row<&on_roasts_get>("roasts_get", Runs::serial, arg<&RoastGetArgs::localUuid>("localUuid")),
    row<&on_profiles_list>("coffee_profiles_list", Runs::serial),
    row<&on_profiles_upsert>("coffee_profiles_upsert", Runs::serial,
                             arg<&ProfileRowsArgs::rows>("rows")),
    row<&on_profiles_create>("coffee_profiles_create_local", Runs::serial,
                             arg<&ProfileCreateArgs::input>("input"),
                             arg<&ProfileCreateArgs::outboxPayload>("outboxPayload")),
    row<&on_cuppings_list>("cuppings_list", Runs::serial),
    row<&on_cuppings_upsert>("cuppings_upsert", Runs::serial, arg<&CuppingRowsArgs::rows>("rows")),
    row<&on_cuppings_create>("cuppings_create_local", Runs::serial,
                             arg<&CuppingCreateArgs::input>("input"),
                             arg<&CuppingCreateArgs::outboxPayload>("outboxPayload")),
};

}  // namespace

std::span<const Row> archive_rows() { return kRows; }

}  // namespace brovika::commands
