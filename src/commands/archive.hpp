#pragma once
// The roast archive, the coffee profiles and the cuppings. Every command runs on the database
// strand and holds the lock for its whole body; a failure answers its outermost context message.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/row.hpp"
#include "db/cells.hpp"
#include "db/profiles.hpp"
#include "db/roasts.hpp"

namespace brovika::commands {

// Records read into cells in their member order (the db layer's functions say which).
struct LocalCoffeeProfile {
    db::CellRow cells;
};
struct CloudCoffeeProfileRow {
    db::CellRow cells;
};
struct LocalCupping {
    db::CellRow cells;
};
struct CloudCuppingRow {
    db::CellRow cells;
};

// The page a list screen shows, as the page asks for it (an object of optional members):
// "offset" (0 or more), "limit" (1 to 1000, default 50), "search", the filters, "orderBy" and
// "direction" ("desc" or "asc"). Any other member is refused.
//   roasts: "coffee", "operator", "machine", "profile", "schedules" (schedule references, at
//   most 1000); orderBy "startedAt" or "createdAt"
//   cuppings: "coffee", "cupper", "minScore", "dateFrom" (YYYY-MM-DD); orderBy "cuppingDate"
//   or "totalScore"
struct RoastPage {
    db::RoastPageQuery query;
};
struct CuppingPage {
    db::CuppingPageQuery query;
};

}  // namespace brovika::commands

template <>
struct brovika::bridge::ArgTraits<brovika::commands::LocalCoffeeProfile> {
    static constexpr std::string_view name = "LocalCoffeeProfile";
    static json::ReadResult<commands::LocalCoffeeProfile> read(const nlohmann::json& v);
};
template <>
struct brovika::bridge::ArgTraits<std::vector<brovika::commands::CloudCoffeeProfileRow>> {
    static constexpr std::string_view name = "array of CloudCoffeeProfileRow";
    static json::ReadResult<std::vector<commands::CloudCoffeeProfileRow>> read(
        const nlohmann::json& v);
};
template <>
struct brovika::bridge::ArgTraits<brovika::commands::LocalCupping> {
    static constexpr std::string_view name = "LocalCupping";
    static json::ReadResult<commands::LocalCupping> read(const nlohmann::json& v);
};
template <>
struct brovika::bridge::ArgTraits<std::vector<brovika::commands::CloudCuppingRow>> {
    static constexpr std::string_view name = "array of CloudCuppingRow";
    static json::ReadResult<std::vector<commands::CloudCuppingRow>> read(const nlohmann::json& v);
};

template <>
struct brovika::bridge::ArgTraits<brovika::commands::RoastPage> {
    static constexpr std::string_view name = "RoastPage";
    static json::ReadResult<commands::RoastPage> read(const nlohmann::json& v);
};
template <>
struct brovika::bridge::ArgTraits<brovika::commands::CuppingPage> {
    static constexpr std::string_view name = "CuppingPage";
    static json::ReadResult<commands::CuppingPage> read(const nlohmann::json& v);
};

namespace brovika::commands {

// Without a page the whole list is answered as an array, as it always was; with one, the object
// {"rows": [...], "total": n} with the number of rows that pass the page's filters.
struct RoastListArgs {
    std::optional<RoastPage> page;
};
struct CuppingListArgs {
    std::optional<CuppingPage> page;
};

// With `outboxPayload` the finished roast is stored whole: its record, its "roast.complete"
// event and, when given, the local batch's status and the green lot's depletion.
struct RoastInsertArgs {
    std::string localUuid;
    std::string payloadJson;
    std::optional<std::string> outboxPayload;
    std::optional<std::int64_t> scheduleLocalNum;
    std::optional<std::string> scheduleStatus;  // "completed" or "roasted"
    std::optional<std::string> lotLocalUuid;
    std::optional<double> greenGrams;
};
struct RoastGetArgs {
    std::string localUuid;
};
struct ProfileRowsArgs {
    std::vector<CloudCoffeeProfileRow> rows;
};
struct ProfileCreateArgs {
    LocalCoffeeProfile input;
    std::string outboxPayload;
};
struct CuppingRowsArgs {
    std::vector<CloudCuppingRow> rows;
};
struct CuppingCreateArgs {
    LocalCupping input;
    std::string outboxPayload;
};

std::span<const Row> archive_rows();

}  // namespace brovika::commands
