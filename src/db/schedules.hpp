#pragma once
// Schedules made on this installation: negative local numbers, creation with its green
// reservation, weighing, status, weigh-in, cancellation with the release of the green, and the
// target curves keyed by schedule. Each function runs on a connection its caller holds locked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/cells.hpp"
#include "db/stamps.hpp"

namespace brovika::db {

// What the caller of a local creation sends; nothing is checked beyond its type.
struct CreateLocalScheduleInput {
    std::int64_t dry_inventory_id = 0;
    std::optional<std::string> dry_inventory_local_uuid;
    std::optional<std::string> bean_name_snapshot;
    double green_weight_kg = 0;
    std::string scheduled_date;
    std::optional<std::string> scheduled_time;
    std::optional<std::int64_t> roaster_id;
    std::optional<std::int64_t> assigned_user_id;
    std::optional<std::int64_t> roast_profile_id;
    std::optional<std::string> roaster_name_snapshot;
    std::optional<std::string> operator_name_snapshot;
    std::optional<std::string> roast_profile_name_snapshot;
    std::optional<std::string> batch_number;
};

// One row of `schedules`, members in the order they cross the bridge.
struct LocalScheduleRow {
    std::string local_uuid;
    std::int64_t local_num = 0;
    std::optional<std::int64_t> id;
    std::optional<std::string> brovika_event_uuid;
    std::int64_t dry_inventory_id = 0;
    std::optional<std::string> bean_name_snapshot;
    double green_weight_kg = 0;
    std::string scheduled_date;
    std::optional<std::string> scheduled_time;
    std::optional<std::int64_t> roaster_id;
    std::optional<std::int64_t> assigned_user_id;
    std::optional<std::int64_t> roast_profile_id;
    std::optional<std::string> roaster_name_snapshot;
    std::optional<std::string> operator_name_snapshot;
    std::optional<std::string> roast_profile_name_snapshot;
    std::optional<std::string> batch_number;
    std::string sync_status;
    std::string weight_state;
    std::optional<double> actual_green_kg;
    std::string roast_status;
    std::optional<double> actual_roasted_kg;
    std::int64_t created_at = 0;
};

// The next local number (-1001, -1002, ...), stored in `_local_num_seq` before it is returned.
Result<std::int64_t> allocate_local_num(sqlite3* conn);

Result<std::optional<LocalScheduleRow>> find_local_schedule(sqlite3* conn, std::int64_t local_num);

// Rows without a cloud id, oldest first, each handed to `visit` as it is read into one row that
// the next is read into again: valid only during its visit.
Result<void> visit_unsynced_schedules(sqlite3* conn,
                                      const std::function<void(const LocalScheduleRow&)>& visit);
// The statement visit_unsynced_schedules runs, and the one count of a schedule's reservations
// (?1 its local uuid, ?2 its ledger pattern) that every reservation and release makes: the
// ledger lookup. For measuring them apart from the commands.
std::string unsynced_schedules_query();
std::string reservation_count_query();

// A page of the rows without a cloud id, in the same order, with the schedule screen's filters:
// completed and cancelled rows only with `show_completed`, dates within [date_from, date_to] (a
// row without a date then never), exact snapshot names, and the search (case folded) within the
// batch number and the coffee ("—" for none) joined by a blank.
struct UnsyncedPageQuery {
    ListWindow window;
    std::string search;
    bool show_completed = false;
    std::optional<std::string> date_from;
    std::optional<std::string> date_to;
    std::optional<std::string> operator_name;
    std::optional<std::string> machine;
    std::optional<std::string> profile;
};
// Hands the window's rows to `visit` as visit_unsynced_schedules does; answers how many pass.
Result<std::int64_t> visit_unsynced_page(sqlite3* conn, const UnsyncedPageQuery& q,
                                         const std::function<void(const LocalScheduleRow&)>& visit);
std::string unsynced_page_query(const UnsyncedPageQuery& q);
std::string unsynced_count_query(const UnsyncedPageQuery& q);

// The distinct names of the rows without a cloud id that the filters offer: trimmed, without
// empty ones and dashes, in byte order.
struct UnsyncedChoices {
    std::vector<std::string> operator_name, machine, profile;
};
Result<UnsyncedChoices> unsynced_schedule_choices(sqlite3* conn);

// The cloud id of the row; nullopt for no row or no id yet.
Result<std::optional<std::int64_t>> find_schedule_cloud_id(sqlite3* conn,
                                                           std::string_view local_uuid);

// Ledger texts of a schedule's reservation and release, and the LIKE patterns that find them.
std::string schedule_ledger_text(std::string_view type, std::string_view lot_uuid,
                                 std::string_view schedule_uuid, std::int64_t grams);
std::string schedule_ledger_pattern(std::string_view schedule_uuid);
std::string schedule_lot_ledger_pattern(std::string_view lot_uuid, std::string_view schedule_uuid);

// The new row (its `brovika_event_uuid` is the "schedule.create" event's uuid). The number is
// taken first and stays used; the row, the reservations and the event are one transaction.
Result<LocalScheduleRow> create_local_schedule(sqlite3* conn, const Stamps& s,
                                               const CreateLocalScheduleInput& input,
                                               std::string_view outbox_payload);

// The event uuid of each write below.
Result<std::string> mark_schedule_weighed(sqlite3* conn, const Stamps& s, std::int64_t number,
                                          double kg);
Result<std::string> weigh_in_schedule(sqlite3* conn, const Stamps& s, std::int64_t number,
                                      double kg, std::optional<std::int64_t> agtron_whole,
                                      std::optional<std::int64_t> agtron_ground);
Result<std::string> cancel_schedule(sqlite3* conn, const Stamps& s, std::int64_t number);

// Sets `roast_status` of the local row; `failure` names the step.
Result<void> set_schedule_status(sqlite3* conn, std::int64_t local_num, std::string_view status,
                                 const char* failure);

// The statuses a local batch goes through while it is roasted, each with its step's failure.
struct ScheduleStatus {
    const char* word;
    const char* failure;
};
inline constexpr ScheduleStatus kScheduleActive{"active", "marking local schedule in progress"};
inline constexpr ScheduleStatus kSchedulePlanned{"planned", "reverting local schedule to planned"};
inline constexpr ScheduleStatus kScheduleRoasted{"roasted", "marking local schedule roasted"};
inline constexpr ScheduleStatus kScheduleCompleted{"completed", "marking local schedule completed"};

// false when neither number gives a key (nothing written).
Result<bool> set_schedule_target(sqlite3* conn, const Stamps& s,
                                 std::optional<std::int64_t> schedule_id,
                                 std::optional<std::int64_t> local_num,
                                 const std::optional<std::string>& target_json);
Result<std::optional<std::string>> get_schedule_target(sqlite3* conn,
                                                       std::optional<std::int64_t> schedule_id,
                                                       std::optional<std::int64_t> local_num);

}  // namespace brovika::db
