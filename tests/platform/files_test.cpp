// Whole-file writes that never leave a half-written file or a temporary behind, and paths as
// text.
#include "platform/files.hpp"

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace brovika::platform {
namespace {

namespace fs = std::filesystem;
using brovika::testing::mode_of;
using brovika::testing::names_in;
using brovika::testing::read_text;
using brovika::testing::TempDir;

// Root passes every permission check, so as root the file-system checks of this thread are made
// as an ordinary user while the object lives.
class OrdinaryUser {
public:
    // setfsuid changes only the calling thread, so the switch covers file calls made on the thread
    // that built the object, and the same thread must destroy it. An ordinary euid needs no switch
    // and returns early.
    OrdinaryUser() {
        if (::geteuid() != 0) return;
        ::setfsuid(65534);
        // setfsuid reports no failure; it returns the previous id either way. A second call with
        // the invalid id -1 changes nothing and returns the current id, which shows whether the
        // first call took effect.
        active_ = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == 65534;
    }
    ~OrdinaryUser() {
        if (active_) ::setfsuid(0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    // False when permissions cannot be made to apply (root without the right to drop them).
    bool applies() const { return ::geteuid() != 0 || active_; }

private:
    // True only after a confirmed switch, so the destructor never sets an id that the constructor
    // did not change.
    bool active_ = false;
};

// Lowers the file-size limit so that a write stops part-way, as on a full disk.
class FileSizeLimit {
public:
    // SIGXFSZ would end the process by default. Ignored, it lets the write past the limit fail
    // with EFBIG, "File too large". The limit and the signal action belong to the whole process,
    // so keep the object's scope down to the one write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved_;
        // Only the soft limit drops. The hard limit stays as saved, so the destructor can raise
        // the soft one again without privileges.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The signal action comes back last, once the limit that could raise the signal is gone.
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved_ {};
    void (*old_handler_)(int) = nullptr;
};

TEST(WriteFileAtomic, ReplacesTheWholeFileAndLeavesNothingElse) {
    TempDir tmp;
    const fs::path file = tmp.path() / "manifest.json";
    ASSERT_TRUE(write_file_atomic(file, "[\n  1\n]"));
    EXPECT_EQ(read_text(file), "[\n  1\n]");
    EXPECT_EQ(mode_of(file), 0600u);

    ASSERT_TRUE(write_file_atomic(file, "[]"));
    EXPECT_EQ(read_text(file), "[]");
    ASSERT_TRUE(write_file_atomic(tmp.path() / "empty", ""));
    EXPECT_EQ(read_text(tmp.path() / "empty"), "");
    // The listing must match exactly, so a leftover temporary from any of the three writes would
    // show up here.
    EXPECT_EQ(names_in(tmp.path()), (std::vector<std::string>{"empty", "manifest.json"}));

    // A fixed umask makes the expected 0644 independent of the environment the tests run in. It is
    // process-wide, hence put back straight after the write.
    const mode_t saved = ::umask(022);
    ASSERT_TRUE(write_file_atomic(tmp.path() / "shared.png", "png", kSharedFile));
    ::umask(saved);
    EXPECT_EQ(mode_of(tmp.path() / "shared.png"), 0644u);
}

TEST(WriteFileAtomic, FailureKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        // Prepares the folder holding "ledger.json"; answers the file to write.
        std::function<fs::path(const fs::path& dir)> target;
        const char* error;
        bool needs_permissions = false;
    };
    const std::vector<Case> cases = {
        {"folder missing", [](const fs::path& dir) { return dir / "gone" / "ledger.json"; },
         "No such file or directory"},
        {"name taken by a folder",
         [](const fs::path& dir) {
             fs::create_directories(dir / "taken" / "inside");
             return dir / "taken";
         },
         "Is a directory"},
        {"read-only folder",
         [](const fs::path& dir) {
             // Mode 0555: the old file can still be listed and read, but no entry can be created
             // in or renamed into the folder.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
             return dir / "ledger.json";
         },
         "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        // reachable for the ordinary user that the read-only case writes as
        fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        const fs::path dir = tmp.path() / "backups";
        fs::create_directories(dir);
        ASSERT_TRUE(write_file_atomic(dir / "ledger.json", "old"));
        const fs::path target = c.target(dir);
        // Taken after target() has run, because the folder case adds "taken" itself: there the
        // listing is "ledger.json" and "taken" both before and after the write.
        const auto before = names_in(dir);

        Result<void> written;
        {
            // Stays empty unless the case needs it; emplace() then switches the user. The block
            // ends the switch before the checks below, and `written` is declared outside so that
            // it survives.
            std::optional<OrdinaryUser> user;
            if (c.needs_permissions && !user.emplace().applies()) {
                // Write permission has to return before the skip leaves the test, or an ordinary
                // user could not delete the folder's entries. This case is last in the table, so
                // the skip drops no other case.
                fs::permissions(dir, fs::perms::owner_all);
                GTEST_SKIP() << "permission checks cannot be made to apply";
            }
            written = write_file_atomic(target, "new content");
        }
        fs::permissions(dir, fs::perms::owner_all);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().message(), c.error);
        EXPECT_EQ(names_in(dir), before);
        EXPECT_EQ(read_text(dir / "ledger.json"), "old");
    }
}

TEST(WriteFileAtomic, WriteStoppedPartWayKeepsTheOldFile) {
    TempDir tmp;
    const fs::path file = tmp.path() / "chart.png";
    ASSERT_TRUE(write_file_atomic(file, "old"));
    Result<void> written;
    {
        // 1000 of the 65536 bytes fit. The limit is lifted at the end of the block, before the
        // results are examined.
        FileSizeLimit limit(1000);
        written = write_file_atomic(file, std::string(64 * 1024, 'x'));
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message(), "File too large");
    EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"chart.png"});
    EXPECT_EQ(read_text(file), "old");
}

TEST(AppendToFile, AddsToTheEndAndCutsAnUnfinishedWriteBackOff) {
    TempDir tmp;
    const fs::path file = tmp.path() / "journal";
    ASSERT_TRUE(write_file_atomic(file, "one\n"));
    ASSERT_TRUE(append_to_file(file, "two\n", false));
    ASSERT_TRUE(append_to_file(file, "three\n", true));
    EXPECT_EQ(read_text(file), "one\ntwo\nthree\n");

    Result<void> appended;
    {
        // Room for part of the line only, as on a disk that fills up under it.
        FileSizeLimit limit(20);
        // The file holds 4 + 4 + 6 = 14 bytes, so 6 of the 65 new bytes fit under the limit of 20
        // before the write fails. The file must then be back at 14 bytes.
        appended = append_to_file(file, std::string(64, 'x') + "\n", false);
    }
    ASSERT_FALSE(appended);
    EXPECT_EQ(appended.error().message(), "File too large");
    EXPECT_EQ(read_text(file), "one\ntwo\nthree\n");
    // A further append has to start right after "three"; any remains of the failed line would sit
    // between the two.
    ASSERT_TRUE(append_to_file(file, "four\n", false));
    EXPECT_EQ(read_text(file), "one\ntwo\nthree\nfour\n");

    // Nothing is created, and a symbolic link is not followed.
    const fs::path missing = tmp.path() / "missing";
    EXPECT_EQ(append_to_file(missing, "x\n", false).error().message(), "No such file or directory");
    EXPECT_FALSE(fs::exists(missing));
    fs::create_symlink(file, tmp.path() / "link");
    EXPECT_FALSE(append_to_file(tmp.path() / "link", "x\n", false));
    EXPECT_EQ(read_text(file), "one\ntwo\nthree\nfour\n");
}

TEST(WriteNewFileAtomic, TakesTheFirstFreeNameAndNeverReplaces) {
    TempDir tmp;
    // Maps the attempt number to a name: 0 gives "a.png", 1 gives "a-1.png", 2 gives "a-2.png".
    // With 3 as the last argument these are all the names there are to try.
    const auto name = [](int n) {
        return n == 0 ? std::string("a.png") : "a-" + std::to_string(n) + ".png";
    };
    auto first = write_new_file_atomic(tmp.path(), "1", name, 3);
    auto second = write_new_file_atomic(tmp.path(), "2", name, 3);
    auto third = write_new_file_atomic(tmp.path(), "3", name, 3);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(*first, tmp.path() / "a.png");
    EXPECT_EQ(*second, tmp.path() / "a-1.png");
    EXPECT_EQ(*third, tmp.path() / "a-2.png");

    // All three names are taken now, so the fourth call runs out of attempts and reports the
    // collision instead of going on to "a-3.png".
    auto full = write_new_file_atomic(tmp.path(), "4", name, 3);
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().message(), "File exists");
    // '-' sorts before '.', which puts "a.png" last.
    EXPECT_EQ(names_in(tmp.path()), (std::vector<std::string>{"a-1.png", "a-2.png", "a.png"}));
    EXPECT_EQ(read_text(tmp.path() / "a.png"), "1");
    EXPECT_EQ(read_text(tmp.path() / "a-2.png"), "3");

    // A missing folder keeps its own error and is not reported as a name already taken.
    auto missing = write_new_file_atomic(tmp.path() / "gone", "5", name, 3);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message(), "No such file or directory");
}

TEST(ReadFile, WholeContentOrTheSystemText) {
    TempDir tmp;
    const std::string big(200 * 1024, 'b');
    ASSERT_TRUE(write_file_atomic(tmp.path() / "big", big));
    EXPECT_EQ(read_file(tmp.path() / "big").value(), big);
    auto missing = read_file(tmp.path() / "none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message(), "No such file or directory");
}

TEST(PathText, RepairsBytesThatAreNotUtf8) {
    EXPECT_EQ(path_text("/home/r\xC3\xB6st/a.png"), "/home/r\xC3\xB6st/a.png");
    // A lone F6 becomes one U+FFFD (EF BF BD). In the next line C3 is cut short by '/', which
    // survives, and the unfinished pair E2 82 yields a single replacement, not one per byte.
    EXPECT_EQ(path_text("/home/r\xF6st/a.png"), "/home/r\xEF\xBF\xBDst/a.png");
    EXPECT_EQ(path_text("/home/r\xC3/\xE2\x82.png"), "/home/r\xEF\xBF\xBD/\xEF\xBF\xBD.png");
}

}  // namespace
}  // namespace brovika::platform
