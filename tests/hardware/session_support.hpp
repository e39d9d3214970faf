#pragma once
// A scripted connector and a session environment on a fake clock: waiting moves the clock, so
// a session runs on the test's thread in no real time and every wait is exact.
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "hardware/connector.hpp"
#include "hardware/session.hpp"

namespace brovika::testing {

using hardware::HwResult;
using hardware::TelemetrySample;

struct Script {
    hardware::ConnectorType type = hardware::ConnectorType::simulated;
    bool driver = true;
    std::deque<HwResult<void>> opens;  // when empty, opens succeed
    std::deque<HwResult<std::vector<TelemetrySample>>> reads;
    // Runs when the reads are used up; the read then answers an empty list.
    std::function<void()> on_exhausted;
    std::optional<std::string> packet = "raw";
    int opens_made = 0;
    int closes = 0;
};

class ScriptedConnector final : public hardware::Connector {
public:
    explicit ScriptedConnector(Script& script) : s_(script) {}
    hardware::ConnectorType kind() const override { return s_.type; }
    hardware::ConnectorInfo info() const override {
        hardware::ConnectorInfo i;
        i.driver_available = s_.driver;
        return i;
    }
    HwResult<void> open() override {
        ++s_.opens_made;
        if (s_.opens.empty()) return {};
        auto r = s_.opens.front();
        s_.opens.pop_front();
        return r;
    }
    void close() override { ++s_.closes; }
    HwResult<std::vector<TelemetrySample>> read() override {
        if (s_.reads.empty()) {
            if (s_.on_exhausted) s_.on_exhausted();
            return std::vector<TelemetrySample>{};
        }
        auto r = s_.reads.front();
        s_.reads.pop_front();
        return r;
    }
    std::optional<std::string> last_raw_packet() const override { return s_.packet; }

private:
    Script& s_;
};

inline TelemetrySample sample(const std::string& channel, double value,
                              hardware::SampleQuality q = hardware::SampleQuality::ok) {
    return hardware::new_telemetry_sample("dev", "fake", "fake", channel, channel, value, q, 0);
}

inline HwResult<std::vector<TelemetrySample>> read_error(hardware::HardwareErrorCode code,
                                                         std::string message = "gone") {
    return hardware::hw_fail(code, std::move(message));
}

struct Event {
    std::int64_t at_ms;  // fake clock, from the start
    std::string name;
    nlohmann::json payload;
};

// The environment on a fake clock; `on_sleep` sees the clock after each wait, `waits` holds how
// long each wait was asked to last, and stop_at() sets a flag at a time within a wait, which
// then ends at that time, as a real wait wakes when the flag is set.
class FakeWorld {
public:
    explicit FakeWorld(Script& script) : script_(script) {}

    hardware::SessionEnv env() {
        hardware::SessionEnv e;
        e.emit = [this](std::string_view name, std::string payload) {
            events.push_back({elapsed_ms(), std::string(name), nlohmann::json::parse(payload)});
        };
        e.connect = [this](const hardware::HardwareProfile&) {
            return std::make_unique<ScriptedConnector>(script_);
        };
        e.now = [this] { return now_; };
        e.wait = [this](const hardware::StopFlag&, hardware::SteadyTime deadline) {
            const auto until = ms_of(deadline);
            waits.push_back(until - elapsed_ms());
            if (stop_ && stop_at_ms_ <= until) {
                now_ = origin_ + std::chrono::milliseconds(std::max(stop_at_ms_, elapsed_ms()));
                std::exchange(stop_, nullptr)->set();
            } else {
                now_ = deadline;
            }
            if (on_sleep) on_sleep(elapsed_ms());
        };
        e.wall_ms = [this] { return 1'700'000'000'000 + elapsed_ms(); };
        return e;
    }

    std::int64_t elapsed_ms() const { return ms_of(now_); }
    void advance(std::chrono::milliseconds d) { now_ += d; }
    void stop_at(std::int64_t at_ms, std::shared_ptr<hardware::StopFlag> stop) {
        stop_at_ms_ = at_ms;
        stop_ = std::move(stop);
    }

    // "status:connecting", "roast:tick", ... in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e.name == "hardware:status"
                              ? "status:" + e.payload["state"].get<std::string>()
                              : e.name);
        return out;
    }
    std::vector<std::int64_t> times_of(const std::string& shown) const {
        std::vector<std::int64_t> out;
        const auto all = names();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == shown) out.push_back(events[i].at_ms);
        return out;
    }

    std::vector<Event> events;
    std::vector<std::int64_t> waits;
    std::function<void(std::int64_t)> on_sleep;

private:
    std::int64_t ms_of(hardware::SteadyTime t) const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t - origin_).count();
    }

    Script& script_;
    std::shared_ptr<hardware::StopFlag> stop_;
    std::int64_t stop_at_ms_ = 0;
    hardware::SteadyTime origin_{std::chrono::hours(1)};
    hardware::SteadyTime now_{std::chrono::hours(1)};
};

}  // namespace brovika::testing
