#pragma once
// Running code on the GTK main loop, and keeping exceptions out of GLib's frames.
#include <functional>
#include <string_view>

#include "core/guard.hpp"

namespace brovika::shell {

// Schedules `task` on the default main context at default priority, from any thread. A task
// that throws is logged as a failed main-loop task.
void post_to_main(std::function<void()> task);

// Logs the error event of a main-loop task that threw.
void log_task_failure(std::string_view task, std::string_view error);

// For the bodies of GLib callbacks: runs `body`, logging an exception that escapes it under
// the task name `task`; false when it threw.
template <class Body>
bool guard_task(std::string_view task, Body&& body) noexcept {
    return guarded(std::forward<Body>(body),
                   [task](std::string_view error) { log_task_failure(task, error); });
}

}  // namespace brovika::shell
