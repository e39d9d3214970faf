/*
 * Checks that StateRegistry keeps one value per type and hands out a plain pointer to it. The
 * first value registered stays, and its address does not change when another type is added, so a
 * caller may hold on to the pointer while the registry lives.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bridge/state.hpp"

namespace {

using brovika::bridge::StateRegistry;

struct Discovery {
    std::string name;
};
struct Supervisor {
    int sessions = 0;
};

TEST(StateRegistry, FirstValueOfATypeWins) {
    StateRegistry states;
    EXPECT_EQ(states.get<Discovery>(), nullptr);

    auto first = std::make_shared<Discovery>(Discovery{"first"});
    EXPECT_TRUE(states.manage(first));

    auto second = std::make_shared<Discovery>(Discovery{"second"});
    // Watches the object without owning it, so expiry proves the registry kept no share.
    std::weak_ptr<Discovery> watch = second;
    EXPECT_FALSE(states.manage(std::move(second)));
    EXPECT_TRUE(watch.expired()) << "the refused value is released at once";

    ASSERT_NE(states.get<Discovery>(), nullptr);
    EXPECT_EQ(states.get<Discovery>()->name, "first");
    EXPECT_EQ(states.get<Discovery>(), first.get());
}

TEST(StateRegistry, TypesAreIndependentAndValuesStayPut) {
    StateRegistry states;
    EXPECT_TRUE(states.manage(std::make_shared<Supervisor>()));
    EXPECT_EQ(states.get<Discovery>(), nullptr);
    Supervisor* sup = states.get<Supervisor>();
    sup->sessions = 3;
    EXPECT_TRUE(states.manage(std::make_shared<Discovery>()));
    EXPECT_EQ(states.get<Supervisor>(), sup);
    EXPECT_EQ(states.get<Supervisor>()->sessions, 3);
    // An empty pointer is refused, here for a type that already has a value.
    EXPECT_FALSE(states.manage(std::shared_ptr<Supervisor>()));
}

}  // namespace
