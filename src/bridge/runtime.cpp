#include "bridge/runtime.hpp"

#include <algorithm>
#include <thread>

#include <boost/asio/post.hpp>

#include "core/guard.hpp"
#include "core/log.hpp"

namespace brovika::bridge {
namespace {

std::size_t default_workers() {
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

Runtime::Runtime(std::size_t workers, std::size_t blocking)
    : workers_(workers ? workers : default_workers()),
      blocking_(blocking ? blocking : 16),
      serial_(blocking_.get_executor()) {}

Runtime::~Runtime() { join(); }

void Runtime::spawn(std::function<void()> task) {
    boost::asio::post(workers_, [t = std::move(task)] { run_guarded(t, "worker"); });
}

void Runtime::spawn_blocking(std::function<void()> task) {
    boost::asio::post(blocking_, [t = std::move(task)] { run_guarded(t, "blocking"); });
}

void Runtime::spawn_serial(std::function<void()> task) { serial_.post(std::move(task)); }

SerialQueue::SerialQueue(boost::asio::thread_pool::executor_type pool)
    : strand_(boost::asio::make_strand(pool)) {}

SerialQueue::SerialQueue(Runtime& runtime) : SerialQueue(runtime.blocking_executor()) {}

void SerialQueue::post(std::function<void()> task) {
    boost::asio::post(strand_, [t = std::move(task)] { run_guarded(t, "serial"); });
}

void Runtime::join() {
    workers_.join();
    blocking_.join();
}

}  // namespace brovika::bridge
