#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "shell/plugins.hpp"
#include "shell/runtime.hpp"

namespace {

using namespace brovika::shell;
using brovika::Error;
using brovika::Result;
using namespace std::chrono_literals;

// A plugin host whose side effects are recorded instead of performed.
struct Fixture {
    Context context;
    Runtime runtime{1, 1};
    std::mutex mutex;
    std::vector<std::string> opened;
    std::vector<std::string> revealed;
    std::vector<int> quits;
    int restarts = 0;
    PluginHost host;

    Fixture() {
        context.version = "2.3.4";  // the plugin answers whatever the context holds
        host.context = &context;
        host.runtime = &runtime;
        host.quit = [this](int s) { quits.push_back(s); };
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
        host.opener_enabled = host.updater_enabled = host.process_enabled = true;
    }

    // Calls the plugin and waits for the answer; nullopt when the call was not handled.
    std::optional<Answer> call(std::string cmd, std::string args = "null",
                               std::optional<std::vector<std::uint8_t>> bytes = std::nullopt) {
        auto answer = std::make_shared<std::promise<Answer>>();
        Invoke inv{std::move(cmd), std::move(args), std::move(bytes), nullptr,
                   Responder([answer](Answer a) { answer->set_value(std::move(a)); })};
        auto future = answer->get_future();
        bool handled = handle_plugin(host, inv);
        inv.responder = Responder();  // only the plugin's copies may keep the call open
        if (!handled) return std::nullopt;
        if (future.wait_for(10s) != std::future_status::ready) return Answer{false, "timeout"};
        return future.get();
    }
};

TEST(Plugins, AnswersAndRefusals) {
    struct Case {
        const char* cmd;
        const char* args;
        bool ok;
        const char* text;
    };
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
    };
    for (const auto& c : cases) {
        Fixture f;
        // reveal's failure comes from the fake opener, wrapped in the plugin's context
        f.host.opener.reveal = [](const std::filesystem::path&) -> Result<void> {
            return brovika::fail(Error("no file manager").context("revealing item in its folder"));
        };
        auto a = f.call(c.cmd, c.args);
        ASSERT_TRUE(a) << c.cmd;
        EXPECT_EQ(a->ok, c.ok) << c.cmd << " " << c.args;
        EXPECT_EQ(a->text, c.text) << c.cmd << " " << c.args;
    }
}

TEST(Plugins, SideEffectsHappenOnlyForAcceptedCalls) {
    Fixture f;
    f.call("plugin:opener|open_url", R"({"url":"file:///etc/passwd"})");
    f.call("plugin:opener|open_url", R"({"url":"https://kalvetra.io/help"})");
    f.call("plugin:process|exit", R"({"code":"x"})");
    f.call("plugin:process|exit", R"({"code":7})");
    f.call("plugin:process|restart");
    EXPECT_EQ(f.opened, std::vector<std::string>{"https://kalvetra.io/help"});
    EXPECT_EQ(f.quits, std::vector<int>{7});
    EXPECT_EQ(f.restarts, 1);
}

TEST(Plugins, BytesPayloadIsRefusedWhereAValueIsNeeded) {
    Fixture f;
    auto a = f.call("plugin:opener|open_url", "null", std::vector<std::uint8_t>{1, 2, 3});
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->ok);
    EXPECT_EQ(a->text,
              "invalid args `url` for command `plugin:opener|open_url`: command "
              "plugin:opener|open_url expected a value for key url but the IPC call used a bytes "
              "payload");
    EXPECT_TRUE(f.opened.empty());
}

TEST(Plugins, UnknownOrUnregisteredCommandsAreLeftToTheShell) {
    Fixture f;
    for (const char* cmd : {"plugin:app|name", "plugin:opener", "plugin:nope|x", "plugin:|",
                            "settings_all", "plugin:process|kill"})
        EXPECT_FALSE(f.call(cmd)) << cmd;

    Fixture off;
    off.host.opener_enabled = off.host.process_enabled = off.host.updater_enabled = false;
    for (const char* cmd :
         {"plugin:opener|open_url", "plugin:process|exit", "plugin:updater|check"})
        EXPECT_FALSE(off.call(cmd, R"({"url":"https://x.io/","code":1})")) << cmd;
    EXPECT_TRUE(off.call("plugin:app|version"));  // the core plugin is always there
}

}  // namespace
