// Settings and chart analyses through their command handlers, on a real database file.
#include "commands/settings.hpp"

#include <gtest/gtest.h>

#include "db/settings.hpp"
#include "support.hpp"

namespace brovika::db::testing {
namespace {

using commands::chart_analysis_get;
using commands::chart_analysis_save;
using commands::settings_all;
using commands::settings_get;
using commands::settings_set;

// A key that starts with an underscore is left out of the full list but can still be read by its
// name.
TEST(Settings, ReservedKeysStayHiddenFromTheListOnly) {
    Plant plant;
    Database& db = *plant.db;
    EXPECT_EQ(settings_all(db).value(), "{}");  // only the two reserved rows exist

    // The underscore in "a_b" is not the first character, so the key must stay listed. In an SQL
    // LIKE pattern a bare underscore matches any character, and a filter written that way would
    // hide this key too.
    ASSERT_TRUE(settings_set(db, "a_b", "1"));
    ASSERT_TRUE(settings_set(db, "_x", "secret-ish"));
    ASSERT_TRUE(settings_set(db, "ui.locale", "de-DE"));
    EXPECT_EQ(settings_all(db).value(), R"({"a_b":"1","ui.locale":"de-DE"})");
    EXPECT_EQ(settings_get(db, "_x").value(), "secret-ish");
    EXPECT_EQ(settings_get(db, "_schema_version").value(), "5");
}

TEST(Settings, SetReplacesAndEmptyTextClearsWithoutDeleting) {
    Plant plant;
    Database& db = *plant.db;
    // A successful write answers the JSON text null.
    ASSERT_EQ(settings_set(db, "theme", "dark").value(), "null");
    ASSERT_TRUE(settings_set(db, "theme", "light"));
    EXPECT_EQ(settings_get(db, "theme").value(), "light");
    ASSERT_TRUE(settings_set(db, "theme", ""));
    EXPECT_EQ(settings_get(db, "theme").value(), "");
    // Counting in the table itself shows that three saves under one key left one row, and that an
    // empty value is stored as such and not taken as a deletion.
    EXPECT_EQ(count(plant.conn(), "SELECT COUNT(*) FROM settings WHERE key = 'theme'"), 1);
    // quotes and SQL in keys and values are plain text
    ASSERT_TRUE(settings_set(db, "x'); DROP TABLE settings; --", "it's \"quoted\""));
    EXPECT_EQ(settings_get(db, "x'); DROP TABLE settings; --").value(), "it's \"quoted\"");
}

TEST(Settings, OptionalTextReplies) {
    Plant plant;
    ASSERT_TRUE(settings_set(*plant.db, "note", "line\n\"two\""));
    // Pairs a result with the reply expected from it: whether it succeeded, and its text.
    struct Case {
        Result<std::optional<std::string>> result;
        bool ok;
        std::string text;
    };
    // A stored text becomes a JSON string with its line break and quotes escaped, and a missing
    // one becomes null. The last result is an error built by hand, whose reply carries the outer
    // context and not the inner "cause".
    const std::vector<Case> cases = {
        {settings_get(*plant.db, "note"), true, R"("line\n\"two\"")"},
        {settings_get(*plant.db, "nothing"), true, "null"},
        {chart_analysis_get(*plant.db, "roast:none"), true, "null"},
        {Result<std::optional<std::string>>(fail(Error("cause").context("reading setting"))), false,
         "reading setting"},
    };
    for (const auto& c : cases) {
        auto answer = commands::optional_text_reply(c.result);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.text, c.text);
    }
}

TEST(ChartAnalysis, SaveStoresTextAsGivenAndBlankOrEmptyArrayClears) {
    struct Case {
        const char* shapes;
        std::optional<std::string> stored;
    };
    // Whether to clear is decided on the trimmed text, where nothing or exactly "[]" removes the
    // row. Any other text is stored untrimmed, as the last case shows with its outer spaces and
    // line break.
    const std::vector<Case> cases = {
        {"  [] \n", std::nullopt},
        {"[]", std::nullopt},
        {"", std::nullopt},
        {"\t\r\n", std::nullopt},
        {"\xC2\xA0[]\xE3\x80\x80", std::nullopt},  // no-break space and ideographic space
        {"[ ]", "[ ]"},                            // not exactly "[]" once trimmed
        {" [{\"id\":\"a_1\"}] \n", " [{\"id\":\"a_1\"}] \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shapes);
        Plant plant;
        Database& db = *plant.db;
        // A row is saved first, so that clearing has something to remove and storing has something
        // to replace.
        ASSERT_TRUE(chart_analysis_save(db, "roast:r1", "[{\"id\":\"old\"}]"));
        ASSERT_EQ(chart_analysis_save(db, "roast:r1", c.shapes).value(), "null");
        EXPECT_EQ(chart_analysis_get(db, "roast:r1").value(), c.stored);
        // An empty answer alone could also come from a row with an empty value; the count shows
        // that the row itself is gone.
        EXPECT_EQ(count(plant.conn(), "SELECT COUNT(*) FROM chart_analyses"), c.stored ? 1 : 0);
    }
}

TEST(ChartAnalysis, SecondSaveReplacesShapesAndStampsWholeSeconds) {
    Plant plant;
    Database& db = *plant.db;
    ASSERT_TRUE(chart_analysis_save(db, "profile:p", "[1]"));
    const auto first = count(plant.conn(), "SELECT updated_at FROM chart_analyses");
    ASSERT_TRUE(chart_analysis_save(db, "profile:p", "[2]"));
    const auto second = count(plant.conn(), "SELECT updated_at FROM chart_analyses");
    EXPECT_EQ(chart_analysis_get(db, "profile:p").value(), "[2]");
    EXPECT_EQ(count(plant.conn(), "SELECT COUNT(*) FROM chart_analyses"), 1);
    // Stamps are whole seconds written in milliseconds, so two saves within one second get equal
    // stamps and the later one is only required not to be smaller. The lower bound below rules out
    // a value counted in seconds, which would be about a thousand times smaller.
    EXPECT_GE(second, first);
    EXPECT_EQ(second % 1000, 0);
    EXPECT_GT(second, 1600000000000);
    // clearing a target that has no row is no failure
    EXPECT_TRUE(chart_analysis_save(db, "profile:none", "[]"));
}

TEST(Settings, StatementFailuresAnswerTheirContext) {
    Plant plant;
    Database& db = *plant.db;
    // Without their tables the statements cannot be prepared, so every command fails and must
    // answer with its own context.
    must_exec(plant.conn(), "DROP TABLE settings; DROP TABLE chart_analyses");
    EXPECT_EQ(settings_get(db, "k").error().message(), "reading setting");
    EXPECT_EQ(settings_set(db, "k", "v").error().message(), "writing setting");
    EXPECT_EQ(settings_all(db).error().message(), "preparing settings query");
    EXPECT_EQ(chart_analysis_get(db, "t").error().message(), "reading chart analysis");
    // Saving has two paths with separate contexts: "[1]" goes to the write and "[]" to the delete.
    EXPECT_EQ(chart_analysis_save(db, "t", "[1]").error().message(), "writing chart analysis");
    EXPECT_EQ(chart_analysis_save(db, "t", "[]").error().message(), "clearing chart analysis");
}

TEST(Settings, PoisonedLockAnswersEveryCommandWithoutTouchingTheFile) {
    Plant plant;
    Database& db = *plant.db;
    ASSERT_TRUE(settings_set(db, "theme", "dark"));
    ASSERT_TRUE(chart_analysis_save(db, "roast:r", "[1]"));
    const std::string before = dump(plant.conn());
    // An exception that leaves the callback poisons the lock and still reaches the caller, so it
    // is caught here for the test to go on.
    try {
        (void)db.with_lock([](sqlite3*) -> Result<void> { throw std::bad_alloc(); });
    } catch (const std::bad_alloc&) {
    }
    // The calls are wrapped in functions so that they run in the loop below, and each is reduced
    // to its message because the commands answer different types. The "light" and "[]" saves would
    // alter the dump if they got through.
    const std::vector<std::pair<const char*, std::function<std::string()>>> calls = {
        {"settings_get", [&] { return settings_get(db, "theme").error().message(); }},
        {"settings_set", [&] { return settings_set(db, "theme", "light").error().message(); }},
        {"settings_all", [&] { return settings_all(db).error().message(); }},
        {"chart_analysis_get", [&] { return chart_analysis_get(db, "roast:r").error().message(); }},
        {"chart_analysis_save",
         [&] { return chart_analysis_save(db, "roast:r", "[]").error().message(); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(call(), "poisoned lock: another task failed inside") << name;
    // The content is read through a separate handle on the file, as the commands' own lock no
    // longer lets them in.
    Peek peek(plant.file);
    EXPECT_EQ(dump(peek.get()), before);
}

}  // namespace
}  // namespace brovika::db::testing
