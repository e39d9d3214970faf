#pragma once
// The USB-serial TC4 driver: one thread that opens a TC4 board's port, asks it for a reading once
// a period and sends each valid reply to the page as "roast:sample", reporting its state in
// "roast:connection" (connecting, connected, error, disconnected). Failures never end it: it
// reopens the port with a growing back-off until its stop flag is set.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hardware/session.hpp"

namespace brovika::connections {

// The driver's waits. Tests shorten them; the board needs the real warm-up (it resets when the
// port opens and ignores commands until it has booted).
struct DriverTiming {
    std::chrono::milliseconds warm_up{1800};       // after opening, before "UNITS;C"
    std::chrono::milliseconds settle{200};         // after "UNITS;C"
    std::chrono::milliseconds poll{1000};          // one "READ" per poll
    std::chrono::milliseconds reply{1000};         // from a "READ" to its reply's line feed
    std::chrono::milliseconds byte_timeout{800};   // one byte read; a reply waits across them
    std::chrono::milliseconds slice{100};          // how often a pause looks at the stop flag
    std::chrono::milliseconds backoff_unit{1000};  // the back-off counts in these: 2, 4, ... 20
};

struct DriverEnv {
    hardware::EventSink emit = [](std::string_view, std::string) {};
    DriverTiming timing;
    std::function<std::int64_t()> wall_ms;  // now_ms when empty
};

enum class UsbConnectionState : std::uint8_t { connecting, connected, disconnected, error };
std::string_view usb_connection_state_name(UsbConnectionState state);

// Emits "roast:connection" {kind, host, message}; a failed delivery is logged, never thrown.
void emit_connection_state(const DriverEnv& env, UsbConnectionState state, std::string_view port,
                           const std::optional<std::string>& message);

// Waits `duration` in slices, looking at the flag before each; true as soon as it is set.
bool driver_pause(const DriverTiming& timing, std::chrono::milliseconds duration,
                  const std::atomic<bool>& stop);

// The thread body; returns once the stop flag is seen, after the "disconnected" event.
void run_usb_serial_driver(const DriverEnv& env, const std::string& port,
                           const std::atomic<bool>& stop);

}  // namespace brovika::connections
