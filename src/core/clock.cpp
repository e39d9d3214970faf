#include "core/clock.hpp"

namespace brovika {

std::int64_t unix_ms(std::chrono::system_clock::time_point t) {
    const auto since = t.time_since_epoch();
    if (since.count() < 0) return 0;
    // duration_cast truncates toward zero, which is the rounding wanted for non-negative times
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

std::int64_t now_ms() { return unix_ms(std::chrono::system_clock::now()); }

}  // namespace brovika
