/*
 * Checks that copies of a Responder share one answered state, so one answer reaches the sink
 * however many copies or threads compete. A Recorder stands at the far end and keeps what arrives.
 * Where a named Responder is used, its scope closes before the count is taken, so a wrong second
 * answer from its destruction would be counted too.
 */
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/invoke.hpp"

namespace {

using namespace brovika::bridge;

struct Recorder {
    std::mutex mutex;
    std::vector<Answer> answers;
    Responder::Deliver sink() {
        // The sink holds the recorder's address, so the Recorder has to outlive the Responders
        // made from it.
        return [this](Answer a) {
            std::lock_guard lock(mutex);
            answers.push_back(std::move(a));
        };
    }
};

TEST(Responder, FirstAnswerWinsAcrossCopies) {
    Recorder rec;
    {
        Responder r(rec.sink());
        Responder copy = r;
        EXPECT_FALSE(r.answered());
        copy.resolve("{\"ok\":true}");
        EXPECT_TRUE(r.answered());
        r.reject("too late");
        copy.resolve("1");
    }
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_TRUE(rec.answers[0].ok);
    EXPECT_EQ(rec.answers[0].text, "{\"ok\":true}");
}

TEST(Responder, RejectionCarriesTheText) {
    Recorder rec;
    Responder(rec.sink()).reject("writing setting");
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_FALSE(rec.answers[0].ok);
    EXPECT_EQ(rec.answers[0].text, "writing setting");
}

TEST(Responder, DroppedUnansweredRejectsOnceWhenTheLastCopyGoes) {
    Recorder rec;
    {
        Responder r(rec.sink());
        Invoke call{"hardware_start", "{}", std::nullopt, nullptr, r};
        // The moved call and r are both still alive here, so the rejection may come only at the
        // closing brace.
        Invoke moved = std::move(call);
        EXPECT_TRUE(rec.answers.empty());
    }
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_FALSE(rec.answers[0].ok);
    EXPECT_EQ(rec.answers[0].text, Responder::kDroppedMessage);
}

TEST(Responder, RacingThreadsAnswerExactlyOnce) {
    for (int round = 0; round < 50; ++round) {
        Recorder rec;
        {
            Responder r(rec.sink());
            std::atomic<bool> go{false};
            std::vector<std::thread> threads;
            for (int i = 0; i < 8; ++i) {
                threads.emplace_back([&, i] {
                    // Spinning lets the threads start answering together, which makes a real race
                    // likely.
                    while (!go.load()) {
                    }
                    if (i % 2)
                        r.resolve(std::to_string(i));
                    else
                        r.reject("e" + std::to_string(i));
                });
            }
            go = true;
            for (auto& t : threads) t.join();
        }
        ASSERT_EQ(rec.answers.size(), 1u) << "round " << round;
    }
}

}  // namespace
