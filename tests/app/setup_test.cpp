#include "app/setup.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/log.hpp"

namespace {

using brovika::Result;

// The process-wide subscriber, writing into a list the tests read.
std::vector<std::string>& log_lines() {
    static std::vector<std::string> lines;
    static std::once_flag once;
    std::call_once(once, [] {
        auto filter = brovika::log::Filter::parse("warn");
        brovika::log::install(std::make_shared<const brovika::log::Subscriber>(
            *filter, false, [](std::string_view line) { lines.emplace_back(line); }));
    });
    return lines;
}

std::vector<std::string> warnings_with(std::string_view text) {
    std::vector<std::string> found;
    for (const auto& line : log_lines()) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

GtkWidget* const kFakeBar = reinterpret_cast<GtkWidget*>(0x1);

TEST(SetupMenu, EachFailureIsOneWarningAndStartUpGoesOn) {
    log_lines().clear();
    int sets = 0;
    brovika::install_menu([]() -> Result<GtkWidget*> { return brovika::fail("no display"); },
                          [&](GtkWidget*) -> Result<void> {
                              ++sets;
                              return {};
                          });
    EXPECT_EQ(sets, 0);
    const auto build = warnings_with("build_menu failed");
    ASSERT_EQ(build.size(), 1u);
    EXPECT_NE(build[0].find("WARN"), std::string::npos);
    EXPECT_NE(build[0].find("error=no display"), std::string::npos);
    EXPECT_TRUE(warnings_with("set_menu failed").empty());

    log_lines().clear();
    GtkWidget* handed = nullptr;
    brovika::install_menu([]() -> Result<GtkWidget*> { return kFakeBar; },
                          [&](GtkWidget* bar) -> Result<void> {
                              handed = bar;
                              return brovika::fail("window gone");
                          });
    EXPECT_EQ(handed, kFakeBar);
    const auto set = warnings_with("set_menu failed");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NE(set[0].find("error=window gone"), std::string::npos);
    EXPECT_TRUE(warnings_with("build_menu failed").empty());

    log_lines().clear();
    brovika::install_menu([]() -> Result<GtkWidget*> { return kFakeBar; },
                          [](GtkWidget*) -> Result<void> { return {}; });
    EXPECT_TRUE(log_lines().empty());
}

}  // namespace
