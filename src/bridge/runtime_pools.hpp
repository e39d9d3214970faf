#pragma once
// The runtime's thread pools, for timers and strands of the callers' own. Only the few files
// that need the executors include this and with it Asio.
#include <boost/asio/thread_pool.hpp>

#include "bridge/runtime.hpp"

namespace brovika::bridge {

struct Runtime::Pools {
    Pools(std::size_t worker_threads, std::size_t blocking_threads)
        : workers(worker_threads), blocking(blocking_threads) {}

    boost::asio::thread_pool workers;
    boost::asio::thread_pool blocking;
};

}  // namespace brovika::bridge
