/*
 * Keeps a roast under way as newline-terminated JSON objects in one file, so that an entry cut
 * short shows by its missing newline. A journal starts with begin, whose entry must carry a uuid;
 * append then adds to the file and refuses when there is none, read answers the leading run of
 * good lines, and discard deletes the file. These four resolve the path first and touch the file
 * under one process-wide mutex. roast_stored asks the database instead whether a uuid has reached
 * the roasts table.
 */
#include "db/roast_journal.hpp"

#include <mutex>

#include <nlohmann/json.hpp>

#include "db/database.hpp"
#include "db/sqlite.hpp"
#include "json/value.hpp"
#include "platform/files.hpp"

namespace brovika::db {

namespace fs = std::filesystem;

namespace {

// One journal per data folder and the page writes it from one place, but its commands run on
// the strand and the blocking pool alike: a write never interleaves with a read or a discard.
std::mutex g_journal_mutex;

// An entry as stored: a JSON object on one line. Answers the object.
Result<nlohmann::json> entry_object(std::string_view entry) {
    // JSON allows line breaks between tokens. Stored as it stands, such an entry would become two
    // lines, and read would drop the first half and everything after it as damage.
    if (entry.find_first_of("\r\n") != std::string_view::npos)
        return fail("a journal entry is one line of JSON");
    auto value = json::parse_value(entry);
    if (!value) return fail(value.error().to_string());
    if (!value->is_object()) return fail("a journal entry is a JSON object");
    return std::move(*value);
}

// A missing, non-string or empty uuid all give nullopt, so begin and read hold a first entry to
// the same test.
std::optional<std::string> uuid_of(const nlohmann::json& head) {
    const auto it = head.find("uuid");
    if (it == head.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return std::nullopt;
    return it->get<std::string>();
}

// Events are what the operator marked: they reach the disk before the page goes on.
bool carries_events(const nlohmann::json& entry) {
    // An empty array counts as no event: {"events":[]} is flushed only when the caller passes
    // `sync`.
    const auto it = entry.find("events");
    return it != entry.end() && it->is_array() && !it->empty();
}

}  // namespace

RoastJournal::RoastJournal() : RoastJournal([] { return project_data_dir(); }) {}

RoastJournal::RoastJournal(DataDir data_dir) : data_dir_(std::move(data_dir)) {}

Result<fs::path> RoastJournal::file() const {
    auto dir = data_dir_();
    if (!dir) return fail(dir.error());
    return *dir / kRoastJournalFile;
}

Result<void> RoastJournal::begin(std::string_view entry) const {
    constexpr const char* kContext = "starting the roast journal";
    auto head = entry_object(entry);
    if (!head) return fail(head.error().context(kContext));
    if (!uuid_of(*head)) return fail(Error("its first entry names no `uuid`").context(kContext));
    auto path = file();
    if (!path) return fail(path.error().context(kContext));
    std::string line(entry);
    line += '\n';
    std::lock_guard lock(g_journal_mutex);
    if (auto r = platform::create_private_dirs(path->parent_path()); !r)
        return fail(r.error().context(kContext));
    if (auto r = platform::write_file_atomic(*path, line); !r)
        return fail(r.error().context(kContext));
    return {};
}

Result<void> RoastJournal::append(std::string_view entry, bool sync) const {
    constexpr const char* kContext = "writing to the roast journal";
    auto object = entry_object(entry);
    if (!object) return fail(object.error().context(kContext));
    auto path = file();
    if (!path) return fail(path.error().context(kContext));
    std::string line(entry);
    line += '\n';
    std::lock_guard lock(g_journal_mutex);
    std::error_code ec;
    // Appended entries are not checked for a uuid, so one must not become the first line: read
    // would call that journal damaged.
    if (!fs::exists(fs::symlink_status(*path, ec))) return fail("no roast journal is open");
    if (auto r = platform::append_to_file(*path, line, sync || carries_events(*object)); !r)
        return fail(r.error().context(kContext));
    return {};
}

Result<std::optional<RoastJournalContents>> RoastJournal::read() const {
    constexpr const char* kContext = "reading the roast journal";
    auto path = file();
    if (!path) return fail(path.error().context(kContext));
    std::string text;
    {
        // The lock covers fetching the bytes alone; the parsing below works on the copy and does
        // not hold up an append.
        std::lock_guard lock(g_journal_mutex);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(*path, ec))) return std::nullopt;
        auto read = platform::read_file(*path);
        if (!read) return fail(read.error().context(kContext));
        text = std::move(*read);
    }
    RoastJournalContents out;
    std::string_view rest = text;
    // Walks line by line and stops at the first bad one. With {"uuid":"a"}, {"t":1} and a final
    // {"t" without its newline, the result is uuid a, two entries and torn set.
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        // Only a line with its end was written whole.
        if (end == std::string_view::npos) {
            out.torn = true;
            break;
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        auto object = entry_object(line);
        // A first line without a uuid is turned into a failure here, so the check below treats it
        // like an unparsable line and leaves `entries` empty.
        if (object && out.entries.empty()) {
            auto uuid = uuid_of(*object);
            if (!uuid)
                object = fail("no uuid");
            else
                out.uuid = std::move(*uuid);
        }
        if (!object) {
            out.torn = true;
            break;
        }
        out.entries.emplace_back(line);
    }
    // An empty file ends here too. Once one entry is good, damage further on only sets `torn`.
    if (out.entries.empty()) return fail(Error("the roast journal is damaged").context(kContext));
    return out;
}

Result<void> RoastJournal::discard() const {
    auto path = file();
    if (!path) return fail(path.error().context("removing the roast journal"));
    std::lock_guard lock(g_journal_mutex);
    std::error_code ec;
    // Removing a file that is not there sets no error, so `ec` stands for real failures alone.
    fs::remove(*path, ec);
    if (ec) return fail(Error(ec.message()).context("removing the roast journal"));
    return {};
}

Result<bool> roast_stored(sqlite3* conn, std::string_view local_uuid) {
    auto found =
        query_text(conn, "SELECT local_uuid FROM roasts WHERE local_uuid = ?1", local_uuid);
    if (!found) return fail(found.error());
    return found->has_value();
}

}  // namespace brovika::db
