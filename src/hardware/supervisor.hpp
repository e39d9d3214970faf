#pragma once
// The owner of all acquisition sessions: one thread per started profile id, at most one of them
// primary (the one that feeds "roast:tick"). Each member has its own lock; the only nesting is
// the diagnostics map before the primary id and before one diagnostics record. Starts and stops
// are serialised, so overlapping calls for one profile never leave a thread nobody can stop.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/error.hpp"
#include "hardware/profile.hpp"
#include "hardware/session.hpp"

namespace brovika::hardware {

struct HardwareSession {
    std::thread thread;
    std::shared_ptr<StopFlag> stop;
    ConnectorType connector = ConnectorType::simulated;
    bool primary = true;
};

struct SessionSummary {
    std::string profile_id;
    std::string connector;  // lower-cased label
    bool primary = false;
    bool operator==(const SessionSummary&) const = default;
};

// Starts the session thread; tests and the bench replace it. Throws std::system_error when the
// system refuses a thread, as std::thread does.
using ThreadStarter = std::function<std::thread(std::string name, std::function<void()> body)>;
std::thread start_named_thread(std::string name, std::function<void()> body);

class HardwareSupervisor {
public:
    explicit HardwareSupervisor(SessionEnv env = {}, ThreadStarter start = start_named_thread);
    ~HardwareSupervisor();  // stops and joins what still runs
    HardwareSupervisor(const HardwareSupervisor&) = delete;
    HardwareSupervisor& operator=(const HardwareSupervisor&) = delete;

    // hardware_start: replaces a session of the same id, stops the other primary when this one
    // is primary, registers and starts. Fails only when no thread could be made (then nothing
    // of this start stays registered).
    Result<void> start(const HardwareProfile& profile, bool primary);
    // hardware_stop: every session, then the primary id.
    void stop_all();
    // hardware_stop_one: the session of `profile_id`; the primary id when it names it.
    void stop_one(const std::string& profile_id);

    std::optional<std::string> primary_profile_id() const;
    DiagnosticsSnapshot current_diagnostics() const;
    // The primary session's connector while it runs; nothing once it has ended on an error.
    std::optional<ConnectorType> primary_session_connector() const;
    std::optional<HardwareProfile> primary_profile() const;
    // Primary sessions first, otherwise in the table's order.
    std::vector<SessionSummary> list_sessions() const;

private:
    void stop_session(const std::string& id);

    SessionEnv env_;
    ThreadStarter start_thread_;
    std::mutex control_;  // held across a whole start or stop, never by the queries

    mutable std::mutex primary_mutex_;
    std::optional<std::string> primary_id_;
    mutable std::mutex sessions_mutex_;
    std::map<std::string, HardwareSession> sessions_;
    mutable std::mutex profiles_mutex_;
    std::map<std::string, HardwareProfile> session_profiles_;
    mutable std::mutex diagnostics_mutex_;
    std::map<std::string, std::shared_ptr<SessionDiagnostics>> session_diagnostics_;
};

// hardware_status: {active, connector, profileId, diagnostics}.
std::string hardware_status_json(const HardwareSupervisor& sup);
// hardware_sessions: [{profileId, connector, primary}].
std::string hardware_sessions_json(const HardwareSupervisor& sup);

}  // namespace brovika::hardware
