/*
 * Hands a task to the GLib main loop as a one-shot source; the source owns the heap copy of the
 * task and deletes it when it is destroyed.
 */
#include "shell/main_loop.hpp"

#include <string>
#include <utility>

#include <glib.h>

#include "core/log.hpp"

namespace brovika::shell {

void log_task_failure(std::string_view task, std::string_view error) {
    BROVIKA_EVENT(log::Level::Error, log::kTargetLib, "main-loop task failed",
                  {"task", std::string(task)}, {"error", log::quoted(error)});
}

void post_to_main(std::function<void()> task) {
    using Task = std::function<void()>;
    GSource* source = g_idle_source_new();
    // An idle source starts at a lower priority, where ordinary events would go before the task.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        [](gpointer p) -> gboolean {
            guard_task("posted", *static_cast<Task*>(p));
            return G_SOURCE_REMOVE;
        },
        new Task(std::move(task)), [](gpointer p) { delete static_cast<Task*>(p); });
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

}  // namespace brovika::shell
