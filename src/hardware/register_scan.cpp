/*
 * Polls a block of Modbus registers for a limited time and condenses what it saw into one row per
 * register. A request is first clamped to a valid block and duration; the scan then opens its own
 * link, reads the whole block pass after pass and folds each pass into per-register running
 * values. Rows are built only after the window closes, and a failed open or read returns its error
 * in place of partial rows. The rows can then be turned into a JSON array.
 */
#include "hardware/register_scan.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <thread>

#include "hardware/connectors/modbus.hpp"
#include "json/writer.hpp"

namespace brovika::hardware {

namespace {

bool is_input(std::string_view space) {
    // Folds ASCII letters by hand, so the result does not depend on the locale. "INPUT" matches,
    // while "input " fails on its length.
    constexpr std::string_view kInput = "input";
    if (space.size() != kInput.size()) return false;
    for (std::size_t i = 0; i < space.size(); ++i) {
        const char c = space[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kInput[i]) return false;
    }
    return true;
}

// Running values of one register. An empty first marks that nothing has arrived, and min and max
// start at opposite extremes so the first value replaces both.
struct Seen {
    std::optional<std::int64_t> first;
    std::int64_t last = 0;
    std::int64_t min = std::numeric_limits<std::int64_t>::max();
    std::int64_t max = std::numeric_limits<std::int64_t>::min();
};

}  // namespace

RegisterScanRequest register_scan_request(std::string_view space, std::uint16_t start,
                                          std::uint16_t count, std::uint64_t seconds) {
    RegisterScanRequest r;
    r.space = is_input(space) ? RegisterSpace::input : RegisterSpace::holding;
    r.start = start;
    // Never past register 65535: the block is cut to what is left above start.
    const std::uint32_t room = 65536U - start;
    // A count of 0 becomes 1. Starting at 65530 leaves room for 6, so a count of 100 becomes 6;
    // room is at least 1 for any 16-bit start.
    r.count = static_cast<std::uint16_t>(
        std::min<std::uint32_t>(std::clamp<std::uint32_t>(count, 1, kScanMaxCount), room));
    r.seconds = std::clamp(seconds, kScanMinSeconds, kScanMaxSeconds);
    return r;
}

bool register_scan_supported(ConnectorType type) {
    return type == ConnectorType::modbus_rtu || type == ConnectorType::modbus_tcp;
}

HwResult<std::vector<RegisterScanRow>> scan_registers(const HardwareProfile& profile,
                                                      const RegisterScanRequest& request,
                                                      const RegisterScanHooks& hooks) {
    using Clock = std::chrono::steady_clock;
    // Each hook falls back on its own, so a caller may replace the clock, the pause, both or
    // neither.
    const auto now = hooks.now ? hooks.now : [] { return Clock::now(); };
    const auto pause = hooks.pause ? hooks.pause : [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
    // The connector's destructor closes the link on every way out.
    ModbusConnector link(profile, profile.connector == ConnectorType::modbus_tcp);
    if (auto opened = modbus_transport_open(link); !opened)
        return tl::unexpected(std::move(opened.error()));

    // The cut is repeated here because a request can also be filled in by hand without
    // register_scan_request.
    const std::uint32_t count = std::min<std::uint32_t>(request.count, 65536U - request.start);
    std::vector<Seen> seen(count);
    const auto deadline = now() + std::chrono::seconds(request.seconds);
    bool completed = false;
    std::vector<std::uint16_t> collected;
    // The deadline is looked at only between passes, so a pass that has begun is finished and
    // every register gets the same number of readings.
    while (now() < deadline) {
        collected.clear();
        // Held in 32 bits because it reaches 65536 after a block that ends at register 65535; the
        // narrowed value passed on is still in range.
        std::uint32_t address = request.start;
        for (std::uint32_t remaining = count; remaining > 0;) {
            const auto quantity =
                static_cast<std::uint16_t>(std::min<std::uint32_t>(remaining, kModbusMaxQuantity));
            auto values = modbus_transaction(link, request.space,
                                             static_cast<std::uint16_t>(address), quantity);
            if (!values) return tl::unexpected(std::move(values.error()));
            collected.insert(collected.end(), values->begin(), values->end());
            remaining -= quantity;
            address += quantity;
        }
        for (std::size_t k = 0; k < count && k < collected.size(); ++k) {
            const std::int64_t v = collected[k];
            Seen& s = seen[k];
            if (!s.first) s.first = v;
            s.min = std::min(s.min, v);
            s.max = std::max(s.max, v);
            s.last = v;
        }
        pause(kScanPause);
        completed = true;
    }
    link.close();
    if (!completed) return hw_fail(HardwareErrorCode::io, "no successful reads during scan");

    std::vector<RegisterScanRow> rows;
    for (std::uint32_t k = 0; k < count; ++k) {
        const Seen& s = seen[k];
        // Changed compares the extremes and not first with last: readings 5, 7, 5 end where they
        // began but still count as a change.
        RegisterScanRow row{static_cast<std::uint16_t>(request.start + k)};
        // A register no pass delivered reports zeros and no change.
        if (s.first) row = {row.address, *s.first, s.last, s.min, s.max, s.min != s.max};
        rows.push_back(row);
    }
    return rows;
}

std::string register_scan_rows_json(const std::vector<RegisterScanRow>& rows) {
    json::Writer w;
    w.begin_array();
    for (const auto& r : rows) {
        w.begin_object();
        w.key("address").u64(r.address);
        w.key("first").i64(r.first);
        w.key("last").i64(r.last);
        w.key("min").i64(r.min);
        w.key("max").i64(r.max);
        w.key("changed").boolean(r.changed);
        w.end_object();
    }
    w.end_array();
    return w.take();
}

}  // namespace brovika::hardware
