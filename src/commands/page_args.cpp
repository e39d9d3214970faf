/*
 * Reads the page object of a list command by handing each key that is present to the reader bound
 * to it. The readers are closures holding references to the caller's variables, so those variables
 * must outlive the read. An absent key leaves its variable as it was, so defaults are set
 * beforehand. Reading stops at the first refusal, when members accepted earlier are already
 * written, so the variables count only after a success.
 */
#include "commands/page_args.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace brovika::commands {

namespace {

// Checks the shape alone: 2024-99-99 passes, while 2024-2-1 fails on its length.
bool is_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

json::ReadResult<void> read_page(
    const nlohmann::json& v, std::initializer_list<std::pair<std::string_view, PageMember>> by) {
    if (!v.is_object()) return json::read_error("expected an object");
    for (const auto& [key, value] : v.items()) {
        const auto* found =
            std::find_if(by.begin(), by.end(), [&](const auto& m) { return m.first == key; });
        if (found == by.end()) return json::read_error(fmt::format("unknown member `{}`", key));
        if (auto r = found->second(value); !r)
            return json::read_error(fmt::format("`{}`: {}", key, r.error().message));
    }
    return {};
}

PageMember integer_in(std::int64_t& into, std::int64_t low, std::int64_t high) {
    return [&into, low, high](const nlohmann::json& v) -> json::ReadResult<void> {
        auto n = json::integer_from_value<std::int64_t>(v);
        // Both bounds are inclusive, and a value that does not read as an integer gets the same
        // refusal as one out of range.
        if (!n || *n < low || *n > high)
            return json::read_error(fmt::format("expected an integer from {} to {}", low, high));
        into = *n;
        return {};
    };
}

PageMember text_in(std::string& into) {
    return [&into](const nlohmann::json& v) -> json::ReadResult<void> {
        // Null leaves the target untouched, so it means an empty search only if the caller's
        // string starts empty.
        if (v.is_null()) return {};
        auto text = json::string_from_value(v);
        if (!text) return tl::unexpected(std::move(text.error()));
        // Blanks around a search find what the search without them finds.
        const auto first = text->find_first_not_of(" \t\r\n");
        // Text of blanks alone becomes empty. For two blanks, "ab" and one blank, the first kept
        // index is 2 and the last 3, so the length is 3 - 2 + 1 = 2.
        into = first == std::string::npos
                   ? std::string()
                   : text->substr(first, text->find_last_not_of(" \t\r\n") - first + 1);
        return {};
    };
}

PageMember choice_in(std::optional<std::string>& into) {
    return [&into](const nlohmann::json& v) -> json::ReadResult<void> {
        if (v.is_null()) return {};
        auto text = json::string_from_value(v);
        if (!text) return tl::unexpected(std::move(text.error()));
        // Whatever string arrives is stored, an empty one included; it is not compared with a list
        // of choices here.
        into = std::move(*text);
        return {};
    };
}

PageMember day_in(std::optional<std::string>& into) {
    return [&into](const nlohmann::json& v) -> json::ReadResult<void> {
        if (v.is_null()) return {};
        // The type is tested first because get_ref throws on a value that is not a string.
        if (!v.is_string() || !is_day(v.get_ref<const std::string&>()))
            return json::read_error("expected a date as YYYY-MM-DD");
        into = v.get<std::string>();
        return {};
    };
}

PageMember flag_in(bool& into) {
    return [&into](const nlohmann::json& v) -> json::ReadResult<void> {
        if (!v.is_boolean()) return json::read_error("expected true or false");
        into = v.get<bool>();
        return {};
    };
}

PageMember direction_in(bool& descending) {
    return [&descending](const nlohmann::json& v) -> json::ReadResult<void> {
        // A value of another type compares unequal to both words, so null is refused here, unlike
        // in the text and day readers.
        if (v == "desc" || v == "asc") {
            descending = v == "desc";
            return {};
        }
        return json::read_error("expected \"desc\" or \"asc\"");
    };
}

}  // namespace brovika::commands
