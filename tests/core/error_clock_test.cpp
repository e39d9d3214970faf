/*
 * Checks how an Error renders itself as contexts are wrapped around it, and how clock readings
 * become Unix milliseconds. Each context() call puts a new outermost entry on the chain;
 * message(), chain() and detailed() are then compared as three views of the same nesting. The
 * clock tests feed unix_ms fixed time points first, then use it to bracket now_ms.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include "core/clock.hpp"
#include "core/error.hpp"

namespace brovika {
namespace {

// The layout depends on the number of causes: none gives the bare message, one gives an unnumbered
// line, and two or more are numbered from 0, outermost first.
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
    // The lvalue and rvalue calls must build the same chain, and the lvalue call must leave inner
    // untouched, still holding its single entry.
    EXPECT_EQ(copied.chain(), moved.chain());
    EXPECT_EQ(copied.message(), "writing setting");
    EXPECT_EQ(inner.chain(), std::vector<std::string>{"disk full"});
}

// With ENOSPC and EDQUOT the cause's text is appended to the outermost message even through two
// contexts, while EACCES leaves just "saving the roast".
TEST(ErrorContext, AFullDiskStaysInEveryOuterMessage) {
    struct Case {
        int err;
        std::string message;  // under two contexts
    } cases[] = {
        {ENOSPC, "saving the roast: the disk is full"},
        {EDQUOT, "saving the roast: " + os_error_text(EDQUOT)},
        {EACCES, "saving the roast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const Error inner = os_error(c.err);
        const Error copied = inner.context("writing the file").context("saving the roast");
        Error moved = os_error(c.err).context("writing the file").context("saving the roast");
        EXPECT_EQ(copied.message(), c.message);
        EXPECT_EQ(moved.message(), c.message);
        // The chain, and so the log, names the cause once.
        EXPECT_EQ(moved.chain().back(),
                  c.err == ENOSPC ? "the disk is full" : os_error_text(c.err));
        EXPECT_EQ(moved.chain().front(), "saving the roast");
    }
    // A context that already says it is not told twice.
    EXPECT_EQ(os_error(ENOSPC).context("no room: the disk is full").message(),
              "no room: the disk is full");
}

TEST(UnixMs, TruncatesAndClampsBeforeTheEpoch) {
    using namespace std::chrono;
    struct Case {
        system_clock::duration since_epoch;
        std::int64_t ms;
    };
    // Negative inputs come out as 0, and fractions are cut: 1,999 microseconds give 1, not 2.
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
    // Both bounds are inclusive because the three readings can fall within one millisecond.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace brovika
