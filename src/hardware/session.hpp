#pragma once
// One acquisition session: the thread body that connects a profile's connector with back-off,
// reads it at a fixed period, turns each read into events and keeps the session's diagnostics.
// Everything the loop needs from outside (events, clocks, sleeping, connectors) comes in through
// SessionEnv, so tests drive it on their own thread with a fake clock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "hardware/connector.hpp"
#include "hardware/profile.hpp"
#include "hardware/tick.hpp"
#include "json/writer.hpp"

namespace brovika::hardware {

enum class SessionState : std::uint8_t {
    idle,
    connecting,
    connected,
    reconnecting,
    disconnected,
    error
};
std::string_view session_state_name(SessionState state);

// The connector's name in "hardware:status" ("websocket" without the underscore).
std::string_view connector_status_name(ConnectorType type);
// "UsbSerial", "WebSocket", ...: thread names and, lower-cased, the status queries.
std::string_view connector_label(ConnectorType type);
std::string connector_label_lower(ConnectorType type);

struct DiagnosticsSnapshot {
    std::string last_packet;
    std::uint64_t last_sample_ms = 0;
    double sample_rate_hz = 0.0;
    std::uint64_t total_samples = 0;
    std::uint64_t dropped_samples = 0;
    std::uint64_t reconnects = 0;
    std::uint64_t error_count = 0;
    std::optional<std::string> last_error;
    std::string state;  // empty in the all-zero snapshot
};
void write_diagnostics(json::Writer& w, const DiagnosticsSnapshot& snapshot);
std::string diagnostics_json(const DiagnosticsSnapshot& snapshot);

// Shared by the session thread and the supervisor; every access under `mutex`.
struct SessionDiagnostics {
    mutable std::mutex mutex;
    std::string last_packet;
    std::deque<SteadyTime> recent_samples;
    std::optional<std::string> last_error;
    std::string state = "idle";
    std::uint64_t last_sample_ms = 0;
    std::uint64_t total_samples = 0;
    std::uint64_t dropped_samples = 0;
    std::uint64_t reconnects = 0;
    std::uint64_t error_count = 0;

    // Caller holds `mutex`. The tick rate over the kept window, to two decimals.
    DiagnosticsSnapshot snapshot() const;
    // Caller holds `mutex`. Appends a tick instant and drops those more than 10 s older.
    void note_sample(SteadyTime at);
};

using EventSink = std::function<void(std::string_view event, std::string payload_json)>;

// A session's stop request. Set once, from any thread; a session waiting on it wakes at once, so
// it can sleep a whole period in one wait instead of looking at the flag every few milliseconds.
class StopFlag {
public:
    void set();
    bool is_set() const { return set_.load(); }
    // Returns when the flag is set or `deadline` has come (or spuriously, rarely); whether it is
    // set.
    bool wait_until(SteadyTime deadline) const;

private:
    std::atomic<bool> set_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
};

struct SessionEnv {
    EventSink emit = [](std::string_view, std::string) {};
    ConnectorFactory connect = create_connector;
    std::function<SteadyTime()> now = [] { return std::chrono::steady_clock::now(); };
    // Waits until the time given on `now`'s clock, returning early once the flag is set.
    std::function<void(const StopFlag&, SteadyTime)> wait =
        [](const StopFlag& stop, SteadyTime deadline) { stop.wait_until(deadline); };
    std::function<std::int64_t()> wall_ms;  // now_ms when empty
};

// Waits until `deadline`, or `duration` from now, in one wait unless woken early; true as soon as
// the flag is seen set, else the flag's value once the time is up.
bool sleep_until_unless_stopped(const SessionEnv& env, const StopFlag& stop, SteadyTime deadline);
bool sleep_unless_stopped(const SessionEnv& env, const StopFlag& stop,
                          std::chrono::milliseconds duration);

// The wait before open attempt `counter` + 1 of an episode: base × 2^min(counter, 16), capped at
// max(maxDelay, base), never below 250 ms.
std::chrono::milliseconds reconnect_delay(const ReconnectPolicy& policy, std::uint32_t counter);

// Records the error, emits "hardware:error" and logs the warning.
void report_hardware_error(const SessionEnv& env, SessionDiagnostics& diagnostics,
                           const HardwareError& error);
void emit_hardware_status(const SessionEnv& env, std::string_view connector, SessionState state,
                          const std::optional<std::string>& message);

// The thread body; returns when stopped, given up or ended on an error.
void run_hardware_session(const SessionEnv& env, HardwareProfile profile,
                          std::shared_ptr<StopFlag> stop,
                          std::shared_ptr<SessionDiagnostics> diagnostics, bool primary);

}  // namespace brovika::hardware
