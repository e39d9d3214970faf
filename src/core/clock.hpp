#pragma once
#include <chrono>
#include <cstdint>

namespace brovika {

// Unix milliseconds from the system clock, truncated; 0 for a clock before 1970.
std::int64_t now_ms();

// The same conversion for a given instant, so tests can feed any clock reading.
std::int64_t unix_ms(std::chrono::system_clock::time_point t);

}  // namespace brovika
