#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "shell/instance.hpp"
#include "shell/web_settings.hpp"
#include "shell/window.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr const char* kVar = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

struct Case {
    const char* what;
    std::optional<std::string> preset;  // the variable as the user started the program
    std::vector<std::string> nodes;     // entries of the dri folder
    bool folder;                        // whether the dri folder exists at all
    bool cpu;
    std::optional<std::string> after;
};

// A GPU shows as a render node; without one the page paints on the CPU, and a choice the user
// made in the environment stands either way.
TEST(WebPainting, FollowsTheRenderNodeUnlessTheUserChose) {
    const std::vector<Case> cases = {
        {"no dri folder", std::nullopt, {}, false, true, "1"},
        {"an empty dri folder", std::nullopt, {}, true, true, "1"},
        {"a card without a render node", std::nullopt, {"card0"}, true, true, "1"},
        {"a render node", std::nullopt, {"card0", "renderD128"}, true, false, std::nullopt},
        {"the user asked for the GPU", "0", {}, false, false, "0"},
        {"the user asked for the CPU", "1", {"renderD128"}, true, true, "1"},
    };
    const std::optional<std::string> saved =
        std::getenv(kVar) ? std::optional<std::string>(std::getenv(kVar)) : std::nullopt;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        brovika::testing::TempDir dir;
        const auto dri = dir.path() / "dri";
        if (c.folder) {
            std::filesystem::create_directory(dri);
            for (const auto& node : c.nodes) std::ofstream(dri / node).put('\0');
        }
        if (c.preset)
            ::setenv(kVar, c.preset->c_str(), 1);
        else
            ::unsetenv(kVar);
        EXPECT_EQ(brovika::shell::choose_web_painting(dri), c.cpu);
        const char* now = std::getenv(kVar);
        EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, c.after);
    }
    if (saved)
        ::setenv(kVar, saved->c_str(), 1);
    else
        ::unsetenv(kVar);
}

// A feature WebKit renamed or dropped would be turned on in vain, and quietly.
TEST(WebPainting, OnTheCpuTheViewComposesOnlyWhatChanged) {
    for (bool cpu : {true, false}) {
        SCOPED_TRACE(cpu);
        for (std::string_view feature : brovika::shell::features_turned_on(cpu))
            EXPECT_TRUE(brovika::shell::has_feature(feature)) << feature;
    }
    EXPECT_FALSE(brovika::shell::has_feature("NoSuchFeature"));
}

// A crashed page comes back, but not in a loop; a process the program ended itself stays ended.
TEST(WebProcessEnd, ACrashLoadsThePageAgainAtMostOnceInTenSeconds) {
    constexpr gint64 s = G_USEC_PER_SEC;
    struct Step {
        WebKitWebProcessTerminationReason reason;
        gint64 now;
        bool reload;
    };
    const std::vector<Step> steps = {
        {WEBKIT_WEB_PROCESS_TERMINATED_BY_API, 5 * s, false},
        {WEBKIT_WEB_PROCESS_CRASHED, 100 * s, true},
        {WEBKIT_WEB_PROCESS_CRASHED, 109 * s, false},  // crashed again while coming back
        {WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT, 110 * s, true},
        {WEBKIT_WEB_PROCESS_TERMINATED_BY_API, 200 * s, false},
        {WEBKIT_WEB_PROCESS_CRASHED, 201 * s, true},
    };
    gint64 last = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.now / s);
        EXPECT_EQ(brovika::shell::reload_after_web_process_end(step.reason, step.now, last),
                  step.reload);
    }
}

}  // namespace
