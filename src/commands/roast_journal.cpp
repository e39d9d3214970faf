/*
 * Passes the journal of a roast between the page and its store, and decides on reading whether it
 * is still worth offering. Writing and discarding touch the journal alone; reading also asks the
 * database whether the roast is stored, and drops the journal if it is. The answer null stands
 * both for a finished write or discard and for nothing to offer.
 */
#include "commands/roast_journal.hpp"

#include "core/log.hpp"

namespace brovika::commands {

Result<std::string> roast_journal_write(const std::string& entry_json, bool start,
                                        const db::RoastJournal& journal) {
    // The page appends about once a second; each append reaches the disk before the answer, so a
    // power cut loses at most that last second.
    auto written = start ? journal.begin(entry_json) : journal.append(entry_json, true);
    if (!written) return fail(written.error());
    return std::string("null");
}

Result<std::string> roast_journal_get(db::Database& db, const db::RoastJournal& journal) {
    auto contents = journal.read();
    if (!contents) return fail(contents.error());
    // A successful read without a value means there is no journal, which is not an error.
    if (!*contents) return std::string("null");
    const db::RoastJournalContents& found = **contents;
    // The lock covers the lookup alone; the journal is dropped and the answer built after it.
    auto stored = db.with_lock([&](sqlite3* conn) { return db::roast_stored(conn, found.uuid); });
    if (!stored) return fail(stored.error());
    if (*stored) {
        // A failed discard fails the whole call, so a stored roast is not offered again even then.
        if (auto r = journal.discard(); !r) return fail(r.error());
        BROVIKA_EVENT(log::Level::Info, "kalvetra_brovika_lib::roast_journal",
                      "dropped the journal of a roast already stored",
                      {"uuid", log::quoted(found.uuid)});
        return std::string("null");
    }
    // Every entry was read back as one JSON object, so it goes out as it stands.
    std::string out = R"({"uuid":)" + json_string(found.uuid) + R"(,"entries":[)";
    // Entries are joined unquoted, as they are JSON already: two entries A and B give [A,B], and
    // none gives [].
    for (std::size_t i = 0; i < found.entries.size(); ++i) {
        if (i > 0) out += ',';
        out += found.entries[i];
    }
    out += R"(],"torn":)";
    out += found.torn ? "true}" : "false}";
    return out;
}

Result<std::string> roast_journal_discard(const db::RoastJournal& journal) {
    if (auto r = journal.discard(); !r) return fail(r.error());
    return std::string("null");
}

namespace {

void on_write(Call& c, const RoastJournalWriteArgs& a) {
    c.answer(roast_journal_write(a.entryJson, a.start));
}
void on_get(Call& c, db::Database& db) { c.answer(roast_journal_get(db)); }
void on_discard(Call& c) { c.answer(roast_journal_discard()); }

// Only on_get takes a Database, so row() gives a state key and lookup to its row alone.
constexpr Row kRows[] = {
    row<&on_write>("roast_journal_write", Runs::blocking,
                   arg<&RoastJournalWriteArgs::entryJson>("entryJson"),
                   arg<&RoastJournalWriteArgs::start>("start")),
    row<&on_get>("roast_journal_get", Runs::serial),
    row<&on_discard>("roast_journal_discard", Runs::blocking),
};

}  // namespace

std::span<const Row> roast_journal_rows() { return kRows; }

}  // namespace brovika::commands
