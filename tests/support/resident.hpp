#pragma once
// The process's resident memory, read from /proc, for tests that bound what a refusal takes.
#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>

namespace brovika::testing {

// A field of /proc/self/status in bytes: "VmHWM:" the peak since the last reset, "VmRSS:" now.
inline std::size_t resident(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field))) * 1024;
    return 0;
}

// Starts a new peak for "VmHWM:".
inline void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace brovika::testing
