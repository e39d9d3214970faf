// Events queued from any thread reach the main loop in batches: everything queued before a
// delivery goes in it, oldest first, and nothing is delivered twice or lost.
#include <string>
#include <thread>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>

#include "shell/event_batch.hpp"

namespace {

using brovika::shell::EventBatch;
using Batch = std::vector<std::string>;

// The main loop's turns until `done`, then any that are ready at once.
template <class Done>
void turn_until(Done done) {
    while (!done()) g_main_context_iteration(nullptr, TRUE);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

TEST(EventBatch, AThousandEventsInOneTurnGoInOneBatchInOrder) {
    std::vector<Batch> delivered;
    EventBatch events([&](Batch b) { delivered.push_back(std::move(b)); });
    Batch sent;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = i % 3 ? "hardware:samples" : "roast:tick";
        const std::string payload = "{\"n\":" + std::to_string(i) + "}";
        events.push(name, payload);
        sent.push_back(name);
        sent.push_back(payload);
    }
    turn_until([&] { return !delivered.empty(); });
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], sent);

    // the next event after a delivery starts the next batch
    events.push("hardware:status", "{}");
    turn_until([&] { return delivered.size() == 2; });
    EXPECT_EQ(delivered[1], (Batch{"hardware:status", "{}"}));
}

TEST(EventBatch, EventsOfSeveralThreadsAllArriveEachInItsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    std::vector<std::vector<int>> seen(kThreads);
    std::size_t count = 0;
    EventBatch events([&](Batch b) {
        for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
            seen[static_cast<std::size_t>(std::stoi(b[i]))].push_back(std::stoi(b[i + 1]));
            ++count;
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&events, t] {
            for (int i = 0; i < kEach; ++i) events.push(std::to_string(t), std::to_string(i));
        });
    turn_until([&] { return count == kThreads * kEach; });
    for (auto& t : threads) t.join();
    for (const auto& order : seen) {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

}  // namespace
