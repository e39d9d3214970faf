/*
 * Checks a Runtime's two pools and its serial strand by letting tasks report back through
 * promises. A task that throws must cost neither its thread nor the tasks queued after it. Waits
 * on the futures are bounded at ten seconds, so a starved or deadlocked task shows as a failed
 * expectation where the test waits.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/invoke.hpp"
#include "bridge/runtime.hpp"

namespace {

using namespace brovika::bridge;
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
        // Occupies the single blocking thread until the worker task counts the latch down.
        released.wait();
        done.set_value();
    });
    rt.spawn([&] { released.count_down(); });
    EXPECT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
}

TEST(Runtime, AThrowingTaskIsDroppedAndItsCallRejected) {
    Runtime rt(1, 1);
    std::promise<Answer> answer;
    Responder responder([&](Answer a) { answer.set_value(std::move(a)); });
    // The task owns the only live share of the responder, since it was moved in; when the task is
    // destroyed after the throw, the unanswered responder sends its rejection.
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

TEST(Runtime, SerialTasksRunOneAtATimeInOrderAndSurviveAThrowingOne) {
    Runtime rt(1, 8);        // free blocking threads that the strand must not use side by side
    std::vector<int> order;  // written by one task at a time only
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    for (int i = 0; i < 50; ++i) {
        if (i == 10) rt.spawn_serial([] { throw std::runtime_error("boom"); });
        rt.spawn_serial([&, i] {
            // fetch_add returns the count before the addition, so anything but 0 means another
            // task is still inside.
            if (inside.fetch_add(1) != 0) overlapped = true;
            std::this_thread::yield();
            order.push_back(i);
            inside.fetch_sub(1);
        });
    }
    std::promise<void> last;
    // Queued last on the strand, so once it has run the fifty numbered tasks are done and order
    // can be read here without a lock.
    rt.spawn_serial([&] { last.set_value(); });
    ASSERT_EQ(last.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

}  // namespace
