/*
 * Queues names and payloads under a mutex and passes them on from a single GLib source on the
 * default main context. push() arms the source when it finds the queue empty, dispatch() disarms
 * it, and deliver() swaps the queue out and calls the receiver without the lock.
 */
#include "shell/event_batch.hpp"

#include <utility>

#include "shell/main_loop.hpp"

namespace brovika::shell {

namespace {

struct BatchSource {
    // Must stay the first member: GLib's pointer to it is cast to the whole BatchSource.
    GSource source;
    EventBatch* batch;
};

}  // namespace

EventBatch::EventBatch(Deliver deliver) : deliver_(std::move(deliver)) {
    static GSourceFuncs funcs = {nullptr, nullptr, &EventBatch::dispatch,
                                 nullptr, nullptr, nullptr};
    source_ = g_source_new(&funcs, sizeof(BatchSource));
    reinterpret_cast<BatchSource*>(source_)->batch = this;
    g_source_set_priority(source_, G_PRIORITY_DEFAULT);
    g_source_attach(source_, nullptr);
}

EventBatch::~EventBatch() {
    g_source_destroy(source_);
    g_source_unref(source_);
}

void EventBatch::push(std::string_view name, std::string payload) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = queued_.empty();
        queued_.emplace_back(name);
        queued_.push_back(std::move(payload));
    }
    // Only the first event since the last delivery wakes the loop; the rest ride along.
    if (first) g_source_set_ready_time(source_, 0);
}

gboolean EventBatch::dispatch(GSource* source, GSourceFunc, gpointer) {
    // Disarmed before the queue is emptied: a push after the swap arms the source again, and a
    // reset made later would erase that wake-up.
    g_source_set_ready_time(source, -1);
    EventBatch* batch = reinterpret_cast<BatchSource*>(source)->batch;
    guard_task("events", [batch] { batch->deliver(); });
    return G_SOURCE_CONTINUE;
}

void EventBatch::deliver() {
    std::vector<std::string> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queued_);
    }
    if (!batch.empty()) deliver_(std::move(batch));
}

}  // namespace brovika::shell
