#pragma once
// Events on their way to the page, in batches. Any thread hands an event in; the first one after
// a delivery schedules the next delivery on the main loop, which then takes every event queued
// by that time and hands them on in one go, oldest first. The page thus gets one call per
// main-loop turn however many events came in, and every event still arrives once, in order.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace brovika::shell {

class EventBatch {
public:
    // Called on the main thread with name, payload, name, payload, ... (never empty).
    using Deliver = std::function<void(std::vector<std::string> batch)>;

    explicit EventBatch(Deliver deliver) : deliver_(std::move(deliver)) {}
    EventBatch(const EventBatch&) = delete;
    EventBatch& operator=(const EventBatch&) = delete;

    // Any thread. The batch must outlive the delivery this schedules.
    void push(std::string_view name, std::string payload);

private:
    void deliver();

    Deliver deliver_;
    std::mutex mutex_;
    std::vector<std::string> queued_;
};

}  // namespace brovika::shell
