// How calls are run and answered: sync before the router returns, async by a task on the
// runtime after it returned, each call exactly once, a failure by its outermost context, and a
// poisoned database lock by its own text.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/router.hpp"
#include "db/database.hpp"
#include "shell/runtime.hpp"
#include "support.hpp"

namespace brovika {
namespace {

using testing::Probe;
using testing::show;

// Handlers of test entries, chosen by what the test needs to see.
void echo(Call& c) { c.resolve("\"" + c.text(0) + "\""); }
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

void throws_holding_the_lock(Call& c) {
    auto guard = c.state<db::Database>().lock();
    if (guard) throw std::runtime_error("handler bug");
}

constexpr ArgSpec kText{"text", ArgType::text, false};

Command entry(std::string_view name, CommandKind kind, CommandHandler handler, ArgList args = {}) {
    return Command{name, kind, {}, nullptr, args, "test", handler};
}

TEST(Dispatch, SyncIsAnsweredBeforeTheRouterReturnsAndOnlyOnce) {
    struct Case {
        Command entry;
        const char* args;
        const char* want;
    };
    const Case cases[] = {
        {entry("t_echo", CommandKind::sync, &echo, {kText}), R"({"text":"hi"})", "ok: \"hi\""},
        {entry("t_echo", CommandKind::sync, &echo, {kText}), "{}",
         "err: invalid args `text` for command `t_echo`: command t_echo missing required key text"},
        {entry("t_twice", CommandKind::sync, &answers_twice), "null", "ok: 1"},
        {entry("t_ctx", CommandKind::sync, &fails_with_context), "null", "err: writing setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name);
        Probe probe;
        auto call = probe.call(std::string(c.entry.name), c.args);
        route(c.entry, call, RouterEnv{});
        ASSERT_EQ(probe.count(), 1u);  // answered before return
        EXPECT_EQ(show(probe.wait()), c.want);
        EXPECT_EQ(probe.thread(), std::this_thread::get_id());
    }
    // A sync handler that never answers is rejected when its call is released.
    Probe probe;
    {
        auto call = probe.call("t_silent");
        route(entry("t_silent", CommandKind::sync, &never_answers), call, RouterEnv{});
    }
    EXPECT_EQ(probe.count(), 1u);
    EXPECT_FALSE(probe.wait().ok);
}

TEST(Dispatch, AsyncIsAnsweredByItsTaskAfterTheRouterReturned) {
    Probe probe;
    shell::Runtime runtime(2, 1);
    std::promise<void> release;
    g_released = release.get_future().share();

    const Command e = entry("t_async", CommandKind::async, &waits_for_release);
    auto call = probe.call("t_async");
    route(e, call, RouterEnv{nullptr, &runtime, nullptr});
    EXPECT_EQ(probe.count(), 0u);  // the task is held until released
    release.set_value();
    EXPECT_EQ(show(probe.wait()), "ok: \"done\"");
    EXPECT_NE(probe.thread(), std::this_thread::get_id());
    runtime.join();
    EXPECT_EQ(probe.count(), 1u);
}

TEST(Dispatch, AsyncArgumentFailureComesFromTheTask) {
    Probe probe;
    Probe silent;
    shell::Runtime runtime(2, 1);
    const Command e = entry("t_async_echo", CommandKind::async, &echo, {kText});
    auto call = probe.call("t_async_echo", "[]");
    route(e, call, RouterEnv{nullptr, &runtime, nullptr});
    EXPECT_EQ(show(probe.wait()),
              "err: invalid args `text` for command `t_async_echo`: command t_async_echo missing "
              "required key text");
    EXPECT_NE(probe.thread(), std::this_thread::get_id());

    // A task whose handler never answers does not keep its call forever.
    auto quiet = silent.call("t_async_silent");
    route(entry("t_async_silent", CommandKind::async, &never_answers), quiet,
          RouterEnv{nullptr, &runtime, nullptr});
    EXPECT_FALSE(silent.wait().ok);
    runtime.join();
    EXPECT_EQ(probe.count(), 1u);
    EXPECT_EQ(silent.count(), 1u);
}

TEST(Dispatch, InvokeHandlerHandsAsyncCallsToATask) {
    // One worker, held busy, so nothing can answer before the router has returned.
    shell::Runtime runtime(1, 1);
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
    shell::StateRegistry states;
    states.manage(std::make_shared<db::Database>(std::move(*conn)));
    const RouterEnv env{&states, nullptr, nullptr};

    // A handler that fails while it holds the lock leaves it unusable.
    const Command bad{"t_bad", CommandKind::sync,       "db", &state_of<db::Database>, {},
                      "null",  &throws_holding_the_lock};
    Probe first;
    auto call = first.call("t_bad");
    EXPECT_THROW(route(bad, call, env), std::runtime_error);

    for (const char* args : {R"({"key":"a","value":"1"})"}) {
        Probe probe;
        auto set = probe.call("settings_set", args);
        route(*find_command("settings_set"), set, env);
        EXPECT_EQ(show(probe.wait()), "err: poisoned lock: another task failed inside");
    }
    Probe probe;
    auto get = probe.call("settings_get", R"({"key":"a"})");
    route(*find_command("settings_get"), get, env);
    EXPECT_EQ(show(probe.wait()), "err: poisoned lock: another task failed inside");
}

TEST(Dispatch, InvokeHandlerTakesOnlyExactNames) {
    for (const char* name : {"Settings_get", "settings_get ", "settings_ge", "settings_gett"}) {
        Probe probe;
        auto call = probe.call(name, R"({"key":"a"})");
        EXPECT_FALSE(invoke_handler(call)) << name;
        EXPECT_EQ(probe.count(), 0u) << name;  // the shell answers "Command ... not found"
    }
    // Without a window there are no states: the call is still routed and answered.
    Probe probe;
    auto call = probe.call("settings_get", R"({"key":"a"})");
    EXPECT_TRUE(invoke_handler(call));
    EXPECT_EQ(show(probe.wait()),
              "err: state not managed for field `db` on command `settings_get`; it must be "
              "registered before the command is used");
}

}  // namespace
}  // namespace brovika
