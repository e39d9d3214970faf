/*
 * Tests how folders, links and files are handed to outside programs, with a shell script in the
 * launcher's place that records its arguments in args.txt. A missing args.txt proves that nothing
 * was started. The reveal tests also need a session bus: PrivateBus starts a daemon and publishes
 * its address, and FakeFileManager then serves ShowItems on that address from its own thread, so
 * the bus has to be built first and destroyed last. DBUS_SESSION_BUS_ADDRESS is not restored
 * afterwards, so each reveal test sets its own value.
 */
#include "platform/opener.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "support/temp_dir.hpp"

extern char** environ;

namespace fs = std::filesystem;
using brovika::platform::Launcher;
using brovika::platform::RevealOutcome;

namespace {

using brovika::testing::TempDir;

// A file that does not exist gives an empty list, the same as an empty file.
std::vector<std::string> read_lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A stand-in for gio/xdg-open that writes each argument it got on a line of `record` and exits
// with `status`.
Launcher recording_launcher(const fs::path& dir, int status,
                            std::vector<std::string> leading = {}) {
    const fs::path script = dir / "fake-open";
    const fs::path record = dir / "args.txt";
    // The script empties the record before writing, so args.txt shows the latest run only and
    // exists even after a run without arguments. The temporary stream closes here, which matters
    // because Linux refuses to execute a file still open for writing.
    std::ofstream(script) << "#!/bin/sh\n: > '" << record.string() << "'\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string()
                          << "'; done\nexit " << status << "\n";
    // A file made by ofstream has no execute permission, and the launcher could not be started
    // without it.
    fs::permissions(script, fs::perms::owner_all);
    return Launcher{script, std::move(leading)};
}

TEST(RunAndWait, ReportsExitStatusOrStartFailure) {
    EXPECT_EQ(brovika::platform::run_and_wait("/bin/true", {}).value(), 0);
    EXPECT_EQ(brovika::platform::run_and_wait("/bin/false", {}).value(), 1);
    // The shell kills itself with signal 9. Death by a signal is reported the way shells do it, as
    // 128 plus the number, here 137.
    EXPECT_EQ(brovika::platform::run_and_wait("/bin/sh", {"-c", "kill -9 $$"}).value(), 128 + 9);

    auto missing = brovika::platform::run_and_wait("/nonexistent/opener", {});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message(), "No such file or directory");
    // a bare name is never looked up on PATH
    auto bare = brovika::platform::run_and_wait("true", {});
    ASSERT_FALSE(bare);
    EXPECT_EQ(bare.error().message(), "program not found");
}

TEST(OpenFolder, PassesTheFolderAsOneArgument) {
    TempDir tmp;
    // blanks, quotes and shell syntax in the name arrive unchanged, as data
    const fs::path folder = tmp.path() / "my pics; $(touch pwned) 'x'";
    fs::create_directory(folder);
    // The leading argument comes before the folder, as in "gio open <folder>".
    const auto launcher = recording_launcher(tmp.path(), 0, {"open"});

    auto status = brovika::platform::open_folder_status(folder, launcher);
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(read_lines(tmp.path() / "args.txt"),
              (std::vector<std::string>{"open", folder.string()}));
    // The relative path is meant: had a shell expanded $(touch pwned), the file would appear in
    // the working directory, which the child inherits.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(OpenFolder, RefusesWithoutRunningAnything) {
    TempDir tmp;
    // Also creates the script "fake-open", which serves below as the path that exists but is no
    // folder.
    const auto launcher = recording_launcher(tmp.path(), 0);
    struct Case {
        const char* name;
        fs::path dir;
        std::optional<Launcher> launcher;
        std::string error;
    };
    const Case cases[] = {
        {"relative", "-rf", launcher, "not an absolute path: -rf"},
        {"missing", tmp.path() / "nope", launcher,
         "no such folder: " + (tmp.path() / "nope").string()},
        {"a file", tmp.path() / "fake-open", launcher,
         "no such folder: " + (tmp.path() / "fake-open").string()},
        {"no launcher installed", tmp.path(), std::nullopt, "program not found"},
    };
    for (const auto& c : cases) {
        auto status = brovika::platform::open_folder_status(c.dir, c.launcher);
        ASSERT_FALSE(status) << c.name;
        EXPECT_EQ(status.error().message(), c.error) << c.name;
    }
    // One check covers the whole table, since a single run of the script would have left the
    // record behind.
    EXPECT_FALSE(fs::exists(tmp.path() / "args.txt"));
}

// The script did start, so the result holds a value, and its exit code 4 is left for the caller to
// judge.
TEST(OpenFolder, NonZeroExitIsAStatusNotAStartFailure) {
    TempDir tmp;
    auto status =
        brovika::platform::open_folder_status(tmp.path(), recording_launcher(tmp.path(), 4));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 4);
}

TEST(OpenUrl, OnlyWebMailAndPhoneLinksReachTheLauncher) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/a?b=c", true},
        {"HTTP://example.com", true},
        {"mailto:roaster@example.com", true},
        {"tel:+49301234", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"app://main/index.html", false},
        {"-https://x", false},
        {"https:", false},
        {"https://x y", false},
        {"https://x\n--help", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder; otherwise the args.txt of an accepted link would make a
        // later refusal look as if it had run the launcher.
        TempDir tmp;
        auto r = brovika::platform::open_url(c.url, recording_launcher(tmp.path(), 0));
        EXPECT_EQ(static_cast<bool>(r), c.opened) << c.url;
        if (c.opened) {
            // The link must arrive as one argument and unaltered, so the upper-case HTTP is
            // accepted but not rewritten.
            EXPECT_EQ(read_lines(tmp.path() / "args.txt"), std::vector<std::string>{c.url});
        } else {
            EXPECT_EQ(r.error().message(), "only http, https, mailto and tel links can be opened");
            EXPECT_FALSE(fs::exists(tmp.path() / "args.txt")) << c.url;
        }
    }
}

// A blank becomes %20 and '#' becomes %23, since a bare '#' would start a fragment and cut the
// name short. Slashes stay as separators.
TEST(FileUri, PercentEncodesTheUnsafeBytes) {
    EXPECT_EQ(brovika::platform::file_uri("/home/r/Pictures/Kalvetra/a b#1.png"),
              "file:///home/r/Pictures/Kalvetra/a%20b%231.png");
}

// A private session bus (dbus-daemon with a minimal configuration) for the duration of a test,
// set as DBUS_SESSION_BUS_ADDRESS.
class PrivateBus {
public:
    // Starts the daemon and waits for its address. If the pipe or the start fails, address_ stays
    // empty, and the tests assert on that before going on.
    explicit PrivateBus(const fs::path& dir) {
        const fs::path config = dir / "bus.conf";
        // Only a directory is given to listen in. The daemon picks the socket name itself, so the
        // address has to be read back from its output.
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:dir=" << dir.string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                                 "<allow own=\"*\"/></policy>"
                                 "</busconfig>\n";
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child's standard output becomes the pipe, which is where --print-address=1 writes.
        posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        std::string conf_arg = "--config-file=" + config.string();
        // --nofork keeps the daemon in the spawned process, so pid_ is the process that the
        // destructor stops and reaps.
        std::vector<std::string> args = {"/usr/bin/dbus-daemon", conf_arg, "--nofork",
                                         "--nopidfile", "--print-address=1"};
        // Holds pointers into the strings of `args`, which must not change or go away before the
        // spawn. The null at the end marks the end of the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = ::posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        // posix_spawn returns the error number itself, and pid_ cannot be relied on after a
        // failure, so it is reset to 0.
        if (rc != 0) {
            ::close(fds[0]);
            pid_ = 0;
            return;
        }
        // Reads up to the newline that ends the address. The parent's write end is already closed,
        // so a daemon that dies early ends the loop with end of file instead of blocking it for
        // ever.
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') address_.push_back(c);
        ::close(fds[0]);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~PrivateBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

private:
    // 0 means no child. The destructor must not pass it on, because kill() with 0 signals the
    // test's own process group.
    pid_t pid_ = 0;
    std::string address_;
};

// A file manager on the bus that records the URIs ShowItems was given.
class FakeFileManager {
public:
    // Returns only once serve() has set ready_, so a test can call the file manager at once. The
    // predicate also covers a notification that arrives before the wait begins.
    explicit FakeFileManager(const std::string& address) {
        thread_ = std::thread([this, address] { serve(address); });
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return ready_; });
    }
    ~FakeFileManager() {
        if (!loop_) {
            thread_.join();
            return;
        }
        // The serving thread owns the context, so the quit is queued there and runs inside its
        // loop. A direct g_main_loop_quit could come between ready_ and g_main_loop_run and be
        // lost, leaving join() waiting.
        g_main_context_invoke(
            context_,
            [](gpointer loop) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(loop));
                return G_SOURCE_REMOVE;
            },
            loop_);
        thread_.join();
    }
    // Returns a copy made under the lock, because the serving thread may append at the same time.
    std::vector<std::string> shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    void serve(const std::string& address) {
        context_ = g_main_context_new();
        // GDBus dispatches method calls to the context that is the thread default when the object
        // is registered, so this has to come before the registration.
        g_main_context_push_thread_default(context_);
        loop_ = g_main_loop_new(context_, FALSE);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (!bus) {  // the test then finds nothing shown
            std::lock_guard lock(mutex_);
            // Set on this path too, or the constructor would wait for ever.
            ready_ = true;
            cv_.notify_all();
            return;
        }
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
            "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
            "<arg type='as' direction='in'/><arg type='s' direction='in'/></method>"
            "</interface></node>",
            nullptr);
        // Lambdas without captures convert to the C callbacks GDBus expects. The object itself
        // arrives through `self`, the `this` given at registration.
        static const GDBusInterfaceVTable vtable = {
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
               GVariant* params, GDBusMethodInvocation* inv, gpointer self) {
                GVariantIter* iter = nullptr;
                const gchar* startup = nullptr;
                // "as" allocates an iterator that has to be freed below, while "&s" only borrows
                // the string from the message. Each URI is copied into shown_ for the same reason.
                g_variant_get(params, "(as&s)", &iter, &startup);
                auto* me = static_cast<FakeFileManager*>(self);
                const gchar* uri = nullptr;
                while (g_variant_iter_loop(iter, "&s", &uri)) {
                    std::lock_guard lock(me->mutex_);
                    me->shown_.emplace_back(uri);
                }
                g_variant_iter_free(iter);
                // ShowItems returns no values, but a caller waiting for the reply would hang until
                // its time-out without this empty one.
                g_dbus_method_invocation_return_value(inv, nullptr);
            },
            nullptr,
            nullptr,
            {}};
        g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0],
                                          &vtable, this, nullptr, nullptr);
        // The name is requested after the object is registered, so whoever finds the name also
        // finds the method. The call is synchronous, so its answer is in before ready_ is set.
        GVariant* owned = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.FileManager1", 0u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (owned) g_variant_unref(owned);
        {
            std::lock_guard lock(mutex_);
            ready_ = true;
        }
        cv_.notify_all();
        // Blocks until the destructor's quit; the clean-up below then runs on this same thread.
        g_main_loop_run(loop_);
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
        g_dbus_node_info_unref(node);
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    // Guarded by mutex_, as is shown_.
    bool ready_ = false;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::vector<std::string> shown_;
};

TEST(RevealFile, FileManagerOnTheBusShowsTheFile) {
    TempDir tmp;
    PrivateBus bus(tmp.path());
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    // Declared after the bus, so it is destroyed first and closes its connection while the daemon
    // still runs.
    FakeFileManager manager(bus.address());
    const fs::path file = tmp.path() / "kalvetra chart.png";
    std::ofstream(file) << "png";

    const auto outcome =
        brovika::platform::reveal_file_outcome(file, recording_launcher(tmp.path(), 0));
    EXPECT_EQ(outcome.kind, RevealOutcome::Kind::Shown) << outcome.detail;
    // The blank in the file name makes this check the encoded URI, not just the plain path.
    EXPECT_EQ(manager.shown(), std::vector<std::string>{brovika::platform::file_uri(file)});
    EXPECT_FALSE(fs::exists(tmp.path() / "args.txt"));  // the fallback did not run
}

TEST(RevealFile, WithoutAFileManagerOpensTheFolder) {
    TempDir tmp;
    PrivateBus bus(tmp.path());  // a bus on which nobody owns FileManager1
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    const fs::path file = tmp.path() / "shot.png";
    std::ofstream(file) << "png";

    auto outcome = brovika::platform::reveal_file_outcome(file, recording_launcher(tmp.path(), 0));
    EXPECT_EQ(outcome.kind, RevealOutcome::Kind::Shown) << outcome.detail;
    // The fallback opens the folder that holds the file and does not pass the file itself.
    EXPECT_EQ(read_lines(tmp.path() / "args.txt"), std::vector<std::string>{tmp.path().string()});

    // Exit status 2 means the opener ran and failed, whereas with no launcher at all nothing could
    // be started; the two outcomes are kept apart.
    outcome = brovika::platform::reveal_file_outcome(file, recording_launcher(tmp.path(), 2));
    EXPECT_EQ(outcome.kind, RevealOutcome::Kind::OpenerFailed);
    outcome = brovika::platform::reveal_file_outcome(file, std::nullopt);
    EXPECT_EQ(outcome.kind, RevealOutcome::Kind::NotStarted);
    EXPECT_EQ(outcome.detail, "program not found");
}

TEST(RevealFile, ActsOnlyOnAnAbsolutePathOfAnExistingFile) {
    TempDir tmp;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    // The bus address set above leads nowhere, so no real file manager can answer, and a path let
    // through by mistake would reach this launcher and leave args.txt.
    const auto launcher = recording_launcher(tmp.path(), 0);
    // The last entry exists but is a folder, which is refused like a missing file.
    const fs::path cases[] = {"-R", "relative.png", tmp.path() / "missing.png", tmp.path()};
    for (const auto& path : cases) {
        const auto outcome = brovika::platform::reveal_file_outcome(path, launcher);
        EXPECT_EQ(outcome.kind, RevealOutcome::Kind::NotAFile) << path;
    }
    EXPECT_FALSE(fs::exists(tmp.path() / "args.txt"));
}

}  // namespace

TEST(OpenableUrl, OnlyWebMailAndPhoneLinks) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://kalvetra.io/help", true},
        {"HTTPS://kalvetra.io/", true},
        {"http://127.0.0.1:8080/", true},
        {"mailto:support@kalvetra.io", true},
        {"tel:+4930123456", true},
        {"https://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"app://main/index.html", false},
        {"ftp://example.com/", false},
        {"smb://server/share", false},
        {"kalvetra://token@tenant.example", false},
        {"https://example.com/a b", false},       // a blank a handler could split on
        {"https://example.com/\n--help", false},  // control characters
        {"--help", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brovika::platform::is_openable_url(c.url), c.allowed) << c.url;
}
