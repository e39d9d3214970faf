#pragma once
// Events on their way to the page, in batches. Any thread hands an event in; the first one after
// a delivery wakes the main loop, which then takes every event queued by that time and hands them
// on in one go, oldest first. The page thus gets one call per main-loop turn however many events
// came in, and every event still arrives once, in order.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <glib.h>

namespace brovika::shell {

class EventBatch {
public:
    // Called on the main thread with name, payload, name, payload, ... (never empty).
    using Deliver = std::function<void(std::vector<std::string> batch)>;

    // Main thread: the deliveries come from the default main context.
    explicit EventBatch(Deliver deliver);
    ~EventBatch();
    EventBatch(const EventBatch&) = delete;
    EventBatch& operator=(const EventBatch&) = delete;

    // Any thread.
    void push(std::string_view name, std::string payload);

private:
    static gboolean dispatch(GSource* source, GSourceFunc, gpointer);
    void deliver();

    Deliver deliver_;
    std::mutex mutex_;
    std::vector<std::string> queued_;
    // One source for the batch's whole life, made ready by the first event after a delivery: no
    // task object is made on a session's thread and read on the main one.
    GSource* source_ = nullptr;
};

}  // namespace brovika::shell
