/*
 * Checks the text of log lines and the path an event takes to them. format_line is tested with a
 * fixed time so that whole lines can be compared, covering padding, fields, colour and escaping.
 * Subscriber then joins a filter, a clock and a sink around that format, and BROVIKA_EVENT is
 * tested with no subscriber installed. The last test ends child processes through the terminate
 * handler and fatal().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log.hpp"

namespace brovika::log {
namespace {

using namespace std::chrono;

// 2024-03-05T07:08:09.123456789Z: nanoseconds past the microsecond are cut, not rounded.
const system_clock::time_point kTime =
    sys_days{year{2024} / 3 / 5} + hours{7} + minutes{8} + seconds{9} +
    duration_cast<system_clock::duration>(nanoseconds{123'456'789});

// Level names are right-aligned to five characters, so WARN and INFO get an extra leading space
// and the targets line up.
TEST(FormatLine, PlainLinesForEveryLevel) {
    struct Case {
        Level level;
        const char* text;
    };
    for (const auto& c :
         {Case{Level::Error, "ERROR"}, Case{Level::Warn, " WARN"}, Case{Level::Info, " INFO"},
          Case{Level::Debug, "DEBUG"}, Case{Level::Trace, "TRACE"}}) {
        EXPECT_EQ(format_line(kTime, c.level, "kalvetra_brovika_lib", "hello", {}, false),
                  std::string("2024-03-05T07:08:09.123456Z ") + c.text +
                      " kalvetra_brovika_lib: hello\n");
    }
}

// quoted() adds the quotation marks and doubles backslashes; a value passed without it, such as 2,
// appears bare.
TEST(FormatLine, FieldsFollowTheMessage) {
    const std::vector<Field> fields = {{"path", quoted(R"(C:\Users\r\brovika.sqlite)")},
                                       {"attempt", "2"}};
    EXPECT_EQ(
        format_line(kTime, Level::Info, "kalvetra_brovika_lib::db", "opening brovika database",
                    fields, false),
        "2024-03-05T07:08:09.123456Z  INFO kalvetra_brovika_lib::db: opening brovika database "
        R"(path="C:\\Users\\r\\brovika.sqlite" attempt=2)"
        "\n");
}

// Each coloured part closes with its own reset, so no style leaks into the message or the field
// value, which stay plain.
TEST(FormatLine, ColourCodesWrapEachPart) {
    const std::vector<Field> fields = {{"error", "creating data directory"}};
    EXPECT_EQ(format_line(kTime, Level::Error, "kalvetra_brovika_lib",
                          "failed to initialise brovika database", fields, true),
              "\x1b[2m2024-03-05T07:08:09.123456Z\x1b[0m \x1b[31mERROR\x1b[0m "
              "\x1b[2mkalvetra_brovika_lib:\x1b[0m failed to initialise brovika database "
              "\x1b[3merror\x1b[0m\x1b[2m=\x1b[0mcreating data directory\n");
}

TEST(FormatLine, StampHasSixDecimalsEvenWhenWhole) {
    const auto midnight = sys_days{year{1999} / 12 / 31};
    EXPECT_EQ(format_line(midnight, Level::Warn, "t", "m", {}, false),
              "1999-12-31T00:00:00.000000Z  WARN t: m\n");
}

// Message and raw values are escaped by format_line, while quoted() has already escaped its own. A
// quoted value must not be escaped again: its newline appears as one backslash and an n, not two
// backslashes.
TEST(FormatLine, ControlCharactersNeverBreakTheLine) {
    const std::vector<Field> fields = {{"raw", "a\nb"}, {"text", quoted("x\"\n\x1b")}};
    EXPECT_EQ(format_line(kTime, Level::Warn, "Gtk", "first\r\nsecond\x1b[31m", fields, false),
              "2024-03-05T07:08:09.123456Z  WARN Gtk: first\\r\\nsecond\\u{1b}[31m "
              "raw=a\\nb text=\"x\\\"\\n\\u{1b}\"\n");
}

// The limit counts characters but the note counts bytes: five two-byte characters cut to three
// leave 2 x 2 = 4 bytes.
TEST(Clipped, KeepsWholeCharactersAndSaysHowManyBytesWentMissing) {
    const std::string e_acute = "\xc3\xa9", clef = "\xf0\x9d\x84\x9e";  // 2 and 4 bytes
    std::string acutes, clefs;
    for (int i = 0; i < 5; ++i) {
        acutes += e_acute;
        clefs += clef;
    }
    const struct {
        std::string text;
        std::size_t max;
        std::string expected;
    } cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc\u2026 (1 more bytes)"},
        // characters, not bytes: no character is split
        {acutes, 5, acutes},
        {acutes, 3, e_acute + e_acute + e_acute + "\u2026 (4 more bytes)"},
        {clefs, 2, clef + clef + "\u2026 (12 more bytes)"},
        {"a" + clef + "b", 2, "a" + clef + "\u2026 (1 more bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clipped(c.text, c.max), c.expected);
    }
    const std::string huge(std::size_t{4} << 20, 'x');
    // 4 MiB is 4194304 bytes, so the remainder of 4194004 ties this line to a kLoggedTextChars of
    // 300; changing the constant means changing the number.
    EXPECT_EQ(clipped(huge), std::string(kLoggedTextChars, 'x') + "\u2026 (4194004 more bytes)");
}

TEST(Subscriber, WritesOnlyWhatItsFilterLetsThrough) {
    std::vector<std::string> lines;
    // The sink copies each line out of its string_view, and the clock returns kTime so that the
    // stamp is predictable.
    const Subscriber sub(
        *Filter::parse("kalvetra_brovika_lib=debug"), false,
        [&](std::string_view l) { lines.emplace_back(l); }, [] { return kTime; });
    ASSERT_TRUE(sub.enabled(Level::Debug, kTargetDb));
    EXPECT_FALSE(sub.enabled(Level::Error, "Gtk"));
    const Field f{"path", quoted("/x")};
    sub.write(Level::Debug, kTargetDb, "opening", std::span<const Field>(&f, 1));
    EXPECT_EQ(lines, std::vector<std::string>{
                         "2024-03-05T07:08:09.123456Z DEBUG kalvetra_brovika_lib::db: opening "
                         "path=\"/x\"\n"});
}

// No subscriber is installed in this program: the filter says no, so field expressions of a
// filtered event must not even be evaluated.
TEST(Event, FieldsOfAFilteredEventAreNeverFormatted) {
    // The rest of the test depends on this, since an installed subscriber could let the event
    // through.
    ASSERT_EQ(installed(), nullptr);
    int formatted = 0;
    auto expensive = [&] {
        ++formatted;
        return std::string("v");
    };
    // A plain function would evaluate expensive() before being called; the macro has to check the
    // filter first.
    BROVIKA_EVENT(Level::Error, kTargetLib, "dropped", {"f", expensive()});
    EXPECT_EQ(formatted, 0);
}

// The throw happens in its own thread because GoogleTest can catch exceptions leaving a test body,
// whereas one leaving a thread function calls std::terminate. The handler is installed inside the
// death test statement, so it affects just the child process.
TEST(Fatal, AnUncaughtExceptionEndsWithStatusOneAfterItsMessage) {
    EXPECT_EXIT(
        {
            install_terminate_handler();
            std::thread([] { throw std::runtime_error("sensor table corrupt"); }).join();
        },
        testing::ExitedWithCode(1), "uncaught exception: sensor table corrupt");
    EXPECT_EXIT(fatal("stopping: reason"), testing::ExitedWithCode(1), "^stopping: reason\n$");
}

}  // namespace
}  // namespace brovika::log
