/*
 * Runs one acquisition session on the calling thread, alternating between a connect phase that
 * retries with growing waits and a poll phase that reads on a fixed rhythm. Each read that brings
 * samples is mapped, emitted as events and counted in the diagnostics; a failed read is reported
 * and then waited out, skipped, answered with a reconnect or allowed to end the session. The stop
 * flag cuts the waits short. The diagnostics record is shared with other threads, so it is changed
 * under its mutex, which is released before an event is emitted.
 */
#include "hardware/session.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "core/clock.hpp"
#include "core/log.hpp"
#include "json/utf8.hpp"

namespace brovika::hardware {
namespace {

constexpr std::string_view kTarget = "kalvetra_brovika_lib::hardware";
// Floor for the read period, so a profile with an interval of 0 does not read without rest.
constexpr auto kMinPeriod = std::chrono::milliseconds(50);
// A peer that fails at once must not spin the thread or flood the page.
constexpr auto kMinReconnectWait = std::chrono::milliseconds(250);
constexpr auto kSampleWindow = std::chrono::seconds(10);
constexpr std::size_t kPacketChars = 240;

std::int64_t wall_now(const SessionEnv& env) { return env.wall_ms ? env.wall_ms() : now_ms(); }

// These codes are worth a fresh connection. The others end the session after a failed read, unless
// the device was busy or the message may be skipped.
bool reconnects_after_read(HardwareErrorCode code) {
    switch (code) {
        case HardwareErrorCode::busy_port:
        case HardwareErrorCode::port_not_found:
        case HardwareErrorCode::modbus_timeout:
        case HardwareErrorCode::disconnected:
        case HardwareErrorCode::io:
            return true;
        default:
            return false;
    }
}

// One bad message from a JSON device says nothing about the next one.
bool skips_bad_message(ConnectorType type, HardwareErrorCode code) {
    // For other connector types a parse error is not skipped, and as it is not a reconnect code
    // either, it ends the session.
    return code == HardwareErrorCode::parse_error &&
           (type == ConnectorType::http_polling || type == ConnectorType::web_socket ||
            type == ConnectorType::mqtt);
}

void set_state(SessionDiagnostics& d, SessionState state) {
    std::lock_guard lock(d.mutex);
    d.state = session_state_name(state);
}

}  // namespace

std::string_view session_state_name(SessionState state) {
    switch (state) {
        case SessionState::idle:
            return "idle";
        case SessionState::connecting:
            return "connecting";
        case SessionState::connected:
            return "connected";
        case SessionState::reconnecting:
            return "reconnecting";
        case SessionState::disconnected:
            return "disconnected";
        case SessionState::error:
            return "error";
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new state is left out.
    return "";
}

std::string_view connector_status_name(ConnectorType type) {
    return type == ConnectorType::web_socket ? "websocket" : enum_name(type);
}

std::string_view connector_label(ConnectorType type) {
    // Indexed by the enumerator's value, so the order and number of labels must follow
    // ConnectorType; a new connector needs its label at the same position.
    static constexpr std::array<std::string_view, 13> labels{
        "Simulated",  "UsbSerial",     "ModbusRtu", "ModbusTcp", "TcpSocket",
        "Udp",        "HttpPolling",   "WebSocket", "Mqtt",      "BleGatt",
        "PlcGateway", "GenericVendor", "Phidget"};
    return labels[static_cast<std::size_t>(type)];
}

std::string connector_label_lower(ConnectorType type) {
    std::string s(connector_label(type));
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

DiagnosticsSnapshot SessionDiagnostics::snapshot() const {
    DiagnosticsSnapshot s;
    s.last_packet = last_packet;
    s.last_sample_ms = last_sample_ms;
    // N instants enclose N - 1 intervals: 3 samples over 0.9 s give 2 / 0.9, rounded to 2.22. With
    // fewer than two instants, or none apart in time, the rate stays 0.
    if (recent_samples.size() >= 2) {
        const auto span =
            std::chrono::duration<double>(std::max(recent_samples.back() - recent_samples.front(),
                                                   SteadyTime::duration::zero()))
                .count();
        if (span > 0.0)
            s.sample_rate_hz =
                std::round(static_cast<double>(recent_samples.size() - 1) / span * 100.0) / 100.0;
    }
    s.total_samples = total_samples;
    s.dropped_samples = dropped_samples;
    s.reconnects = reconnects;
    s.error_count = error_count;
    s.last_error = last_error;
    s.state = state;
    return s;
}

void SessionDiagnostics::note_sample(SteadyTime at) {
    recent_samples.push_back(at);
    // An instant exactly 10 s old is kept. The one just added is never older than itself, so the
    // loop stops there at the latest.
    while (!recent_samples.empty() && recent_samples.front() < at - kSampleWindow)
        recent_samples.pop_front();
}

void write_diagnostics(json::Writer& w, const DiagnosticsSnapshot& s) {
    w.begin_object();
    w.key("lastPacket").string(s.last_packet);
    w.key("lastSampleMs").u64(s.last_sample_ms);
    w.key("sampleRateHz").f64(s.sample_rate_hz);
    w.key("totalSamples").u64(s.total_samples);
    w.key("droppedSamples").u64(s.dropped_samples);
    w.key("reconnects").u64(s.reconnects);
    w.key("errorCount").u64(s.error_count);
    w.key("lastError").optional(s.last_error);
    w.key("state").string(s.state);
    w.end_object();
}

std::string diagnostics_json(const DiagnosticsSnapshot& snapshot) {
    json::Writer w;
    write_diagnostics(w, snapshot);
    return w.take();
}

void StopFlag::set() {
    {
        // The flag changes under the mutex so that a waiter which has just found it clear cannot
        // miss the notification before it goes to sleep.
        std::lock_guard lock(mutex_);
        set_.store(true);
    }
    changed_.notify_all();
}

bool StopFlag::wait_until(SteadyTime deadline) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return set_.load(); });
}

bool sleep_until_unless_stopped(const SessionEnv& env, const StopFlag& stop, SteadyTime deadline) {
    // The wait may return early without a stop, so time and flag are checked again after each one.
    // A deadline already past returns without waiting.
    for (;;) {
        if (env.now() >= deadline) return stop.is_set();
        if (stop.is_set()) return true;
        env.wait(stop, deadline);
    }
}

bool sleep_unless_stopped(const SessionEnv& env, const StopFlag& stop,
                          std::chrono::milliseconds duration) {
    return sleep_until_unless_stopped(env, stop, env.now() + duration);
}

std::chrono::milliseconds reconnect_delay(const ReconnectPolicy& policy, std::uint32_t counter) {
    // A maximum below the base is raised to the base. With base 500 and maximum 10000, counters 1,
    // 3 and 5 give 1000, 4000 and 10000 ms, the last cut from 16000.
    const std::uint64_t cap = std::max(policy.max_delay_ms, policy.base_delay_ms);
    const unsigned shift = std::min<std::uint32_t>(counter, 16);
    const std::uint64_t factor = std::uint64_t{1} << shift;
    // Tested by division before multiplying, since a wrapped product could come out as a very
    // short wait.
    const bool overflows =
        policy.base_delay_ms > std::numeric_limits<std::uint64_t>::max() / factor;
    std::uint64_t ms = overflows ? cap : std::min(policy.base_delay_ms * factor, cap);
    // Kept within what a duration holds; days of waiting are as good as forever.
    ms = std::min<std::uint64_t>(ms, std::uint64_t{1} << 40);
    return std::max(std::chrono::milliseconds(static_cast<std::int64_t>(ms)), kMinReconnectWait);
}

void report_hardware_error(const SessionEnv& env, SessionDiagnostics& diagnostics,
                           const HardwareError& error) {
    // The text is formatted before the lock is taken, and the lock is gone before the event goes
    // out, so a sink may read the diagnostics itself.
    const std::string display = format_hardware_error(error);
    {
        std::lock_guard lock(diagnostics.mutex);
        diagnostics.last_error = display;
        ++diagnostics.error_count;
    }
    json::Writer w;
    w.begin_object();
    w.key("kind").string(enum_name(error.code));
    w.key("detail").string(error.message);
    w.end_object();
    env.emit("hardware:error", w.take());
    // The message may hold what the page put in the profile (a host, a port name).
    BROVIKA_EVENT(log::Level::Warn, kTarget, "hardware error",
                  {"code", std::string(enum_name(error.code))}, {"error", log::clipped(display)});
}

void emit_hardware_status(const SessionEnv& env, std::string_view connector, SessionState state,
                          const std::optional<std::string>& message) {
    json::Writer w;
    w.begin_object();
    w.key("state").string(session_state_name(state));
    w.key("connector").string(connector);
    w.key("message").optional(message);
    w.end_object();
    env.emit("hardware:status", w.take());
}

namespace {

class SessionLoop {
public:
    // The members are initialised in declaration order, so name_ and period_ must stay declared
    // after profile_: they read the member, as the parameter has been moved from. The interval is
    // capped before the signed cast, which keeps a huge value from turning negative.
    SessionLoop(const SessionEnv& env, HardwareProfile profile, const StopFlag& stop,
                SessionDiagnostics& diagnostics, bool primary)
        : env_(env),
          profile_(std::move(profile)),
          stop_(stop),
          diag_(diagnostics),
          primary_(primary),
          name_(connector_status_name(profile_.connector)),
          period_(std::max(std::chrono::milliseconds(static_cast<std::int64_t>(
                               std::min<std::uint64_t>(profile_.read_interval_ms, 1ULL << 40))),
                           kMinPeriod)) {}

    void run() {
        connector_ = env_.connect(profile_);
        // A missing driver cannot be cured by retrying, so the session ends before any open and
        // outside the reconnect policy.
        if (!connector_->info().driver_available) {
            const HardwareError e{HardwareErrorCode::missing_driver,
                                  std::string(name_) + " driver is not available in this build"};
            report_hardware_error(env_, diag_, e);
            ended(e);
            return;
        }
        // Created once per session and not per connection, so the tick state carries over a
        // reconnect.
        tick_ = new_tick_state(profile_, env_.now());
        if (stop_.is_set()) return stopped();
        for (;;) {
            switch (connect()) {
                case Next::stop:
                    return stopped();
                case Next::end:
                    return;
                case Next::go:
                    break;
            }
            switch (poll()) {
                case Next::stop:
                    return stopped();
                case Next::end:
                    return;
                case Next::go:
                    break;  // reconnect
            }
        }
    }

private:
    // What a phase tells run(): go moves on to the other phase, stop has run() close the connector
    // and report idle, and end returns with nothing further to report.
    enum class Next : std::uint8_t { go, stop, end };

    Next connect() {
        // Counted per call, so a link lost later starts again with the full number of attempts and
        // the shortest wait.
        std::uint32_t attempts = 0;
        for (;;) {
            const auto state = first_ ? SessionState::connecting : SessionState::reconnecting;
            emit_hardware_status(env_, name_, state, std::nullopt);
            set_state(diag_, state);
            auto opened = connector_->open();
            if (opened) break;
            report_hardware_error(env_, diag_, opened.error());
            ++attempts;
            // With a limit of 3 the third failed open gives up, since 3 > 2. The 1U makes the
            // subtraction unsigned, so a limit of 0 wraps to the largest value and retries go on
            // practically without end.
            if (!profile_.reconnect.enabled || attempts > profile_.reconnect.max_attempts - 1U) {
                ended(opened.error());
                return Next::end;
            }
            if (sleep_unless_stopped(env_, stop_, reconnect_delay(profile_.reconnect, attempts)))
                return Next::end;  // stopped while waiting: no close, no status
            if (stop_.is_set()) return Next::stop;
        }
        // A link the device has not taken yet stays connecting until a read sees it taken.
        pending_ = !connector_->link_established();
        if (!pending_) established();
        // Restarts the one-second interval, so the first diagnostics event comes no sooner than a
        // second after connecting.
        last_diagnostics_ = env_.now();
        return stop_.is_set() ? Next::stop : Next::go;
    }

    void established() {
        pending_ = false;
        // first_ turns false only when an established link is lost, so the first connection is not
        // counted as a reconnect, however many attempts it took.
        if (!first_) {
            std::lock_guard lock(diag_.mutex);
            ++diag_.reconnects;
        }
        emit_hardware_status(env_, name_, SessionState::connected, std::nullopt);
        set_state(diag_, SessionState::connected);
    }

    // When the first read after a connect is due: the next multiple of the period on the
    // monotonic clock. Each later read is due one period after the one before, so sessions of one
    // period (or of its multiples) read in the same instant and their events reach the page in
    // one delivery, and every delivery wakes the page whatever it carries.
    SteadyTime first_read_due() const {
        const auto p = std::chrono::duration_cast<SteadyTime::duration>(period_);
        const auto since = env_.now().time_since_epoch();
        // Integer division rounds up to the grid: with a 500 ms period, 1230 ms gives 1500, and
        // exactly 1500 stays 1500 because of the one tick taken off.
        return SteadyTime((since + p - SteadyTime::duration(1)) / p * p);
    }

    Next poll() {
        SteadyTime due = first_read_due();
        for (;;) {
            if (sleep_until_unless_stopped(env_, stop_, due)) return Next::stop;
            auto read = connector_->read();
            // Checked before the result is examined, because even a failed read may show that the
            // device has taken the link; the error is then handled as a loss of a connected link.
            if (pending_ && connector_->link_established()) established();
            if (!read) {
                const HardwareError& e = read.error();
                report_hardware_error(env_, diag_, e);
                if (e.busy) {
                    // The device asked to be asked again later: the link is fine.
                    if (sleep_unless_stopped(env_, stop_,
                                             reconnect_delay(profile_.reconnect, ++busy_)))
                        return Next::stop;
                    // due is left where it was and has already passed, so the next read follows at
                    // once after the wait.
                    continue;
                }
                if (skips_bad_message(profile_.connector, e.code)) {
                    // counted and reported; the next message may be fine
                } else if (reconnects_after_read(e.code) && profile_.reconnect.enabled) {
                    connector_->close();
                    if (pending_) {
                        // Refused before it was ever taken: still trying, and why it failed.
                        const auto state =
                            first_ ? SessionState::connecting : SessionState::reconnecting;
                        emit_hardware_status(env_, name_, state, format_hardware_error(e));
                        set_state(diag_, state);
                    } else {
                        emit_hardware_status(env_, name_, SessionState::disconnected,
                                             format_hardware_error(e));
                        set_state(diag_, SessionState::disconnected);
                        first_ = false;
                    }
                    if (stop_.is_set()) return Next::stop;
                    // connect() opens without waiting first, so this pause is what separates a
                    // lost link from the next attempt.
                    if (sleep_unless_stopped(env_, stop_, kMinReconnectWait)) return Next::stop;
                    return Next::go;
                } else {
                    ended(e);
                    connector_->close();
                    return Next::end;
                }
            } else if (read->empty()) {
                // A read that succeeds without samples counts as dropped, not as an error, and
                // leaves the link alone.
                std::lock_guard lock(diag_.mutex);
                ++diag_.dropped_samples;
            } else {
                tick(*read);
            }
            // Any successful read, even an empty one, ends the run of busy answers. A skipped bad
            // message does not.
            if (read) busy_ = 0;
            if (env_.now() - last_diagnostics_ >= std::chrono::seconds(1)) {
                DiagnosticsSnapshot snap;
                {
                    std::lock_guard lock(diag_.mutex);
                    snap = diag_.snapshot();
                }
                env_.emit("hardware:diagnostics", diagnostics_json(snap));
                last_diagnostics_ = env_.now();
            }
            // The next read one period after this one was due, or at once when the tick took
            // longer than that. Counting from when it was due rather than when it began keeps
            // the wake-up delays from adding up.
            due += period_;
            // Missed reads are not made up: with a 1000 ms period, a read due at 5000 that
            // finishes at 7300 is followed by one at 7300 and then 8300.
            if (const auto now = env_.now(); due < now) due = now;
            if (stop_.is_set()) return Next::stop;
        }
    }

    void tick(std::vector<TelemetrySample>& samples) {
        // Maps the samples in place, so it must come before the event and the roast tick, which
        // both use the mapped values.
        map_samples(samples, profile_);
        const auto packet = connector_->last_raw_packet();
        // Without a packet the previous excerpt stays in the diagnostics. The cut is made before
        // locking to keep the locked section short.
        if (packet) {
            std::string cut = json::utf8_prefix(*packet, kPacketChars);
            std::lock_guard lock(diag_.mutex);
            diag_.last_packet = std::move(cut);
        }
        env_.emit("hardware:samples", samples_json(samples));
        // Built in secondary sessions too, since the debug line below reads it; only the primary
        // session emits it, so the page gets a single stream of roast ticks.
        const RoastTick t = build_roast_tick(samples, tick_, env_.now(), wall_now(env_));
        if (primary_) env_.emit("roast:tick", roast_tick_json(t));
        {
            std::lock_guard lock(diag_.mutex);
            ++diag_.total_samples;
            diag_.last_sample_ms = static_cast<std::uint64_t>(wall_now(env_));
            diag_.note_sample(env_.now());
        }
        if (profile_.diagnostics_logging) {
            auto show = [](std::optional<float> v) {
                return v ? json::format_f64(static_cast<double>(*v)) : std::string("none");
            };
            BROVIKA_EVENT(log::Level::Debug, kTarget, "hw tick",
                          {"channels", std::to_string(samples.size())}, {"bt", show(t.bt_c)},
                          {"et", show(t.et_c)});
        }
    }

    // The session gives up: the record says so, which takes it out of the active ones.
    void ended(const HardwareError& e) {
        set_state(diag_, SessionState::error);
        emit_hardware_status(env_, name_, SessionState::error, format_hardware_error(e));
    }

    // Closes first, so idle is announced only once the link has been let go.
    void stopped() {
        connector_->close();
        emit_hardware_status(env_, name_, SessionState::idle, std::nullopt);
        set_state(diag_, SessionState::idle);
    }

    // The environment, stop flag and diagnostics are held by reference and must outlive the loop.
    const SessionEnv& env_;
    HardwareProfile profile_;
    const StopFlag& stop_;
    SessionDiagnostics& diag_;
    bool primary_;
    std::string_view name_;
    std::chrono::milliseconds period_;
    std::unique_ptr<Connector> connector_;
    SessionTickState tick_;
    SteadyTime last_diagnostics_{};
    bool first_ = true;       // no link has been taken and lost yet
    bool pending_ = false;    // opened, but the device has not taken the link yet
    std::uint32_t busy_ = 0;  // busy answers in a row
};

}  // namespace

void run_hardware_session(const SessionEnv& env, HardwareProfile profile,
                          std::shared_ptr<StopFlag> stop,
                          std::shared_ptr<SessionDiagnostics> diagnostics, bool primary) {
    // The shared pointers taken by value keep the flag and the diagnostics alive until run()
    // returns, even if the caller drops its own. The environment is only referenced, so the caller
    // has to keep it alive.
    SessionLoop(env, std::move(profile), *stop, *diagnostics, primary).run();
}

}  // namespace brovika::hardware
