/*
 * Checks that guarded() turns whatever a body throws into a false result plus a text for its
 * handler, and that exit_process() ends the process with a given status and line.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/exit.hpp"
#include "core/guard.hpp"

namespace brovika {
namespace {

TEST(Guarded, StopsEveryExceptionAndHandsOnItsText) {
    struct Case {
        void (*body)();
        bool finished;
        const char* text;
    };
    const Case cases[] = {
        {[] {}, true, ""},
        {[] { throw std::runtime_error("database gone"); }, false, "database gone"},
        {[] { throw std::string("not an exception class"); }, false, "unknown exception"},
        {[] { throw 42; }, false, "unknown exception"},
    };
    for (const auto& c : cases) {
        // Stays empty when the body finishes; a thrown string or int yields the fixed text, not
        // its value.
        std::string seen;
        const bool finished = guarded(c.body, [&](std::string_view e) { seen = e; });
        EXPECT_EQ(finished, c.finished) << c.text;
        EXPECT_EQ(seen, c.text);
    }
}

TEST(ExitProcess, EndsWithTheStatusAndTheLine) {
    // Runs each death test in a freshly executed process instead of a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exit_process(101, "the generated application context failed"),
                testing::ExitedWithCode(101), "^the generated application context failed\n$");
    EXPECT_EXIT(exit_process(2, "brovika: unknown argument \"-x\"\nusage: brovika [--automation]"),
                testing::ExitedWithCode(2),
                "^brovika: unknown argument \"-x\"\nusage: brovika \\[--automation\\]\n$");
    // Without a text, not even a newline may reach stderr.
    EXPECT_EXIT(exit_process(0), testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace brovika
