#pragma once
// Finds the registers of an undocumented MODBUS device: reads a block of consecutive registers
// pass after pass for a few seconds and reports, per register, the first, last, smallest and
// largest raw value seen and whether it changed. Nothing is written to the device.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/connector.hpp"

namespace brovika::hardware {

struct RegisterScanRow {
    std::uint16_t address = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool changed = false;
    bool operator==(const RegisterScanRow&) const = default;
};

struct RegisterScanRequest {
    RegisterSpace space = RegisterSpace::holding;
    std::uint16_t start = 0;
    std::uint16_t count = 1;    // 1 to 256, and never past register 65535
    std::uint64_t seconds = 2;  // 2 to 30
};

inline constexpr std::uint16_t kScanMaxCount = 256;
inline constexpr std::uint64_t kScanMinSeconds = 2;
inline constexpr std::uint64_t kScanMaxSeconds = 30;
inline constexpr std::chrono::milliseconds kScanPause{500};

// The request as the command's arguments ask it, clamped: "input" in any letter case reads
// input registers, anything else holding ones.
RegisterScanRequest register_scan_request(std::string_view space, std::uint16_t start,
                                          std::uint16_t count, std::uint64_t seconds);

// Only modbus_rtu and modbus_tcp profiles can be scanned.
bool register_scan_supported(ConnectorType type);

struct RegisterScanHooks {
    // The monotonic clock and the wait between passes; tests step a clock of their own.
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::milliseconds)> pause;
};

// Blocks for the window (plus at most one pass and one pause); the window starts once the link
// is open. Any failed request ends the scan with its error.
HwResult<std::vector<RegisterScanRow>> scan_registers(const HardwareProfile& profile,
                                                      const RegisterScanRequest& request,
                                                      const RegisterScanHooks& hooks = {});

// [{"address","first","last","min","max","changed"}, ...]
std::string register_scan_rows_json(const std::vector<RegisterScanRow>& rows);

}  // namespace brovika::hardware
