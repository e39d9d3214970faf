#include "app/command_table.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "commands/app_update.hpp"
#include "commands/backup.hpp"
#include "commands/hardware.hpp"
#include "commands/inventory.hpp"
#include "commands/settings.hpp"
#include "commands/shell.hpp"
#include "core/log.hpp"

namespace brovika {

namespace {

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
    if (it == by_name_.end() || (*it)->name != name) return nullptr;
    return *it;
}

const CommandTable& command_table() {
    static const CommandTable table = [] {
        const std::span<const commands::Row> areas[] = {
            commands::app_update_rows(), commands::shell_rows(),    commands::settings_rows(),
            commands::backup_rows(),     commands::hardware_rows(), commands::inventory_rows(),
        };
        auto merged = CommandTable::merge(areas);
        if (!merged) log::fatal("building the command table: " + merged.error().message());
        return std::move(*merged);
    }();
    return table;
}

const commands::Row* find_command(std::string_view name) noexcept {
    return command_table().find(name);
}

}  // namespace brovika
