#pragma once
// The asynchronous runtime: a pool of worker threads for tasks, a separate pool for work that
// blocks (files, processes, device I/O, scans, enumeration, HTTP), so blocking never starves the
// workers, and one serial strand on the blocking pool for the database's work.
//
// The pools stay behind an opaque handle so that Asio is compiled only where it is used; a caller
// that needs the executors for timers or strands of its own includes bridge/runtime_pools.hpp.
#include <cstddef>
#include <functional>
#include <memory>

namespace brovika::bridge {

class Runtime;

// Tasks on the runtime's blocking pool that run one at a time in the order they were posted, so
// work on one slow resource keeps its call order without holding up the rest of the pool. A task
// that throws is logged and dropped, as on the runtime.
class SerialQueue {
public:
    explicit SerialQueue(Runtime& runtime);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;
    void post(std::function<void()> task);

private:
    struct Strand;
    std::unique_ptr<Strand> strand_;
};

class Runtime {
public:
    // 0 picks the defaults: one worker per core (at least 2) and 16 blocking threads.
    explicit Runtime(std::size_t workers = 0, std::size_t blocking = 0);
    ~Runtime();  // stops accepting work and joins both pools
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs `task` on a worker thread. A task that throws is logged and dropped; the rest of the
    // runtime goes on.
    void spawn(std::function<void()> task);
    // Runs `task` on the blocking pool, same failure rule.
    void spawn_blocking(std::function<void()> task);
    // Runs `task` on the blocking pool after every task handed here before it has finished, one
    // at a time, same failure rule: work on one shared resource keeps its call order.
    void spawn_serial(std::function<void()> task);

    // The two thread pools; complete in bridge/runtime_pools.hpp.
    struct Pools;
    Pools& pools() { return *pools_; }

    // Waits for every queued task to finish, then stops the pools. For orderly teardown in
    // tests; the application itself never stops its runtime.
    void join();

private:
    std::unique_ptr<Pools> pools_;
    SerialQueue serial_;  // the database's
};

}  // namespace brovika::bridge
