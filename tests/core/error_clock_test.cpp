#include <gtest/gtest.h>

#include <chrono>

#include "core/clock.hpp"
#include "core/error.hpp"

namespace brovika {
namespace {

TEST(ErrorDetailed, RendersTheCauseChain) {
    struct Case {
        Error error;
        std::string detailed;
    };
    const Case cases[] = {
        {Error("could not resolve OS project directories"),
         "could not resolve OS project directories"},
        {Error("Not a directory (os error 20)").context("creating data directory"),
         "creating data directory\n\nCaused by:\n    Not a directory (os error 20)"},
        {Error("table idx_x already exists")
             .context("creating schema")
             .context("running migrations"),
         "running migrations\n\nCaused by:\n    0: creating schema\n    1: table idx_x already "
         "exists"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.detailed(), c.detailed);
    }
}

TEST(ErrorContext, OutermostFirstWhetherCopiedOrMoved) {
    const Error inner("disk full");
    const Error copied = inner.context("writing setting");
    Error moved = Error("disk full").context("writing setting");
    EXPECT_EQ(copied.chain(), moved.chain());
    EXPECT_EQ(copied.message(), "writing setting");
    EXPECT_EQ(inner.chain(), std::vector<std::string>{"disk full"});
}

TEST(UnixMs, TruncatesAndClampsBeforeTheEpoch) {
    using namespace std::chrono;
    struct Case {
        system_clock::duration since_epoch;
        std::int64_t ms;
    };
    for (const auto& c : {
             Case{duration_cast<system_clock::duration>(milliseconds{-1}), 0},
             Case{duration_cast<system_clock::duration>(microseconds{-1}), 0},
             Case{system_clock::duration::zero(), 0},
             Case{duration_cast<system_clock::duration>(microseconds{900}), 0},
             Case{duration_cast<system_clock::duration>(milliseconds{1}), 1},
             Case{duration_cast<system_clock::duration>(microseconds{1'999}), 1},
             Case{duration_cast<system_clock::duration>(milliseconds{1'717'171'717'171}),
                  1'717'171'717'171},
         }) {
        EXPECT_EQ(unix_ms(system_clock::time_point{c.since_epoch}), c.ms) << c.since_epoch.count();
    }
}

TEST(NowMs, ReadsTheSystemClock) {
    const auto before = unix_ms(std::chrono::system_clock::now());
    const auto now = now_ms();
    const auto after = unix_ms(std::chrono::system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace brovika
