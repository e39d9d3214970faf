#include <stdexcept>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>

#include "shell/main_loop.hpp"

namespace {

using brovika::shell::post_to_main;

// A posted task that throws is contained: the loop goes on with the next one.
TEST(MainLoop, AThrowingTaskLeavesTheLoopRunning) {
    std::vector<int> ran;
    post_to_main([&] {
        ran.push_back(1);
        throw std::runtime_error("task bug");
    });
    post_to_main([&] {
        ran.push_back(2);
        throw 7;
    });
    post_to_main([&] { ran.push_back(3); });
    while (ran.size() < 3) g_main_context_iteration(nullptr, TRUE);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
