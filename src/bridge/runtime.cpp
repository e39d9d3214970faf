/*
 * Runs tasks on two Asio thread pools and wraps each in a guard that logs an escaping exception.
 * Ordinary tasks go to the workers, blocking ones to the second pool, and serial ones to a strand
 * over that second pool, which its threads may take turns serving, one task at a time. The
 * destructor waits for both pools.
 */
#include "bridge/runtime.hpp"

#include <algorithm>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include "bridge/runtime_pools.hpp"

#include "core/guard.hpp"
#include "core/log.hpp"

namespace brovika::bridge {
namespace {

std::size_t default_workers() {
    // hardware_concurrency() may return 0 when the count is unknown; that and 1 both give 2, while
    // 8 gives 8.
    return std::max<std::size_t>(2, std::thread::hardware_concurrency());
}

// A task that escapes with an exception must not take the pool thread (and with it the
// process) down; it is logged once and its captured state, answer channels included, is
// released.
void run_guarded(const std::function<void()>& task, std::string_view pool) {
    guarded(task, [pool](std::string_view error) {
        BROVIKA_EVENT(log::Level::Error, log::kTargetLib, "task failed",
                      {"pool", std::string(pool)}, {"error", log::quoted(error)});
    });
}

}  // namespace

struct SerialQueue::Strand {
    boost::asio::strand<boost::asio::thread_pool::executor_type> strand;
};

// serial_ builds its strand from pools_, so pools_ must stay declared before it.
Runtime::Runtime(std::size_t workers, std::size_t blocking)
    : pools_(
          std::make_unique<Pools>(workers ? workers : default_workers(), blocking ? blocking : 16)),
      serial_(*this) {}

Runtime::~Runtime() { join(); }

void Runtime::spawn(std::function<void()> task) {
    boost::asio::post(pools_->workers, [t = std::move(task)] { run_guarded(t, "worker"); });
}

void Runtime::spawn_blocking(std::function<void()> task) {
    boost::asio::post(pools_->blocking, [t = std::move(task)] { run_guarded(t, "blocking"); });
}

void Runtime::spawn_serial(std::function<void()> task) { serial_.post(std::move(task)); }

SerialQueue::SerialQueue(Runtime& runtime)
    : strand_(std::make_unique<Strand>(
          Strand{boost::asio::make_strand(runtime.pools().blocking.get_executor())})) {}

SerialQueue::~SerialQueue() = default;

void SerialQueue::post(std::function<void()> task) {
    boost::asio::post(strand_->strand, [t = std::move(task)] { run_guarded(t, "serial"); });
}

void Runtime::join() {
    // Workers first: blocking work that their last tasks post is queued before the second pool is
    // waited for.
    pools_->workers.join();
    pools_->blocking.join();
}

}  // namespace brovika::bridge
