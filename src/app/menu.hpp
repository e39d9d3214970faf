#pragma once
// The window menu: one item table from which the GTK menu bar is built, and the handler of the
// items' ids.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <gtk/gtk.h>

#include "core/error.hpp"

namespace brovika::shell {
class App;
}

namespace brovika {
namespace menu {

enum class Kind { own, standard, separator, submenu };

// Items the desktop provides itself; they act on the window or the web view, never through
// handle_menu_event.
enum class Standard {
    none,
    about,
    hide,
    quit,
    undo,
    redo,
    cut,
    copy,
    paste,
    select_all,
    minimize,
    maximize,
    close_window,
    fullscreen,
};

struct Item {
    Kind kind;
    std::string_view id = {};     // own items only
    std::string_view label = {};  // own items and submenus; standard items: the desktop's text
    std::string_view accelerator = {};  // own items: "CmdOrCtrl+1"; standard items: GTK form
    Standard standard = Standard::none;
    std::span<const Item> children = {};  // submenus
};

struct Submenu {
    std::string_view label;
    std::span<const Item> items;
};

// The menu bar, left to right.
std::span<const Submenu> table();

// "Shift+CmdOrCtrl+S" as a GTK accelerator ("<Shift><Control>s"); nullopt for a text that does
// not read, whose item then gets no shortcut. Modifiers: CmdOrCtrl (Control), Shift, Alt; keys:
// a letter, a digit, ",", "-", "Plus".
std::optional<std::string> gtk_accelerator(std::string_view shortcut);

// What menu actions act on. The application's target sends events to the page and zooms its web
// view; tests record instead.
class Target {
public:
    virtual ~Target() = default;
    // `text` is sent as a JSON string.
    virtual void emit(std::string_view event, std::string_view text) = 0;
    // Sets the zoom of every web view; a failure is dropped.
    virtual void set_zoom(double factor) = 0;
    // Both answer through `done`, on whatever thread finished the work.
    virtual void capture_screenshot(std::function<void(Result<std::string>)> done) = 0;
    virtual void open_screenshots_dir(std::function<void(Result<std::string>)> done) = 0;
};

// The handler's rules with the zoom factor it keeps. 0 means not set yet.
class Handler {
public:
    void handle(Target& target, std::string_view id);
    void apply_zoom(Target& target, double factor);
    double zoom() const { return zoom_; }

private:
    double zoom_ = 0.0;
};

inline constexpr double kMinZoom = 0.5;
inline constexpr double kMaxZoom = 3.0;
inline constexpr double kZoomStep = 0.1;

}  // namespace menu

// Builds the menu bar from the table, its shortcuts in the window's accelerator group.
Result<GtkWidget*> build_menu(shell::App& app);

// The menu-event handler of the application; the zoom factor is kept for the whole process.
void handle_menu_event(shell::App& app, std::string_view id);
// Sends `text` as a JSON string under `event` to the page; failures are dropped.
void emit_menu_event(shell::App& app, std::string_view event, std::string_view text);
// Clamps to 0.5..3.0, stores the factor, then sets it on the web view if there is one.
void apply_zoom(shell::App& app, double factor);

}  // namespace brovika
