#pragma once
// The journal of the roast under way (db/roast_journal): written as the roast goes, offered at
// the next start, dropped once the roast is stored or given up. Each function answers the
// compact JSON text of its result; the journal argument defaults to the real data folder.
#include <span>
#include <string>

#include "commands/row.hpp"
#include "core/error.hpp"
#include "db/database.hpp"
#include "db/roast_journal.hpp"

namespace brovika::commands {

// roast_journal_write: null. `start` begins a new journal with the entry (the roast's first),
// else the entry is appended to the journal begun before.
Result<std::string> roast_journal_write(const std::string& entry_json, bool start,
                                        const db::RoastJournal& journal = db::RoastJournal());

// roast_journal_get: null, or {"uuid", "entries": [entry, ...], "torn"}. A journal whose roast
// the archive already holds (the program ended between storing it and dropping the journal) is
// removed and answers null.
Result<std::string> roast_journal_get(db::Database& db,
                                      const db::RoastJournal& journal = db::RoastJournal());

// roast_journal_discard: null.
Result<std::string> roast_journal_discard(const db::RoastJournal& journal = db::RoastJournal());

struct RoastJournalWriteArgs {
    std::string entryJson;
    bool start = false;
};

// Writes go to the blocking pool and never wait on the database strand; the read checks the
// archive and so runs on the strand.
std::span<const Row> roast_journal_rows();

}  // namespace brovika::commands
