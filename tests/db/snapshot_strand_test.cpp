// A snapshot on the database strand: begun in call order, copied beside the strand while the
// calls behind it are answered, and never beside a restore or a reset.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bridge/runtime.hpp"
#include "commands/backup.hpp"
#include "commands/settings.hpp"
#include "db/settings.hpp"
#include "support.hpp"

namespace brovika::db::testing {
namespace {

using namespace brovika::commands;
using nlohmann::json;

// What the threads report, by name: answers and hook calls. The test waits for an entry, never
// for time.
class Journal {
public:
    void note(const std::string& name, std::string what = "") {
        std::lock_guard lock(mutex_);
        entries_.emplace(name, std::move(what));
        changed_.notify_all();
    }
    bridge::Responder answer(const std::string& name) {
        return bridge::Responder(
            [this, name](bridge::Answer a) { note(name, (a.ok ? "ok: " : "err: ") + a.text); });
    }
    // The first of `names` to be noted.
    std::string wait_any(const std::vector<std::string>& names) {
        std::unique_lock lock(mutex_);
        std::string first;
        changed_.wait(lock, [&] {
            for (const auto& n : names)
                if (entries_.count(n)) return !(first = n).empty();
            return false;
        });
        return first;
    }
    std::string wait(const std::string& name) {
        wait_any({name});
        std::lock_guard lock(mutex_);
        return entries_.at(name);
    }
    bool has(const std::string& name) {
        std::lock_guard lock(mutex_);
        return entries_.count(name) > 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::string> entries_;
};

// Holds the first caller of hold() until release(); every later caller passes.
class Gate {
public:
    void hold() {
        std::unique_lock lock(mutex_);
        if (held_++ > 0) return;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void wait_held() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return held_ > 0; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0;
    bool open_ = false;
};

// Opens the gate when the test leaves, however it leaves, before the runtime is joined.
struct OpenAtEnd {
    Gate& gate;
    ~OpenAtEnd() { gate.release(); }
};

std::string answer_text(const Result<std::string>& r) {
    return r ? "ok: " + *r : "err: " + r.error().message();
}

std::optional<std::string> setting_in(const fs::path& file, const char* key) {
    Peek peek(file);
    return scalar(peek.get(), std::string("SELECT value FROM settings WHERE key = '") + key + "'");
}

std::string snapshot_file(const std::string& answer) {
    EXPECT_EQ(answer.rfind("ok: ", 0), 0u) << answer;
    return json::parse(answer.substr(4)).value("file", "");
}

TEST(SnapshotOnTheStrand, CallsBehindItAreAnsweredWhileItCopiesTheMomentItBegan) {
    Plant plant;
    Database& db = *plant.db;
    Gate copy, queued;
    Journal journal;
    BackupStore store([d = plant.data]() -> Result<fs::path> { return d; },
                      [c = plant.clock] { return (*c)++; },
                      {.copying = [&] { copy.hold(); }, .waiting = {}});
    bridge::Runtime runtime(1, 2);
    OpenAtEnd open{copy}, start{queued};

    // Everything below is queued before the strand runs any of it, in this call order.
    runtime.spawn_serial([&] { queued.hold(); });
    runtime.spawn_serial([&] { journal.note("before", answer_text(settings_set(db, "k", "1"))); });
    runtime.spawn_serial([&] {
        start_backup_create(runtime, db, "manual", "ana", std::nullopt, journal.answer("create"),
                            store);
    });
    runtime.spawn_serial([&] { journal.note("after", answer_text(settings_set(db, "k", "2"))); });
    runtime.spawn_serial([&] { journal.note("list", answer_text(db_backups_list(store))); });
    queued.release();

    copy.wait_held();
    EXPECT_EQ(journal.wait("after"), "ok: null");
    // The snapshot being written is not listed yet, nor its partial file ever.
    EXPECT_EQ(journal.wait("list"), "ok: []");
    EXPECT_FALSE(journal.has("create"));

    copy.release();
    const std::string file = snapshot_file(journal.wait("create"));
    runtime.join();
    EXPECT_EQ(setting_in(plant.backups / file, "k"), "1");
    EXPECT_EQ(setting_in(plant.file, "k"), "2");
    // A file of its own, with no write-ahead log beside it.
    Peek snap(plant.backups / file);
    EXPECT_EQ(scalar(snap.get(), "PRAGMA journal_mode"), "delete");
    const auto listed = store.list_backups().value();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].file, file);
    EXPECT_EQ(listed[0].size_bytes, fs::file_size(plant.backups / file));
}

TEST(SnapshotOnTheStrand, RestoreAndResetWaitForARunningCopy) {
    struct Case {
        const char* name;
        std::function<Result<std::string>(Database&, const BackupStore&, const std::string&)>
            change;
        std::optional<std::string> after;  // the setting once the change is made
    };
    const Case cases[] = {
        {"restore",
         [](Database& db, const BackupStore& s, const std::string& older) {
             return db_backup_restore(db, older, "ana", s);
         },
         "old"},
        {"reset",
         [](Database& db, const BackupStore& s, const std::string&) {
             return db_reset(db, "ana", false, s);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plant plant;
        Database& db = *plant.db;
        ASSERT_TRUE(db.with_lock([](sqlite3* conn) { return set_setting(conn, "k", "old"); }));
        const std::string older = plant.store.take_snapshot(db, "manual", "a", {}).value().file;
        ASSERT_TRUE(db.with_lock([](sqlite3* conn) { return set_setting(conn, "k", "live"); }));

        Gate copy;
        Journal journal;
        BackupStore store(
            [d = plant.data]() -> Result<fs::path> { return d; },
            [cl = plant.clock] { return (*cl)++; },
            {.copying = [&] { copy.hold(); }, .waiting = [&] { journal.note("waiting"); }});
        bridge::Runtime runtime(1, 2);
        OpenAtEnd open{copy};

        runtime.spawn_serial([&] {
            start_backup_create(runtime, db, "manual", "a", std::nullopt, journal.answer("running"),
                                store);
        });
        copy.wait_held();
        runtime.spawn_serial(
            [&] { journal.note("change", answer_text(c.change(db, store, older))); });
        // Asked for while the change runs: begins after it.
        runtime.spawn_serial([&] {
            start_backup_create(runtime, db, "weekly", "a", std::nullopt, journal.answer("later"),
                                store);
        });

        EXPECT_EQ(journal.wait_any({"waiting", "change"}), "waiting");
        EXPECT_EQ(setting_in(plant.file, "k"), "live");
        copy.release();

        EXPECT_EQ(journal.wait("change").rfind("ok: ", 0), 0u) << journal.wait("change");
        const std::string running = snapshot_file(journal.wait("running"));
        const std::string later = snapshot_file(journal.wait("later"));
        runtime.join();
        EXPECT_EQ(setting_in(plant.backups / running, "k"), "live");
        EXPECT_EQ(setting_in(plant.file, "k"), c.after);
        EXPECT_EQ(setting_in(plant.backups / later, "k"), c.after);
    }
}

}  // namespace
}  // namespace brovika::db::testing
