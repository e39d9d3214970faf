// Opening the database file: folders, connection settings, failure chains and the lock.
#include "db/database.hpp"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/log.hpp"
#include "db/settings.hpp"
#include "db/sqlite.hpp"
#include "support.hpp"

namespace brovika::db::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // The old value is saved on the first call for a name and not again, since a second call would
    // otherwise store the test's own value as the one to restore. Passing no value unsets the
    // variable.
    void set(const char* name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that did not exist before is unset again, not left empty, because code may treat
    // the two differently. As a destructor, this also runs when a failed ASSERT leaves the test
    // early.
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    // Old values by name; no value means that the variable was not set.
    std::map<std::string, std::optional<std::string>> saved_;
};

// Guards log_lines, which the log subscriber appends to and the tests read.
std::mutex log_mutex;
std::vector<std::string> log_lines;

// The static initialiser installs the subscriber once per process, however often this is called.
// Lines from other tests gather in the same list, so a test must search for its line and not count
// on a position.
void capture_log() {
    static bool installed = [] {
        return log::install(std::make_shared<log::Subscriber>(
            log::Filter::default_filter(), false, [](std::string_view line) {
                std::lock_guard<std::mutex> lock(log_mutex);
                log_lines.emplace_back(line);
            }));
    }();
    (void)installed;
}

TEST(OpenDatabase, FirstStartCreatesPrivateFoldersAndFullSchema) {
    capture_log();
    TempDir tmp;
    ScopedEnv env;
    // Both base folders are redirected into the temporary one, so the test never touches the real
    // user's data.
    env.set("XDG_DATA_HOME", (tmp.path() / "roaming").string());
    env.set("XDG_CACHE_HOME", (tmp.path() / "local").string());

    auto conn = open_database();
    ASSERT_TRUE(conn) << conn.error().detailed();

    const fs::path file = tmp.path() / "roaming/Kalvetra/Brovika/data/brovika.sqlite";
    EXPECT_TRUE(fs::is_regular_file(file));
    // Checks the folders above the data folder too: each one the open creates has to be private,
    // not just the innermost.
    for (const char* dir :
         {"roaming/Kalvetra", "roaming/Kalvetra/Brovika", "roaming/Kalvetra/Brovika/data"})
        EXPECT_EQ(mode_of(tmp.path() / dir), 0700u) << dir;
    EXPECT_FALSE(fs::exists(tmp.path() / "local/Kalvetra"));  // only resolved, never used

    // Foreign keys and the synchronous level belong to a connection, not to the file, so they have
    // to be read through the connection that was just opened.
    EXPECT_EQ(scalar(conn->get(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(scalar(conn->get(), "PRAGMA foreign_keys"), "1");
    EXPECT_EQ(scalar(conn->get(), "PRAGMA synchronous"), "1");  // NORMAL
    EXPECT_EQ(count(conn->get(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 17);

    // Held while the captured lines are read, as the subscriber may append to the same list.
    std::lock_guard<std::mutex> lock(log_mutex);
    bool seen = false;
    for (const auto& line : log_lines) {
        if (line.find("opening brovika database") == std::string::npos) continue;
        seen = true;
        EXPECT_THAT(line, HasSubstr("kalvetra_brovika_lib::db"));
        EXPECT_THAT(line, HasSubstr("path=\"" + file.string() + "\""));
    }
    EXPECT_TRUE(seen);
}

TEST(OpenDatabase, ReopeningAnUpToDateFileKeepsItsContent) {
    TempDir tmp;
    const fs::path file = tmp.path() / "data/brovika.sqlite";
    std::string before;
    {
        // The block closes this connection before the file is opened again, so the second open
        // meets a finished file and must add or reset nothing.
        auto conn = open_database_file(file);
        ASSERT_TRUE(conn);
        must_exec(conn->get(),
                  "INSERT INTO settings(key, value) VALUES('units', 'imperial');"
                  "INSERT INTO sync_outbox(event_uuid, event_type, payload, created_at) "
                  "VALUES('e1', 'lot.update', '{}', 5);");
        before = dump(conn->get());
    }
    auto again = open_database_file(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(dump(again->get()), before);
}

TEST(OpenDatabase, FailuresCarryTheStepAndItsCause) {
    struct Case {
        const char* name;
        // Sets up the obstacle inside a fresh temporary folder.
        std::function<fs::path(const fs::path& tmp)> arrange;  // answers the database file path
        std::string outer;
        std::string cause;  // a part of the innermost message
    };
    const std::vector<Case> cases = {
        {"data folder under a plain file",
         [](const fs::path& t) {
             write_text(t / "blocker", "x");
             return t / "blocker/data/brovika.sqlite";
         },
         "creating data directory", "Not a directory"},
        {"database path is a folder",
         [](const fs::path& t) {
             fs::create_directories(t / "data/brovika.sqlite");
             return t / "data/brovika.sqlite";
         },
         "opening sqlite database", "unable to open database file"},
        {"file is not a database",
         [](const fs::path& t) {
             write_text(t / "data/brovika.sqlite", std::string(8192, 'x'));
             return t / "data/brovika.sqlite";
         },
         "setting pragmas", "file is not a database"},
        {"path is not UTF-8", [](const fs::path& t) { return t / "data\xff/brovika.sqlite"; },
         "opening sqlite database", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        auto conn = open_database_file(c.arrange(tmp.path()));
        ASSERT_FALSE(conn);
        EXPECT_EQ(conn.error().message(), c.outer);
        // The chain runs from the outermost step to the cause, so two entries mean that nothing is
        // reported in between.
        ASSERT_EQ(conn.error().chain().size(), 2u);
        EXPECT_THAT(conn.error().chain().back(), HasSubstr(c.cause));
    }
}

// A link at the database file is never followed: SQLite would otherwise open, or create, the
// database wherever it points.
TEST(OpenDatabase, ALinkAtTheDatabaseFileStopsTheOpen) {
    // Both kinds of link matter: a dangling one could make SQLite create a database at its target,
    // the other would open an existing one.
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a database");
        TempDir tmp;
        const fs::path target = tmp.path() / "elsewhere/brovika.sqlite";
        if (!dangling) {
            // The target is made by the same function, so it is a proper database and the refusal
            // below can be due only to the link.
            ASSERT_TRUE(open_database_file(target));
        }
        const fs::path file = tmp.path() / "data/brovika.sqlite";
        fs::create_directories(file.parent_path());
        fs::create_symlink(target, file);
        auto conn = open_database_file(file);
        ASSERT_FALSE(conn);
        EXPECT_EQ(conn.error().message(), "opening sqlite database");
        EXPECT_THAT(conn.error().chain().back(), HasSubstr("is a symbolic link"));
        // A dangling target must still not exist, which shows that the refusal came before SQLite
        // could create it.
        EXPECT_EQ(fs::exists(target), !dangling);
    }
}

// A database left readable by others (an older release, a copy) is narrowed with its
// companions; new companions take the database file's mode.
TEST(OpenDatabase, TheFileAndItsCompanionsAreTheUsersAlone) {
    TempDir tmp;
    const fs::path file = tmp.path() / "data/brovika.sqlite";
    // Under this mask a new file would usually get mode 0644, so the 0600 expected below can't
    // come from the environment. The mask belongs to the whole process and is put back before the
    // next ASSERT can leave the test.
    const mode_t saved = ::umask(022);
    { ASSERT_TRUE(open_database_file(file)); }
    ::chmod(file.c_str(), 0644);
    auto conn = open_database_file(file);
    ::umask(saved);
    ASSERT_TRUE(conn);
    // The write makes sure the write-ahead log and its shared-memory file exist. They are checked
    // while the connection is open, because closing the last one normally removes them.
    must_exec(conn->get(), "INSERT INTO settings(key, value) VALUES('k', 'v')");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // Appending with += adds the suffix to the file name itself; the / operator would make it
        // a separate path component.
        fs::path f = file;
        f += suffix;
        EXPECT_EQ(mode_of(f), 0600u) << suffix;
    }
}

TEST(OpenDatabase, SchemaFailureIsReportedUnderRunningMigrations) {
    TempDir tmp;
    const fs::path file = tmp.path() / "brovika.sqlite";
    {
        // Uses SQLite directly, because open_database_file would create the full schema, and with
        // it a matching "profiles" table.
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        // A foreign "profiles" table without the indexed columns breaks the schema batch.
        must_exec(raw, "CREATE TABLE profiles (uuid TEXT PRIMARY KEY)");
        sqlite3_close(raw);
    }
    auto conn = open_database_file(file);
    ASSERT_FALSE(conn);
    // Outermost first: the step, the part of it that failed, and SQLite's own text.
    EXPECT_THAT(conn.error().chain(),
                ElementsAre("running migrations", "creating schema", "no such column: created_at"));
}

TEST(ProjectDataDir, NeedsBothTheRoamingAndTheLocalFolder) {
    // Stands in for the process environment: the returned lookup owns its copy of the variables
    // and answers none for a missing name.
    auto env_of = [](std::map<std::string, std::string> vars) {
        return [vars](const char* name) -> std::optional<std::string> {
            auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    };
    // HOME alone is enough, since both folders have a default place below it.
    auto ok = project_data_dir(env_of({{"HOME", "/home/r"}}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, fs::path("/home/r/.local/share/Kalvetra/Brovika/data"));

    // Without HOME, both folders have to be named outright, and the roaming one decides where the
    // data goes.
    ok = project_data_dir(env_of({{"XDG_DATA_HOME", "/srv/roaming"}, {"XDG_CACHE_HOME", "/c"}}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, fs::path("/srv/roaming/Kalvetra/Brovika/data"));

    // The file lives under the roaming folder, yet an unresolvable local one still fails.
    auto missing = project_data_dir(env_of({{"XDG_DATA_HOME", "/srv/roaming"}}));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().chain(),
              std::vector<std::string>{"could not resolve OS project directories"});
}

TEST(DatabaseLock, AHolderThatThrowsPoisonsTheLockForEveryone) {
    Plant plant;
    Database& db = *plant.db;
    // The exception still reaches the caller; poisoning the lock does not swallow it.
    EXPECT_THROW(db.with_lock([](sqlite3*) -> Result<void> { throw std::runtime_error("boom"); }),
                 std::runtime_error);
    EXPECT_TRUE(db.poisoned());

    // Asking for the lock answers an error instead of throwing or waiting, so callers can pass the
    // text on.
    auto guard = db.lock();
    ASSERT_FALSE(guard);
    EXPECT_EQ(guard.error().message(), "poisoned lock: another task failed inside");

    // Shows that the function is not run at all, beyond its result being an error.
    bool called = false;
    auto r = db.with_lock([&](sqlite3*) -> Result<void> {
        called = true;
        return {};
    });
    EXPECT_FALSE(called);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), kPoisonedLock);

    // A settings write and a snapshot both go through the same lock and must pass its text on
    // without wrapping it in a message of their own.
    auto set = db.with_lock([](sqlite3* conn) { return set_setting(conn, "units", "metric"); });
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error().message(), kPoisonedLock);
    auto snap = plant.store.take_snapshot(db, "manual", "ana", std::nullopt);
    ASSERT_FALSE(snap);
    EXPECT_EQ(snap.error().message(), kPoisonedLock);

    // Looks at the file through a separate connection, as the poisoned one can't be used to prove
    // that nothing was written.
    Peek peek(plant.file);
    EXPECT_EQ(scalar(peek.get(), "SELECT value FROM settings WHERE key = 'units'"), std::nullopt);
    // The folder may or may not have been created before the lock was asked for; either way it
    // must hold no file, partial or finished.
    EXPECT_TRUE(!fs::exists(plant.backups) || fs::is_empty(plant.backups));
}

TEST(DatabaseLock, ErrorsFromTheHolderLeaveTheLockUsable) {
    Plant plant;
    // A returned error is an ordinary outcome. Unlike a thrown exception it does not poison the
    // lock, so one failed query does not block the rest of the program.
    auto r = plant.db->with_lock([](sqlite3*) -> Result<int> { return fail("no luck"); });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "no luck");
    EXPECT_FALSE(plant.db->poisoned());
    EXPECT_TRUE(plant.db->lock());
}

// Queries of at most one row: no row, a row, a NULL each reader takes its own way, and a step
// that fails.
TEST(QueryOptional, ReadsTheRowOrNoneAndPassesFailuresOn) {
    Plant plant;
    sqlite3* conn = plant.conn();
    struct Case {
        const char* sql;
        // The two readers differ on NULL: first_text reports it as a wrong column type,
        // first_text_or_none takes it as no value.
        bool or_none;  // first_text_or_none, else first_text
        const char* want;
    };
    const Case cases[] = {
        {"SELECT 'a' WHERE 0", false, "none"},
        {"SELECT 'a'", false, "a"},
        {"SELECT NULL", false, "err: invalid column type Null at index 0"},
        {"SELECT NULL", true, "none"},
        {"SELECT 'a'", true, "a"},
        {"SELECT abs(-9223372036854775807 - 1)", true, "err: integer overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each statement must prepare without error. The overflow of abs() on the smallest 64-bit
        // integer arises when the row is stepped to, which is the failure under test. That number
        // is written as a subtraction because its positive half does not fit an integer literal.
        auto stmt = Statement::prepare(conn, c.sql);
        ASSERT_TRUE(stmt);
        auto r = c.or_none ? query_optional(conn, *stmt, first_text_or_none)
                           : query_optional(conn, *stmt, first_text);
        // Folds the three outcomes into one string: the text, "none" for no row or an accepted
        // NULL, and "err: " with the message for a failure.
        EXPECT_EQ(r ? r->value_or("none") : "err: " + r.error().message(), c.want);
    }
}

}  // namespace
}  // namespace brovika::db::testing
