#pragma once
// The command table: the bridge's allow-list. Each area under src/commands declares its own rows;
// this merges them into one lookup, sorted by name length and then bytes.
#include <span>
#include <string_view>
#include <vector>

#include "commands/row.hpp"
#include "core/error.hpp"

namespace brovika {

class CommandTable {
public:
    // Merges the areas' rows; a name declared twice is refused, naming it.
    static Result<CommandTable> merge(std::span<const std::span<const commands::Row>> areas);

    // Exact match by length and bytes; allocates nothing, hashes nothing. nullptr for any other
    // name (no trimming, no case folding, no prefixes).
    const commands::Row* find(std::string_view name) const noexcept;

    // Every row, by name length and then bytes.
    std::span<const commands::Row* const> rows() const { return by_name_; }

private:
    std::vector<const commands::Row*> by_name_;
};

// The application's table: the rows of every area, merged on first use. run() builds it before
// the window opens, so a name declared twice stops the start-up.
const CommandTable& command_table();

// The log target of the row's area ("kalvetra_brovika_lib::settings", ...); the library's own
// for a row of no area.
std::string_view command_log_target(const commands::Row& row) noexcept;

// command_table().find(name)
const commands::Row* find_command(std::string_view name) noexcept;

}  // namespace brovika
