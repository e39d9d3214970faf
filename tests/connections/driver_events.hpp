#pragma once
// The events a driver sends the page, recorded in order, with waits on conditions over them.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hardware/session.hpp"

namespace brovika::connections {

struct DriverEvent {
    std::string kind;  // the connection state, or "sample"
    nlohmann::json payload;
};

class DriverEvents {
public:
    hardware::EventSink sink() {
        return [this](std::string_view event, std::string payload) {
            auto json = nlohmann::json::parse(payload);
            std::lock_guard lock(mutex_);
            if (event == "roast:sample")
                events_.push_back({"sample", std::move(json)});
            else if (event == "roast:connection")
                events_.push_back({json["kind"].get<std::string>(), std::move(json)});
            else
                events_.push_back({"unexpected " + std::string(event), std::move(json)});
            cv_.notify_all();
        };
    }

    // Waits until `done` holds over the events so far; a minute means the driver is stuck.
    std::vector<DriverEvent> wait(
        const std::function<bool(const std::vector<DriverEvent>&)>& done) {
        std::unique_lock lock(mutex_);
        if (!cv_.wait_for(lock, std::chrono::minutes(1), [&] { return done(events_); }))
            throw std::runtime_error("the driver never got there");
        return events_;
    }
    // Until there are `n` events of `kind`.
    std::vector<DriverEvent> wait_count(const std::string& kind, std::size_t n) {
        return wait([&](const std::vector<DriverEvent>& all) {
            std::size_t seen = 0;
            for (const auto& e : all) seen += e.kind == kind ? 1 : 0;
            return seen >= n;
        });
    }
    std::vector<DriverEvent> all() {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<DriverEvent> events_;
};

inline std::vector<std::string> kinds(const std::vector<DriverEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.kind);
    return out;
}

}  // namespace brovika::connections
