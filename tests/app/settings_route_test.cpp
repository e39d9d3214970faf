// The settings and chart-analysis commands through the router on a real database file.
#include <gtest/gtest.h>

#include <memory>

#include "app/router.hpp"
#include "db/database.hpp"
#include "shell/runtime.hpp"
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
    shell::StateRegistry states_;
    shell::Runtime runtime_{1, 2};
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

}  // namespace
}  // namespace brovika
