// The journal of the roast under way in a real data folder: begun, appended to, read back whole
// after a write cut short, refused when an entry is no one-line object, and dropped when the
// archive already holds its roast.
#include "commands/roast_journal.hpp"

#include <gtest/gtest.h>

#include <string>

#include "inventory_support.hpp"
#include "support/files.hpp"

namespace brovika::testing {
namespace {

namespace fs = std::filesystem;

// Runs the journal commands on a real folder: the journal lies beside the Shop's database file, so
// a test can read, overwrite or look for the very file the commands use. write and get flatten a
// Result into one string, so one comparison covers both the outcome and its text.
class Journal : public ::testing::Test {
protected:
    fs::path dir() const { return shop.file().parent_path(); }
    fs::path file() const { return dir() / db::kRoastJournalFile; }
    // The folder is looked up when the lambda is called, not here: shop is declared below and
    // constructed after journal, so a path taken now would read a Shop that does not exist yet.
    db::RoastJournal journal{[this]() -> Result<fs::path> { return dir(); }};

    std::string write(const std::string& entry, bool start) {
        auto r = commands::roast_journal_write(entry, start, journal);
        return r ? "ok: " + *r : "err: " + r.error().message();
    }
    std::string get() {
        auto r = commands::roast_journal_get(shop.database(), journal);
        return r ? "ok: " + *r : "err: " + r.error().message();
    }

    Shop shop;
};

constexpr const char* kHead = R"({"uuid":"r1","events":[{"type":"charge"}],"samples":[[0,1]]})";

TEST_F(Journal, EntriesComeBackInOrderAndANewRoastReplacesTheOld) {
    EXPECT_EQ(get(), "ok: null");
    ASSERT_EQ(write(kHead, true), "ok: null");
    ASSERT_EQ(write(R"({"samples":[[1,2],[2,3]]})", false), "ok: null");
    ASSERT_EQ(write(R"({"events":[{"type":"dryEnd"}]})", false), "ok: null");
    // The uuid is lifted out of the first entry, and the entries themselves come back verbatim,
    // the first one included.
    EXPECT_EQ(get(), std::string(R"(ok: {"uuid":"r1","entries":[)") + kHead +
                         R"(,{"samples":[[1,2],[2,3]]},{"events":[{"type":"dryEnd"}]}],)"
                         R"("torn":false})");
    EXPECT_EQ(mode_of(file()), 0600u);

    ASSERT_EQ(write(R"({"uuid":"r2"})", true), "ok: null");
    EXPECT_EQ(get(), R"(ok: {"uuid":"r2","entries":[{"uuid":"r2"}],"torn":false})");

    ASSERT_EQ(commands::roast_journal_discard(journal).value_or("?"), "null");
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(get(), "ok: null");
    // Discarding with no file left is a success too, so a caller need not check first.
    EXPECT_EQ(commands::roast_journal_discard(journal).value_or("?"), "null");
}

TEST_F(Journal, RefusesWhatIsNoOneLineObjectAndChangesNothing) {
    struct Case {
        const char* entry;
        bool start;
        const char* error;
    };
    // The first case needs a folder without a journal and must stay first: the later ones leave a
    // file behind. The entry with a line break is valid JSON, but would take two lines in a file
    // that holds one entry per line.
    const Case cases[] = {
        {R"({"samples":[]})", false, "no roast journal is open"},
        {R"({"events":[]})", true, "starting the roast journal"},
        {R"({"uuid":""})", true, "starting the roast journal"},
        {R"({"uuid":"r9",)", true, "starting the roast journal"},
        {"[1,2]", false, "writing to the roast journal"},
        {"{\"samples\":\n[]}", false, "writing to the roast journal"},
        {"not json", false, "writing to the roast journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        if (std::string(c.error) == "no roast journal is open") {
            EXPECT_EQ(write(c.entry, c.start), std::string("err: ") + c.error);
            continue;
        }
        ASSERT_EQ(write(kHead, true), "ok: null");
        EXPECT_EQ(write(c.entry, c.start), std::string("err: ") + c.error);
        // A refused start must leave the old journal too, so the file is compared byte for byte.
        EXPECT_EQ(read_text(file()), std::string(kHead) + "\n");
    }
}

TEST_F(Journal, AWriteCutShortIsLeftOutAndSoIsADamagedLineWithAllAfterIt) {
    struct Case {
        const char* tail;  // what follows two whole entries on disk
        const char* entries;
        bool torn;
    };
    const std::string head = std::string(kHead) + "\n" + R"({"samples":[[1,2]]})" + "\n";
    const std::string whole = std::string(kHead) + R"(,{"samples":[[1,2]]})";
    // The newline is what makes an entry whole: `{"samples":[[2,3]]}` counts as torn without it
    // and as a third entry with it. After the garbage line even a well-formed entry is dropped.
    const Case cases[] = {
        {"", "", false},
        {R"({"samples":[[2,)", "", true},
        {R"({"samples":[[2,3]]})", "", true},
        {"garbage\n{\"samples\":[[3,4]]}\n", "", true},
        {"{\"samples\":[[2,3]]}\n", R"(,{"samples":[[2,3]]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        db::testing::write_text(file(), head + c.tail);
        EXPECT_EQ(get(), std::string(R"(ok: {"uuid":"r1","entries":[)") + whole + c.entries +
                             R"(],"torn":)" + (c.torn ? "true" : "false") + "}");
    }
    // A first line that names no roast leaves nothing to offer.
    db::testing::write_text(file(), R"({"samples":[]})"
                                    "\n");
    // The line is a whole JSON object, yet without a uuid the answer is an error, not null.
    EXPECT_EQ(get(), "err: reading the roast journal");
}

TEST_F(Journal, TheJournalOfARoastAlreadyStoredIsDroppedSilently) {
    ASSERT_EQ(write(kHead, true), "ok: null");
    ASSERT_EQ(shop.call("roasts_insert", R"({"localUuid":"other","payloadJson":"{}"})"),
              "ok: null");
    // A stored roast with another uuid must not drop the journal; only r1, the uuid in kHead,
    // does.
    EXPECT_NE(get(), "ok: null");
    ASSERT_EQ(shop.call("roasts_insert", R"({"localUuid":"r1","payloadJson":"{}"})"), "ok: null");
    EXPECT_EQ(get(), "ok: null");
    EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
}  // namespace brovika::testing
