// Signed updates against real minisign signatures (keys made here by the minisign tool) and a
// real https download host on 127.0.0.1 (e2e/support/update-server.mjs).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/minisign.hpp"
#include "shell/updater.hpp"
#include "support/files.hpp"
#include "support/resident.hpp"
#include "support/temp_dir.hpp"

// Handed to posix_spawnp so that the download host starts with the test's own environment, PATH
// included.
extern char** environ;

// The largest block asked of operator new while `watching`: how far a buffer grew. Its delete is
// replaced too, so that a sanitizer's allocator sees malloc and free in pairs.
namespace {
// Both atomics are initialised at compile time, so an allocation made before main already finds
// the watch off.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
}  // namespace

// Replaces the global operator new for the whole test program, library code that calls it
// included. Blocks taken straight from malloc or mmap do not pass here and are not counted.
void* operator new(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        // Raises the maximum without a lock. A failed exchange reloads `seen`: if one thread has
        // just stored 300, another that asked for 200 now sees 300 and leaves the loop without
        // lowering it.
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which would be taken for exhausted memory here, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// g++ cannot see that the new above is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call the sized form instead of the plain one, so both must hand the block to
// free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace brovika::shell;
using brovika::testing::read_text;
using brovika::testing::TempDir;
namespace fs = std::filesystem;

// The assertion returns from this helper only. A caller goes on after a failed command, with the
// failure already recorded.
void run(const std::string& command) {
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

void write(const fs::path& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a command or the server reads it.
    std::ofstream(file, std::ios::binary) << text;
}

std::string base64_of(const fs::path& file) {
    std::string out;
    // -w0 turns off line wrapping, so the text comes back as one line with no newline to strip.
    FILE* p = ::popen(("base64 -w0 " + file.string()).c_str(), "r");
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
    return out;
}

// Two key pairs made by the minisign tool, and a signer with either format.
struct Keys {
    TempDir dir{"brovika-minisign"};
    Keys() {
        // -W makes the secret keys without a password. Otherwise the tool would ask for one, here
        // and at each signing.
        for (const char* k : {"a", "b"})
            run("minisign -G -W -p " + (dir.path() / k).string() + ".pub -s " +
                (dir.path() / k).string() + ".key");
    }
    std::string pub(const char* k) const {
        return base64_of(dir.path() / (std::string(k) + ".pub"));
    }
    // The signature file's text for `file`, prehashed or legacy.
    std::string sign(const fs::path& file, const char* k, bool legacy,
                     const std::string& comment = "release 9.9.9") const {
        // The signature lands beside the file under one fixed name, so signing the same file again
        // overwrites it. Callers keep the returned text, not the path.
        auto sig = file.string() + ".minisig";
        // With -l the signature covers the file's bytes themselves, and without it a hash of them.
        // The comment goes into single quotes for the shell, so it must not contain one.
        run(std::string("minisign -S ") + (legacy ? "-l " : "") + "-s " +
            (dir.path() / k).string() + ".key -m " + file.string() + " -x " + sig + " -t '" +
            comment + "'");
        return read_text(sig);
    }
};

// The index counts from zero and the text must hold at least that many newlines. The line's own
// newline stays. On a last line without one, the length runs past the end and replace cuts it to
// what is left.
std::string replace_line(std::string text, int index, const std::string& line) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    return text.replace(start, text.find('\n', start) - start, line);
}

TEST(Minisign, VerifiesOnlyWhatTheKeySigned) {
    Keys keys;
    auto file = keys.dir.path() / "package";
    write(file, "the new program\n");
    auto key_a = read_minisign_key(keys.pub("a"));
    auto key_b = read_minisign_key(keys.pub("b"));
    ASSERT_TRUE(key_a && key_b);
    auto wrong_key = *key_a;  // a's id, b's key material
    // With a's id kept, the check of the key id passes, so this case can only fail in the
    // signature arithmetic itself.
    wrong_key.key = key_b->key;

    // The whole table runs once per signature format, and both must give the same messages.
    for (bool legacy : {true, false}) {
        SCOPED_TRACE(legacy ? "legacy" : "prehashed");
        auto sig = keys.sign(file, "a", legacy);
        auto sig_b = keys.sign(file, "b", legacy);
        // A minisign file has four lines: untrusted comment, signature, trusted comment, and a
        // second signature over the first one and the trusted comment. Changing line index 2
        // therefore leaves the file's signature good and breaks only the second, which is why that
        // case has its own message.
        struct Case {
            const char* name;
            MinisignKey key;
            std::string signature;
            std::string data;
            std::string error;  // empty: verifies
        } cases[] = {
            {"good", *key_a, sig, "the new program\n", ""},
            {"tampered file", *key_a, sig, "the new program!\n",
             "the signature does not match the file"},
            {"tampered trusted comment", *key_a,
             replace_line(sig, 2, "trusted comment: release 9.9.8"), "the new program\n",
             "the trusted comment does not match its signature"},
            {"wrong key id", *key_a, sig_b, "the new program\n",
             "the signature was made with another key"},
            {"wrong key", wrong_key, sig, "the new program\n",
             "the signature does not match the file"},
            {"not a signature", *key_a, "untrusted comment: x\n", "the new program\n",
             "the signature is not a minisign signature file"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            auto r = verify_minisign(c.key, c.signature, c.data);
            if (c.error.empty()) {
                ASSERT_TRUE(r) << r.error().message();
                // Success yields the trusted comment without its "trusted comment: " label. The
                // text is the default that `sign` puts there.
                EXPECT_EQ(*r, "release 9.9.9");
            } else {
                ASSERT_FALSE(r);
                EXPECT_EQ(r.error().message(), c.error);
            }
        }
    }
}

TEST(Minisign, ReadsTheKeyInBothForms) {
    Keys keys;
    // The tool writes the key id without leading zeros, so the file's length varies by key.
    auto encoded = keys.pub("a");
    // An empty text is itself refused by the reader, so a failure of the base64 tool is caught
    // here, before it could pass for a reader fault.
    ASSERT_FALSE(encoded.empty());
    auto from_base64 = read_minisign_key(encoded);
    // This form is the .pub file as it stands, comment line included. The other is the base64 of
    // that same file.
    auto from_text = read_minisign_key(read_text(keys.dir.path() / "a.pub"));
    ASSERT_TRUE(from_base64 && from_text);
    EXPECT_EQ(from_base64->key, from_text->key);
    EXPECT_EQ(from_base64->key_id, from_text->key_id);
    EXPECT_FALSE(read_minisign_key("not base64!"));
    EXPECT_FALSE(read_minisign_key(""));
}

TEST(UpdateManifest, OffersOnlyNewerSignedPackagesOnTheUpdateHost) {
    const std::string origin = "https://dl.example.com";
    auto manifest = [](const std::string& version, const std::string& url,
                       const std::string& platform = "linux-x86_64") {
        return R"({"version":")" + version + R"(","notes":"n","pub_date":"d","platforms":{")" +
               platform + R"(":{"url":")" + url + R"(","signature":"sig"}}})";
    };
    const std::string good = "https://dl.example.com/apps/downloads/brovika/p";
    struct Case {
        const char* name;
        std::string text;
        // Refused means the reader returns an error. None and offer are both successes, told apart
        // by whether the optional inside holds a value.
        int outcome;  // 1 offer, 0 none, -1 refused
    } cases[] = {
        {"newer", manifest("1.1.41", good), 1},
        {"host case and port kept", manifest("v2.0.0", "HTTPS://DL.example.com/p"), 1},
        {"same version", manifest("1.1.40", good), 0},
        {"older", manifest("1.0.99", good), 0},
        {"pre-release of a newer release", manifest("1.1.41-rc.1", good), 1},
        {"pre-release of the running release", manifest("1.1.40-rc.9", good), 0},
        {"no release version", manifest("latest", good), -1},
        {"four numbers", manifest("1.1.41.1", good), -1},
        {"other platform only", manifest("1.1.41", good, "windows-x86_64"), 0},
        {"plain http", manifest("1.1.41", "http://dl.example.com/p"), -1},
        {"other host", manifest("1.1.41", "https://evil.example.com/p"), -1},
        {"other port", manifest("1.1.41", "https://dl.example.com:8443/p"), -1},
        {"user info", manifest("1.1.41", "https://dl.example.com@evil.com/p"), -1},
        {"no version", R"({"platforms":{}})", -1},
        {"no platforms", R"({"version":"1.1.41"})", -1},
        {"not json", "<html>", -1},
        {"no signature",
         R"({"version":"1.1.41","platforms":{"linux-x86_64":{"url":")" + good + R"("}}})", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With 1.1.40 running, 1.1.41-rc.1 is offered because 1.1.41 is the higher number, while
        // 1.1.40-rc.9 gives no offer because a pre-release ranks below its own release.
        auto r = read_update_manifest(c.text, "1.1.40", origin);
        if (c.outcome < 0) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r) << r.error().message();
        EXPECT_EQ(r->has_value(), c.outcome == 1);
    }
    // A pre-release is offered as what it is; the running build's own label counts too.
    auto rc = read_update_manifest(manifest("99.0.0-rc1", good), "1.1.40", origin);
    // The first test rules out an error and the second an empty offer. Both are needed before the
    // double dereference.
    ASSERT_TRUE(rc && *rc);
    EXPECT_EQ((*rc)->version, "99.0.0-rc1");
    // 2.0.0-rc.2 ranks below 2.0.0, so the finished release is an update for it, but 2.0.0-rc.1 is
    // a step back.
    rc = read_update_manifest(manifest("2.0.0", good), "2.0.0-rc.2", origin);
    ASSERT_TRUE(rc && *rc);
    EXPECT_FALSE(*read_update_manifest(manifest("2.0.0-rc.1", good), "2.0.0-rc.2", origin));
    auto offer = read_update_manifest(manifest("1.1.41", good), "1.1.40", origin);
    ASSERT_TRUE(offer && *offer);
    EXPECT_EQ((*offer)->notes, "n");
    EXPECT_EQ((*offer)->date, "d");
    EXPECT_EQ((*offer)->url, good);
    // The origin keeps the port and drops the path. Plain http has no https origin, so the result
    // is empty.
    EXPECT_EQ(https_origin("https://127.0.0.1:4443/x"), "https://127.0.0.1:4443");
    EXPECT_EQ(https_origin("http://127.0.0.1/x"), std::nullopt);
}

// The download host with its certificate, a served folder and a program file to update.
class UpdaterTest : public ::testing::Test {
public:
    Keys keys;
    // Must stay above `served` and `program`: members are initialised in the order of declaration,
    // and both paths are built from this one.
    TempDir dir{"brovika-updater"};
    fs::path served = dir.path() / "www";
    fs::path program = dir.path() / "bin" / "brovika";
    // Stays at -1 until the spawn succeeds. TearDown also runs after a failed SetUp, and kill with
    // -1 would signal all the processes the user may reach, hence its test for a positive id.
    pid_t server = -1;
    int port = 0;

    void SetUp() override {
        fs::create_directories(served / "apps/downloads/brovika");
        fs::create_directories(program.parent_path());
        write(program, "#!/bin/sh\necho old\n");
        fs::permissions(program, fs::perms::owner_all);
        auto cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
        // The certificate is self-signed, so the same file later serves as the client's CA. The
        // client connects by IP address, so the address has to be listed as a subject alternative
        // name.
        run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            key + " -out " + cert);
        // The pipe carries the server's standard output back to the test, which learns the port
        // from it.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        std::string script = BROVIKA_SOURCE_DIR "/e2e/support/update-server.mjs";
        std::string www = served.string();
        // The spawn call takes mutable pointers and finds the end of the list by the null. The
        // strings are locals of SetUp because the pointers must stay valid until the call returns.
        std::vector<char*> argv = {
            const_cast<char*>("node"), script.data(), www.data(), cert.data(), key.data(), nullptr};
        // The result is an error number, with zero for success. errno is not used.
        ASSERT_EQ(::posix_spawnp(&server, "node", &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        // Reads byte by byte up to the first newline, which also waits until the server is up. The
        // parent has closed its own write end, so a server that dies early causes end of file and
        // an empty line instead of an endless wait.
        std::string line;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(fds[0]);
        ASSERT_FALSE(line.empty()) << "the update server did not start";
        port = std::stoi(line);
        // Comes after the port is known, because origin() builds the address from it.
        options.endpoint = origin() + "/apps/downloads/brovika/latest.json";
        options.public_key = keys.pub("a");
        options.current_version = "1.1.40";
        options.program = program;
        options.ca_file = cert;
    }
    void TearDown() override {
        // SIGKILL cannot be ignored, so the waitpid that reaps the child does not hang.
        if (server > 0) {
            ::kill(server, SIGKILL);
            ::waitpid(server, nullptr, 0);
        }
    }
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(port); }

    // Publishes `package` as version 1.1.41, signed by key `k` over `signed_bytes` with the
    // trusted comment `comment`, under `file_name` (a ".trickle" comes at two bytes a second).
    void publish(const std::string& package, const char* k = "a", bool legacy = false,
                 std::optional<std::string> signed_bytes = std::nullopt,
                 const std::string& comment = "brovika 1.1.41",
                 const std::string& file_name = "brovika-1.1.41") {
        // What is signed and what is served are separate files, so a test can serve bytes that
        // differ from the signed ones. Leaving `signed_bytes` out signs the package itself.
        auto file = dir.path() / "to-sign";
        write(file, signed_bytes.value_or(package));
        auto sig = keys.sign(file, k, legacy, comment);
        write(served / "apps/downloads/brovika" / file_name, package);
        std::string escaped;
        // A JSON string may not hold a raw newline, so each one becomes a backslash and an n.
        // Quotes and backslashes are not escaped, so the comment must be free of them.
        for (char ch : sig) escaped += ch == '\n' ? std::string("\\n") : std::string(1, ch);
        write(served / "apps/downloads/brovika/latest.json",
              R"({"version":"1.1.41","notes":"Faster charts","pub_date":"2025-05-01T12:00:00Z",)"
              R"("platforms":{"linux-x86_64":{"url":")" +
                  origin() + "/apps/downloads/brovika/" + file_name + R"(","signature":")" +
                  escaped + R"("}}})");
    }

    // Filled by SetUp. Tests that need other limits change a copy, so one case does not affect the
    // next.
    UpdaterOptions options;
};

// A script of 35 bytes that writes its own path and arguments to the file named by MARKER, which
// proves both that it ran and how it was called.
const std::string kNewProgram = "#!/bin/sh\necho \"$0 $*\" > \"$MARKER\"\n";

TEST_F(UpdaterTest, DownloadsWithProgressVerifiesInstallsAndRestartsIntoTheNewFile) {
    // Large enough for several progress events.
    const std::string package = kNewProgram + "#" + std::string(300 * 1024, 'x') + "\n";
    publish(package);
    Updater updater(options);
    // A check has to come first: download takes a version and accepts only one that this updater
    // has found.
    auto found = updater.check();
    ASSERT_TRUE(found) << found.error().detailed();
    ASSERT_TRUE(*found);
    EXPECT_EQ((*found)->version, "1.1.41");
    EXPECT_EQ((*found)->notes, "Faster charts");

    std::vector<DownloadEvent> events;
    auto downloaded =
        updater.download("1.1.41", [&](const DownloadEvent& e) { events.push_back(e); });
    ASSERT_TRUE(downloaded) << downloaded.error().detailed();
    EXPECT_EQ(read_text(program), "#!/bin/sh\necho old\n") << "nothing is written before install";
    // The loop below skips the first and last events, so it needs at least one between them.
    ASSERT_GE(events.size(), 3U);
    EXPECT_EQ(events.front().kind, DownloadEvent::Kind::started);
    EXPECT_EQ(events.front().content_length, package.size());
    EXPECT_EQ(events.back().kind, DownloadEvent::Kind::finished);
    std::uint64_t sum = 0;
    for (size_t i = 1; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, DownloadEvent::Kind::progress);
        sum += events[i].chunk_length;
    }
    // The chunk lengths are increments, not running totals: here they add up to 307237 bytes, made
    // of the 35-byte script, a 307200-byte filler, a # and a newline.
    EXPECT_EQ(sum, package.size());
    // Five events or more, less the started and finished ones, leave at least three progress
    // steps.
    EXPECT_GT(events.size(), 4U) << "progress comes in steps, not once at the end";

    ASSERT_TRUE(updater.install());
    EXPECT_EQ(read_text(program), package);
    // Nothing else may remain in the program's folder, neither a temporary file nor a backup of
    // the old program.
    EXPECT_EQ(brovika::testing::names_in(program.parent_path()),
              std::vector<std::string>{"brovika"});
    EXPECT_FALSE(updater.install()) << "a package installs once";

    // Restart: the launcher is handed the program file, never the old image.
    std::string launched;
    // argv needs writable strings, so these are arrays and not pointers to literals.
    char arg0[] = "brovika", arg1[] = "--automation";
    char* argv[] = {arg0, arg1, nullptr};
    restart_program(program, argv, [&](const char* path, char* const*) {
        launched = path;
        return -1;
    });
    EXPECT_EQ(launched, program.string());
    // And with the real launcher, in a child: the new program runs with the same arguments.
    auto marker = dir.path() / "ran";
    ::setenv("MARKER", marker.c_str(), 1);
    // A successful exec replaces the process that makes it, so the real launcher runs in a child.
    // MARKER is set before the fork for the child to inherit.
    pid_t child = ::fork();
    if (child == 0) {
        // Returns only if the launch failed. The _exit after it then ends the child with 127,
        // without running the test framework's remaining code in this copy, and the status check
        // below fails.
        restart_program(program, argv);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // For a script the kernel passes the file's path in place of argv[0], so $0 is the full
    // program path and not "brovika". Reaching this point also shows that the installed file is
    // executable.
    EXPECT_EQ(read_text(marker), program.string() + " --automation\n");
}

TEST_F(UpdaterTest, RefusedPackagesLeaveTheProgramAlone) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the table can be written before anything is
        // published.
        std::function<void(UpdaterTest&)> publish;
        std::size_t cap;
        // The version is the word after "brovika" in the trusted comment, and what follows is
        // ignored, as "1.1.40 re-signed" shows. Being newer than the running version is tested
        // before matching the offer: 1.1.39 fails both and is reported as not newer, while 1.1.42
        // passes the first and fails the second.
        std::string error;
    } cases[] = {
        {"tampered package",
         [](UpdaterTest& t) { t.publish(kNewProgram + "rm -rf ~\n", "a", true, kNewProgram); },
         1 << 20, "the update's signature is not valid"},
        {"signed by another key", [](UpdaterTest& t) { t.publish(kNewProgram, "b"); }, 1 << 20,
         "the update's signature is not valid"},
        {"over the size cap", [](UpdaterTest& t) { t.publish(kNewProgram); }, 16,
         "downloading the update"},
        // The manifest is not signed; the release's own signed statement of its version is.
        {"an older release offered as the newer one",
         [](UpdaterTest& t) { t.publish(kNewProgram, "a", false, {}, "brovika 1.1.39"); }, 1 << 20,
         "the update is signed as version 1.1.39, which is not newer than the running 1.1.40"},
        {"the running release again",
         [](UpdaterTest& t) { t.publish(kNewProgram, "a", false, {}, "brovika 1.1.40 re-signed"); },
         1 << 20,
         "the update is signed as version 1.1.40, which is not newer than the running 1.1.40"},
        {"a pre-release of the release offered",
         [](UpdaterTest& t) { t.publish(kNewProgram, "a", false, {}, "brovika 1.1.41-rc1"); },
         1 << 20, "the update is signed as version 1.1.41-rc1, not the offered 1.1.41"},
        {"a version that is no release",
         [](UpdaterTest& t) { t.publish(kNewProgram, "a", false, {}, "brovika 1.1.41.0 final"); },
         1 << 20, "the update is signed as version 1.1.41.0, which is not a release version"},
        {"another release than the one offered",
         [](UpdaterTest& t) { t.publish(kNewProgram, "a", true, {}, "brovika 1.1.42"); }, 1 << 20,
         "the update is signed as version 1.1.42, not the offered 1.1.41"},
        {"a signature that names no version",
         [](UpdaterTest& t) { t.publish(kNewProgram, "a", false, {}, "release 9.9.9"); }, 1 << 20,
         "the update's signature names no version (its trusted comment is \"release 9.9.9\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the manifest and the package of the case before, so it must come ahead of
        // this case's check.
        c.publish(*this);
        auto o = options;
        // Only the size case lowers this: its 35-byte package meets a cap of 16. The others get 1
        // MiB.
        o.max_package_bytes = c.cap;
        Updater updater(o);
        // The check succeeds in each case, since the manifest does offer 1.1.41. The refusal has
        // to come from the download.
        ASSERT_TRUE(updater.check());
        bool finished = false;
        auto r = updater.download("1.1.41", [&](const DownloadEvent& e) {
            finished = finished || e.kind == DownloadEvent::Kind::finished;
        });
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), c.error);
        // A listener must not be told that a package finished when it was then refused.
        EXPECT_FALSE(finished);
        EXPECT_FALSE(updater.install());
        EXPECT_EQ(read_text(program), "#!/bin/sh\necho old\n");
    }
}

TEST_F(UpdaterTest, ATrickleIsGivenUpAsStalledOrAtTheDeadline) {
    // The package comes at two bytes a second: under the stall rule's floor it stalls; with a
    // floor it passes, only the whole download's deadline ends it. Either way the next attempt
    // may start.
    publish(std::string(1 << 20, 'x'), "a", false, {}, "brovika 1.1.41", "brovika-1.1.41.trickle");
    struct Case {
        const char* name;
        // A time window and the fewest bytes that must arrive in it. At two bytes a second, 1500
        // ms bring about 3 bytes, far under 1024, so the first case stalls. 2500 ms bring about 5,
        // which satisfies a floor of 1.
        StallRule stall;
        // One hour keeps the deadline out of the first case. In the second, 4 seconds end a
        // transfer of 1 MiB that would otherwise take about six days.
        std::chrono::milliseconds deadline;
        std::string cause;
    } cases[] = {
        {"stalled",
         {std::chrono::milliseconds(1500), 1024},
         std::chrono::hours(1),
         "the download stalled: fewer than 1024 bytes came in 1500 ms"},
        {"deadline",
         {std::chrono::milliseconds(2500), 1},
         std::chrono::milliseconds(4000),
         "Timeout was reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = options;
        o.stall = c.stall;
        o.download_timeout = c.deadline;
        Updater updater(o);
        ASSERT_TRUE(updater.check());
        // The second attempt uses the same updater without a new check, so a failed download must
        // keep the found update and release whatever marks a download as running.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            auto r = updater.download("1.1.41", [](const DownloadEvent&) {});
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().message(), "downloading the update");
            // The message is the outer step, the same in both cases. The last entry of the chain
            // is the innermost cause, which tells them apart.
            EXPECT_EQ(r.error().chain().back(), c.cause) << r.error().detailed();
        }
    }
    EXPECT_EQ(read_text(program), "#!/bin/sh\necho old\n");
}

using brovika::testing::reset_peak;
using brovika::testing::resident;

// Sanitizers keep shadow memory and freed blocks beside the program's own, so resident memory
// says nothing about the program's buffers there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPlainMemory = false;
#else
// Switches off only the comparison of resident memory. The limit on the largest block is checked
// in sanitizer builds too.
constexpr bool kPlainMemory = true;
#endif

TEST_F(UpdaterTest, APackageOfNoAnnouncedLengthIsRefusedAtTheCapWithoutGrowingPastIt) {
    // Sent in chunks with no length: the cap is met while the body arrives. Not a power of two, so
    // a buffer left to double would pass it before the body does.
    const std::size_t cap = 24 * 1024 * 1024 + 4096;
    // The body is one and a half times the cap, 37754880 bytes, so the cap is reached well before
    // the body ends.
    publish(std::string(cap + cap / 2, 'x'), "a", false, {}, "brovika 1.1.41",
            "brovika-1.1.41.chunked");
    auto o = options;
    o.max_package_bytes = cap;
    Updater updater(o);
    ASSERT_TRUE(updater.check());
    std::vector<DownloadEvent> events;
    std::uint64_t received = 0;
    // The counters are cleared and the baseline read before the watch goes on, so that publishing
    // the package and taking the measurements do not count towards the download.
    largest = 0;
    reset_peak();
    const std::size_t before = resident("VmRSS:");
    watching = true;
    auto r = updater.download("1.1.41", [&](const DownloadEvent& e) {
        events.push_back(e);
        received += e.chunk_length;
    });
    // Goes off before the peak is read, so that reading it adds nothing to the largest block.
    watching = false;
    // VmHWM is the highest resident size the process has reached, whereas VmRSS above is the size
    // at that moment.
    const std::size_t peak = resident("VmHWM:");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "downloading the update");
    EXPECT_EQ(r.error().chain().back(), "the download is larger than 25169920 bytes")
        << r.error().detailed();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, DownloadEvent::Kind::started);
    // A chunked reply states no length, so the listener must be told that it is unknown rather
    // than zero.
    EXPECT_EQ(events.front().content_length, std::nullopt);
    EXPECT_LE(received, cap);
    // More than half the cap was reported before the refusal, which shows that it came during the
    // body and not at the start.
    EXPECT_GT(received, cap / 2);
    // What was received is held once: never a second buffer beside it while it grows.
    EXPECT_LT(largest.load(), 1024u * 1024u);
    if (kPlainMemory) {
        // The allowance is one cap plus an eighth, 28316160 bytes. A buffer doubled to 32 MiB and
        // filled, or a second copy of the body, would exceed it.
        EXPECT_LE(peak - before, cap + cap / 8) << "peak " << peak << ", before " << before;
    }
    EXPECT_FALSE(updater.install());
    EXPECT_EQ(read_text(program), "#!/bin/sh\necho old\n");
}

TEST_F(UpdaterTest, AnAnnouncedLengthOverTheCapIsRefusedBeforeTheBodyIsRead) {
    publish(std::string(64 * 1024, 'x'));
    auto o = options;
    // The package is 65536 bytes and is served with its length, so the header alone shows that it
    // is over the limit.
    o.max_package_bytes = 1000;
    Updater updater(o);
    ASSERT_TRUE(updater.check());
    std::vector<DownloadEvent> events;
    auto r = updater.download("1.1.41", [&](const DownloadEvent& e) { events.push_back(e); });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().chain().back(), "the download is larger than 1000 bytes")
        << r.error().detailed();
    // Not started, not a byte of progress: the length alone refused it.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(updater.install());
}

TEST_F(UpdaterTest, ChecksRefuseWhatTheBuildDoesNotTrust) {
    publish(kNewProgram);
    struct Case {
        const char* name;
        // Spoils one setting of a working configuration, so the error can be traced to that
        // setting. The http case replaces the first five characters, "https", and leaves the rest
        // of the address as it was.
        std::function<void(UpdaterOptions&)> change;
        std::string error;
    } cases[] = {
        {"no key", [](UpdaterOptions& o) { o.public_key.clear(); },
         "this build has no key to verify updates"},
        {"plain http endpoint", [](UpdaterOptions& o) { o.endpoint.replace(0, 5, "http"); },
         "the update endpoint is not an https address"},
        {"untrusted certificate", [](UpdaterOptions& o) { o.ca_file = "/dev/null"; },
         "fetching the update manifest"},
        {"no manifest", [](UpdaterOptions& o) { o.endpoint += ".missing"; },
         "fetching the update manifest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = options;
        c.change(o);
        // A fresh updater for each case. The result is held by value and outlives it.
        auto r = Updater(o).check();
        ASSERT_FALSE(r);
        // The first two messages name the setting at fault. The last two cases share the outer
        // message of a failed fetch.
        EXPECT_EQ(r.error().message(), c.error);
    }
    // This updater has good options and the server does publish 1.1.41, but no check was made, so
    // there is no found version to match and the download is refused.
    Updater updater(options);
    EXPECT_EQ(updater.download("1.1.41", [](const DownloadEvent&) {}).error().message(),
              "no update of that version was found; check for updates first");
}

}  // namespace
