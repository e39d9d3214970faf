#pragma once
// The cloud row id argument, apart from row.hpp since it holds a JSON tree and so needs the full
// JSON header.
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/args.hpp"
#include "json/error.hpp"

namespace brovika::commands {

// A cloud row id: a JSON integer that fits a signed 64-bit id, or a JSON string; kept as it came.
struct CloudId {
    nlohmann::json value;
};

}  // namespace brovika::commands

template <>
struct brovika::bridge::ArgTraits<brovika::commands::CloudId> {
    static constexpr std::string_view name = "CloudId";
    static json::ReadResult<commands::CloudId> read(const nlohmann::json& v);
};
