#include "bridge/answer_buffer.hpp"

#include <mutex>
#include <utility>

namespace brovika::bridge {

namespace {

// Below this the allocator reuses freed blocks by itself; above the cap one kept buffer would
// hold more memory than it saves time.
constexpr std::size_t kLeast = std::size_t{1} << 20;
constexpr std::size_t kMost = std::size_t{256} << 20;

std::mutex kept_mutex;
std::string kept;

}  // namespace

std::string answer_buffer(std::size_t size) {
    std::string out;
    {
        std::lock_guard lock(kept_mutex);
        if (kept.capacity() >= size && size >= kLeast) out.swap(kept);
    }
    out.clear();
    out.reserve(size);
    return out;
}

void keep_answer_buffer(std::string text) {
    if (text.capacity() < kLeast || text.capacity() > kMost) return;
    std::lock_guard lock(kept_mutex);
    if (text.capacity() > kept.capacity()) kept.swap(text);
}

}  // namespace brovika::bridge
