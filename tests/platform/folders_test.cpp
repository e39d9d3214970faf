// XDG folder resolution from the environment and user-dirs.dirs.
#include "platform/folders.hpp"

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace brovika::platform {
namespace {

namespace fs = std::filesystem;
using Vars = std::map<std::string, std::string>;

// The lookup holds its own copy of the map, so it may outlive the argument, and the process
// environment stays untouched. An unset name gives nullopt, while a variable set to "" gives an
// empty string; the cases rely on that difference.
EnvLookup env_of(Vars vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Folders, BaseDirectoriesFollowTheXdgRules) {
    struct Case {
        const char* name;
        Vars vars;
        // nullopt means that the folder cannot be determined, as when neither an absolute variable
        // nor an absolute HOME is there.
        std::optional<fs::path> data, cache, config;
    };
    // Only a value starting with '/' counts. "~/k" is therefore relative too: the tilde is not
    // expanded, and the default under HOME applies.
    const std::vector<Case> cases = {
        {"set",
         {{"HOME", "/h"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CACHE_HOME", "/c"},
          {"XDG_CONFIG_HOME", "/k"}},
         "/d",
         "/c",
         "/k"},
        {"unset", {{"HOME", "/h"}}, "/h/.local/share", "/h/.cache", "/h/.config"},
        {"relative values ignored",
         {{"HOME", "/h"},
          {"XDG_DATA_HOME", "rel/d"},
          {"XDG_CACHE_HOME", "./c"},
          {"XDG_CONFIG_HOME", "~/k"}},
         "/h/.local/share",
         "/h/.cache",
         "/h/.config"},
        {"empty values ignored",
         {{"HOME", "/h"}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}},
         "/h/.local/share",
         "/h/.cache",
         "/h/.config"},
        {"no home, only data home", {{"XDG_DATA_HOME", "/d"}}, "/d", std::nullopt, std::nullopt},
        {"relative home", {{"HOME", "h"}}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto env = env_of(c.vars);
        EXPECT_EQ(data_home(env), c.data);
        EXPECT_EQ(cache_home(env), c.cache);
        EXPECT_EQ(config_home(env), c.config);
    }
}

TEST(Folders, UserDirsFileParsing) {
    const std::optional<fs::path> home = fs::path("/home/ana");
    struct Case {
        const char* text;
        std::optional<fs::path> expected;
    };
    // $HOME is replaced only as a whole leading component, backslash escapes are undone inside the
    // quotes, and a later assignment overrides an earlier one. "$HOME/" comes out as "/home/ana",
    // without the trailing slash.
    const std::vector<Case> cases = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
        {"# comment\n  XDG_PICTURES_DIR = \"/srv/pics\"\n", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"", "/home/ana/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME/\"", "/home/ana"},
        {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},     // relative: not allowed
        {"XDG_PICTURES_DIR=\"$HOMEPAGE/x\"", std::nullopt},  // not $HOME
        {"XDG_PICTURES_DIR=\"/unterminated", std::nullopt},
        {"#XDG_PICTURES_DIR=\"/commented\"", std::nullopt},
        {"XDG_PICTURES_DIRS=\"/other\"", std::nullopt},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"", "/second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_user_dirs(c.text, "XDG_PICTURES_DIR", home), c.expected);
    }
}

TEST(Folders, PicturesFromEnvironmentThenUserDirsThenHome) {
    const brovika::testing::TempDir tmp("brovika-folders");
    const fs::path& config = tmp.path();
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // pictures_dir reads it.
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";

    EXPECT_EQ(pictures_dir(env_of({{"HOME", "/h"}, {"XDG_PICTURES_DIR", "/p"}})), fs::path("/p"));
    // The relative "p" is passed over, then user-dirs.dirs in the config folder supplies
    // $HOME/Fotos, which HOME=/h turns into /h/Fotos.
    EXPECT_EQ(
        pictures_dir(env_of(
            {{"HOME", "/h"}, {"XDG_PICTURES_DIR", "p"}, {"XDG_CONFIG_HOME", config.string()}})),
        fs::path("/h/Fotos"));
    // No user-dirs.dirs can be read there, which leaves the default name under HOME.
    EXPECT_EQ(pictures_dir(env_of({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/nowhere"}})),
              fs::path("/h/Pictures"));
    // Without HOME even the last fallback has nothing to build on.
    EXPECT_EQ(pictures_dir(env_of({})), std::nullopt);
}

TEST(Folders, DownloadsFollowTheSameOrder) {
    const brovika::testing::TempDir tmp("brovika-folders");
    // The key says DOWNLOAD in the singular, whereas the fallback folder below is "Downloads".
    std::ofstream(tmp.path() / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Ladattavat\"\n";

    EXPECT_EQ(download_dir(env_of({{"HOME", "/h"}, {"XDG_DOWNLOAD_DIR", "/d"}})), fs::path("/d"));
    EXPECT_EQ(download_dir(env_of({{"HOME", "/h"}, {"XDG_CONFIG_HOME", tmp.path().string()}})),
              fs::path("/h/Ladattavat"));
    EXPECT_EQ(download_dir(env_of({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/nowhere"}})),
              fs::path("/h/Downloads"));
}

}  // namespace
}  // namespace brovika::platform
