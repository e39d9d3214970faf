// The window's theme follows the page's mode: from the stored setting at start-up and from the
// page's writes of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/theme.hpp"
#include "db/database.hpp"
#include "db/settings.hpp"
#include "support.hpp"

namespace brovika {
namespace {

TEST(ThemeMode, MapsToGtksVariant) {
    EXPECT_EQ(dark_variant_for("dark"), std::optional<bool>(true));
    EXPECT_EQ(dark_variant_for("light"), std::optional<bool>(false));
    // "auto" and whatever the page would read as "auto" leave the choice to the desktop
    for (const char* mode : {"auto", "", "Dark", " dark", "system"})
        EXPECT_EQ(dark_variant_for(mode), std::nullopt) << mode;
}

TEST(ThemeMode, IsSeenInTheSettingsWriteOfItsKeyOnly) {
    struct Case {
        const char* cmd;
        const char* args;
        std::optional<std::string> mode;
    };
    const Case cases[] = {
        {"settings_set", R"({"key":"theme.mode","value":"dark"})", "dark"},
        {"settings_set", R"({"value":"light","key":"theme.mode"})", "light"},
        {"settings_set", R"({"key":"theme.mode","value":"auto"})", "auto"},
        {"settings_set", R"({"key":"nav.destination","value":"dark"})", std::nullopt},
        {"settings_get", R"({"key":"theme.mode","value":"dark"})", std::nullopt},
        // calls the router refuses change nothing either
        {"settings_set", R"({"key":"theme.mode","value":1})", std::nullopt},
        {"settings_set", R"({"key":"theme.mode"})", std::nullopt},
        {"settings_set", R"(["theme.mode","dark"])", std::nullopt},
        {"settings_set", "not json", std::nullopt},
        {"settings_set", "null", std::nullopt},
    };
    for (const auto& c : cases) {
        bridge::Invoke call;
        call.cmd = c.cmd;
        call.args_json = c.args;
        EXPECT_EQ(theme_mode_written(call), c.mode) << c.cmd << " " << c.args;
    }
}

TEST(ThemeMode, IsReadFromTheDatabaseAtStart) {
    testing::TempDir dir;
    auto conn = db::open_database_file(dir.path() / "brovika.sqlite");
    ASSERT_TRUE(conn) << conn.error().detailed();
    EXPECT_EQ(stored_theme_mode(*conn), "auto");
    ASSERT_TRUE(db::set_setting(conn->get(), "theme.mode", "dark"));
    EXPECT_EQ(stored_theme_mode(*conn), "dark");
}

}  // namespace
}  // namespace brovika
