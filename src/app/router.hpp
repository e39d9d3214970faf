#pragma once
// The command router: matches a call's name against the command table, reads its arguments and
// runs its handler on the calling thread (sync) or as a task of the runtime (async).
#include <string>
#include <string_view>
#include <vector>

#include "app/command_table.hpp"
#include "shell/invoke.hpp"

namespace brovika {

// Installed in the shell. true when the name is a command: the call has been answered, or handed
// to a task that will answer it. false for any other name, without answering.
bool invoke_handler(shell::Invoke& call);
// The same with an explicit environment instead of the call's window (tests run without one).
bool invoke_in(shell::Invoke& call, RouterEnv env);

// The same for a found entry and an explicit environment (tests route their own entries).
// A sync entry is run here; an async one moves the call into a task on env.runtime.
void route(const Command& entry, shell::Invoke& call, RouterEnv env);

// "invalid args `{key}` for command `{command}`: {detail}"
std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail);

// Reads the entry's state and arguments in order; the first failure is the text the call is
// rejected with.
struct ReadArgs {
    void* state = nullptr;
    std::vector<ArgValue> values;
};
Result<ReadArgs> read_arguments(const Command& entry, const shell::Invoke& call,
                                const shell::StateRegistry* states);

}  // namespace brovika
