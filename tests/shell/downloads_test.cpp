/*
 * Follows a download from the page's suggested name to the file on disk. DownloadNames holds the
 * name for a blob address until it is taken, safe_download_name turns a suggestion into a single
 * file name of at most 255 bytes, and numbered_name supplies alternatives when that name is in
 * use. keep_download moves the finished temporary file to the first free name, and save_download
 * also sends the page an event when that fails. The disk tests work in temporary folders and check
 * the remaining files as well as the returned paths.
 */
#include "shell/downloads.hpp"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"

namespace brovika::shell {
namespace {

namespace fs = std::filesystem;

// Separators, control characters, line separators and invalid bytes each become "_", while
// invisible formatting characters vanish. Leading dots and spaces are dropped, and a name with
// nothing left becomes "download". So "../../x" first turns into ".._.._x" and then loses its two
// leading dots. Formatting characters have to go before the dots are looked at, or the one in
// front of ".bashrc" would shield its dot.
TEST(Downloads, SuggestedNamesBecomeOnePlainVisibleName) {
    const struct {
        std::string suggested;
        std::string expected;
    } cases[] = {
        {"user:17.kalvetra-hw.json", "user:17.kalvetra-hw.json"},
        {"user:17", "user:17"},
        {"../../x", "_.._x"},
        {"a/b", "a_b"},
        {"a\\b", "a_b"},
        {"line\nbreak\tand\x7f", "line_break_and_"},
        {"", "download"},
        {".x", "x"},
        {"..", "download"},
        {" . .hidden", "hidden"},
        // Shown right to left, this reads "exe.json": the override must not reach the name.
        {"\u202Enosj.exe", "nosj.exe"},
        {"a\u2066b\u2069\u200Fc\u200Bd\uFEFF.json", "abcd.json"},
        {"\u202E.bashrc", "bashrc"},
        {"\u202E\u2067", "download"},
        {"tag\U000E0041.json", "tag.json"},
        {"c1\u0085line\u2028sep", "c1_line_sep"},
        {"bad\xff\xc3.json", "bad__.json"},
        {"caf\u00e9 r\u00f6st \U0001F525.json", "caf\u00e9 r\u00f6st \U0001F525.json"},
    };
    for (const auto& c : cases) {
        // Names the suggestion in a failure message, since all cases share one check.
        SCOPED_TRACE(c.suggested);
        EXPECT_EQ(safe_download_name(c.suggested), c.expected);
    }
}

TEST(Downloads, LongNamesAreCutOnACharacterBoundary) {
    std::string name(254, 'a');
    name += "\xc3\xa9\xc3\xa9";  // two two-byte characters across the 255-byte limit
    // The name is 258 bytes long. A cut at 255 would keep half of the first two-byte character, so
    // the result ends before it, at 254.
    const std::string safe = safe_download_name(name);
    EXPECT_EQ(safe.size(), 254u);
    EXPECT_EQ(safe, std::string(254, 'a'));
}

TEST(Downloads, NumberedNamesKeepTheExtension) {
    // Zero means the plain name, so a caller can count up from 0. Otherwise the number goes before
    // the last extension only, or at the end if there is none.
    EXPECT_EQ(numbered_name("user:17.kalvetra-hw.json", 0), "user:17.kalvetra-hw.json");
    EXPECT_EQ(numbered_name("user:17.kalvetra-hw.json", 2), "user:17.kalvetra-hw (2).json");
    EXPECT_EQ(numbered_name("notes", 1), "notes (1)");
    // A name of the full 255 bytes still takes its number: the stem gives way, whole characters.
    const std::string stem = std::string(245, 'a') + "\xc3\xa9" + "z";  // 248 bytes
    // " (1)" and ".json" take 9 of the 255 bytes and leave 246 for the stem. The 246th byte is the
    // first half of a two-byte character, so the stem stops at 245.
    EXPECT_EQ(numbered_name(stem + ".json", 1), std::string(245, 'a') + " (1).json");
    // With no extension, " (12)" takes 5 bytes and leaves 250.
    EXPECT_EQ(numbered_name(std::string(255, 'b'), 12), std::string(250, 'b') + " (12)");
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path temporary(const fs::path& dir, const std::string& text) {
    // Shared by all the tests in the process, so two temporaries never get the same name, even in
    // one folder.
    static int n = 0;
    const fs::path tmp = dir / (".part-" + std::to_string(n++));
    // The unnamed stream is destroyed at the end of this statement, so the text is written and the
    // file closed before the path is returned.
    std::ofstream(tmp, std::ios::binary) << text;
    return tmp;
}

TEST(Downloads, AFinishedDownloadNeverReplacesAFile) {
    const brovika::testing::TempDir dir("brovika-downloads");
    const std::string name = "user:17.kalvetra-hw.json";
    std::ofstream(dir.path() / name) << "mine";

    // The existing file holds the plain name, so this one gets number 1 and the next, finding that
    // taken too, gets 2.
    auto first = keep_download(temporary(dir.path(), "one"), dir.path(), name);
    ASSERT_TRUE(first) << first.error().message();
    auto second = keep_download(temporary(dir.path(), "two"), dir.path(), name);
    ASSERT_TRUE(second) << second.error().message();

    EXPECT_EQ(contents(dir.path() / name), "mine");
    EXPECT_EQ(*first, dir.path() / "user:17.kalvetra-hw (1).json");
    EXPECT_EQ(contents(*first), "one");
    EXPECT_EQ(*second, dir.path() / "user:17.kalvetra-hw (2).json");
    EXPECT_EQ(contents(*second), "two");
    // No temporary is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    // The user's file and the two downloads; a leftover ".part-" file would make it more.
    EXPECT_EQ(files, 3);
}

TEST(Downloads, ALongNameAlreadyTakenIsSavedUnderAShorterNumberedOne) {
    const brovika::testing::TempDir dir("brovika-downloads");
    const std::string name = safe_download_name(std::string(300, 'p') + ".kalvetra-hw.json");
    // The cut to 255 bytes leaves only the letter p, so the extension is gone and the number goes
    // at the very end: 251 letters and " (1)" make 255 again.
    ASSERT_EQ(name.size(), 255u);
    std::ofstream(dir.path() / name) << "mine";
    auto kept = keep_download(temporary(dir.path(), "new"), dir.path(), name);
    ASSERT_TRUE(kept) << kept.error().message();
    EXPECT_EQ(kept->filename().string().size(), 255u);
    EXPECT_TRUE(kept->filename().string().ends_with(" (1)")) << kept->filename();
    EXPECT_EQ(contents(*kept), "new");
}

TEST(Downloads, ADanglingLinkUnderTheNameIsNotFollowed) {
    const brovika::testing::TempDir dir("brovika-downloads");
    const brovika::testing::TempDir elsewhere("brovika-elsewhere");
    // The link's target does not exist, so a check that follows links would call the name free,
    // and writing through it would create the file in the other folder.
    fs::create_symlink(elsewhere.path() / "victim", dir.path() / "x.json");

    auto kept = keep_download(temporary(dir.path(), "data"), dir.path(), "x.json");
    ASSERT_TRUE(kept) << kept.error().message();
    EXPECT_EQ(*kept, dir.path() / "x (1).json");
    EXPECT_FALSE(fs::exists(elsewhere.path() / "victim"));
}

TEST(Downloads, AFailedMoveRemovesTheTemporary) {
    const brovika::testing::TempDir dir("brovika-downloads");
    const fs::path tmp = temporary(dir.path(), "data");
    // The destination folder does not exist, so the move has to fail. keep_download takes over the
    // temporary in either case, and the caller has nothing to delete.
    auto kept = keep_download(tmp, dir.path() / "missing-folder", "x.json");
    EXPECT_FALSE(kept);
    EXPECT_FALSE(fs::exists(tmp));
}

TEST(Downloads, AFileNotSavedIsReportedToThePageWithItsNameAndCause) {
    const brovika::testing::TempDir dir("brovika-downloads");
    // The quotes and the non-ASCII letter show that the payload is properly escaped JSON: it has
    // to parse back to exactly this name.
    const std::string name = "user:17 \"roaster\" caf\xc3\xa9.json";
    std::vector<std::pair<std::string, std::string>> sent;
    // The event name arrives as a view and is copied into a string, so it can be checked after the
    // call has ended.
    const DownloadEmit emit = [&](std::string_view event, std::string payload) {
        sent.emplace_back(event, std::move(payload));
    };

    auto kept = save_download(temporary(dir.path(), "data"), dir.path(), name, emit);
    ASSERT_TRUE(kept) << kept.error().message();
    EXPECT_TRUE(sent.empty()) << "a saved file is not reported";

    const fs::path tmp = temporary(dir.path(), "data");
    auto lost = save_download(tmp, dir.path() / "gone", name, emit);
    ASSERT_FALSE(lost);
    EXPECT_FALSE(fs::exists(tmp));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "download:failed");
    const auto payload = nlohmann::json::parse(sent[0].second);
    // The page gets the same message as the returned error, along with the name that was asked for
    // and no other members.
    EXPECT_EQ(payload, (nlohmann::json{{"name", name}, {"error", lost.error().message()}}));
    EXPECT_FALSE(lost.error().message().empty());
}

}  // namespace
}  // namespace brovika::shell

namespace brovika::shell {
namespace {

TEST(Downloads, OnlyThePagesOwnBlobsAreNamedAndEachNameIsTakenOnce) {
    DownloadNames names;
    EXPECT_TRUE(names.name("blob:app://main/1f2e", "user:17.kalvetra-hw.json"));
    EXPECT_FALSE(names.name("blob:app://main.evil/1f2e", "x"));
    EXPECT_FALSE(names.name("blob:https://kalvetra.io/1f2e", "x"));
    EXPECT_FALSE(names.name("app://main/index.html", "x"));
    EXPECT_EQ(names.take("blob:app://main/1f2e"), "user:17.kalvetra-hw.json");
    EXPECT_EQ(names.take("blob:app://main/1f2e"), std::nullopt);
    EXPECT_EQ(names.take("blob:app://main.evil/1f2e"), std::nullopt);
}

}  // namespace
}  // namespace brovika::shell
