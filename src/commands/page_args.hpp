#pragma once
// The members of the page object a list command takes: each read by the reader its key names,
// any other key refused, every refusal naming the member.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "json/value.hpp"

namespace brovika::commands {

// The most rows one page answers.
inline constexpr std::int64_t kMostRows = 1000;

using PageMember = std::function<json::ReadResult<void>(const nlohmann::json&)>;
json::ReadResult<void> read_page(const nlohmann::json& v,
                                 std::initializer_list<std::pair<std::string_view, PageMember>> by);

PageMember integer_in(std::int64_t& into, std::int64_t low, std::int64_t high);
// A search text without the blanks around it; null searches for nothing.
PageMember text_in(std::string& into);
// A chosen value; null chooses none.
PageMember choice_in(std::optional<std::string>& into);
// A calendar day as YYYY-MM-DD; null sets no bound.
PageMember day_in(std::optional<std::string>& into);
PageMember flag_in(bool& into);
PageMember direction_in(bool& descending);

}  // namespace brovika::commands
