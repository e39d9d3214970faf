/*
 * Runs real threads to check three promises of the runtime: tasks leave the calling thread, a
 * blocked task in one pool leaves the other pool free, and a throwing task costs neither its
 * worker nor its caller's answer. Results come back through promises, and each wait on a future is
 * limited to ten seconds.
 */
#include <chrono>
#include <future>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

#include "shell/invoke.hpp"
#include "shell/runtime.hpp"

namespace {

using namespace brovika::shell;
using namespace std::chrono_literals;

TEST(Runtime, TasksRunOffTheCallingThreadOnBothPools) {
    Runtime rt(2, 2);
    std::promise<std::thread::id> worker, blocking;
    rt.spawn([&] { worker.set_value(std::this_thread::get_id()); });
    rt.spawn_blocking([&] { blocking.set_value(std::this_thread::get_id()); });
    auto w = worker.get_future(), b = blocking.get_future();
    ASSERT_EQ(w.wait_for(10s), std::future_status::ready);
    ASSERT_EQ(b.wait_for(10s), std::future_status::ready);
    EXPECT_NE(w.get(), std::this_thread::get_id());
    EXPECT_NE(b.get(), std::this_thread::get_id());
}

TEST(Runtime, BlockingWorkDoesNotStarveTheWorkers) {
    // One thread each: if blocking work ran on the worker pool, the worker task that releases
    // it could never start.
    Runtime rt(1, 1);
    std::latch released(1);
    std::promise<void> done;
    rt.spawn_blocking([&] {
        released.wait();
        done.set_value();
    });
    rt.spawn([&] { released.count_down(); });
    EXPECT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
}

TEST(Runtime, AThrowingTaskIsDroppedAndItsCallRejected) {
    Runtime rt(1, 1);
    std::promise<Answer> answer;
    // The responder is moved into a task that never calls it, so an answer can only come from the
    // responder being destroyed along with the task. That is why the answer must be not ok and
    // carry the dropped message.
    Responder responder([&](Answer a) { answer.set_value(std::move(a)); });
    rt.spawn([r = std::move(responder)] { throw std::runtime_error("boom"); });

    auto f = answer.get_future();
    ASSERT_EQ(f.wait_for(10s), std::future_status::ready);
    auto a = f.get();
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, Responder::kDroppedMessage);

    // The single worker survived.
    std::promise<void> after;
    rt.spawn([&] { after.set_value(); });
    EXPECT_EQ(after.get_future().wait_for(10s), std::future_status::ready);
}

}  // namespace
