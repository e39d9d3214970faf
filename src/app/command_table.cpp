/*
 * Collects the command rows declared by the separate areas into one sorted index of pointers and
 * answers exact-name lookups from it. The list in areas() serves twice: command_table() merges its
 * rows once, and command_log_target() walks it again to find which area a row came from. Both rely
 * on the address of the original row, so rows must stay where they are for as long as the table is
 * used.
 */
#include "app/command_table.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "commands/app_update.hpp"
#include "commands/archive.hpp"
#include "commands/backup.hpp"
#include "commands/connections.hpp"
#include "commands/discovery.hpp"
#include "commands/hardware.hpp"
#include "commands/inventory.hpp"
#include "commands/roast_journal.hpp"
#include "commands/schedules.hpp"
#include "commands/settings.hpp"
#include "commands/window.hpp"
#include "core/log.hpp"

namespace brovika {

namespace {

// Each area's rows and the log target its failures go under.
struct Area {
    std::string_view target;
    std::span<const commands::Row> rows;
};

// A new area has to be listed here; otherwise find_command() does not know its commands and its
// rows log under log::kTargetLib.
std::span<const Area> areas() {
    static const Area list[] = {
        {"kalvetra_brovika_lib::app_update", commands::app_update_rows()},
        {"kalvetra_brovika_lib::shell", commands::window_rows()},
        {"kalvetra_brovika_lib::settings", commands::settings_rows()},
        {"kalvetra_brovika_lib::backup", commands::backup_rows()},
        {"kalvetra_brovika_lib::hardware", commands::hardware_rows()},
        {"kalvetra_brovika_lib::inventory", commands::inventory_rows()},
        {"kalvetra_brovika_lib::schedules", commands::schedules_rows()},
        {"kalvetra_brovika_lib::archive", commands::archive_rows()},
        {"kalvetra_brovika_lib::roast_journal", commands::roast_journal_rows()},
        {"kalvetra_brovika_lib::discovery", commands::discovery_rows()},
        {"kalvetra_brovika_lib::connections::usb_serial", commands::connections_rows()},
    };
    return list;
}

// Length decides before bytes, so "zoom" sorts ahead of "about" (4 < 5). merge() sorts and find()
// searches by this same order; if the two differed, lower_bound would miss names.
constexpr bool shorter_or_before(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

Result<CommandTable> CommandTable::merge(std::span<const std::span<const commands::Row>> areas) {
    CommandTable table;
    for (const auto& area : areas)
        for (const commands::Row& row : area) table.by_name_.push_back(&row);
    std::stable_sort(table.by_name_.begin(), table.by_name_.end(),
                     [](const commands::Row* a, const commands::Row* b) {
                         return shorter_or_before(a->name, b->name);
                     });
    // The sort has put equal names side by side, so comparing neighbours is enough to find a
    // duplicate.
    const auto twice = std::adjacent_find(
        table.by_name_.begin(), table.by_name_.end(),
        [](const commands::Row* a, const commands::Row* b) { return a->name == b->name; });
    if (twice != table.by_name_.end())
        return fail(fmt::format("command `{}` is declared twice", (*twice)->name));
    return table;
}

const commands::Row* CommandTable::find(std::string_view name) const noexcept {
    const auto it = std::lower_bound(by_name_.begin(), by_name_.end(), name,
                                     [](const commands::Row* row, std::string_view n) {
                                         return shorter_or_before(row->name, n);
                                     });
    // lower_bound gives the first row not ordered before the name, which may be another command or
    // the end, so both are ruled out.
    if (it == by_name_.end() || (*it)->name != name) return nullptr;
    return *it;
}

const CommandTable& command_table() {
    static const CommandTable table = [] {
        std::vector<std::span<const commands::Row>> rows;
        for (const Area& area : areas()) rows.push_back(area.rows);
        auto merged = CommandTable::merge(rows);
        if (!merged) log::fatal("building the command table: " + merged.error().message());
        return std::move(*merged);
    }();
    return table;
}

std::string_view command_log_target(const commands::Row& row) noexcept {
    for (const Area& area : areas()) {
        const auto* first = area.rows.data();
        // Matches by address, not by name: a copy of a Row belongs to no area.
        if (&row >= first && &row < first + area.rows.size()) return area.target;
    }
    return log::kTargetLib;
}

const commands::Row* find_command(std::string_view name) noexcept {
    return command_table().find(name);
}

}  // namespace brovika
