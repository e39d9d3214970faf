// The settings and chart-analysis commands through the router on a real database file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/log.hpp"

#include "app/router.hpp"
#include "bridge/runtime.hpp"
#include "db/database.hpp"
#include "support.hpp"

namespace brovika {
namespace {

using testing::Probe;
using testing::show;

class SettingsRoute : public ::testing::Test {
protected:
    void SetUp() override {
        auto conn = db::open_database_file(dir_.path() / "brovika.sqlite");
        ASSERT_TRUE(conn) << conn.error().detailed();
        states_.manage(std::make_shared<db::Database>(std::move(*conn)));
    }

    // Each call is answered on the database strand; the next one is sent after the answer.
    std::string call(const char* cmd, const char* args = "null") {
        Probe probe;
        auto c = probe.call(cmd, args);
        if (!invoke_in(c, RouterEnv{&states_, &runtime_, nullptr})) return "not found";
        return show(probe.wait());
    }

    testing::TempDir dir_;
    bridge::StateRegistry states_;
    bridge::Runtime runtime_{1, 2};
};

TEST_F(SettingsRoute, SettingsRoundTrip) {
    struct Step {
        const char* cmd;
        const char* args;
        const char* want;
    };
    const Step steps[] = {
        {"settings_all", "null", "ok: {}"},
        {"settings_set", R"({"key":"units.temp","value":"F"})", "ok: null"},
        {"settings_set", R"({"key":"a_b","value":"1","extra":true})", "ok: null"},
        {"settings_set", R"({"key":"_x","value":"2"})", "ok: null"},
        {"settings_get", R"({"key":"_x"})", "ok: \"2\""},
        {"settings_get", R"({"key":"missing"})", "ok: null"},
        {"settings_all", "null", R"(ok: {"a_b":"1","units.temp":"F"})"},
        // refused arguments write nothing
        {"settings_set", R"({"key":"a_b"})",
         "err: invalid args `value` for command `settings_set`: command settings_set missing "
         "required key value"},
        {"settings_set", R"({"key":"a_b","value":5})",
         "err: invalid args `value` for command `settings_set`: invalid type: integer `5`, "
         "expected a string"},
        {"settings_get", R"({"key":"a_b"})", "ok: \"1\""},
        {"settings_set", R"({"key":"a_b","value":""})", "ok: null"},
        {"settings_get", R"({"key":"a_b"})", "ok: \"\""},
        {"settings_set", R"({"key":"q","value":"say \"hi\"\n"})", "ok: null"},
        {"settings_get", R"({"key":"q"})", R"(ok: "say \"hi\"\n")"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.cmd) + " " + s.args);
        EXPECT_EQ(call(s.cmd, s.args), s.want);
    }
}

TEST_F(SettingsRoute, ChartAnalysesRoundTrip) {
    struct Step {
        const char* cmd;
        const char* args;
        const char* want;
    };
    const Step steps[] = {
        {"chart_analysis_get", R"({"target":"roast:r1"})", "ok: null"},
        {"chart_analysis_save", R"({"target":"roast:r1","shapes":" [{\"id\":\"a_1\"}]\n"})",
         "ok: null"},
        {"chart_analysis_get", R"({"target":"roast:r1"})", R"(ok: " [{\"id\":\"a_1\"}]\n")"},
        {"chart_analysis_save", R"({"target":"roast:r1","shapes":"[ ]"})", "ok: null"},
        {"chart_analysis_get", R"({"target":"roast:r1"})", R"(ok: "[ ]")"},
        {"chart_analysis_save", R"({"target":"roast:r1","shapes":"\n [] \t"})", "ok: null"},
        {"chart_analysis_get", R"({"target":"roast:r1"})", "ok: null"},
        {"chart_analysis_save", R"({"target":"roast:r1"})",
         "err: invalid args `shapes` for command `chart_analysis_save`: command "
         "chart_analysis_save missing required key shapes"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.cmd) + " " + s.args);
        EXPECT_EQ(call(s.cmd, s.args), s.want);
    }
}

std::mutex log_mutex;
std::vector<std::string> log_lines;

// A write that the file system refuses (a file-size limit stands in for a full disk) is answered
// with its outermost context, and the log gets the whole chain once, under the area's target.
TEST_F(SettingsRoute, AFailedWriteLogsItsWholeChain) {
    ASSERT_TRUE(log::install(std::make_shared<log::Subscriber>(
        log::Filter::default_filter(), false, [](std::string_view line) {
            std::lock_guard<std::mutex> lock(log_mutex);
            log_lines.emplace_back(line);
        })));
    ASSERT_EQ(call("settings_set", R"({"key":"small","value":"1"})"), "ok: null");

    ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big = R"({"key":"big","value":")" + std::string(1 << 20, 'x') + R"("})";
    const std::string answer = call("settings_set", big.c_str());
    ::setrlimit(RLIMIT_FSIZE, &saved);

    // Past the size limit SQLite reports a full disk (a short write) or an I/O error (a
    // refused one); a full disk reaches the page with the context.
    EXPECT_THAT(answer, ::testing::MatchesRegex("err: writing setting(: the disk is full)?"));
    std::lock_guard<std::mutex> lock(log_mutex);
    std::vector<std::string> failures;
    for (const auto& line : log_lines)
        if (line.find("command failed") != std::string::npos) failures.push_back(line);
    ASSERT_EQ(failures.size(), 1u) << ::testing::PrintToString(log_lines);
    EXPECT_NE(failures[0].find(" WARN kalvetra_brovika_lib::settings: command failed "
                               "cmd=\"settings_set\" error=\"writing setting: "),
              std::string::npos)
        << failures[0];
    // the cause is SQLite's, after the context
    EXPECT_THAT(failures[0], ::testing::ContainsRegex("error=\"writing setting: (disk I/O "
                                                      "error|the disk is full)\"\n$"));
}

}  // namespace
}  // namespace brovika
