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

namespace brovika::commands {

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
