#pragma once
// The schedules area: schedules made on this installation (numbers, creation with its green
// reservation, weighing, status, weigh-in, cancellation) and the target curves of schedules.
// Every command runs on the database strand and holds the lock for its whole body, except the
// status commands for a cloud number, which answer null at once.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "commands/row.hpp"
#include "db/schedules.hpp"
#include "json/writer.hpp"

// The record of a local creation, as an object of its 13 fields or an array of them in order.
template <>
struct brovika::bridge::ArgTraits<brovika::db::CreateLocalScheduleInput> {
    static constexpr std::string_view name = "CreateLocalScheduleInput";
    static json::ReadResult<db::CreateLocalScheduleInput> read(const nlohmann::json& v);
};

namespace brovika::commands {

// The page the schedule screen shows of the rows without a cloud id (an object of optional
// members): "offset" (0 or more), "limit" (1 to 1000, default 50), "search", "showCompleted"
// (true or false, default false), "dateFrom" and "dateTo" (YYYY-MM-DD, both ends within),
// "operator", "machine" and "profile". Any other member is refused.
struct UnsyncedPage {
    db::UnsyncedPageQuery query;
};

}  // namespace brovika::commands

template <>
struct brovika::bridge::ArgTraits<brovika::commands::UnsyncedPage> {
    static constexpr std::string_view name = "UnsyncedPage";
    static json::ReadResult<commands::UnsyncedPage> read(const nlohmann::json& v);
};

namespace brovika::commands {

// Without a page the whole list is answered as an array, as it always was; with one, the object
// {"rows": [...], "total": n} with the number of rows that pass the page's filters.
struct ListUnsyncedArgs {
    std::optional<UnsyncedPage> page;
};

// The 22 members in their order; a non-finite number as null.
void write_schedule_row(json::Writer& w, const db::LocalScheduleRow& row);

struct CreateScheduleArgs {
    db::CreateLocalScheduleInput input;
    std::string outboxPayload;
};
struct ScheduleNumArgs {
    std::int64_t scheduleLocalNum = 0;
};
struct WeighOutArgs {
    std::int64_t scheduleLocalNum = 0;
    double actualGreenKg = 0;
};
struct WeighInArgs {
    std::int64_t scheduleLocalNum = 0;
    double roastedWeightKg = 0;
    std::optional<std::int64_t> agtronWhole;
    std::optional<std::int64_t> agtronGround;
};
struct ScheduleUuidArgs {
    std::string localUuid;
};
struct TargetSetArgs {
    std::optional<std::int64_t> scheduleId;
    std::optional<std::int64_t> scheduleLocalNum;
    std::optional<std::string> targetJson;
};
struct TargetGetArgs {
    std::optional<std::int64_t> scheduleId;
    std::optional<std::int64_t> scheduleLocalNum;
};

std::span<const Row> schedules_rows();

}  // namespace brovika::commands
