/*
 * Drives handle_plugin with command names and JSON arguments, and compares both the answer and the
 * effects it had. The host's callbacks are fakes that note each call in the fixture, and a test
 * swaps single ones to make them fail or wait. An answer travels through the call's responder into
 * a promise, so a test can either wait for it at once or keep several calls open together.
 * Credential calls go through a serial queue on the runtime's blocking threads, which is why the
 * records have a mutex. The log test reads from one subscriber that is installed once for the
 * whole process.
 */
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bridge/runtime.hpp"
#include "core/log.hpp"
#include "platform/credentials.hpp"
#include "shell/plugins.hpp"

namespace {

using namespace brovika::bridge;
using namespace brovika::shell;
using brovika::Error;
using brovika::Result;
using namespace std::chrono_literals;

// A plugin host whose side effects are recorded instead of performed.
struct Fixture {
    // The host keeps plain pointers to the context and the runtime, so both are declared before it
    // and are destroyed after it.
    Context context;
    Runtime runtime;
    // Taken by the opener and credential fakes around their records, since they may run on the
    // runtime's threads.
    std::mutex mutex;
    std::vector<std::string> opened;
    std::vector<std::string> revealed;
    std::vector<int> quits;
    int restarts = 0;
    std::map<std::string, std::string> secrets;  // the fake keyring
    std::vector<std::string> keyring_calls;      // "store name", "lookup name", "clear name"
    PluginHost host;

    // One blocking thread is enough for most tests. The ordering test asks for 4, so that calls
    // could overlap if nothing queued them.
    explicit Fixture(std::size_t blocking_threads = 1) : runtime(1, blocking_threads) {
        context.version = "2.3.4";  // the plugin answers whatever the context holds
        host.context = &context;
        host.runtime = &runtime;
        host.quit = [this](int s) { quits.push_back(s); };
        // The returned Error stands for a restart that failed. The answers table expects
        // "restarting the application" for it, so "Permission denied" must stay out of the page's
        // answer.
        host.restart = [this] {
            ++restarts;
            return Error("Permission denied");
        };
        host.opener.open_url = [this](const std::string& u) -> Result<void> {
            std::lock_guard lock(mutex);
            opened.push_back(u);
            return {};
        };
        host.opener.reveal = [this](const std::filesystem::path& p) -> Result<void> {
            std::lock_guard lock(mutex);
            revealed.push_back(p.string());
            return brovika::fail("no file manager");
        };
        host.credentials.lookup =
            [this](const std::string& name) -> Result<std::optional<std::string>> {
            std::lock_guard lock(mutex);
            keyring_calls.push_back("lookup " + name);
            auto it = secrets.find(name);
            // A missing name is a success without a value, not a failure: the page gets an ok
            // answer with the text null.
            if (it == secrets.end()) return std::optional<std::string>();
            return std::optional<std::string>(it->second);
        };
        host.credentials.store = [this](const std::string& name,
                                        const std::string& secret) -> Result<void> {
            std::lock_guard lock(mutex);
            keyring_calls.push_back("store " + name);
            secrets[name] = secret;
            return {};
        };
        // Erasing a name that is not there does nothing and still succeeds, which the repeated
        // delete in a later test relies on.
        host.credentials.clear = [this](const std::string& name) -> Result<void> {
            std::lock_guard lock(mutex);
            keyring_calls.push_back("clear " + name);
            secrets.erase(name);
            return {};
        };
        host.credentials.clear_all = [this]() -> Result<void> {
            std::lock_guard lock(mutex);
            keyring_calls.push_back("clear_all");
            secrets.clear();
            return {};
        };
        host.credential_queue = std::make_shared<SerialQueue>(runtime);
        host.opener_enabled = host.updater_enabled = host.process_enabled = true;
        host.credentials_enabled = true;
    }

    // Hands the call to the plugin without waiting; nullopt when the call was not handled.
    std::optional<std::future<Answer>> send(
        std::string cmd, std::string args = "null",
        std::optional<std::vector<std::uint8_t>> bytes = std::nullopt) {
        // A promise cannot be copied, so the callback shares ownership of it. Copies of the
        // responder then reach the same promise, and it outlives this function when the answer
        // comes later from another thread.
        auto answer = std::make_shared<std::promise<Answer>>();
        Invoke inv{std::move(cmd), std::move(args), std::move(bytes), nullptr,
                   Responder([answer](Answer a) { answer->set_value(std::move(a)); })};
        auto future = answer->get_future();
        bool handled = handle_plugin(host, inv);
        inv.responder = Responder();  // only the plugin's copies may keep the call open
        // An unhandled call has no answer to wait for, so its future is dropped. This keeps "not
        // this plugin's command" apart from a refusal, which is an Answer with ok false.
        if (!handled) return std::nullopt;
        return future;
    }

    // The future is spent by get(), so each one can be waited for once. The limit of ten seconds
    // turns a lost answer into a failed comparison with the text "timeout" instead of a test run
    // that hangs.
    static Answer wait(std::future<Answer>& future) {
        if (future.wait_for(10s) != std::future_status::ready) return Answer{false, "timeout"};
        return future.get();
    }

    // Calls the plugin and waits for the answer; nullopt when the call was not handled.
    std::optional<Answer> call(std::string cmd, std::string args = "null",
                               std::optional<std::vector<std::uint8_t>> bytes = std::nullopt) {
        auto future = send(std::move(cmd), std::move(args), std::move(bytes));
        if (!future) return std::nullopt;
        return wait(*future);
    }
};

// Taken from the platform's constant, so rewording it does not break these tests. They check that
// the plugin answers with it, not how it reads.
const std::string kBadName(brovika::platform::kInvalidSecretName);

TEST(Plugins, AnswersAndRefusals) {
    struct Case {
        const char* cmd;
        const char* args;
        bool ok;
        const char* text;
    };
    // The exit codes sit just outside 32 bits: 4294967296 is 2^32 and would become 0 if it were
    // cut down, and -2147483649 is one below the smallest value and would wrap to 2147483647. Both
    // must be refused as an invalid value, while "3" is an invalid type. Arguments that are no
    // object, such as [] or a bare string, answer as a missing key. The javascript row needs the
    // raw string delimiter j because its text contains )", which would end a plain raw string.
    const Case cases[] = {
        {"plugin:app|version", "null", true, "\"2.3.4\""},
        {"plugin:opener|open_url", R"({"url":"https://kalvetra.io/"})", true, "null"},
        {"plugin:opener|open_url", R"({"url":"tel:+49301234"})", true, "null"},
        {"plugin:opener|open_url", R"({"url":"file:///etc/passwd"})", false,
         "only http, https, mailto and tel links can be opened"},
        {"plugin:opener|open_url", R"j({"url":"javascript:alert(1)"})j", false,
         "only http, https, mailto and tel links can be opened"},
        {"plugin:opener|open_url", R"({"href":"https://kalvetra.io/"})", false,
         "invalid args `url` for command `plugin:opener|open_url`: command "
         "plugin:opener|open_url missing required key url"},
        {"plugin:opener|open_url", R"({"url":5})", false,
         "invalid args `url` for command `plugin:opener|open_url`: invalid type: integer `5`, "
         "expected a string"},
        {"plugin:opener|open_url", "[]", false,
         "invalid args `url` for command `plugin:opener|open_url`: command "
         "plugin:opener|open_url missing required key url"},
        {"plugin:opener|reveal_item_in_dir", R"({"path":"relative/file.png"})", false,
         "the path to reveal must be absolute"},
        {"plugin:opener|reveal_item_in_dir", R"({"path":"/tmp/shot.png"})", false,
         "revealing item in its folder"},
        {"plugin:process|exit", R"({"code":3})", true, "null"},
        {"plugin:process|exit", R"({"code":"3"})", false,
         "invalid args `code` for command `plugin:process|exit`: invalid type: string \"3\", "
         "expected i32"},
        {"plugin:process|exit", R"({"code":4294967296})", false,
         "invalid args `code` for command `plugin:process|exit`: invalid value: integer "
         "`4294967296`, expected i32"},
        {"plugin:process|exit", R"({"code":-2147483649})", false,
         "invalid args `code` for command `plugin:process|exit`: invalid value: integer "
         "`-2147483649`, expected i32"},
        {"plugin:process|exit", R"({"code":-1})", true, "null"},
        {"plugin:process|restart", "null", false, "restarting the application"},
        {"plugin:updater|check", "null", false, "signed updates are not available in this build"},
        {"plugin:credentials|get", R"({"name":"cloud.token"})", true, "null"},
        {"plugin:credentials|set", R"({"name":"cloud.token","secret":"kalvetra_abc"})", true,
         "null"},
        {"plugin:credentials|set", R"({"name":"cloud.token","secret":""})", true, "null"},
        {"plugin:credentials|delete", R"({"name":"cloud.token"})", true, "null"},
        {"plugin:credentials|get", R"({"secret":"x"})", false,
         "invalid args `name` for command `plugin:credentials|get`: command "
         "plugin:credentials|get missing required key name"},
        {"plugin:credentials|delete", "\"cloud.token\"", false,
         "invalid args `name` for command `plugin:credentials|delete`: command "
         "plugin:credentials|delete missing required key name"},
        {"plugin:credentials|get", R"({"name":5})", false,
         "invalid args `name` for command `plugin:credentials|get`: invalid type: integer `5`, "
         "expected a string"},
        {"plugin:credentials|set", R"({"name":"cloud.token","secret":5})", false,
         "invalid args `secret` for command `plugin:credentials|set`: invalid type: integer "
         "`5`, expected a string"},
        {"plugin:credentials|set", R"({"name":"cloud.token","secret":null})", false,
         "invalid args `secret` for command `plugin:credentials|set`: invalid type: null, "
         "expected a string"},
        {"plugin:credentials|set", R"({"name":"cloud.token"})", false,
         "invalid args `secret` for command `plugin:credentials|set`: command "
         "plugin:credentials|set missing required key secret"},
    };
    for (const auto& c : cases) {
        // A new fixture for each row, so a secret stored by one row cannot change the answer of
        // another.
        Fixture f;
        // reveal's failure comes from the fake opener, wrapped in the plugin's context
        f.host.opener.reveal = [](const std::filesystem::path&) -> Result<void> {
            return brovika::fail(Error("no file manager").context("revealing item in its folder"));
        };
        auto a = f.call(c.cmd, c.args);
        // Stops here when the call was not handled, since the lines below read the optional.
        ASSERT_TRUE(a) << c.cmd;
        EXPECT_EQ(a->ok, c.ok) << c.cmd << " " << c.args;
        EXPECT_EQ(a->text, c.text) << c.cmd << " " << c.args;
    }
}

TEST(CredentialsPlugin, RefusesNamesOutsideTheAllowedSet) {
    Fixture f;
    // One character over the longest accepted name. The letter itself is allowed, so only the
    // length can be the reason for the refusal.
    const std::string too_long(65, 'a');
    // The last name holds the JSON escape for NUL, not the character itself. It becomes a NUL only
    // when the arguments are parsed, so the check has to look at the decoded name.
    for (const std::string& name :
         {std::string(), too_long, std::string("Cloud.Token"), std::string("cloud token"),
          std::string("../cloud"), std::string("t\u00f6ken"), std::string("a\\u0000b")}) {
        // One object serves all three commands. It carries a valid secret so that set cannot be
        // refused for lack of one and the name is the only thing wrong.
        const std::string args = R"({"name":")" + name + R"(","secret":"s"})";
        for (const char* cmd :
             {"plugin:credentials|get", "plugin:credentials|set", "plugin:credentials|delete"}) {
            auto a = f.call(cmd, args);
            ASSERT_TRUE(a) << cmd;
            EXPECT_FALSE(a->ok) << cmd << " " << args;
            EXPECT_EQ(a->text, kBadName) << cmd << " " << args;
        }
    }
    // the longest name and every allowed character pass
    EXPECT_TRUE(
        f.call("plugin:credentials|get", R"({"name":")" + std::string(64, 'z') + "\"}")->ok);
    // Both ends of the letter and digit ranges, plus the three punctuation marks.
    EXPECT_TRUE(f.call("plugin:credentials|get", R"({"name":"az09._-"})")->ok);
    // Only the two accepted lookups are on record, so none of the 21 refused calls (7 names, 3
    // commands) reached the keyring.
    EXPECT_EQ(f.keyring_calls,
              (std::vector<std::string>{"lookup " + std::string(64, 'z'), "lookup az09._-"}));
}

TEST(CredentialsPlugin, SetGetDeleteKeepEachNameApart) {
    Fixture f;
    // Returns the raw JSON text of the answer. A missing secret is the bare word null, while a
    // stored secret always comes in quotes, so a secret spelled "null" could not be mistaken for a
    // missing one.
    auto get = [&f](const char* name) {
        return f.call("plugin:credentials|get", std::string(R"({"name":")") + name + "\"}")->text;
    };
    EXPECT_EQ(get("cloud.token"), "null");
    ASSERT_TRUE(
        f.call("plugin:credentials|set", R"({"name":"cloud.token","secret":"kalvetra_a"})")->ok);
    ASSERT_TRUE(f.call("plugin:credentials|set", R"({"name":"device.7","secret":"d7"})")->ok);
    EXPECT_EQ(get("cloud.token"), "\"kalvetra_a\"");
    // set replaces; the answer is the secret as a JSON string, escapes and all
    ASSERT_TRUE(
        f.call("plugin:credentials|set", R"({"name":"cloud.token","secret":"k\"\\\n\u00e9\u2713"})")
            ->ok);
    // The raw literal above sends JSON escapes, and the keyring must receive what they mean: k, a
    // quote, a backslash, a line feed, then the two non-ASCII characters.
    EXPECT_EQ(f.secrets["cloud.token"], "k\"\\\n\u00e9\u2713");
    EXPECT_EQ(get("cloud.token"), "\"k\\\"\\\\\\n\u00e9\u2713\"");

    EXPECT_EQ(f.call("plugin:credentials|delete", R"({"name":"cloud.token"})")->text, "null");
    EXPECT_EQ(get("cloud.token"), "null");
    EXPECT_EQ(get("device.7"), "\"d7\"");
    // deleting what is not there answers like any delete
    auto again = f.call("plugin:credentials|delete", R"({"name":"cloud.token"})");
    EXPECT_TRUE(again->ok);
    EXPECT_EQ(again->text, "null");
}

TEST(CredentialsPlugin, KeyringFailuresAnswerTheirOutermostText) {
    Fixture f;
    // A callback replaced on the host takes effect for the next call, because send hands this same
    // host to handle_plugin. The inner text about D-Bus is the cause, and only the context around
    // it may reach the page.
    f.host.credentials.store = [](const std::string&, const std::string&) -> Result<void> {
        return brovika::fail(Error("Cannot autolaunch D-Bus without X11 $DISPLAY")
                                 .context("storing the secret in the keyring"));
    };
    // The lookup itself succeeds. The bytes 0xff and 0xfe occur nowhere in UTF-8, so the failure
    // comes from turning the secret into an answer. It must not look like null, or the page would
    // take an unreadable secret for a missing one.
    f.host.credentials.lookup = [](const std::string&) -> Result<std::optional<std::string>> {
        return std::optional<std::string>("\xff\xfe not text");
    };
    auto set = f.call("plugin:credentials|set", R"({"name":"cloud.token","secret":"kalvetra_x"})");
    EXPECT_FALSE(set->ok);
    EXPECT_EQ(set->text, "storing the secret in the keyring");
    // bytes another program stored under our schema cannot travel as a JSON string
    auto get = f.call("plugin:credentials|get", R"({"name":"cloud.token"})");
    EXPECT_FALSE(get->ok);
    EXPECT_EQ(get->text, "the stored secret is not valid text");
}

TEST(CredentialsPlugin, ClearAllTakesEverySecretOrSaysWhyNot) {
    Fixture f;
    // fmt turns the doubled braces into single ones, so the first name gives
    // {"name":"cloud.token","secret":"s"}.
    for (const char* name : {"cloud.token", "device.secret"})
        ASSERT_TRUE(
            f.call("plugin:credentials|set", fmt::format(R"({{"name":"{}","secret":"s"}})", name))
                ->ok);
    auto cleared = f.call("plugin:credentials|clear_all");
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->ok);
    for (const char* name : {"cloud.token", "device.secret"})
        EXPECT_EQ(f.call("plugin:credentials|get", fmt::format(R"({{"name":"{}"}})", name))->text,
                  "null")
            << name;

    // From here on the erase fails, and again the answer is the outer context, not the reason
    // inside it.
    f.host.credentials.clear_all = []() -> Result<void> {
        return brovika::fail(Error("the collection is locked").context("erasing the secrets"));
    };
    auto refused = f.call("plugin:credentials|clear_all");
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->text, "erasing the secrets");
}

TEST(Plugins, EveryListedCommandIsAnswered) {
    Fixture f;
    // The fixture does not set this member, so it is supplied before the whole list of commands is
    // called.
    f.host.download_names = std::make_shared<DownloadNames>();
    // Checks only that each listed name is handled. The calls carry no arguments, so a refusal
    // counts as an answer too; a name that is listed but not known to handle_plugin gives nullopt
    // and fails.
    for (const PluginCommand& c : plugin_commands())
        EXPECT_TRUE(f.call(std::string(c.name))) << c.name;
}

TEST(CredentialsPlugin, CallsReachTheKeyringInCallOrder) {
    // Several blocking threads: only the plugin's own queue keeps a delete behind the set sent
    // before it, even when the set is slow.
    Fixture f(4);
    // Holds the store back until all three calls are sent. The future is shared because the
    // callback that waits on it may be copied, which a plain future does not allow.
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    // Copied before the member is replaced: the slow version has to call the recording fake, not
    // itself.
    auto store = f.host.credentials.store;
    f.host.credentials.store = [store, opened](const std::string& n, const std::string& v) {
        opened.wait();
        return store(n, v);
    };
    // Sent without waiting. The set cannot finish before the gate opens, and this same thread
    // opens it, so waiting for the answer here would never end in success.
    auto set = f.send("plugin:credentials|set", R"({"name":"cloud.token","secret":"kalvetra_x"})");
    auto del = f.send("plugin:credentials|delete", R"({"name":"cloud.token"})");
    auto get = f.send("plugin:credentials|get", R"({"name":"cloud.token"})");
    // Opened only now. If the set could finish before the delete was sent, the order below would
    // prove nothing.
    gate.set_value();
    EXPECT_TRUE(Fixture::wait(*set).ok);
    EXPECT_TRUE(Fixture::wait(*del).ok);
    // Had the get overtaken the delete, it would have answered the stored secret.
    EXPECT_EQ(Fixture::wait(*get).text, "null");
    // The store is noted only after the gate opens, so a delete running on a free thread would
    // have put its "clear" first.
    EXPECT_EQ(f.keyring_calls, (std::vector<std::string>{"store cloud.token", "clear cloud.token",
                                                         "lookup cloud.token"}));
}

TEST(Plugins, SideEffectsHappenOnlyForAcceptedCalls) {
    Fixture f;
    // Answers are ignored here, only the effects count. Refused calls are mixed with accepted
    // ones, so the exact comparisons below show both that the accepted ones acted and that the
    // refused ones did not.
    f.call("plugin:opener|open_url", R"({"url":"file:///etc/passwd"})");
    f.call("plugin:opener|open_url", R"({"url":"https://kalvetra.io/help"})");
    f.call("plugin:process|exit", R"({"code":"x"})");
    f.call("plugin:process|exit", R"({"code":7})");
    f.call("plugin:process|restart");
    // All three credential calls are refused for different reasons: a secret that is a number, an
    // upper-case letter in the name, and a name that is an array.
    f.call("plugin:credentials|set", R"({"name":"cloud.token","secret":7})");
    f.call("plugin:credentials|set", R"({"name":"Cloud","secret":"s"})");
    f.call("plugin:credentials|delete", R"({"name":["cloud.token"]})");
    EXPECT_EQ(f.opened, std::vector<std::string>{"https://kalvetra.io/help"});
    EXPECT_TRUE(f.keyring_calls.empty());
    EXPECT_EQ(f.quits, std::vector<int>{7});
    // The restart was accepted and attempted, so it counts although the fake reports a failure.
    EXPECT_EQ(f.restarts, 1);
}

TEST(Plugins, BytesPayloadIsRefusedWhereAValueIsNeeded) {
    Fixture f;
    // With a bytes payload the refusal names the payload, not a missing key as it does for empty
    // JSON arguments.
    auto a = f.call("plugin:opener|open_url", "null", std::vector<std::uint8_t>{1, 2, 3});
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->ok);
    EXPECT_EQ(a->text,
              "invalid args `url` for command `plugin:opener|open_url`: command "
              "plugin:opener|open_url expected a value for key url but the IPC call used a bytes "
              "payload");
    EXPECT_TRUE(f.opened.empty());

    auto set = f.call("plugin:credentials|set", "null", std::vector<std::uint8_t>{1});
    EXPECT_FALSE(set->ok);
    EXPECT_TRUE(f.keyring_calls.empty());
}

// Lines the process's log subscriber wrote under the default filter, time stamp cut off.
std::vector<std::string> take_log_lines() {
    static std::mutex mutex;
    static std::vector<std::string> lines;
    // Initialised on the first call only, so the process gets one subscriber however often lines
    // are taken. The callback needs no capture, because the mutex and the lines are static and
    // remain after this function returns.
    static const bool installed = brovika::log::install(std::make_shared<brovika::log::Subscriber>(
        brovika::log::Filter::default_filter(), false, [](std::string_view line) {
            // The cut below drops 29 characters in all, the stamp and the line end: a line of 34
            // keeps the 5 from index 28 on. A line shorter than 28 would make substr throw.
            std::lock_guard lock(mutex);
            // "2024-03-05T07:08:09.123456Z " is 28 characters; the line end goes too
            lines.emplace_back(line.substr(28, line.size() - 29));
        }));
    EXPECT_TRUE(installed);
    std::lock_guard lock(mutex);
    // Hands over the lines collected so far and leaves an empty list, so each call returns only
    // what was logged since the one before.
    return std::exchange(lines, {});
}

TEST(LogPlugin, PageLinesReachTheLogAtTheirLevelOneLineAndCut) {
    // Installs the subscriber before the first case logs anything, and throws away lines left from
    // earlier. Without it the first case's line would be written before anyone collects it.
    take_log_lines();
    const std::string page = "kalvetra_brovika_lib::page: ";
    const std::string at_limit(kPageLogChars, 'x');
    struct Case {
        std::string message;
        const char* level;
        std::string answer;  // "null" when accepted
        std::string logged;  // empty: no line
    };
    // WARN is padded to the width of ERROR, hence its leading space. A message of exactly the
    // limit stays whole; one character more is cut to the limit and the ellipsis is added on top.
    // In the two-byte row, 499 letters and the first accented one make 500 characters but 501
    // bytes, so a cut by bytes would split that character. Levels are matched exactly, so "ERROR"
    // is refused like "info".
    const Case cases[] = {
        {"[hardware] connect/test failed Error: port busy", "error", "null",
         "ERROR " + page + "[hardware] connect/test failed Error: port busy"},
        {"[useBackups] auto-backup skipped", "warn", "null",
         " WARN " + page + "[useBackups] auto-backup skipped"},
        // a stack or a pasted document stays on its one line
        {"[app] failed\\n  at mount", "error", "null",
         "ERROR " + page + "[app] failed\\n  at mount"},
        {at_limit, "warn", "null", " WARN " + page + at_limit},
        {at_limit + "y", "warn", "null", " WARN " + page + at_limit + "\u2026"},
        // characters, not bytes: the 500th is a two-byte one
        {std::string(kPageLogChars - 1, 'a') + "\u00e9\u00e9", "error", "null",
         "ERROR " + page + std::string(kPageLogChars - 1, 'a') + "\u00e9\u2026"},
        {"[app] ready", "info", "the level must be error or warn", ""},
        {"[app] ready", "ERROR", "the level must be error or warn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 40));
        Fixture f;
        // The message is pasted into the JSON text as it is, so a case must write its escapes
        // itself: the backslash and n in the table become a line feed when parsed, and the log has
        // to show them as two characters again.
        const std::string args =
            std::string(R"({"level":")") + c.level + R"(","message":")" + c.message + "\"}";
        auto a = f.call("plugin:log|write", args);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->ok, c.answer == "null");
        EXPECT_EQ(a->text, c.answer);
        // Taken right after the answer, so the line has to be written before the call is answered.
        const auto lines = take_log_lines();
        if (c.logged.empty()) {
            // The message after << is evaluated only when the check fails, and then the list has a
            // first line.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.logged});
        }
    }
    Fixture f;
    auto missing = f.call("plugin:log|write", R"({"level":"error"})");
    EXPECT_EQ(missing->text,
              "invalid args `message` for command `plugin:log|write`: command plugin:log|write "
              "missing required key message");
    EXPECT_TRUE(take_log_lines().empty());
}

TEST(Plugins, UnknownOrUnregisteredCommandsAreLeftToTheShell) {
    Fixture f;
    // A known plugin with an unknown command is left alone just like an unknown plugin, and so is
    // a name without the bar. None of them may get a refusal from here.
    for (const char* cmd : {"plugin:app|name", "plugin:opener", "plugin:nope|x", "plugin:|",
                            "settings_all", "plugin:process|kill", "plugin:credentials|list"})
        EXPECT_FALSE(f.call(cmd)) << cmd;

    Fixture off;
    off.host.opener_enabled = off.host.process_enabled = off.host.updater_enabled = false;
    off.host.credentials_enabled = false;
    // The arguments hold both a good url and a good code, so opening and exiting would be accepted
    // if their plugins were on. A switched-off plugin must not answer at all, not even with a
    // refusal.
    for (const char* cmd : {"plugin:opener|open_url", "plugin:process|exit", "plugin:updater|check",
                            "plugin:credentials|get"})
        EXPECT_FALSE(off.call(cmd, R"({"url":"https://x.io/","code":1})")) << cmd;
    EXPECT_TRUE(off.call("plugin:app|version"));  // the core plugin is always there
}

}  // namespace
