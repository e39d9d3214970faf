#pragma once
// The asynchronous runtime: a pool of worker threads for tasks, a separate pool for work that
// blocks (files, processes, device I/O, scans, enumeration, HTTP), so blocking never starves the
// workers, and one serial strand on the blocking pool for the database's work.
#include <cstddef>
#include <functional>

#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

namespace brovika::bridge {

class Runtime;

// Tasks on a blocking pool that run one at a time in the order they were posted, so work on one
// slow resource keeps its call order without holding up the rest of the pool. A task that throws
// is logged and dropped, as on the runtime.
class SerialQueue {
public:
    explicit SerialQueue(boost::asio::thread_pool::executor_type pool);
    explicit SerialQueue(Runtime& runtime);
    void post(std::function<void()> task);

private:
    boost::asio::strand<boost::asio::thread_pool::executor_type> strand_;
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

    // For timers and strands of the callers' own.
    boost::asio::thread_pool::executor_type executor() { return workers_.get_executor(); }
    boost::asio::thread_pool::executor_type blocking_executor() { return blocking_.get_executor(); }

    // Waits for every queued task to finish, then stops the pools. For orderly teardown in
    // tests; the application itself never stops its runtime.
    void join();

private:
    boost::asio::thread_pool workers_;
    boost::asio::thread_pool blocking_;
    SerialQueue serial_;  // the database's
};

}  // namespace brovika::bridge
