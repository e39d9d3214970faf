#pragma once
// The roast under way, kept beside the database as it goes: a file of JSON lines in the data
// folder, one entry per line, begun afresh at CHARGE and appended to about once a second, so a
// crash of the program loses at most the last second of it. The page owns what an entry holds;
// this keeps the lines whole. The first entry names the roast's session uuid in `uuid`.
//
// A file and not a table: its appends never queue on the database strand behind the page's
// lists and saves, and a backup or a restore never carries a roast under way along.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "core/error.hpp"

namespace brovika::db {

inline constexpr const char* kRoastJournalFile = "roast-journal.jsonl";

// What a journal holds: its roast's uuid and its entries, each a JSON object's text, in order.
struct RoastJournalContents {
    std::string uuid;
    std::vector<std::string> entries;
    // A last line cut short by a crash, or a damaged line and everything after it, was left
    // out.
    bool torn = false;
};

class RoastJournal {
public:
    using DataDir = std::function<Result<std::filesystem::path>()>;

    // In the real data folder.
    RoastJournal();
    explicit RoastJournal(DataDir data_dir);

    // Replaces any journal by one holding `entry` alone, in one step: a reader sees the old
    // journal or the new one. The entry must be a JSON object on one line with a text `uuid`.
    // "starting the roast journal".
    Result<void> begin(std::string_view entry) const;

    // Adds one entry (a JSON object on one line) to the journal begun before; `sync` flushes it
    // to disk before answering. "writing to the roast journal"; without a journal "no roast
    // journal is open".
    Result<void> append(std::string_view entry, bool sync) const;

    // The journal, or nullopt when there is none. A first line that is no entry with a uuid
    // fails with "the roast journal is damaged". "reading the roast journal".
    Result<std::optional<RoastJournalContents>> read() const;

    // Removes the journal; none there is no failure. "removing the roast journal".
    Result<void> discard() const;

    Result<std::filesystem::path> file() const;

private:
    DataDir data_dir_;
};

// Whether the archive holds a roast under that local uuid.
Result<bool> roast_stored(sqlite3* conn, std::string_view local_uuid);

}  // namespace brovika::db
