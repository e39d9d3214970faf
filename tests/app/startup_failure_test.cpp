// Start-up failures as a user meets them: the real program, its data folders in a temp dir and
// no display, so that reaching GTK at all would show on standard error.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// A status of -1 covers both a child ended by a signal and a spawn that failed; in the second case
// err says so.
struct Outcome {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// A file that is missing or empty gives an empty string, not an error.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TempHome {
public:
    TempHome() {
        for (const char* d : {"home", "data", "cache", "config", "pictures"})
            fs::create_directory(root_ / d);
    }
    fs::path data_home() const { return root_ / "data"; }
    fs::path root() const { return root_; }
    // The constructor does not make this folder: a test creates it when it needs one beforehand,
    // otherwise that is left to the program.
    fs::path data_dir() const { return data_home() / "Kalvetra" / "Brovika" / "data"; }

    // Runs the program with only these variables (and PATH): no DISPLAY, no WAYLAND_DISPLAY.
    Outcome run(const std::map<std::string, std::optional<std::string>>& extra,
                std::vector<std::string> args = {}) const {
        std::map<std::string, std::string> env = {
            {"HOME", (root_ / "home").string()},
            {"XDG_DATA_HOME", data_home().string()},
            {"XDG_CACHE_HOME", (root_ / "cache").string()},
            {"XDG_CONFIG_HOME", (root_ / "config").string()},
            {"XDG_PICTURES_DIR", (root_ / "pictures").string()},
            {"NO_COLOR", "1"},
        };
        if (const char* path = std::getenv("PATH")) env["PATH"] = path;
        // A value sets or replaces a variable, while nullopt removes it. So {"NO_COLOR", nullopt}
        // takes away the "1" set above, which an absent entry would leave in place.
        for (const auto& [k, v] : extra) {
            if (v)
                env[k] = *v;
            else
                env.erase(k);
        }
        // The strings live in entries and envp only points into them. All of them are added before
        // the first pointer is taken, because a growing vector moves its strings and would leave
        // earlier pointers dangling.
        std::vector<std::string> entries;
        for (const auto& [k, v] : env) entries.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& e : entries) envp.push_back(e.data());
        envp.push_back(nullptr);

        // Both files sit beside the data folder, not in it, so they do not disturb the tests that
        // list its contents or expect it to be empty.
        const auto out = root_ / "stdout", err = root_ / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Output goes to files rather than pipes because the parent reads only after the child has
        // ended; a full pipe would block the child for good. O_TRUNC lets a second run start
        // afresh.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::string binary = BROVIKA_BINARY;
        // argv needs writable char pointers, hence the local copy of the binary path and args
        // taken by value. Both outlive the spawn call.
        std::vector<char*> argv{binary.data()};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        // posix_spawn returns the error number itself, so rc is reported and not errno. The path
        // is used as given, without a PATH search.
        const int rc =
            posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Outcome o;
        if (rc != 0) {
            o.err = "spawn failed: " + std::to_string(rc);
            return o;
        }
        int wstatus = 0;
        // A signal can interrupt the wait before the child is done; only that case is retried.
        while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(wstatus)) o.status = WEXITSTATUS(wstatus);
        o.out = slurp(out);
        o.err = slurp(err);
        return o;
    }

private:
    brovika::testing::TempDir dir_{"brovika-start"};
    const fs::path& root_ = dir_.path();
};

// Returns void because ASSERT_EQ leaves the function with a plain return. The connection is closed
// before the program starts, so the program finds a finished file that nobody holds.
void make_database(const fs::path& file, const char* sql) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
}

// One way to spoil the data folder and what the program must then report. The name becomes part of
// the test's name, and error is pasted unescaped into a regular expression, so it must hold no
// special characters.
struct FailureCase {
    std::string name;
    std::function<void(const TempHome&)> arrange;
    std::string error;                // the outermost message
    bool opened;                      // whether the "opening brovika database" event came first
    std::vector<std::string> causes;  // parts of the "Caused by:" section, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StartupFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailure, StopsBeforeAnyWindowWithTheWholeChain) {
    const auto& c = GetParam();
    TempHome home;
    c.arrange(home);
    const auto o = home.run({});

    EXPECT_EQ(o.status, 1) << o.err;
    // The time part [0-9:]{8} fits text such as 12:34:56, followed by six fractional digits and Z.
    // The closing "\n$" requires the error event to be the last thing logged.
    EXPECT_THAT(o.out, ContainsRegex("(^|\n)[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\\.[0-9]{6}Z ERROR "
                                     "kalvetra_brovika_lib: failed to initialise brovika "
                                     "database error=" +
                                     c.error + "\n$"));
    // Two spaces stand before INFO and one before ERROR: the level is right-aligned to five
    // characters.
    const std::string opening =
        "  INFO kalvetra_brovika_lib::db: opening brovika database path=\"" +
        (home.data_dir() / "brovika.sqlite").string() + "\"\n";
    if (c.opened)
        EXPECT_THAT(o.out, HasSubstr(opening));
    else
        EXPECT_THAT(o.out, Not(HasSubstr("opening brovika database")));

    EXPECT_THAT(o.err, StartsWith("failed to initialise brovika database: " + c.error +
                                  "\n\nCaused by:\n    "));
    // Each search starts after the previous match, which enforces the order. For the view case,
    // "settings" must appear after "1: ", so a mention earlier in the message does not count.
    size_t at = 0;
    for (const auto& part : c.causes) {
        const auto found = o.err.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing '" << part << "' in\n" << o.err;
        at = found + part.size();
    }
    EXPECT_THAT(o.err, Not(HasSubstr("display")));
    EXPECT_FALSE(fs::exists(home.root() / "elsewhere.sqlite"));  // a link is never followed
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    testing::Values(FailureCase{"data_folder_blocked_by_a_file",
                                [](const TempHome& h) {
                                    // A regular file takes the name of a parent folder, so
                                    // creating the data directory fails before the database is
                                    // opened.
                                    std::ofstream(h.data_home() / "Kalvetra") << "not a folder";
                                },
                                "creating data directory",
                                false,
                                {"Not a directory"}},
                    FailureCase{"database_file_is_a_folder",
                                [](const TempHome& h) {
                                    fs::create_directories(h.data_dir() / "brovika.sqlite");
                                },
                                "opening sqlite database",
                                true,
                                {"unable to open database file"}},
                    FailureCase{"dangling_link_at_the_database_file",
                                [](const TempHome& h) {
                                    fs::create_directories(h.data_dir());
                                    fs::create_symlink(h.root() / "elsewhere.sqlite",
                                                       h.data_dir() / "brovika.sqlite");
                                },
                                "opening sqlite database",
                                true,
                                {"brovika.sqlite is a symbolic link"}},
                    FailureCase{"settings_is_a_view",
                                [](const TempHome& h) {
                                    // The database itself opens normally; the name settings is
                                    // already taken by a view, which moves the failure on to the
                                    // schema step.
                                    make_database(
                                        h.data_dir() / "brovika.sqlite",
                                        "CREATE VIEW settings AS SELECT 'k' AS key, 'v' AS value;");
                                },
                                "running migrations",
                                true,
                                {"    0: creating schema\n    1: ", "settings"}},
                    FailureCase{"table_clashes_with_a_schema_index",
                                [](const TempHome& h) {
                                    // SQLite keeps tables and indexes in one namespace, so this
                                    // table blocks the index of the same name.
                                    make_database(h.data_dir() / "brovika.sqlite",
                                                  "CREATE TABLE idx_beans_sync(x);");
                                },
                                "running migrations",
                                true,
                                {"    0: creating schema\n    1: ", "idx_beans_sync"}}),
    [](const auto& p) { return p.param.name; });

// The environment decides how the error event looks, or whether it shows at all; the stop
// message on standard error never depends on it.
TEST(StartupFailureLogging, EnvironmentShapesOnlyTheLog) {
    struct Case {
        std::map<std::string, std::optional<std::string>> env;
        bool event;
        bool color;
    };
    const Case cases[] = {
        {{{"BROVIKA_LOG", ""}}, false, false},
        {{{"BROVIKA_LOG", "kalvetra_brovika_lib=debug,curl=noisy"}}, true, false},
        {{{"NO_COLOR", ""}}, true, true},
        {{{"NO_COLOR", std::nullopt}}, true, true},
    };
    for (const auto& c : cases) {
        TempHome home;
        std::ofstream(home.data_home() / "Kalvetra") << "not a folder";
        const auto o = home.run(c.env);
        EXPECT_EQ(o.status, 1);
        EXPECT_THAT(o.err, StartsWith("failed to initialise brovika database: creating data "
                                      "directory\n\nCaused by:\n"));
        // Without the event the whole of standard output must be empty, so there is nothing left
        // to check for colour.
        if (!c.event) {
            EXPECT_EQ(o.out, "");
            continue;
        }
        EXPECT_THAT(o.out, HasSubstr("failed to initialise brovika database"));
        // Colour sequences begin with the escape byte, so finding one anywhere means colour was
        // on.
        EXPECT_EQ(o.out.find('\x1b') != std::string::npos, c.color) << o.out;
    }
}

// Every mode under a folder, by path relative to it.
std::map<std::string, mode_t> modes_under(const fs::path& root) {
    std::map<std::string, mode_t> out;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        ::lstat(item.path().c_str(), &st);
        // lstat describes a link itself and not its target. The mask drops the file type but keeps
        // the setuid, setgid and sticky bits, so a stray one would fail the comparison too.
        out[fs::relative(item.path(), root).string()] = st.st_mode & 07777;
    }
    return out;
}

// Without a display the program gets as far as the window: everything on disk is made by then.
// Whatever the user's umask, nothing it made is open to other users, and folders that were are
// narrowed, with a log line.
TEST(StartupFiles, EverythingOnDiskIsTheUsersAlone) {
    TempHome home;
    for (const char* sub : {"", "/backups", "/webview"}) {
        fs::create_directories(home.data_dir().string() + sub);
        // Set explicitly because the mode of a newly created folder depends on the umask; the
        // program must find exactly 0755 to narrow.
        fs::permissions(home.data_dir().string() + sub, fs::perms(0755));
    }
    // The child inherits this umask, under which files would commonly come out as 0644. The 0600
    // expected below must therefore be the program's own doing.
    const mode_t saved = ::umask(022);
    const auto o = home.run({});
    ::umask(saved);

    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_THAT(o.err, HasSubstr("cannot open the display"));
    auto modes = modes_under(home.data_dir());
    // The recursive listing leaves out its own root, so the data folder's mode is taken from a
    // listing of its parent.
    modes["."] = modes_under(home.data_dir().parent_path()).at("data");
    // The loop over modes checks only what it finds, so a file that was never made would slip
    // through without this.
    for (const char* file :
         {"brovika.sqlite", "brovika.sqlite-wal", "brovika.sqlite-shm", "brovika.lock"})
        EXPECT_EQ(modes.count(file), 1u) << file;
    for (const auto& [path, mode] : modes) {
        const bool dir = fs::is_directory(home.data_dir() / path);
        EXPECT_EQ(mode, dir ? 0700u : 0600u) << path;
    }
    for (const char* sub : {"data\"\n", "backups\"\n", "webview\"\n"})
        EXPECT_THAT(o.out, ContainsRegex(std::string("WARN kalvetra_brovika_lib: folder was open "
                                                     "to other users; now the user's alone "
                                                     "path=\".*/") +
                                         sub));
}

// A bad argument stops the program before it makes anything.
TEST(StartupFiles, ABadArgumentCreatesNothing) {
    TempHome home;
    const auto o = home.run({}, {"--automaton"});
    EXPECT_EQ(o.status, 2);
    EXPECT_THAT(o.err, HasSubstr("unknown argument \"--automaton\""));
    EXPECT_TRUE(fs::is_empty(home.data_home()));
}

// A second program on a data folder whose lock is held leaves at once with status 0, before it
// touches the database (without a session bus it can only say so).
TEST(StartupFiles, ASecondProgramOnTheSameDataFolderLeaves) {
    TempHome home;
    fs::create_directories(home.data_dir());
    // The lock belongs to this open file, so the program's own open of the same path conflicts
    // with it. It must stay open until run() has returned, since closing it releases the lock.
    const int fd = ::open((home.data_dir() / "brovika.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const auto o = home.run({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}});
    ::close(fd);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_THAT(o.err, HasSubstr("brovika already runs on this data folder"));
    EXPECT_FALSE(fs::exists(home.data_dir() / "brovika.sqlite"));
}

}  // namespace
