/*
 * Runs the window commands against real files in temporary folders, covering chart saving, opening
 * the screenshots folder, revealing a file and the rules for print pages. Commands that start a
 * desktop program are given a small shell script instead, and its args.txt shows whether it ran
 * and with which arguments. Refusals are checked by their exact text and also by what they leave
 * on disk, so a command that fails late, after touching files or launching something, is caught.
 * The print tests mostly compare values in memory, from JSON margins to page layouts, and finish
 * with the choice of PDF names.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "commands/window.hpp"
#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using brovika::platform::Launcher;

namespace {

using brovika::testing::names_in;
using brovika::testing::read_text;
using brovika::testing::TempDir;

// Reads the raw bytes, since stream buffer iterators skip no white space. A file that cannot be
// opened gives an empty vector, which then fails the comparison with a non-empty image.
std::vector<std::uint8_t> read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stands in for the desktop's folder opener: records its arguments, exits with `status`.
Launcher recording_launcher(const fs::path& dir, int status) {
    // The name is fixed, so another call with the same `dir` rewrites the script, and launchers
    // made earlier then exit with the newer status too.
    const fs::path script = dir / "fake-open";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before it can be run. Each argument goes on its own line of args.txt, and `>` empties the
    // file first, so it holds the latest run alone.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir / "args.txt").string()
                          << "'\nexit " << status << "\n";
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started.
    fs::permissions(script, fs::perms::owner_all);
    return Launcher{script, {}};
}

// Holds a carriage return, line feeds and a zero byte, so a save that translated line ends or
// stopped at a NUL would not read back equal.
const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 1, 2};

TEST(SaveChartPng, EmptyImageIsRefusedAndMakesNoFolder) {
    TempDir tmp;
    const fs::path pictures = tmp.path() / "Pictures";
    auto r = brovika::commands::save_chart_png({}, pictures, 1700000000);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "empty chart image");
    // The refusal has to come before any folder is created.
    EXPECT_FALSE(fs::exists(pictures));
}

TEST(SaveChartPng, WritesIntoTheScreenshotsFolderAndNeverReplaces) {
    TempDir tmp;
    const fs::path pictures = tmp.path() / "Pictures";  // created with its sub-folder on demand
    const fs::path folder = pictures / "Kalvetra";
    // Differs from kPng in length and content, so an overwrite in either direction shows when both
    // files are read back.
    const std::vector<std::uint8_t> second = {0x89, 'P', 'N', 'G', 9, 9};

    auto first = brovika::commands::save_chart_png(kPng, pictures, 1700000000);
    ASSERT_TRUE(first) << first.error().message();
    EXPECT_EQ(*first, (folder / "kalvetra-chart-1700000000.png").string());

    // same second: a new name, the first image kept
    auto again = brovika::commands::save_chart_png(second, pictures, 1700000000);
    ASSERT_TRUE(again) << again.error().message();
    EXPECT_EQ(*again, (folder / "kalvetra-chart-1700000000-1.png").string());
    // The suffix counts up past names already taken: the plain name and -1 exist by now, so this
    // one becomes -2.
    auto third = brovika::commands::save_chart_png(kPng, pictures, 1700000000);
    EXPECT_EQ(*third, (folder / "kalvetra-chart-1700000000-2.png").string());

    EXPECT_EQ(read_bytes(*first), kPng);
    EXPECT_EQ(read_bytes(*again), second);
    // nothing but the images: no temporary file is left behind
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"kalvetra-chart-1700000000-1.png",
                                                          "kalvetra-chart-1700000000-2.png",
                                                          "kalvetra-chart-1700000000.png"}));
}

TEST(SaveChartPng, UsesTheXdgPicturesFolderAndTheClock) {
    TempDir tmp;
    ::setenv("XDG_PICTURES_DIR", (tmp.path() / "pics").c_str(), 1);
    // Taken before the save, so it is a lower bound for the seconds in the file name; an exact
    // match could fail when the second turns over between the two.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    auto r = brovika::commands::save_chart_png(kPng);
    ASSERT_TRUE(r) << r.error().message();
    const fs::path path(*r);
    EXPECT_EQ(path.parent_path(), tmp.path() / "pics" / "Kalvetra");
    const std::string name = path.filename().string();
    ASSERT_EQ(name.rfind("kalvetra-chart-", 0), 0u) << name;
    // The prefix is 15 characters long, and stoll stops at the first character after the digits,
    // so the extension needs no trimming.
    EXPECT_GE(std::stoll(name.substr(15)), before);
}

TEST(SaveChartPng, FolderFailuresAnswerTheirText) {
    TempDir tmp;
    // An explicit nullopt means that no Pictures folder is known, unlike leaving the argument out,
    // which makes the command look for one.
    auto none = brovika::commands::save_chart_png(kPng, std::nullopt, 1);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message().rfind("no Pictures folder: ", 0), 0u);

    std::ofstream(tmp.path() / "Kalvetra") << "a file where the folder belongs";
    auto blocked = brovika::commands::save_chart_png(kPng, tmp.path(), 1);
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().message(), "create folder: Not a directory");
}

TEST(SaveChartPng, FailedWriteLeavesNoPartialImage) {
    TempDir tmp;
    // Takes the plain name for second 42 first, so the failing save below can also be checked for
    // leaving an earlier image alone.
    ASSERT_TRUE(brovika::commands::save_chart_png(kPng, tmp.path(), 42));
    // a file-size limit makes the write stop part-way, as a full disk would
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with "File too large" instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers the soft limit alone: an unprivileged process may raise it again up to the hard
    // limit, but could not undo a lowered hard limit. The 65536-byte image is well over these 1000
    // bytes.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::vector<std::uint8_t> big(64 * 1024, 0x42);
    auto r = brovika::commands::save_chart_png(big, tmp.path(), 42);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are put back before the assertions, because a failing ASSERT returns from
    // the test at once and would leave both changed for the tests that follow.
    std::signal(SIGXFSZ, old_handler);

    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "write chart png: File too large");
    EXPECT_EQ(names_in(tmp.path() / "Kalvetra"), std::vector<std::string>{"kalvetra-chart-42.png"});
    EXPECT_EQ(read_bytes(tmp.path() / "Kalvetra" / "kalvetra-chart-42.png"), kPng);
}

TEST(OpenScreenshotsDir, OpensTheFolderAndAnswersItsPath) {
    TempDir tmp;
    const fs::path folder = tmp.path() / "Pictures" / "Kalvetra";
    auto ok = brovika::commands::open_screenshots_dir(tmp.path() / "Pictures",
                                                      recording_launcher(tmp.path(), 0));
    ASSERT_TRUE(ok) << ok.error().message();
    EXPECT_EQ(*ok, folder.string());
    EXPECT_EQ(read_text(tmp.path() / "args.txt"), folder.string() + "\n");

    struct Case {
        std::optional<Launcher> launcher;
        std::string error;
    };
    // Three different failures: the opener runs but exits with 1, no opener was found, and an
    // opener is named but cannot be started.
    const Case cases[] = {
        {recording_launcher(tmp.path(), 1), "could not open the screenshots folder"},
        {std::nullopt, "open failed to run: program not found"},
        {Launcher{"/nonexistent/gio", {"open"}}, "open failed to run: No such file or directory"},
    };
    for (const auto& c : cases) {
        auto r = brovika::commands::open_screenshots_dir(tmp.path() / "Pictures", c.launcher);
        ASSERT_FALSE(r) << c.error;
        EXPECT_EQ(r.error().message(), c.error);
    }
}

TEST(RevealInFinder, ActsOnlyOnExistingAbsoluteFiles) {
    TempDir tmp;
    // no session bus: revealing falls back to opening the folder
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (tmp.path() / "no-bus").string()).c_str(),
             1);
    const fs::path shot = tmp.path() / "kalvetra-screenshot-1.png";
    std::ofstream(shot) << "png";

    auto ok = brovika::commands::reveal_in_finder(shot.string(), recording_launcher(tmp.path(), 0));
    ASSERT_TRUE(ok) << ok.error().message();
    // The opener gets the folder that holds the file, not the file itself.
    EXPECT_EQ(read_text(tmp.path() / "args.txt"), tmp.path().string() + "\n");
    // Removed so that args.txt can only reappear if a case below runs the opener.
    fs::remove(tmp.path() / "args.txt");

    struct Case {
        std::string path;
        std::optional<Launcher> launcher;
        std::string error;
        // Whether the opener must have been started, judged by args.txt existing afterwards.
        bool ran;
    };
    // All rows share one script file, and the row with status 3 writes it last. The rows built
    // with status 0 are refused before launching, so their status plays no part. "-R" stands for a
    // path that an opener could take as an option, and the folder itself shows that an existing
    // path which is no file is refused too.
    const Case cases[] = {
        {"-R", recording_launcher(tmp.path(), 0),
         "could not reveal the file: the path is not absolute", false},
        {"kalvetra-screenshot-1.png", recording_launcher(tmp.path(), 0),
         "could not reveal the file: the path is not absolute", false},
        {(tmp.path() / "missing.png").string(), recording_launcher(tmp.path(), 0),
         "could not reveal the file: no such file", false},
        {tmp.path().string(), recording_launcher(tmp.path(), 0),
         "could not reveal the file: no such file", false},
        // cut at the NUL this would name the screenshot
        {shot.string() + std::string(1, '\0') + "x.png", recording_launcher(tmp.path(), 0),
         "could not reveal the file: no such file", false},
        {shot.string(), recording_launcher(tmp.path(), 3), "could not reveal the file", true},
        {shot.string(), std::nullopt, "open failed to run: program not found", false},
    };
    for (const auto& c : cases) {
        auto r = brovika::commands::reveal_in_finder(c.path, c.launcher);
        ASSERT_FALSE(r) << c.path;
        EXPECT_EQ(r.error().message(), c.error) << c.path;
        // The script writes args.txt before it exits, so a failed run still counts as a run, while
        // a refused path must leave no trace.
        EXPECT_EQ(fs::exists(tmp.path() / "args.txt"), c.ran) << c.path;
        fs::remove(tmp.path() / "args.txt");
    }
}

TEST(PrintPage, MarginsAreFourMillimetreValuesOfZeroOrMore) {
    using Traits = brovika::bridge::ArgTraits<brovika::commands::PageMargins>;
    // The order is top, right, bottom, left. Whole and fractional numbers are both taken, and 0 is
    // the smallest margin accepted.
    auto read = Traits::read(nlohmann::json::parse("[14, 12, 14.5, 0]"));
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->top, 14);
    EXPECT_EQ(read->right, 12);
    EXPECT_EQ(read->bottom, 14.5);
    EXPECT_EQ(read->left, 0);

    const std::pair<const char*, const char*> refused[] = {
        {"[1, 2, 3]", "invalid length 3, expected 4 margins"},
        {"[1, 2, 3, 4, 5]", "invalid length 5, expected 4 margins"},
        {"[1, -2, 3, 4]", "invalid value: integer `-2`, expected a margin of 0 mm or more"},
        {"[1, 2, \"3\", 4]", "invalid type: string \"3\", expected f64"},
        {"{\"top\": 1}", "invalid type: map, expected 4 margins"},
    };
    for (const auto& [text, message] : refused) {
        auto r = Traits::read(nlohmann::json::parse(text));
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error().message, message) << text;
    }
}

TEST(PrintPage, PageLayoutTakesASizeOnlyWithBothSidesAndRoomInsideTheMargins) {
    using brovika::commands::PageMargins;
    using brovika::commands::PrintArgs;
    const PageMargins none{0, 0, 0, 0};
    // Takes 12 + 12 = 24 mm of the width and 14 + 14 = 28 mm of the height. A 20 mm wide page is
    // therefore refused, and so is a 28 mm high one, where exactly 0 mm would remain; 210 × 297
    // leaves 186 × 269.
    const PageMargins sheet{14, 12, 14, 12};
    struct Case {
        PrintArgs args;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {{}, ""},
        {{101.6, 152.4, none}, ""},
        {{210, 297, sheet}, ""},
        {{std::nullopt, std::nullopt, none}, ""},
        {{101.6, std::nullopt, std::nullopt}, "a page size needs both widthMm and heightMm"},
        {{std::nullopt, 152.4, std::nullopt}, "a page size needs both widthMm and heightMm"},
        {{0, 152.4, std::nullopt}, "invalid page size: 0 × 152.4 mm"},
        {{101.6, -1, std::nullopt}, "invalid page size: 101.6 × -1 mm"},
        {{20, 40, sheet}, "the margins leave no room on a 20 × 40 mm page"},
        {{40, 28, sheet}, "the margins leave no room on a 40 × 28 mm page"},
    };
    for (const auto& c : cases) {
        auto layout = brovika::commands::page_layout(c.args);
        if (c.error.empty()) {
            ASSERT_TRUE(layout) << layout.error().message();
            // Checking the width is enough, as an accepted case has both sides or neither. Margins
            // are independent of the size and may come without one.
            EXPECT_EQ(layout->paper.has_value(), c.args.widthMm.has_value());
            if (layout->paper) {
                EXPECT_EQ(layout->paper->width_mm, *c.args.widthMm);
                EXPECT_EQ(layout->paper->height_mm, *c.args.heightMm);
            }
            EXPECT_EQ(layout->margins.has_value(), c.args.marginsMm.has_value());
        } else {
            ASSERT_FALSE(layout) << c.error;
            EXPECT_EQ(layout.error().message(), c.error);
        }
    }
}

TEST(PrintPage, EachPdfGetsTheFirstFreeName) {
    TempDir tmp;
    EXPECT_EQ(brovika::commands::next_pdf_path(tmp.path()), tmp.path() / "page-1.pdf");
    std::ofstream(tmp.path() / "page-1.pdf") << "%PDF";
    std::ofstream(tmp.path() / "page-3.pdf") << "%PDF";
    // With 1 and 3 taken the answer is 2: the lowest gap is filled, rather than counting on from
    // the highest number.
    EXPECT_EQ(brovika::commands::next_pdf_path(tmp.path()), tmp.path() / "page-2.pdf");
}

}  // namespace
