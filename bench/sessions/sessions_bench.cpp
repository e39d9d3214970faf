// Four 1 Hz simulator sessions and one at 20 Hz for a minute of simulated time: CPU per session
// and read-to-delivery latency of their events.
//
//   build/bench/sessions/sessions_bench [speed, default 10]
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hardware/connectors/simulator.hpp"
#include "hardware/supervisor.hpp"

namespace {

using namespace brovika::hardware;
using Clock = std::chrono::steady_clock;

// Each thread has its own stamp, so no lock is needed, but the stamp belongs to an event only when
// the event is emitted on the thread that did the read.
thread_local Clock::time_point last_read_end;

// The simulator, stamping when each read returned.
class StampedSimulator final : public Connector {
public:
    ConnectorType kind() const override { return inner_.kind(); }
    ConnectorInfo info() const override { return inner_.info(); }
    HwResult<void> open() override { return inner_.open(); }
    void close() override { inner_.close(); }
    HwResult<std::vector<TelemetrySample>> read() override {
        auto r = inner_.read();
        // Taken after the inner read returns, whether it succeeded or failed, so the latency
        // leaves out the time spent reading.
        last_read_end = Clock::now();
        return r;
    }
    std::optional<std::string> last_raw_packet() const override { return inner_.last_raw_packet(); }

private:
    SimulatorConnector inner_;
};

// Stands in for the main loop: events are queued by the sessions and taken off by one thread.
struct Delivery {
    // Guards the queue, the latencies and the done flag while the consumer runs.
    std::mutex mutex;
    std::condition_variable ready;
    // Holds the time each event's read ended, not the time the event was queued, so the latency
    // also covers the work between the read and the emit.
    std::deque<Clock::time_point> queue;
    std::vector<double> latencies_us;
    bool done = false;

    // Holds the lock except while waiting. Each wake empties the whole queue before looking at
    // done, so events queued before the end are still measured.
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The predicate covers spurious wakeups and a notification sent before the wait began.
            ready.wait(lock, [&] { return done || !queue.empty(); });
            while (!queue.empty()) {
                latencies_us.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - queue.front())
                        .count());
                queue.pop_front();
            }
            if (done) return;
        }
    }
};

// Counts the calling thread's CPU time alone, so it must be called on the thread being measured.
double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Sorts its own copy and rounds the index down, without interpolating: for 100 values, p50 takes
// index 49 (from 49.5) and p99 index 98 (from 98.01). Empty input gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and, like anything below 1, is raised to 1, so the
    // divisions by speed below never meet zero.
    const double speed = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    const auto origin = Clock::now();
    Delivery delivery;
    std::thread consumer([&] { delivery.run(); });

    SessionEnv env;
    env.connect = [](const HardwareProfile&) { return std::make_unique<StampedSimulator>(); };
    // The simulated clock starts at origin and runs speed times as fast: at speed 10, 2 real
    // seconds after origin read as 20. The wait below must stay the exact inverse of this mapping.
    env.now = [origin, speed] {
        const auto real = std::chrono::duration<double>(Clock::now() - origin);
        return origin + std::chrono::duration_cast<Clock::duration>(real * speed);
    };
    // A deadline on the simulated clock, waited for on the real one.
    env.wait = [origin, speed](const StopFlag& stop, SteadyTime deadline) {
        // At speed 10, a deadline 20 simulated seconds after origin becomes a real one 2 seconds
        // after it.
        const auto real = std::chrono::duration<double>(deadline - origin) / speed;
        stop.wait_until(origin + std::chrono::duration_cast<Clock::duration>(real));
    };
    std::atomic<long> events{0};
    env.emit = [&](std::string_view name, std::string) {
        // Counts events of every name, so the printed total can exceed the number of latencies,
        // which come only from the two names below. Atomic because the count is raised outside the
        // lock.
        ++events;
        if (name != "hardware:samples" && name != "roast:tick") return;
        std::lock_guard lock(delivery.mutex);
        delivery.queue.push_back(last_read_end);
        delivery.ready.notify_one();
    };

    // Declared before the supervisor, and so destroyed after it, because the thread bodies refer
    // to both the mutex and the map.
    std::mutex cpu_mutex;
    std::map<std::string, double> cpu_ms;
    // Wraps each thread's body so that its CPU time is read on that same thread once the body has
    // returned, and before waiting for the lock. Results are keyed by thread name, so a second
    // thread of the same name would replace the first one's figure.
    HardwareSupervisor sup(env, [&](std::string name, std::function<void()> body) {
        return start_named_thread(name, [&, name, body = std::move(body)] {
            body();
            const double used = thread_cpu_ms();
            std::lock_guard lock(cpu_mutex);
            cpu_ms[name] = used;
        });
    });

    struct Start {
        const char* id;
        // In simulated time: at speed 10, an interval of 1000 ms lasts 100 ms of real time and one
        // of 50 ms lasts 5 ms.
        std::uint64_t interval_ms;
        bool primary;
    };
    const Start starts[] = {{"sim-1", 1000, true},
                            {"sim-2", 1000, false},
                            {"sim-3", 1000, false},
                            {"sim-4", 1000, false},
                            {"sim-20hz", 50, false}};
    for (const auto& s : starts) {
        HardwareProfile p;
        p.id = s.id;
        p.read_interval_ms = s.interval_ms;
        p.channels = {{"bt", "Bean", Metric::bt, 0.0, 1.0, ProbeType::k},
                      {"et", "Exhaust", Metric::et, 0.0, 1.0, ProbeType::k},
                      {"gas", "Gas", Metric::gas, 0.0, 1.0, ProbeType::vendor},
                      {"fan", "Airflow", Metric::airflow, 0.0, 1.0, ProbeType::vendor}};
        if (!sup.start(p, s.primary)) return 1;
    }
    // Sixty simulated seconds, which is 6 real seconds at speed 10.
    std::this_thread::sleep_for(std::chrono::duration<double>(60.0 / speed));
    // The sessions are stopped before done is set, so the consumer still drains what they queued
    // last.
    sup.stop_all();
    {
        std::lock_guard lock(delivery.mutex);
        delivery.done = true;
        delivery.ready.notify_one();
    }
    // After the join nothing else touches the latencies, so they are read below without the lock.
    consumer.join();

    std::printf("one simulated minute at %.0fx speed, %ld events\n", speed, events.load());
    // The CPU time is set against the 60000 ms of the simulated minute, not the shorter real run:
    // 30 ms gives 0.05%.
    for (const auto& [name, ms] : cpu_ms)
        std::printf("%-22s cpu %7.2f ms per simulated minute (%.4f%% of a core at real speed)\n",
                    name.c_str(), ms, ms / 60000.0 * 100.0);
    const auto& l = delivery.latencies_us;
    std::printf(
        "read-to-delivery latency over %zu events: p50 %.0f us, p95 %.0f us, p99 %.0f us, "
        "max %.0f us\n",
        l.size(), percentile(l, 50), percentile(l, 95), percentile(l, 99),
        l.empty() ? 0.0 : *std::max_element(l.begin(), l.end()));
    return 0;
}
