/*
 * Checks the menu from its static table to the effect of a chosen item. The table is flattened to
 * text and compared as a whole, and its shortcuts are translated and then parsed by GTK itself.
 * Item ids go through a handler, which turns them into calls on a target; here the target only
 * records what it is asked to do. The handler keeps the zoom factor between calls, so the zoom
 * tests send a series of ids to one handler, while the id cases each start with a fresh one.
 */
#include "app/menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using brovika::Result;
using brovika::menu::Kind;
using brovika::menu::Standard;

// One line per item: "own id|label|shortcut", "std <what>", "---", "sub label" ... "end".
std::vector<std::string> flatten(std::span<const brovika::menu::Item> items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        switch (item.kind) {
            case Kind::own:
                out.push_back("own " + std::string(item.id) + "|" + std::string(item.label) + "|" +
                              std::string(item.accelerator));
                break;
            // Shows the label only. Which action the item stands for is not visible in this text,
            // so a separate test compares the actions.
            case Kind::standard:
                out.push_back("std " + std::string(item.label));
                break;
            case Kind::separator:
                out.push_back("---");
                break;
            // Nested items are written between "sub" and "end"; without the closing mark, an item
            // that follows the submenu would look like part of it.
            case Kind::submenu: {
                out.push_back("sub " + std::string(item.label));
                auto inner = flatten(item.children);
                out.insert(out.end(), inner.begin(), inner.end());
                out.push_back("end");
                break;
            }
        }
    }
    return out;
}

TEST(MenuTable, HoldsTheItemsIdsLabelsAndShortcutsInOrder) {
    const auto bar = brovika::menu::table();
    // Stops here on another size, because the lines below index the bar directly.
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_EQ(bar[0].label, "Kalvetra");
    EXPECT_EQ(bar[1].label, "Edit");
    EXPECT_EQ(bar[2].label, "View");
    EXPECT_EQ(bar[3].label, "Window");

    // Services, Hide Others and Show All are left out, with the separators around them.
    EXPECT_EQ(flatten(bar[0].items),
              (std::vector<std::string>{
                  "std About Kalvetra",
                  "own check_updates|Check for Updates\xE2\x80\xA6|",
                  "---",
                  "own open_prefs|Preferences\xE2\x80\xA6|CmdOrCtrl+,",
                  "sub Open Preferences",
                  "own prefs_section_appearance|Appearance|",
                  "own prefs_section_units|Units|",
                  "own prefs_section_chart|Chart|",
                  "own prefs_section_roasting|Roasting|",
                  "own prefs_section_machines|Machines|",
                  "own prefs_section_team|Team|",
                  "own prefs_section_cloud|Cloud|",
                  "own prefs_section_hardware|Hardware|",
                  "own prefs_section_about|About|",
                  "end",
                  "---",
                  "own capture_screenshot|Capture Screenshot|Shift+CmdOrCtrl+S",
                  "own capture_chart|Capture Chart|Alt+CmdOrCtrl+S",
                  "own open_screenshots|Open Screenshots Folder|"
                  "Alt+Shift+CmdOrCtrl+S",
                  "---",
                  "std Hide",
                  "---",
                  "std Quit",
              }));
    EXPECT_EQ(flatten(bar[1].items),
              (std::vector<std::string>{"std Undo", "std Redo", "---", "std Cut", "std Copy",
                                        "std Paste", "std Select All"}));
    // The destinations take the digits 0 to 7 in menu order. CmdOrCtrl+0 therefore belongs to Live
    // Roast, and Actual Size is listed without a shortcut.
    EXPECT_EQ(flatten(bar[2].items), (std::vector<std::string>{
                                         "own nav_dest_live|Live Roast|CmdOrCtrl+0",
                                         "own nav_dest_schedule|Schedule|CmdOrCtrl+1",
                                         "own nav_dest_roasts|Roasts|CmdOrCtrl+2",
                                         "own nav_dest_inventory|Inventory|CmdOrCtrl+3",
                                         "own nav_dest_green-beans|Green Beans|CmdOrCtrl+4",
                                         "own nav_dest_profiles|Coffee Profiles|CmdOrCtrl+5",
                                         "own nav_dest_cuppings|Cuppings|CmdOrCtrl+6",
                                         "own nav_dest_buy-green|Buy Green|CmdOrCtrl+7",
                                         "---",
                                         "own zoom_in|Zoom In|CmdOrCtrl+Plus",
                                         "own zoom_out|Zoom Out|CmdOrCtrl+-",
                                         "own zoom_reset|Actual Size|",
                                         "---",
                                         "std Fullscreen",
                                     }));
    EXPECT_EQ(flatten(bar[3].items), (std::vector<std::string>{"std Minimize", "std Maximize",
                                                               "---", "std Close Window"}));
}

// Collects the actions in menu order over the whole bar, so a missing, doubled or swapped action
// fails the comparison. Only the direct items of each menu are visited; the one nested submenu in
// the table holds none of this kind.
TEST(MenuTable, StandardItemsActOnTheWindowAndTheWebView) {
    std::vector<Standard> seen;
    for (const auto& submenu : brovika::menu::table()) {
        for (const auto& item : submenu.items) {
            if (item.kind == Kind::standard) seen.push_back(item.standard);
        }
    }
    EXPECT_EQ(seen, (std::vector<Standard>{Standard::about, Standard::hide, Standard::quit,
                                           Standard::undo, Standard::redo, Standard::cut,
                                           Standard::copy, Standard::paste, Standard::select_all,
                                           Standard::fullscreen, Standard::minimize,
                                           Standard::maximize, Standard::close_window}));
}

TEST(MenuShortcut, TranslatesToGtkAccelerators) {
    struct Case {
        const char* shortcut;
        std::optional<std::string> gtk;
    };
    // The modifiers come out as Control, Shift, Alt whatever order they were written in, and
    // letters become lower case. Punctuation turns into key names, such as "," into "comma". A
    // plus sign separates the parts, so the plus key has to be spelled "Plus" and "CmdOrCtrl++"
    // does not read. A text also needs exactly one key: "CmdOrCtrl" has none and "CmdOrCtrl+A+B"
    // has two. "Ctrl" alone is not accepted as a modifier.
    const Case cases[] = {
        {"CmdOrCtrl+,", "<Control>comma"},
        {"CmdOrCtrl+1", "<Control>1"},
        {"CmdOrCtrl+Plus", "<Control>plus"},
        {"CmdOrCtrl+-", "<Control>minus"},
        {"Shift+CmdOrCtrl+S", "<Control><Shift>s"},
        {"Alt+CmdOrCtrl+S", "<Control><Alt>s"},
        {"Alt+Shift+CmdOrCtrl+S", "<Control><Shift><Alt>s"},
        {"S+CmdOrCtrl", "<Control>s"},  // any order
        {"cmdorctrl+plus", "<Control>plus"},
        // texts that do not read leave the item without a shortcut
        {"", std::nullopt},
        {"CmdOrCtrl", std::nullopt},
        {"CmdOrCtrl+", std::nullopt},
        {"CmdOrCtrl++", std::nullopt},
        {"CmdOrCtrl+A+B", std::nullopt},
        {"Ctrl+S", std::nullopt},
        {"CmdOrCtrl+F13", std::nullopt},
        {"CmdOrCtrl+;", std::nullopt},
    };
    for (const auto& c : cases) {
        // Compares optionals, so a rejected shortcut has to give no value; an empty string would
        // not pass.
        EXPECT_EQ(brovika::menu::gtk_accelerator(c.shortcut), c.gtk) << c.shortcut;
    }
}

TEST(MenuShortcut, EveryShortcutOfTheTableReadsInGtk) {
    // A std::function, because the lambda calls itself for submenus and a plain auto variable
    // cannot be used in its own initializer.
    std::function<void(std::span<const brovika::menu::Item>)> check =
        [&](std::span<const brovika::menu::Item> items) {
            for (const auto& item : items) {
                if (item.kind == Kind::submenu) check(item.children);
                if (item.kind == Kind::own && !item.accelerator.empty()) {
                    const auto gtk = brovika::menu::gtk_accelerator(item.accelerator);
                    // A failed assertion returns from this call of the lambda only: the remaining
                    // items of the same list are skipped, the other menus are still checked. It
                    // also guards the dereference below.
                    ASSERT_TRUE(gtk) << item.id;
                    guint key = 0;
                    GdkModifierType mods{};
                    gtk_accelerator_parse(gtk->c_str(), &key, &mods);
                    // GTK reports a text it cannot parse by setting the key to 0.
                    EXPECT_NE(key, 0u) << *gtk;
                    EXPECT_TRUE(mods & GDK_CONTROL_MASK) << *gtk;
                }
                // Shortcuts of standard items go to GTK without translation, so the table has to
                // hold them in GTK's own notation. The temporary string supplies the terminating
                // null that a string_view does not promise.
                if (item.kind == Kind::standard && !item.accelerator.empty()) {
                    guint key = 0;
                    GdkModifierType mods{};
                    gtk_accelerator_parse(std::string(item.accelerator).c_str(), &key, &mods);
                    EXPECT_NE(key, 0u) << item.label;
                }
            }
        };
    for (const auto& submenu : brovika::menu::table()) check(submenu.items);
}

// Records what the handler asks of the window.
class RecordingTarget : public brovika::menu::Target {
public:
    // Pairs of event name and text, in the order they were emitted.
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<double> zooms;
    // The outcomes that the two asynchronous requests report. A test replaces them with failures
    // to reach the error path.
    Result<std::string> screenshot = std::string("/pics/Kalvetra/kalvetra-screenshot-7.png");
    Result<std::string> folder = std::string("/pics/Kalvetra");
    int folder_opens = 0;

    // Copies both views into strings, since the viewed text need not outlive the call.
    void emit(std::string_view event, std::string_view text) override {
        events.emplace_back(event, text);
    }
    void set_zoom(double factor) override { zooms.push_back(factor); }
    // Calls back before it returns, so a test can look at the events as soon as the handler is
    // done, with nothing to wait for.
    void capture_screenshot(std::function<void(Result<std::string>)> done) override {
        done(screenshot);
    }
    void open_screenshots_dir(std::function<void(Result<std::string>)> done) override {
        ++folder_opens;
        done(folder);
    }
};

using Events = std::vector<std::pair<std::string, std::string>>;

TEST(MenuEvent, EachIdEmitsItsEventOrNothing) {
    struct Case {
        const char* id;
        Events events;
    };
    // Ids fall into fixed names and two prefixes, "prefs_section_" and "nav_dest_". The text after
    // a prefix becomes the event's text, so "nav_dest_buy-green" navigates to "buy-green" and a
    // bare prefix sends an empty text. "nav_dest" lacks the last underscore, matches nothing and
    // is ignored without an error.
    const Case cases[] = {
        {"check_updates", {{"menu:check-updates", ""}}},
        {"open_prefs", {{"menu:open-preferences", ""}}},
        {"prefs_section_units", {{"menu:open-preferences", "units"}}},
        {"prefs_section_about", {{"menu:open-preferences", "about"}}},
        // the rest after a prefix is passed on unchecked
        {"prefs_section_", {{"menu:open-preferences", ""}}},
        {"prefs_section_ Units ", {{"menu:open-preferences", " Units "}}},
        {"nav_dest_green-beans", {{"menu:navigate", "green-beans"}}},
        {"nav_dest_buy-green", {{"menu:navigate", "buy-green"}}},
        {"nav_dest_", {{"menu:navigate", ""}}},
        {"capture_chart", {{"menu:capture-chart", ""}}},
        // ids are compared exactly
        {"Check_updates", {}},
        {"NAV_DEST_live", {}},
        {"open_prefs ", {}},
        {"prefs_sectio", {}},
        {"nav_dest", {}},
        // the desktop's own items
        {"about", {}},
        {"quit", {}},
        {"copy", {}},
        {"select_all", {}},
        {"close_window", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        brovika::menu::Handler handler;
        handler.handle(target, c.id);
        EXPECT_EQ(target.events, c.events) << c.id;
        // Ids outside the zoom and folder items must not touch the view or open the folder either,
        // whether they are known or not.
        EXPECT_TRUE(target.zooms.empty()) << c.id;
        EXPECT_EQ(target.folder_opens, 0) << c.id;
    }
}

// A saved screenshot is announced with its path, while an opened folder stays silent. Failures of
// both items share the event "screenshot:error", so the receiver can tell them apart by the text
// alone.
TEST(MenuEvent, ScreenshotItemsReportTheirOutcome) {
    brovika::menu::Handler handler;
    RecordingTarget ok;
    handler.handle(ok, "capture_screenshot");
    EXPECT_EQ(ok.events,
              (Events{{"screenshot:saved", "/pics/Kalvetra/kalvetra-screenshot-7.png"}}));
    handler.handle(ok, "open_screenshots");
    EXPECT_EQ(ok.folder_opens, 1);
    EXPECT_EQ(ok.events.size(), 1u);  // opening the folder successfully emits nothing

    RecordingTarget failing;
    failing.screenshot = brovika::fail("write screenshot png: No space left on device");
    failing.folder = brovika::fail("could not open the screenshots folder");
    handler.handle(failing, "capture_screenshot");
    handler.handle(failing, "open_screenshots");
    EXPECT_EQ(failing.events,
              (Events{{"screenshot:error", "write screenshot png: No space left on device"},
                      {"screenshot:error", "could not open the screenshots folder"}}));
}

TEST(MenuZoom, StepsDriftAndStopAtTheBounds) {
    {
        RecordingTarget target;
        brovika::menu::Handler handler;
        // Each step adds 0.1 to the stored factor without rounding, so the binary error builds up:
        // 19 steps from 1.0 give 2.9000000000000017. The comparisons are exact on purpose, and
        // rounding inside the handler would break them.
        for (int i = 0; i < 19; ++i) handler.handle(target, "zoom_in");
        ASSERT_EQ(target.zooms.size(), 19u);
        EXPECT_EQ(target.zooms[0], 1.1);
        EXPECT_EQ(target.zooms[1], 1.2000000000000002);
        EXPECT_EQ(target.zooms[2], 1.3000000000000003);
        EXPECT_EQ(target.zooms[18], 2.9000000000000017);
        // The twentieth step would land slightly above 3.0 and is cut to exactly 3.0. That also
        // removes the drift, which is why the step back down gives a plain 2.9.
        handler.handle(target, "zoom_in");
        EXPECT_EQ(target.zooms.back(), 3.0);
        handler.handle(target, "zoom_in");
        EXPECT_EQ(target.zooms.back(), 3.0);
        EXPECT_EQ(handler.zoom(), 3.0);
        handler.handle(target, "zoom_out");
        EXPECT_EQ(target.zooms.back(), 2.9);
    }
    {
        RecordingTarget target;
        brovika::menu::Handler handler;
        // Five steps down end a hair above the lower bound, at 0.5000000000000001. The sixth would
        // reach about 0.4 and is held at 0.5, and the seventh changes nothing.
        for (int i = 0; i < 5; ++i) handler.handle(target, "zoom_out");
        EXPECT_EQ(target.zooms.back(), 0.5000000000000001);
        handler.handle(target, "zoom_out");
        EXPECT_EQ(target.zooms.back(), 0.5);
        handler.handle(target, "zoom_out");
        EXPECT_EQ(target.zooms.back(), 0.5);
    }
    struct Case {
        std::vector<const char*> ids;
        double last;
    };
    // A reset goes back to 1.0 and the next step counts from there, so reset then zoom out gives
    // 0.9. A reset on an unchanged factor is allowed.
    const Case cases[] = {
        {{"zoom_in"}, 1.1},
        {{"zoom_out"}, 0.9},
        {{"zoom_reset", "zoom_out"}, 0.9},
        {{"zoom_reset", "zoom_in"}, 1.1},
        {{"zoom_in", "zoom_in", "zoom_reset"}, 1.0},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        brovika::menu::Handler handler;
        for (const char* id : c.ids) handler.handle(target, id);
        EXPECT_EQ(target.zooms.back(), c.last) << c.ids.size();
        // The stored factor has to match what the view was last told, or the next step would start
        // from the wrong value.
        EXPECT_EQ(handler.zoom(), c.last);
    }
}

TEST(MenuZoom, ApplyClampsAndStoresBeforeTheViewIsTouched) {
    // a target whose view refuses: the stored factor still moves on
    struct Refusing : RecordingTarget {
        // Set after construction, since the handler is declared later than this object. It must be
        // filled before the first zoom call, because set_zoom follows it without a null check.
        brovika::menu::Handler* handler = nullptr;
        std::vector<double> stored_when_set;
        void set_zoom(double factor) override {
            RecordingTarget::set_zoom(factor);
            // Runs in the middle of apply_zoom, so it sees whether the new factor was stored
            // before the view was called.
            stored_when_set.push_back(handler->zoom());
        }
    } target;
    brovika::menu::Handler handler;
    target.handler = &handler;
    // The range is 0.5 to 3.0: 7.5 becomes 3.0, 0.1 becomes 0.5, and 1.25 passes unchanged.
    handler.apply_zoom(target, 7.5);
    handler.apply_zoom(target, 0.1);
    handler.apply_zoom(target, 1.25);
    EXPECT_EQ(target.zooms, (std::vector<double>{3.0, 0.5, 1.25}));
    // Equal lists mean that at each call the handler already held the clamped factor. Storing it
    // afterwards would leave the second list one step behind.
    EXPECT_EQ(target.stored_when_set, target.zooms);
    // A menu step continues from the factor set directly: 1.25 plus 0.1 is 1.35.
    handler.handle(target, "zoom_in");
    EXPECT_EQ(target.zooms.back(), 1.35);
}

}  // namespace
