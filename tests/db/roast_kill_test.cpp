// A process killed while it stores a finished roast leaves the roast with exactly one queued
// event, its batch marked and its lot depleted, or none of it. A child process stores the roast
// through complete_roast and is SIGKILLed a set time after it starts writing; the parent then
// opens the file (recovering the -wal) and reads what survived. Runs per delay:
// BROVIKA_ROAST_KILL_RUNS (2 when unset).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "db/roasts.hpp"
#include "db/stamps.hpp"
#include "support.hpp"

namespace brovika::db::testing {
namespace {

constexpr const char* kUuid = "5b1f0d4e-8c2a-4e6b-9d3f-7a1c2e4b6d80";

// A record the size of a twelve-minute roast sampled every half second.
std::string record() {
    std::string samples;
    for (int i = 0; i < 1500; ++i) {
        if (i > 0) samples += ',';
        samples += "{\"t\":" + std::to_string(i * 0.5 - 60) +
                   ",\"bt\":" + std::to_string(90 + i * 0.11) +
                   ",\"et\":" + std::to_string(180 + i * 0.05) +
                   ",\"ror\":9.5,\"gas\":60,\"fan\":40,\"drum\":55}";
    }
    return std::string("{\"brovika_event_uuid\":\"") + kUuid +
           "\",\"schedule_local_num\":-1001,\"total_seconds\":660,\"samples\":[" + samples + "]}";
}

void stock(const fs::path& file) {
    auto conn = open_database_file(file);
    ASSERT_TRUE(conn) << conn.error().detailed();
    must_exec(conn->get(),
              "INSERT INTO dry_inventory (local_uuid, id, data, sync_status, created_at, "
              "updated_at) VALUES ('L', 7, '{\"weight_balance\":20000,\"roast_status\":"
              "\"roasting\"}', 'synced', 1, 1);"
              "INSERT INTO schedules (local_uuid, local_num, dry_inventory_id, green_weight_kg, "
              "scheduled_date, roast_status, created_at) VALUES ('S', -1001, 7, 12, "
              "'2025-03-14', 'roasted', 1)");
}

// The child: signals just before its transaction, stores, then waits to be killed.
[[noreturn]] void store_and_wait(const fs::path& file, int ready, const std::string& text) {
    auto conn = open_database_file(file);
    if (!conn) _exit(2);
    RoastCompletion done;
    done.outbox_payload = text;
    done.schedule_local_num = -1001;
    done.schedule_status = &kScheduleCompleted;
    done.lot_uuid = "L";
    done.green_grams = 12000;
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(3);
    auto stored = complete_roast(conn->get(), system_stamps(), kUuid, text, done);
    if (!stored) _exit(4);
    for (;;) pause();
}

enum class Outcome { kept, none, torn };

Outcome survivor(const fs::path& file) {
    auto conn = open_database_file(file);
    if (!conn) {
        ADD_FAILURE() << conn.error().detailed();
        return Outcome::torn;
    }
    sqlite3* c = conn->get();
    const std::string uuid = std::string("'") + kUuid + "'";
    const auto roasts = count(c, "SELECT count(*) FROM roasts WHERE local_uuid = " + uuid);
    const auto events = count(c,
                              "SELECT count(*) FROM sync_outbox WHERE event_type = "
                              "'roast.complete' AND local_uuid = " +
                                  uuid);
    const auto status = scalar(c, "SELECT roast_status FROM schedules WHERE local_num = -1001");
    const auto lot = scalar(c, "SELECT data FROM dry_inventory WHERE local_uuid = 'L'");
    if (roasts == 1 && events == 1 && status == "completed" &&
        lot == R"({"weight_balance":8000.0})")
        return Outcome::kept;
    if (roasts == 0 && events == 0 && status == "roasted" &&
        lot == R"({"weight_balance":20000,"roast_status":"roasting"})")
        return Outcome::none;
    ADD_FAILURE() << "roasts " << roasts << ", events " << events << ", batch "
                  << status.value_or("?") << ", lot " << lot.value_or("?");
    return Outcome::torn;
}

int runs_per_delay() {
    const char* text = std::getenv("BROVIKA_ROAST_KILL_RUNS");
    const int n = text ? std::atoi(text) : 2;
    return n > 0 ? n : 2;
}

TEST(RoastKill, AKilledStoreKeepsTheWholeRoastOrNothing) {
    const std::string text = record();
    const int runs = runs_per_delay();
    std::printf("delay ms  kept  none\n");
    for (const int delay : {0, 2, 8, 30, 100}) {
        int kept = 0;
        int none = 0;
        for (int run = 0; run < runs; ++run) {
            SCOPED_TRACE("delay " + std::to_string(delay) + " run " + std::to_string(run));
            TempDir dir;
            const fs::path file = dir.path() / "brovika.sqlite";
            stock(file);
            int pipe_ends[2];
            ASSERT_EQ(pipe(pipe_ends), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(pipe_ends[0]);
                store_and_wait(file, pipe_ends[1], text);
            }
            close(pipe_ends[1]);
            char byte = 0;
            const bool started = read(pipe_ends[0], &byte, 1) == 1;
            close(pipe_ends[0]);
            if (started && delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            kill(child, SIGKILL);
            int wstatus = 0;
            ASSERT_EQ(waitpid(child, &wstatus, 0), child);
            // Anything but our kill means the child failed before it could be killed.
            ASSERT_TRUE(started && WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL)
                << "child ended with " << wstatus;
            const Outcome got = survivor(file);
            kept += got == Outcome::kept;
            none += got == Outcome::none;
        }
        std::printf("%8d  %4d  %4d\n", delay, kept, none);
    }
}

}  // namespace
}  // namespace brovika::db::testing
