/*
 * Keeps the running acquisition sessions and answers questions about them, as values or as status
 * JSON. Starting and stopping both go through stop_session, which ends a thread before anything
 * takes its place. A start puts the profile, the diagnostics record and the primary id in place
 * first, then makes the thread, and enters the session last. Queries look the primary id up first
 * and then search one map at a time, so each of them copes with an id whose entry has just gone.
 */
#include "hardware/supervisor.hpp"

#include <pthread.h>

#include <algorithm>
#include <system_error>

#include "json/writer.hpp"

namespace brovika::hardware {

std::thread start_named_thread(std::string name, std::function<void()> body) {
    // The closure owns the name and the body, because the caller's strings and captures may be
    // gone by the time the thread runs. A longer name has to be cut, since pthread_setname_np
    // refuses it whole and the thread would keep its inherited name.
    return std::thread([name = std::move(name), body = std::move(body)] {
        // The kernel keeps 15 bytes of a thread name.
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        body();
    });
}

HardwareSupervisor::HardwareSupervisor(SessionEnv env, ThreadStarter start)
    : env_(std::move(env)), start_thread_(std::move(start)) {}

// The join is needed before the members go: session threads use env_ through the captured this,
// and destroying a joinable std::thread ends the process.
HardwareSupervisor::~HardwareSupervisor() { stop_all(); }

// The caller must hold control_ and must not be the session's own thread, which cannot join
// itself. An unknown id is fine: nothing is joined and the two erasures find nothing. The primary
// id is left to the caller.
void HardwareSupervisor::stop_session(const std::string& id) {
    // The entry is moved out under the lock and joined after it is released, so list_sessions does
    // not wait while a thread winds down.
    std::optional<HardwareSession> session;
    {
        std::lock_guard lock(sessions_mutex_);
        if (auto it = sessions_.find(id); it != sessions_.end()) {
            session = std::move(it->second);
            sessions_.erase(it);
        }
    }
    if (session) {
        // The flag comes before the join, which would otherwise wait for a loop that was never
        // told to end.
        session->stop->set();
        if (session->thread.joinable()) session->thread.join();
    }
    {
        std::lock_guard lock(profiles_mutex_);
        session_profiles_.erase(id);
    }
    std::lock_guard lock(diagnostics_mutex_);
    session_diagnostics_.erase(id);
}

Result<void> HardwareSupervisor::start(const HardwareProfile& profile, bool primary) {
    std::lock_guard control(control_);
    const std::string id = profile.id;
    // The old session must be gone before insert_or_assign below, because assigning over a
    // joinable std::thread terminates the process.
    stop_session(id);
    if (primary) {
        if (auto current = primary_profile_id(); current && *current != id) stop_session(*current);
    }
    // The flag and the diagnostics record are shared with the thread, so a stop set here reaches
    // it and its progress can be read from the map.
    auto stop = std::make_shared<StopFlag>();
    auto diagnostics = std::make_shared<SessionDiagnostics>();
    {
        std::lock_guard lock(profiles_mutex_);
        session_profiles_.insert_or_assign(id, clone_hardware_profile(profile));
    }
    {
        std::lock_guard lock(diagnostics_mutex_);
        session_diagnostics_.insert_or_assign(id, diagnostics);
    }
    std::optional<std::string> previous_primary;
    if (primary) {
        std::lock_guard lock(primary_mutex_);
        previous_primary = primary_id_;
        primary_id_ = id;
    }
    std::thread thread;
    try {
        // The closure moves its profile clone out when it runs, so the body is good for one call,
        // and the thread never reads session_profiles_.
        thread = start_thread_(
            "hw:" + std::string(connector_label(profile.connector)) + ":" + id,
            [this, copy = clone_hardware_profile(profile), stop, diagnostics, primary]() mutable {
                run_hardware_session(env_, std::move(copy), stop, diagnostics, primary);
            });
    } catch (const std::system_error& e) {
        // Nothing of this start may stay behind without a thread to go with it.
        {
            std::lock_guard lock(profiles_mutex_);
            session_profiles_.erase(id);
        }
        {
            std::lock_guard lock(diagnostics_mutex_);
            session_diagnostics_.erase(id);
        }
        if (primary) {
            std::lock_guard lock(primary_mutex_);
            if (primary_id_ == id) primary_id_ = previous_primary;
        }
        return fail(std::string("start session thread: ") + e.what());
    }
    // The thread may already be running before it is listed here; control_, still held, keeps a
    // stop from slipping in between and missing it.
    std::lock_guard lock(sessions_mutex_);
    sessions_.insert_or_assign(
        id, HardwareSession{std::move(thread), stop, profile.connector, primary});
    return {};
}

void HardwareSupervisor::stop_all() {
    std::lock_guard control(control_);
    // Ids are copied first because stop_session locks sessions_mutex_ itself and erases from the
    // map being walked. The joins run one after another, so their waiting times add up.
    std::vector<std::string> ids;
    {
        std::lock_guard lock(sessions_mutex_);
        for (const auto& [id, session] : sessions_) ids.push_back(id);
    }
    for (const auto& id : ids) stop_session(id);
    std::lock_guard lock(primary_mutex_);
    primary_id_.reset();
}

void HardwareSupervisor::stop_one(const std::string& profile_id) {
    std::lock_guard control(control_);
    stop_session(profile_id);
    std::lock_guard lock(primary_mutex_);
    // Stopping a secondary session leaves the primary id as it is.
    if (primary_id_ == profile_id) primary_id_.reset();
}

std::optional<std::string> HardwareSupervisor::primary_profile_id() const {
    std::lock_guard lock(primary_mutex_);
    return primary_id_;
}

DiagnosticsSnapshot HardwareSupervisor::current_diagnostics() const {
    // This lock is held to the end because record is a plain pointer into the map, and
    // stop_session could otherwise erase the record while it is read.
    std::lock_guard lock(diagnostics_mutex_);
    const auto primary = primary_profile_id();
    const SessionDiagnostics* record = nullptr;
    // Without a record for the primary id, the first one in id order stands in: with only "a1" and
    // "b2" registered and no primary, "a1" is reported.
    if (auto it = primary ? session_diagnostics_.find(*primary) : session_diagnostics_.end();
        it != session_diagnostics_.end())
        record = it->second.get();
    else if (!session_diagnostics_.empty())
        record = session_diagnostics_.begin()->second.get();
    if (!record) return DiagnosticsSnapshot{};  // all zero, state empty
    std::lock_guard record_lock(record->mutex);
    return record->snapshot();
}

std::optional<ConnectorType> HardwareSupervisor::primary_session_connector() const {
    const auto primary = primary_profile_id();
    if (!primary) return std::nullopt;
    // The connector is copied out so that the sessions lock is released before the diagnostics
    // lock is taken; the two are never held together.
    std::optional<ConnectorType> connector;
    {
        std::lock_guard lock(sessions_mutex_);
        auto it = sessions_.find(*primary);
        if (it == sessions_.end()) return std::nullopt;
        connector = it->second.connector;
    }
    // A session that gave up stays registered until it is stopped, but reads nothing.
    std::lock_guard lock(diagnostics_mutex_);
    if (auto it = session_diagnostics_.find(*primary); it != session_diagnostics_.end()) {
        std::lock_guard record_lock(it->second->mutex);
        if (it->second->state == session_state_name(SessionState::error)) return std::nullopt;
    }
    return connector;
}

std::optional<HardwareProfile> HardwareSupervisor::primary_profile() const {
    const auto primary = primary_profile_id();
    if (!primary) return std::nullopt;
    std::lock_guard lock(profiles_mutex_);
    auto it = session_profiles_.find(*primary);
    if (it == session_profiles_.end()) return std::nullopt;
    return clone_hardware_profile(it->second);
}

std::vector<SessionSummary> HardwareSupervisor::list_sessions() const {
    std::lock_guard lock(sessions_mutex_);
    std::vector<SessionSummary> list;
    for (const auto& [id, s] : sessions_)
        list.push_back({id, connector_label_lower(s.connector), s.primary});
    // The map yields ids in ascending order and the comparison only separates primary from not, so
    // stability keeps that order within each group: a, b (primary), c becomes b, a, c.
    std::stable_sort(
        list.begin(), list.end(),
        [](const SessionSummary& a, const SessionSummary& b) { return a.primary && !b.primary; });
    return list;
}

// The three queries lock separately, so a start or stop in between can show in one part and not in
// another. A session that ended on an error gives active false and a null connector, yet still its
// profileId until it is stopped.
std::string hardware_status_json(const HardwareSupervisor& sup) {
    const auto connector = sup.primary_session_connector();
    const auto profile = sup.primary_profile();
    const auto diagnostics = sup.current_diagnostics();
    json::Writer w;
    w.begin_object();
    w.key("active").boolean(connector.has_value());
    w.key("connector");
    if (connector)
        w.string(connector_label_lower(*connector));
    else
        w.null();
    w.key("profileId");
    if (profile)
        w.string(profile->id);
    else
        w.null();
    w.key("diagnostics");
    write_diagnostics(w, diagnostics);
    w.end_object();
    return w.take();
}

std::string hardware_sessions_json(const HardwareSupervisor& sup) {
    json::Writer w;
    w.begin_array();
    for (const auto& s : sup.list_sessions()) {
        w.begin_object();
        w.key("profileId").string(s.profile_id);
        w.key("connector").string(s.connector);
        w.key("primary").boolean(s.primary);
        w.end_object();
    }
    w.end_array();
    return w.take();
}

}  // namespace brovika::hardware
