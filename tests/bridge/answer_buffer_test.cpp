// A long answer's text, once sent, is what the next long answer is written into: its pages are
// mapped already, where a fresh block of that size would be mapped and touched anew.
#include <string>

#include <gtest/gtest.h>

#include "bridge/answer_buffer.hpp"

namespace {

using brovika::bridge::answer_buffer;
using brovika::bridge::keep_answer_buffer;

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(AnswerBuffer, ALongSentTextIsWrittenIntoAgain) {
    std::string sent(4 * kMiB, 'x');
    const char* pages = sent.data();
    keep_answer_buffer(std::move(sent));

    // too large for the kept one: a fresh buffer, and the kept one stays
    const std::string larger = answer_buffer(8 * kMiB);
    EXPECT_NE(larger.data(), pages);
    EXPECT_GE(larger.capacity(), 8 * kMiB);

    std::string next = answer_buffer(2 * kMiB);
    EXPECT_EQ(next.data(), pages);
    EXPECT_TRUE(next.empty());
    // given out once only
    EXPECT_NE(answer_buffer(2 * kMiB).data(), pages);

    // a short answer is not worth keeping, and a short one is never handed the kept buffer
    keep_answer_buffer(std::move(next));
    keep_answer_buffer(std::string(100, 'y'));
    EXPECT_NE(answer_buffer(100).data(), pages);
    EXPECT_EQ(answer_buffer(3 * kMiB).data(), pages);
}

}  // namespace
