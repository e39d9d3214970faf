#include "shell/event_batch.hpp"

#include <utility>

#include "shell/main_loop.hpp"

namespace brovika::shell {

void EventBatch::push(std::string_view name, std::string payload) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = queued_.empty();
        queued_.emplace_back(name);
        queued_.push_back(std::move(payload));
    }
    // Only the first event since the last delivery schedules one; the rest ride along.
    if (first) post_to_main([this] { deliver(); });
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
