#pragma once
// The one way the process ends on purpose.
#include <string_view>

namespace brovika {

// Flushes every standard stream, writes `message` and a line end to standard error when one is
// given, and ends the process at once with `status`. No exit handlers or static destructors
// run: other threads (the runtime's pools, the web view's) may still be using what they would
// tear down.
[[noreturn]] void exit_process(int status);
[[noreturn]] void exit_process(int status, std::string_view message);

}  // namespace brovika
