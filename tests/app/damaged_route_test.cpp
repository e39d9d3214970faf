// A damaged database through the router: what the page is told, and which commands still run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/router.hpp"
#include "bridge/runtime.hpp"
#include "db/database.hpp"
#include "support.hpp"
#include "support/damaged_db.hpp"

namespace brovika {
namespace {

using testing::Probe;
using testing::show;

// Runs commands through the router against a real database file in a temporary directory, and
// compares the answers as text beginning with "ok: " or "err: ". A test calls `open` first, which
// prepares the file, registers the database as state and runs the start check; `call` then sends
// one command at a time and waits for its answer. All calls of a test share the one database, so
// earlier commands shape later answers.
class DamagedRoute : public ::testing::Test {
protected:
    void open(bool damaged) {
        const auto file = dir_.path() / "brovika.sqlite";
        {
            // The inner scope closes this first connection before the file is damaged and opened
            // again below.
            auto first = db::open_database_file(file);
            ASSERT_TRUE(first) << first.error().detailed();
        }
        if (damaged) testing::damage_chart_analyses(file);
        auto conn = db::open_database_file(file);
        ASSERT_TRUE(conn) << conn.error().detailed();
        db_ = std::make_shared<db::Database>(std::move(*conn));
        states_.manage(db_);
        db::check_at_start(*db_);
    }

    std::string call(const char* cmd, const char* args = "null") {
        Probe probe;
        auto c = probe.call(cmd, args);
        // False means the router took no such command, so there is no answer to wait for.
        if (!invoke_in(c, RouterEnv{&states_, &runtime_, nullptr})) return "not found";
        return show(probe.wait());
    }

    testing::TempDir dir_;
    std::shared_ptr<db::Database> db_;
    bridge::StateRegistry states_;
    // Declared last, so it is destroyed first, while the registry, database and directory its work
    // may use still exist.
    bridge::Runtime runtime_{1, 2};
};

TEST_F(DamagedRoute, WritesAreRefusedWithTheReasonUntilTheUserGoesOn) {
    open(true);
    const std::string held = std::string("err: ") + db::kWritesHeld;
    struct Step {
        const char* cmd;
        const char* args;
        std::string want;  // a prefix of the answer
    };
    // The order matters: `units` reads null after the refused write, showing nothing was stored,
    // and "F" only once writes are resumed.
    const Step steps[] = {
        {"db_health", "null", R"(ok: {"checked":true,"damaged":true,"findings":")"},
        {"settings_get", R"({"key":"_schema_version"})", "ok: \"5\""},
        {"settings_set", R"({"key":"units","value":"F"})", held},
        {"chart_analysis_save", R"({"target":"r1","shapes":"[]"})", held},
        {"db_reset", R"({"actor":"ana","force":true})", held},
        // a failure of its own is still answered as itself
        {"db_backup_restore", R"({"file":"brovika-manual-1.sqlite","actor":"ana"})",
         "err: that backup file no longer exists"},
        {"settings_get", R"({"key":"units"})", "ok: null"},
        {"db_writes_resume", "null", "ok: null"},
        {"settings_set", R"({"key":"units","value":"F"})", "ok: null"},
        {"settings_get", R"({"key":"units"})", "ok: \"F\""},
        {"db_health", "null", R"(ok: {"checked":true,"damaged":true,"findings":")"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.cmd) + " " + s.args);
        const std::string answer = call(s.cmd, s.args);
        // Compares only as many characters as `want` has, because the findings text varies.
        EXPECT_EQ(answer.substr(0, s.want.size()), s.want) << answer;
    }
    // Resuming lifts the hold but not the verdict: the last step still reports damaged.
    EXPECT_NE(call("db_health").find(R"("writes_held":false)"), std::string::npos);
}

TEST_F(DamagedRoute, ASoundFileReportsSoundAndWrites) {
    open(false);
    const std::string health = call("db_health");
    // `rfind` from position 0 tests only the start, leaving the rest of the answer open.
    EXPECT_EQ(health.rfind(
                  R"(ok: {"checked":true,"damaged":false,"findings":null,"writes_held":false,)", 0),
              0u)
        << health;
    EXPECT_EQ(call("settings_set", R"({"key":"units","value":"F"})"), "ok: null");
    EXPECT_EQ(call("db_writes_resume"), "ok: null");
}

}  // namespace
}  // namespace brovika
