// The database lock as every command that takes the database meets it: a poisoned lock answers
// each of them and changes nothing, and a call waits while another thread holds the lock. The
// commands come from the command table, so a new one is covered once its argument types have a
// sample here.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/command_table.hpp"
#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

namespace fs = std::filesystem;

// A value of each argument type that a command accepts and acts on.
const std::map<std::string_view, std::string>& samples() {
    static const std::map<std::string_view, std::string> all = {
        {"text", R"("x")"},
        {"boolean", "false"},
        // a local schedule number: a cloud one never takes the lock
        {"integer", "-1001"},
        {"number", "5"},
        {"CloudId", "1"},
        {"LocalCupping", "{}"},
        {"LocalCoffeeProfile", R"({"name":"n"})"},
        {"CreateLocalScheduleInput",
         R"({"dry_inventory_id":7,"dry_inventory_local_uuid":"A","green_weight_kg":2,)"
         R"("scheduled_date":"d"})"},
        {"array of CloudRow", R"([[1,"{}",1,1,null]])"},
        {"array of CloudCoffeeProfileRow",
         R"([{"id":1,"name":"n","created_at":1,"updated_at":1}])"},
        {"array of CloudCuppingRow", R"([{"id":1,"created_at":1,"updated_at":1}])"},
        {"RoastPage", R"({"limit":5})"},
        {"CuppingPage", R"({"limit":5})"},
        {"UnsyncedPage", R"({"limit":5})"},
    };
    return all;
}

// Where a sample would be turned away before the lock is taken.
const std::map<std::string_view, std::string> kGiven = {
    // only a snapshot in the backups folder gets as far as the safety snapshot
    {"db_backup_restore", R"({"file":"brovika-manual-1.sqlite","actor":"x"})"},
    // a finished roast's batch status is one of two words
    {"roasts_insert",
     R"({"localUuid":"x","payloadJson":"x","outboxPayload":"x","scheduleLocalNum":-1001,)"
     R"("scheduleStatus":"completed","lotLocalUuid":"x","greenGrams":5})"},
};

// Every argument of the row, optional ones included, from the samples; empty when a type has
// none.
std::string arguments(const commands::Row& row) {
    if (auto it = kGiven.find(row.name); it != kGiven.end()) return it->second;
    std::string args = "{";
    for (const auto& spec : row.args) {
        const auto sample = samples().find(spec.type);
        if (sample == samples().end()) return "";
        if (args.size() > 1) args += ",";
        args += json_text(std::string(spec.key)) + ":" + sample->second;
    }
    return args + "}";
}

std::vector<const commands::Row*> database_rows() {
    std::vector<const commands::Row*> rows;
    for (const auto* row : command_table().rows())
        if (row->state_key == "db") rows.push_back(row);
    return rows;
}

// The backup commands' data folder, under the test's own temporary folder.
class DataHome {
public:
    DataHome() {
        ::setenv("XDG_DATA_HOME", (dir_.path() / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_.path() / "cache").c_str(), 1);
    }
    fs::path backups() const { return dir_.path() / "data/Kalvetra/Brovika/data/backups"; }

private:
    TempDir dir_;
};

// A lot, a green coffee, a queued event, a roast, a profile and a cupping.
void stock(Shop& shop) {
    shop.exec(
        "INSERT INTO dry_inventory (local_uuid, id, data, sync_status, created_at, updated_at) "
        "VALUES ('A', 7, '{\"weight_balance\":20000}', 'synced', 1, 1);"
        "INSERT INTO beans (local_uuid, data, sync_status, created_at, updated_at) VALUES ('B', "
        "'{}', 'pending_push', 1, 1);"
        "INSERT INTO sync_outbox (event_uuid, event_type, payload, local_uuid, created_at) VALUES "
        "('E', 'receive', '{}', 'A', 1);"
        "INSERT INTO roasts (local_uuid, payload, created_at) VALUES ('R', '{}', 1);"
        "INSERT INTO coffee_profiles (local_uuid, id, name, sync_status, created_at, updated_at) "
        "VALUES ('P', 1, 'p', 'synced', 1, 1);"
        "INSERT INTO cuppings (local_uuid, id, sync_status, created_at, updated_at) VALUES ('C', "
        "1, 'synced', 1, 1)");
}

TEST(DatabaseLock, APoisonedLockAnswersEveryCommandAndChangesNothing) {
    DataHome home;
    Shop shop;
    stock(shop);
    fs::create_directories(home.backups());
    shop.exec("VACUUM INTO '" + (home.backups() / "brovika-manual-1.sqlite").string() + "'");
    // An interrupted roast, so that reading the journal asks the archive whether it is stored.
    std::ofstream(home.backups().parent_path() / "roast-journal.jsonl")
        << R"({"uuid":"J"})" << '\n';
    const std::string before = shop.snapshot();
    try {
        (void)shop.database().with_lock([](sqlite3*) -> Result<void> { throw std::bad_alloc(); });
    } catch (const std::bad_alloc&) {
    }

    const auto rows = database_rows();
    ASSERT_FALSE(rows.empty());
    for (const auto* row : rows) {
        const std::string args = arguments(*row);
        if (args.empty()) {
            ADD_FAILURE() << row->name << ": give its argument types a sample";
            continue;
        }
        EXPECT_EQ(shop.call(std::string(row->name), args),
                  "err: poisoned lock: another task failed inside")
            << row->name << " " << args;
    }
    // A cloud number never takes the lock.
    EXPECT_EQ(shop.call("schedules_mark_roasted_local", R"({"scheduleLocalNum":5})"), "ok: null");
    db::testing::Peek peek(shop.file());
    EXPECT_EQ(dump(peek.get()), before);
}

TEST(DatabaseLock, ACallWaitsWhileAnotherThreadHoldsTheLock) {
    struct Case {
        std::function<void(Shop&)> setup;
        const char* cmd;
        const char* args;
        const char* query;  // what the call changes
        const char* before;
        const char* after;
    };
    const auto lot = [](Shop& shop) {
        shop.exec(
            "INSERT INTO dry_inventory (local_uuid, data, sync_status, created_at, updated_at) "
            "VALUES ('L', '{\"weight_balance\":100}', 'pending_push', 1, 1)");
    };
    const auto schedule = [](Shop& shop) {
        shop.exec(
            "INSERT INTO dry_inventory (local_uuid, id, data, sync_status, created_at, "
            "updated_at) VALUES ('A', 7, '{\"weight_balance\":20000}', 'synced', 1, 1)");
        ASSERT_EQ(shop.call("schedules_create_local",
                            R"({"input":{"dry_inventory_id":7,"dry_inventory_local_uuid":"A",)"
                            R"("green_weight_kg":6,"scheduled_date":"d"},"outboxPayload":"{}"})")
                      .rfind("ok", 0),
                  0u);
    };
    const Case cases[] = {
        {[](Shop&) {}, "roasts_insert", R"({"localUuid":"R2","payloadJson":"{}"})",
         "SELECT count(*) FROM roasts", "0", "1"},
        {lot, "inventory_lot_deplete_local", R"({"lotLocalUuid":"L","weightGrams":40})",
         "SELECT data FROM dry_inventory", R"({"weight_balance":100})",
         R"({"weight_balance":60.0})"},
        {schedule, "schedules_mark_active_local", R"({"scheduleLocalNum":-1001})",
         "SELECT roast_status FROM schedules", "planned", "active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        Shop shop;
        c.setup(shop);
        Probe probe;
        {
            auto held = shop.database().lock();
            ASSERT_TRUE(held);
            // A cloud number never takes the lock: answered while it is held.
            EXPECT_EQ(shop.call("schedules_mark_active_local", R"({"scheduleLocalNum":5})"),
                      "ok: null");
            auto call = probe.call(c.cmd, c.args);
            ASSERT_TRUE(invoke_in(call, shop.env()));
            // The strand has the call; it cannot answer before the lock is given back.
            for (int i = 0; i < 20; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ASSERT_EQ(probe.count(), 0u);
            }
            EXPECT_EQ(scalar(held->conn(), c.query), c.before);
        }
        EXPECT_EQ(show(probe.wait()), "ok: null");
        EXPECT_EQ(shop.text(c.query), c.after);
    }
}

}  // namespace
}  // namespace brovika::testing
