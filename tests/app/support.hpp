#pragma once
// Calls routed in tests: an answer channel that records what it was answered with, and on which
// thread, so a test can wait on the answer instead of sleeping.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/invoke.hpp"
#include "support/temp_dir.hpp"

namespace brovika::testing {

class Probe {
public:
    bridge::Responder responder() {
        return bridge::Responder([this](bridge::Answer a) {
            std::lock_guard lock(mutex_);
            answers_.push_back(std::move(a));
            thread_ = std::this_thread::get_id();
            cv_.notify_all();
        });
    }

    bridge::Invoke call(std::string cmd, std::string args_json = "null") {
        bridge::Invoke c;
        c.cmd = std::move(cmd);
        c.args_json = std::move(args_json);
        c.responder = responder();
        return c;
    }

    // The first answer, once there is one.
    bridge::Answer wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return !answers_.empty(); });
        return answers_.front();
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return answers_.size();
    }
    std::thread::id thread() {
        std::lock_guard lock(mutex_);
        return thread_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<bridge::Answer> answers_;
    std::thread::id thread_;
};

// "ok: <json>" or "err: <text>", for comparing answers in tables.
inline std::string show(const bridge::Answer& a) { return (a.ok ? "ok: " : "err: ") + a.text; }

}  // namespace brovika::testing
