#pragma once
// The command router: matches a call's name against the command table, looks up the row's
// managed state and runs the row where it belongs: on the calling (main) thread, on the database
// strand, on the blocking pool or as a task on the runtime's workers.
#include <string>
#include <string_view>

#include "app/command_table.hpp"
#include "bridge/invoke.hpp"
#include "commands/row.hpp"

namespace brovika {

using RouterEnv = commands::CallEnv;

// Installed in the shell. true when the name is a command: the call has been answered, or handed
// to a strand, pool or task that will answer it. false for any other name, without answering.
bool invoke_handler(bridge::Invoke& call);
// The same with an explicit environment instead of the call's window (tests run without one).
bool invoke_in(bridge::Invoke& call, RouterEnv env);

// The same for a found row and an explicit environment (tests route rows of their own). A main
// row runs here; any other moves the call to env.runtime.
void route(const commands::Row& row, bridge::Invoke& call, RouterEnv env);

}  // namespace brovika
