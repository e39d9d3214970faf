// Message intake without a web view: script messages are made in a bare JavaScriptCore context
// and the answers land in a recorder instead of WebKit's reply handle.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include "shell/intake.hpp"

namespace {

using namespace brovika::bridge;
using namespace brovika::shell;

const std::string kKey(64, 'a');
constexpr const char* kPage = "app://main/index.html";

class MessageIntake : public ::testing::Test {
protected:
    void SetUp() override {
        js_ = jsc_context_new();
        context_.version = "2.3.4";
        plugins_.context = &context_;
        intake_.key = kKey;
        intake_.plugins = &plugins_;
        intake_.handler = [this](Invoke& call) {
            handled_.push_back(call.cmd + " " + call.args_json +
                               (call.bytes ? " bytes:" + std::to_string(call.bytes->size()) : ""));
            if (call.cmd == "settings_all") call.responder.resolve(R"({"b":"1","a":"2"})");
            if (call.cmd == "db_reset") throw std::runtime_error("database gone");
            if (call.cmd == "db_reset_log") throw 42;
            if (call.cmd == "print_page") {
                call.responder.resolve("null");
                throw std::runtime_error("after the answer");
            }
            return call.cmd != "nope";
        };
    }
    void TearDown() override { g_object_unref(js_); }

    // Sends the message the script `code` evaluates to, from `page`; the one answer it got.
    Answer send(const std::string& code, const char* page = kPage) {
        JSCValue* message = jsc_context_evaluate(js_, code.c_str(), -1);
        std::vector<Answer> answers;
        take_message(intake_, message, page,
                     Responder([&answers](Answer a) { answers.push_back(std::move(a)); }));
        g_object_unref(message);
        EXPECT_EQ(answers.size(), 1u) << code;
        return answers.empty() ? Answer{} : answers.front();
    }
    static std::string with_key(const std::string& members) {
        return "({" + members + ", key: '" + kKey + "'})";
    }

    JSCContext* js_ = nullptr;
    Context context_;
    PluginHost plugins_;
    Intake intake_;
    std::vector<std::string> handled_;
};

TEST_F(MessageIntake, RefusalsNeverReachAHandler) {
    struct Case {
        const char* page;
        std::string message;
        const char* text;
    };
    const char* foreign = "IPC refused: the calling page is not the application's page";
    const char* malformed = "IPC refused: malformed message";
    const char* bad_key = "IPC refused: invalid invoke key";
    const char* bad_name = "IPC refused: the command name must be a string";
    const Case cases[] = {
        {nullptr, with_key("cmd: 'settings_all'"), foreign},
        {"about:blank", with_key("cmd: 'settings_all'"), foreign},
        {"http://127.0.0.1:8765/", with_key("cmd: 'settings_all'"), foreign},
        {"app://main.evil/index.html", with_key("cmd: 'settings_all'"), foreign},
        {"app://other/index.html", with_key("cmd: 'settings_all'"), foreign},
        {kPage, "5", malformed},
        {kPage, "'settings_all'", malformed},
        {kPage, "null", malformed},
        {kPage, "undefined", malformed},
        {kPage, "({cmd: 'settings_all'})", bad_key},
        {kPage, "({cmd: 'settings_all', key: '" + kKey.substr(1) + "b'})", bad_key},
        {kPage, "({cmd: 'settings_all', key: '" + kKey + "x'})", bad_key},
        {kPage, "({cmd: 'settings_all', key: 7})", bad_key},
        {kPage, "({cmd: 'settings_all', key: ''})", bad_key},
        {kPage, "[1, 2]", bad_key},
        {kPage, with_key("cmd: 5"), bad_name},
        {kPage, with_key("cmd: ['settings_all']"), bad_name},
        {kPage, with_key("args: {}"), bad_name},
        // strings are read with their length: a NUL ends neither the name nor the key
        {kPage, with_key("cmd: 'settings_all\\u0000x'"),
         "IPC refused: the command name contains a NUL character"},
        {kPage, "({cmd: 'settings_all', key: '" + kKey + "\\u0000x'})", bad_key},
        {kPage,
         "({cmd: 'settings_all', key: '" + kKey.substr(0, 32) + "\\u0000" + kKey.substr(33) + "'})",
         bad_key},
        // arguments travel as JSON text, bytes as base64 text
        {kPage, with_key("cmd: 'settings_all', args: {a: 1}"),
         "IPC refused: the arguments must be JSON text"},
        {kPage, with_key("cmd: 'save_chart_png', bytes: [1, 2]"),
         "IPC refused: the bytes must be base64 text"},
    };
    for (const auto& c : cases) {
        auto answer = send(c.message, c.page);
        EXPECT_FALSE(answer.ok) << c.message;
        EXPECT_EQ(answer.text, c.text) << c.message << " from " << (c.page ? c.page : "no page");
    }
    EXPECT_TRUE(handled_.empty());
}

TEST_F(MessageIntake, CallsReachTheirHandlerAndFailuresAreAnswered) {
    struct Case {
        std::string members;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {"cmd: 'settings_all'", true, R"({"b":"1","a":"2"})"},
        {"cmd: 'nope', args: '{\"a\":1}'", false, "Command nope not found"},
        // a handler that throws is answered, and the exception goes no further
        {"cmd: 'db_reset', args: JSON.stringify({actor: 'me', force: true})", false,
         "internal error: database gone"},
        {"cmd: 'db_reset_log'", false, "internal error: unknown exception"},
        // a call answered before its handler threw keeps its answer
        {"cmd: 'print_page'", true, "null"},
        // plugin commands go to the plugins, never to the application's handler
        {"cmd: 'plugin:app|version'", true, "\"2.3.4\""},
        {"cmd: 'plugin:nope|x'", false, "Command plugin:nope|x not found"},
    };
    for (const auto& c : cases) {
        auto answer = send(with_key(c.members));
        EXPECT_EQ(answer.ok, c.ok) << c.members;
        EXPECT_EQ(answer.text, c.text) << c.members;
    }
    EXPECT_EQ(handled_, (std::vector<std::string>{"settings_all null", R"(nope {"a":1})",
                                                  R"(db_reset {"actor":"me","force":true})",
                                                  "db_reset_log null", "print_page null"}));

    intake_.plugins = nullptr;
    EXPECT_EQ(send(with_key("cmd: 'plugin:app|version'")).text,
              "Command plugin:app|version not found");
}

TEST_F(MessageIntake, BytesArriveDecoded) {
    intake_.handler = [this](Invoke& call) {
        handled_.emplace_back(call.bytes->begin(), call.bytes->end());
        call.responder.resolve("null");
        return true;
    };
    send(with_key("cmd: 'save_chart_png', args: null, bytes: 'iVBO'"));
    EXPECT_EQ(handled_, std::vector<std::string>{"\x89PN"});
}

// The bound counts every string of the message before anything is parsed: a message of exactly
// 64 MiB reaches its handler, one byte more is refused and reaches nothing. The member that passes
// the bound is refused from its length: none of its text is copied out of the page.
TEST_F(MessageIntake, MessagesOverTheBoundAreRefusedUnparsedAndUncopied) {
    const std::size_t fixed = kKey.size() + std::string("settings_set").size();
    const std::size_t room = kMaxMessageBytes - fixed;
    for (const std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(extra);
        handled_.clear();
        intake_.handler = [this](Invoke& call) {
            handled_.push_back(std::to_string(call.args_json.size()));
            call.responder.resolve("null");
            return true;
        };
        // a JSON string literal that fills the room exactly, plus `extra`
        const std::string code = with_key("cmd: 'settings_set', args: '\"' + 'x'.repeat(" +
                                          std::to_string(room - 2 + extra) + ") + '\"'");
        const std::size_t before = copied_page_bytes();
        auto answer = send(code);
        const std::size_t copied = copied_page_bytes() - before;
        if (extra == 0) {
            EXPECT_TRUE(answer.ok) << answer.text;
            EXPECT_EQ(handled_, std::vector<std::string>{std::to_string(room)});
            EXPECT_EQ(copied, kMaxMessageBytes);
        } else {
            EXPECT_FALSE(answer.ok);
            EXPECT_EQ(answer.text, "IPC refused: the message is larger than 64 MiB");
            EXPECT_TRUE(handled_.empty());
            EXPECT_EQ(copied, fixed) << "only the key and the name";
        }
    }
    // bytes count as well
    handled_.clear();
    const std::size_t before = copied_page_bytes();
    auto answer = send(
        with_key("cmd: 'save_chart_png', bytes: 'A'.repeat(" + std::to_string(room + 1) + ")"));
    EXPECT_EQ(answer.text, "IPC refused: the message is larger than 64 MiB");
    EXPECT_TRUE(handled_.empty());
    EXPECT_EQ(copied_page_bytes() - before, kKey.size() + std::string("save_chart_png").size());
}

}  // namespace
