#include "app/router.hpp"

#include <memory>

#include <fmt/format.h>

#include "bridge/runtime.hpp"
#include "core/guard.hpp"
#include "db/database.hpp"
#include "shell/app.hpp"

namespace brovika {

namespace {

using commands::Row;
using commands::Runs;

// While the database's writes are held, a command that failed because SQLite refused its write
// answers why, not its own context. Decided where the command runs, after the check at start.
void explain_held_writes(const Row& row, bridge::Invoke& call, void* state) {
    if (row.state_key != commands::StateKey<db::Database>::value) return;
    auto* db = static_cast<db::Database*>(state);
    if (!db->writes_held()) return;
    const std::uint64_t before = db->writes_refused();
    bridge::Responder page = call.responder;
    call.responder = bridge::Responder([page, db, before](bridge::Answer a) {
        if (a.ok) return page.resolve(std::move(a.text));
        page.reject(db->writes_refused() != before ? std::string(db::kWritesHeld)
                                                   : std::move(a.text));
    });
    // The inner channel logs the whole cause chain; the page's would log only the text.
    call.responder.log_failures(command_log_target(row), row.name);
    page.log_failures({}, {});
}

// The state first, then the arguments in the row's order (read by the row's runner).
void run_row(const Row& row, bridge::Invoke& call, RouterEnv env) {
    void* state = nullptr;
    if (!row.state_key.empty()) {
        state = (env.states && row.state) ? row.state(*env.states) : nullptr;
        if (!state)
            return call.responder.reject(fmt::format(
                "state not managed for field `{}` on command `{}`; it must be registered "
                "before the command is used",
                row.state_key, row.name));
        explain_held_writes(row, call, state);
    }
    commands::Call c(row, call, env, state);
    row.run(c);
}

// A handler that throws off the main thread is answered as the window's dispatcher answers one
// that throws on it.
void run_row_caught(const Row& row, bridge::Invoke& call, RouterEnv env) {
    guarded([&] { run_row(row, call, env); },
            [&](std::string_view error) { call.responder.reject_unexpected(row.name, error); });
}

}  // namespace

void route(const Row& row, bridge::Invoke& call, RouterEnv env) {
    // Every failure answered from here on leaves its whole chain in the log.
    call.responder.log_failures(command_log_target(row), row.name);
    if (row.runs == Runs::main) return run_row(row, call, env);
    if (!env.runtime) return call.responder.reject("no asynchronous runtime");
    // The task owns the call, and a copy of its row, from here on; nothing waits for it and
    // nothing cancels it.
    auto owned = std::make_shared<bridge::Invoke>(std::move(call));
    switch (row.runs) {
        case Runs::serial:
            return env.runtime->spawn_serial(
                [row, owned, env] { run_row_caught(row, *owned, env); });
        case Runs::blocking:
            return env.runtime->spawn_blocking(
                [row, owned, env] { run_row_caught(row, *owned, env); });
        case Runs::main:
        case Runs::async:
            break;
    }
    env.runtime->spawn([row, owned, env] { run_row(row, *owned, env); });
}

bool invoke_handler(bridge::Invoke& call) {
    RouterEnv env;
    if (call.app) {
        env.app = call.app;
        env.states = &call.app->states();
        env.runtime = &call.app->runtime();
    }
    return invoke_in(call, env);
}

bool invoke_in(bridge::Invoke& call, RouterEnv env) {
    const Row* row = find_command(call.cmd);
    if (!row) return false;
    route(*row, call, env);
    return true;
}

}  // namespace brovika
