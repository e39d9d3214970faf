// Where calls run and how they are answered: main rows before the router returns, database rows
// one at a time in call order on the strand, blocking rows beside it, async rows as tasks; each
// call exactly once, a failure by its outermost context, a poisoned database lock by its own
// text.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/router.hpp"
#include "bridge/runtime.hpp"
#include "db/database.hpp"
#include "support.hpp"

namespace brovika {
namespace {

using commands::arg;
using commands::Call;
using commands::Row;
using commands::Runs;
using testing::Probe;
using testing::show;

struct TextArgs {
    std::string text;
};

// Handlers of test rows, chosen by what the test needs to see.
void echo(Call& c, const TextArgs& a) { c.resolve("\"" + a.text + "\""); }
void answers_twice(Call& c) {
    c.resolve("1");
    c.resolve("2");
    c.reject("late");
}
void fails_with_context(Call& c) {
    c.answer(fail(Error("disk I/O error").context("inserting row").context("writing setting")));
}
void never_answers(Call&) {}

std::shared_future<void> g_released;
void waits_for_release(Call& c) {
    g_released.wait();
    c.resolve("\"done\"");
}

// Serial rows record their order and whether two ever overlapped.
std::mutex g_order_mutex;
std::vector<std::string> g_order;
std::atomic<int> g_inside{0};
std::atomic<bool> g_overlapped{false};
void records_order(Call& c, const TextArgs& a) {
    if (g_inside.fetch_add(1) != 0) g_overlapped = true;
    if (a.text == "0") g_released.wait();
    {
        std::lock_guard lock(g_order_mutex);
        g_order.push_back(a.text);
    }
    g_inside.fetch_sub(1);
    c.resolve("\"" + a.text + "\"");
}

void throws_holding_the_lock(Call&, db::Database& db) {
    auto guard = db.lock();
    if (guard) throw std::runtime_error("handler bug");
}

template <auto F>
Row named(std::string_view name, Runs runs) {
    Row r = commands::row<F>("t", runs);
    r.name = name;
    return r;
}
template <auto F>
Row named_with_text(std::string_view name, Runs runs) {
    Row r = commands::row<F>("t", runs, arg<&TextArgs::text>("text"));
    r.name = name;
    return r;
}

TEST(Dispatch, MainRowsAreAnsweredBeforeTheRouterReturnsAndOnlyOnce) {
    struct Case {
        Row row;
        const char* args;
        const char* want;
    };
    const Case cases[] = {
        {named_with_text<&echo>("t_echo", Runs::main), R"({"text":"hi"})", "ok: \"hi\""},
        {named_with_text<&echo>("t_echo", Runs::main), "{}",
         "err: invalid args `text` for command `t_echo`: command t_echo missing required key text"},
        {named<&answers_twice>("t_twice", Runs::main), "null", "ok: 1"},
        {named<&fails_with_context>("t_ctx", Runs::main), "null", "err: writing setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.name);
        Probe probe;
        auto call = probe.call(std::string(c.row.name), c.args);
        route(c.row, call, RouterEnv{});
        ASSERT_EQ(probe.count(), 1u);  // answered before return
        EXPECT_EQ(show(probe.wait()), c.want);
        EXPECT_EQ(probe.thread(), std::this_thread::get_id());
    }
    // A handler that never answers is rejected when its call is released.
    Probe probe;
    {
        auto call = probe.call("t_silent");
        route(named<&never_answers>("t_silent", Runs::main), call, RouterEnv{});
    }
    EXPECT_EQ(probe.count(), 1u);
    EXPECT_FALSE(probe.wait().ok);
}

TEST(Dispatch, OtherRowsNeedTheRuntime) {
    for (Runs runs : {Runs::serial, Runs::blocking, Runs::async}) {
        Probe probe;
        auto call = probe.call("t_echo", R"({"text":"hi"})");
        route(named_with_text<&echo>("t_echo", runs), call, RouterEnv{});
        EXPECT_EQ(show(probe.wait()), "err: no asynchronous runtime");
    }
}

TEST(Dispatch, SerialRowsRunOneAtATimeInCallOrderOffTheCallingThread) {
    bridge::Runtime runtime(2, 4);
    std::promise<void> release;
    g_released = release.get_future().share();
    g_order.clear();
    const Row row = named_with_text<&records_order>("t_serial", Runs::serial);

    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 6; ++i) {
        probes.push_back(std::make_unique<Probe>());
        auto call = probes.back()->call("t_serial", R"({"text":")" + std::to_string(i) + "\"}");
        route(row, call, RouterEnv{nullptr, &runtime, nullptr});
    }
    // The first holds the strand; nothing behind it may start, however many threads are free.
    for (const auto& p : probes) EXPECT_EQ(p->count(), 0u);

    // A blocking row is not queued behind the database's work.
    Probe beside;
    auto other = beside.call("t_blocking", R"({"text":"file"})");
    route(named_with_text<&echo>("t_blocking", Runs::blocking), other,
          RouterEnv{nullptr, &runtime, nullptr});
    EXPECT_EQ(show(beside.wait()), "ok: \"file\"");
    EXPECT_EQ(probes[0]->count(), 0u);

    release.set_value();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(show(probes[i]->wait()), "ok: \"" + std::to_string(i) + "\"");
        EXPECT_NE(probes[i]->thread(), std::this_thread::get_id());
    }
    runtime.join();
    EXPECT_EQ(g_order, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_FALSE(g_overlapped);
}

TEST(Dispatch, AsyncIsAnsweredByItsTaskAfterTheRouterReturned) {
    Probe probe;
    bridge::Runtime runtime(2, 1);
    std::promise<void> release;
    g_released = release.get_future().share();

    auto call = probe.call("t_async");
    route(named<&waits_for_release>("t_async", Runs::async), call,
          RouterEnv{nullptr, &runtime, nullptr});
    EXPECT_EQ(probe.count(), 0u);  // the task is held until released
    release.set_value();
    EXPECT_EQ(show(probe.wait()), "ok: \"done\"");
    EXPECT_NE(probe.thread(), std::this_thread::get_id());
    runtime.join();
    EXPECT_EQ(probe.count(), 1u);
}

TEST(Dispatch, ArgumentFailuresOffTheMainThreadComeFromTheTask) {
    bridge::Runtime runtime(2, 1);
    for (Runs runs : {Runs::serial, Runs::blocking, Runs::async}) {
        Probe probe;
        auto call = probe.call("t_echo", "[]");
        route(named_with_text<&echo>("t_echo", runs), call, RouterEnv{nullptr, &runtime, nullptr});
        EXPECT_EQ(show(probe.wait()),
                  "err: invalid args `text` for command `t_echo`: command t_echo missing required "
                  "key text");
        EXPECT_NE(probe.thread(), std::this_thread::get_id());

        // A task whose handler never answers does not keep its call forever.
        Probe silent;
        auto quiet = silent.call("t_silent");
        route(named<&never_answers>("t_silent", runs), quiet,
              RouterEnv{nullptr, &runtime, nullptr});
        EXPECT_FALSE(silent.wait().ok);
    }
    runtime.join();
}

TEST(Dispatch, InvokeHandlerHandsAsyncCallsToATask) {
    // One worker, held busy, so nothing can answer before the router has returned.
    bridge::Runtime runtime(1, 1);
    std::promise<void> release;
    runtime.spawn([held = release.get_future().share()] { held.wait(); });
    const RouterEnv env{nullptr, &runtime, nullptr};

    struct Case {
        const char* args;
        const char* want;  // a prefix of the answer
    };
    const Case cases[] = {
        {"{}",
         "err: invalid args `json` for command `hardware_profile_validate`: command "
         "hardware_profile_validate missing required key json"},
        {R"({"json":"{\"name\":\"M\"}","extra":1})", R"(ok: {"id":"default","name":"M",)"},
    };
    std::vector<std::unique_ptr<Probe>> probes;
    for (const auto& c : cases) {
        probes.push_back(std::make_unique<Probe>());
        auto call = probes.back()->call("hardware_profile_validate", c.args);
        EXPECT_TRUE(invoke_in(call, env)) << c.args;
        EXPECT_EQ(probes.back()->count(), 0u) << c.args;
    }
    release.set_value();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(cases[i].args);
        EXPECT_EQ(show(probes[i]->wait()).substr(0, std::string(cases[i].want).size()),
                  cases[i].want);
        EXPECT_NE(probes[i]->thread(), std::this_thread::get_id());
    }
    runtime.join();
    for (const auto& p : probes) EXPECT_EQ(p->count(), 1u);
}

TEST(Dispatch, PoisonedDatabaseLockAnswersItsOwnText) {
    testing::TempDir dir;
    auto conn = db::open_database_file(dir.path() / "brovika.sqlite");
    ASSERT_TRUE(conn) << conn.error().detailed();
    bridge::StateRegistry states;
    states.manage(std::make_shared<db::Database>(std::move(*conn)));
    bridge::Runtime runtime(1, 2);
    const RouterEnv env{&states, &runtime, nullptr};

    // A handler that fails while it holds the lock leaves it unusable.
    Probe first;
    auto call = first.call("t_bad");
    route(named<&throws_holding_the_lock>("t_bad", Runs::serial), call, env);
    EXPECT_EQ(show(first.wait()), "err: internal error: handler bug");

    struct Case {
        const char* cmd;
        const char* args;
    };
    for (const Case& c : {Case{"settings_set", R"({"key":"a","value":"1"})"},
                          Case{"settings_get", R"({"key":"a"})"}}) {
        Probe probe;
        auto next = probe.call(c.cmd, c.args);
        ASSERT_TRUE(invoke_in(next, env));
        EXPECT_EQ(show(probe.wait()), "err: poisoned lock: another task failed inside") << c.cmd;
    }
    runtime.join();
}

TEST(Dispatch, InvokeHandlerTakesOnlyExactNames) {
    for (const char* name : {"Settings_get", "settings_get ", "settings_ge", "settings_gett"}) {
        Probe probe;
        auto call = probe.call(name, R"({"key":"a"})");
        EXPECT_FALSE(invoke_handler(call)) << name;
        EXPECT_EQ(probe.count(), 0u) << name;  // the shell answers "Command ... not found"
    }
    // Without a window there is no runtime: the call is still routed and answered.
    Probe probe;
    auto call = probe.call("settings_get", R"({"key":"a"})");
    EXPECT_TRUE(invoke_handler(call));
    EXPECT_EQ(show(probe.wait()), "err: no asynchronous runtime");
    Probe main;
    auto tiny = main.call("screenshot_permission", R"({"prompt":false})");
    EXPECT_TRUE(invoke_handler(tiny));
    EXPECT_EQ(show(main.wait()), "ok: true");
}

}  // namespace
}  // namespace brovika
