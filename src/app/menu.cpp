/*
 * Holds the menu bar as constant tables, turns them into GTK widgets and carries out what a chosen
 * item asks for. build_menu() walks the tables and ties own and standard items to on_activate(),
 * which performs standard actions directly and hands the id of an own item to the application's
 * menu dispatch. handle_menu_event() takes such an id to menu::Handler, which acts only through
 * the Target interface; AppTarget binds that to the real application. The Handler and its zoom
 * factor live in one static AppMenu, shared by handle_menu_event() and apply_zoom().
 */
#include "app/menu.hpp"

#include <webkit2/webkit2.h>

#include <exception>

#include "commands/app_update.hpp"
#include "commands/window.hpp"
#include "json/writer.hpp"
#include "shell/app.hpp"

namespace brovika {
namespace menu {
namespace {

using K = Kind;
using S = Standard;

// What follows "prefs_section_" in an id is sent on as the event's text, so "prefs_section_units"
// sends "units"; renaming an id changes what the page receives.
constexpr Item kOpenPreferences[] = {
    {K::own, "prefs_section_appearance", "Appearance"},
    {K::own, "prefs_section_units", "Units"},
    {K::own, "prefs_section_chart", "Chart"},
    {K::own, "prefs_section_roasting", "Roasting"},
    {K::own, "prefs_section_machines", "Machines"},
    {K::own, "prefs_section_team", "Team"},
    {K::own, "prefs_section_cloud", "Cloud"},
    {K::own, "prefs_section_hardware", "Hardware"},
    {K::own, "prefs_section_about", "About"},
};

// Services, Hide Others and Show All have no counterpart on this desktop; the separators around
// them collapse into one. Hide iconifies: a hidden window without a dock icon could not be
// brought back.
constexpr Item kProduct[] = {
    {K::standard, "", "About Kalvetra", "", S::about},
    {K::own, "check_updates", "Check for Updates\u2026"},
    {K::separator},
    {K::own, "open_prefs", "Preferences\u2026", "CmdOrCtrl+,"},
    {K::submenu, "", "Open Preferences", "", S::none, kOpenPreferences},
    {K::separator},
    {K::own, "capture_screenshot", "Capture Screenshot", "Shift+CmdOrCtrl+S"},
    {K::own, "capture_chart", "Capture Chart", "Alt+CmdOrCtrl+S"},
    {K::own, "open_screenshots", "Open Screenshots Folder", "Alt+Shift+CmdOrCtrl+S"},
    {K::separator},
    {K::standard, "", "Hide", "<Control>h", S::hide},
    {K::separator},
    {K::standard, "", "Quit", "<Control>q", S::quit},
};

// Standard items carry no id, since on_activate() picks their action from the Standard value.
// Their accelerators are already in GTK's notation, not the CmdOrCtrl form of own items.
constexpr Item kEdit[] = {
    {K::standard, "", "Undo", "<Control>z", S::undo},
    {K::standard, "", "Redo", "<Shift><Control>z", S::redo},
    {K::separator},
    {K::standard, "", "Cut", "<Control>x", S::cut},
    {K::standard, "", "Copy", "<Control>c", S::copy},
    {K::standard, "", "Paste", "<Control>v", S::paste},
    {K::standard, "", "Select All", "<Control>a", S::select_all},
};

// The part after "nav_dest_" is the destination sent on, hyphens included: "nav_dest_green-beans"
// sends "green-beans". The zoom-in key is spelled "Plus" because '+' separates the tokens of a
// shortcut.
constexpr Item kView[] = {
    {K::own, "nav_dest_live", "Live Roast", "CmdOrCtrl+0"},
    {K::own, "nav_dest_schedule", "Schedule", "CmdOrCtrl+1"},
    {K::own, "nav_dest_roasts", "Roasts", "CmdOrCtrl+2"},
    {K::own, "nav_dest_inventory", "Inventory", "CmdOrCtrl+3"},
    {K::own, "nav_dest_green-beans", "Green Beans", "CmdOrCtrl+4"},
    {K::own, "nav_dest_profiles", "Coffee Profiles", "CmdOrCtrl+5"},
    {K::own, "nav_dest_cuppings", "Cuppings", "CmdOrCtrl+6"},
    {K::own, "nav_dest_buy-green", "Buy Green", "CmdOrCtrl+7"},
    {K::separator},
    {K::own, "zoom_in", "Zoom In", "CmdOrCtrl+Plus"},
    {K::own, "zoom_out", "Zoom Out", "CmdOrCtrl+-"},
    {K::own, "zoom_reset", "Actual Size"},
    {K::separator},
    {K::standard, "", "Fullscreen", "F11", S::fullscreen},
};

constexpr Item kWindow[] = {
    {K::standard, "", "Minimize", "<Control>m", S::minimize},
    {K::standard, "", "Maximize", "", S::maximize},
    {K::separator},
    {K::standard, "", "Close Window", "<Control>w", S::close_window},
};

constexpr Submenu kMenuBar[] = {
    {"Kalvetra", kProduct},
    {"Edit", kEdit},
    {"View", kView},
    {"Window", kWindow},
};

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

// The GTK key name of one key token, or nullopt.
std::optional<std::string> key_name(std::string_view token) {
    // Letters become lower case because Shift is a modifier of its own here: "S" gives "s".
    // Punctuation needs GTK's key names, and an unlisted or empty token gives nullopt.
    if (token.size() == 1) {
        const char c = token[0];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return std::string(1, ascii_lower(c));
        }
        if (c == ',') return "comma";
        if (c == '-') return "minus";
        return std::nullopt;
    }
    if (equals_ignoring_case(token, "Plus")) return "plus";
    return std::nullopt;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::span<const Submenu> table() { return kMenuBar; }

// Reads the shortcut token by token between '+' signs, collecting modifiers as flags and a single
// key. Modifiers come out in a fixed order however they were written: "Alt+Shift+CmdOrCtrl+S"
// becomes "<Control><Shift><Alt>s", and "CmdOrCtrl+-" becomes "<Control>minus". An empty shortcut,
// an unknown token, a second key or modifiers alone give nullopt.
std::optional<std::string> gtk_accelerator(std::string_view shortcut) {
    bool control = false, shift = false, alt = false;
    std::optional<std::string> key;
    while (true) {
        const auto plus = shortcut.find('+');
        const std::string_view token = shortcut.substr(0, plus);
        if (equals_ignoring_case(token, "CmdOrCtrl")) {
            control = true;
        } else if (equals_ignoring_case(token, "Shift")) {
            shift = true;
        } else if (equals_ignoring_case(token, "Alt")) {
            alt = true;
        } else {
            auto name = key_name(token);
            if (!name || key) return std::nullopt;  // not a key, or a second one
            key = std::move(name);
        }
        if (plus == std::string_view::npos) break;
        shortcut.remove_prefix(plus + 1);
    }
    if (!key) return std::nullopt;
    std::string out;
    if (control) out += "<Control>";
    if (shift) out += "<Shift>";
    if (alt) out += "<Alt>";
    return out + *key;
}

// The ids must match those in the tables above, as an unmatched id is ignored without a message.
// The screenshot branches capture target by reference, so the target must outlive their callbacks.
void Handler::handle(Target& target, std::string_view id) {
    static constexpr std::string_view kPrefsSection = "prefs_section_";
    static constexpr std::string_view kNavDest = "nav_dest_";
    if (id == "check_updates") {
        target.emit("menu:check-updates", "");
    } else if (id == "open_prefs") {
        target.emit("menu:open-preferences", "");
    } else if (starts_with(id, kPrefsSection)) {
        target.emit("menu:open-preferences", id.substr(kPrefsSection.size()));
    } else if (starts_with(id, kNavDest)) {
        target.emit("menu:navigate", id.substr(kNavDest.size()));
    } else if (id == "zoom_out") {
        // no rounding to tenths: repeated steps drift, and the clamp is the only bound
        apply_zoom(target, zoom_ != 0.0 ? zoom_ - kZoomStep : 1.0 - kZoomStep);
    } else if (id == "zoom_in") {
        // A zoom_ of 0.0 is taken as no factor yet, so the step counts from 1.0.
        apply_zoom(target, zoom_ != 0.0 ? zoom_ + kZoomStep : 1.0 + kZoomStep);
    } else if (id == "zoom_reset") {
        apply_zoom(target, 1.0);
    } else if (id == "capture_screenshot") {
        target.capture_screenshot([&target](Result<std::string> path) {
            if (path) {
                target.emit("screenshot:saved", *path);
            } else {
                target.emit("screenshot:error", path.error().message());
            }
        });
    } else if (id == "capture_chart") {
        target.emit("menu:capture-chart", "");
    } else if (id == "open_screenshots") {
        target.open_screenshots_dir([&target](Result<std::string> dir) {
            if (!dir) target.emit("screenshot:error", dir.error().message());
        });
    }
    // any other id, the desktop's own items among them: nothing
}

void Handler::apply_zoom(Target& target, double factor) {
    // Clamping comes before storing, so repeated zoom-ins at the upper limit do not pile up and
    // the next zoom-out takes effect at once.
    if (factor < kMinZoom) factor = kMinZoom;
    if (factor > kMaxZoom) factor = kMaxZoom;
    zoom_ = factor;  // kept even when no view takes it, so the next step starts from here
    target.set_zoom(factor);
}

}  // namespace menu

namespace {

class AppTarget final : public menu::Target {
public:
    explicit AppTarget(shell::App& app) : app_(app) {}
    void emit(std::string_view event, std::string_view text) override {
        emit_menu_event(app_, event, text);
    }
    void set_zoom(double factor) override {
        if (WebKitWebView* view = app_.view()) webkit_web_view_set_zoom_level(view, factor);
    }
    void capture_screenshot(std::function<void(Result<std::string>)> done) override {
        commands::capture_screenshot(app_, std::move(done));
    }
    // The desktop's opener is waited on by the blocking pool, never by the window.
    void open_screenshots_dir(std::function<void(Result<std::string>)> done) override {
        // done is moved into the task and called on a pool thread, so the error event Handler
        // sends from it starts on that thread too.
        app_.runtime().spawn_blocking(
            [done = std::move(done)] { done(commands::open_screenshots_dir()); });
    }

private:
    shell::App& app_;
};

// The process has one application and one menu; the handler's zoom factor lives as long.
struct AppMenu {
    shell::App* app = nullptr;
    std::unique_ptr<AppTarget> target;
    menu::Handler handler;
};

// Creates the target on first use and again when a different App is passed. The handler is left
// alone then, so its zoom factor carries over.
AppMenu& app_menu(shell::App& app) {
    static AppMenu menu;
    if (menu.app != &app) {
        menu.app = &app;
        menu.target = std::make_unique<AppTarget>(app);
    }
    return menu;
}

// What on_activate() needs to know about the chosen item. build_submenu() allocates one per
// connected widget; item points into the constant tables and so stays valid.
struct Activation {
    shell::App* app;
    const menu::Item* item;
};

void toggle_fullscreen(GtkWindow* window) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    // Asks GDK for the present state instead of remembering it, as the window manager can change
    // it too. A window not yet realised has no GdkWindow and counts as not fullscreen.
    const bool full = gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
    full ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
}

void run_editing_command(shell::App& app, const char* command) {
    if (WebKitWebView* view = app.view()) webkit_web_view_execute_editing_command(view, command);
}

void on_activate(GtkMenuItem*, gpointer data) {
    const auto* a = static_cast<const Activation*>(data);
    shell::App& app = *a->app;
    GtkWindow* window = app.window();
    using S = menu::Standard;
    switch (a->item->standard) {
        case S::none:
            app.dispatch_menu_event(a->item->id);
            return;
        case S::about:
            gtk_show_about_dialog(window, "program-name", "Kalvetra", "version",
                                  std::string(commands::kAppVersion).c_str(), nullptr);
            return;
        case S::hide:
        case S::minimize:
            if (window) gtk_window_iconify(window);
            return;
        case S::quit:
            app.quit(0);
            return;
        case S::undo:
            return run_editing_command(app, WEBKIT_EDITING_COMMAND_UNDO);
        case S::redo:
            return run_editing_command(app, WEBKIT_EDITING_COMMAND_REDO);
        case S::cut:
            return run_editing_command(app, WEBKIT_EDITING_COMMAND_CUT);
        case S::copy:
            return run_editing_command(app, WEBKIT_EDITING_COMMAND_COPY);
        case S::paste:
            return run_editing_command(app, WEBKIT_EDITING_COMMAND_PASTE);
        case S::select_all:
            return run_editing_command(app, WEBKIT_EDITING_COMMAND_SELECT_ALL);
        case S::maximize:
            if (window) {
                gtk_window_is_maximized(window) ? gtk_window_unmaximize(window)
                                                : gtk_window_maximize(window);
            }
            return;
        case S::close_window:
            // Asks the window to close as its close button would, so a delete-event handler can
            // still refuse.
            if (window) gtk_window_close(window);
            return;
        case S::fullscreen:
            if (window) toggle_fullscreen(window);
            return;
    }
}

void add_accelerator(GtkWidget* item, GtkAccelGroup* accel, std::string_view gtk_text) {
    guint key = 0;
    GdkModifierType mods{};
    // The parser sets key to 0 for text it cannot read, and the item then simply has no shortcut.
    gtk_accelerator_parse(std::string(gtk_text).c_str(), &key, &mods);
    if (key != 0) gtk_widget_add_accelerator(item, "activate", accel, key, mods, GTK_ACCEL_VISIBLE);
}

// Builds one level of the menu and calls itself for nested submenus, all sharing one accelerator
// group. The address of each connected item is kept in its Activation, so items must view storage
// that outlives the widgets, as the constant tables do.
GtkWidget* build_submenu(shell::App& app, std::span<const menu::Item> items, GtkAccelGroup* accel) {
    GtkWidget* submenu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(submenu), accel);
    for (const auto& item : items) {
        GtkWidget* widget = nullptr;
        switch (item.kind) {
            case menu::Kind::separator:
                widget = gtk_separator_menu_item_new();
                break;
            case menu::Kind::submenu:
                widget = gtk_menu_item_new_with_label(std::string(item.label).c_str());
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget),
                                          build_submenu(app, item.children, accel));
                break;
            case menu::Kind::own:
            case menu::Kind::standard: {
                widget = gtk_menu_item_new_with_label(std::string(item.label).c_str());
                if (!item.id.empty()) gtk_widget_set_name(widget, std::string(item.id).c_str());
                // An own item without a shortcut yields nullopt here, while a standard one yields
                // an empty string, so the check below tests for both.
                const auto gtk_text = item.kind == menu::Kind::own
                                          ? menu::gtk_accelerator(item.accelerator)
                                          : std::optional<std::string>(item.accelerator);
                if (gtk_text && !gtk_text->empty()) add_accelerator(widget, accel, *gtk_text);
                // GLib runs the second callback when the connection goes away, normally with the
                // widget, and that frees the Activation.
                g_signal_connect_data(
                    widget, "activate", G_CALLBACK(&on_activate), new Activation{&app, &item},
                    [](gpointer data, GClosure*) { delete static_cast<Activation*>(data); },
                    GConnectFlags{});
                break;
            }
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(submenu), widget);
    }
    return submenu;
}

}  // namespace

// Needs the main window to exist, and fails before creating any widget if it does not. The
// returned bar is in no container yet and still has GTK's floating reference, which the container
// it is added to takes over.
Result<GtkWidget*> build_menu(shell::App& app) {
    GtkWindow* window = app.window();
    if (!window) return fail("main window not found");
    GtkAccelGroup* accel = gtk_accel_group_new();
    GtkWidget* bar = gtk_menu_bar_new();
    for (const auto& submenu : menu::table()) {
        GtkWidget* top = gtk_menu_item_new_with_label(std::string(submenu.label).c_str());
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), build_submenu(app, submenu.items, accel));
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    }
    gtk_window_add_accel_group(window, accel);
    // The window holds its own reference to the group by now, so the one from creation is dropped.
    g_object_unref(accel);
    gtk_widget_show_all(bar);
    return bar;
}

// Shares app_menu() with apply_zoom() below, so menu steps continue from a factor set directly:
// after apply_zoom(app, 1.5), "zoom_out" starts from 1.5 if the limits allow that factor.
void handle_menu_event(shell::App& app, std::string_view id) {
    auto& m = app_menu(app);
    m.handler.handle(*m.target, id);
}

void emit_menu_event(shell::App& app, std::string_view event, std::string_view text) {
    // A std::exception raised while encoding or sending stops here, so a lost event does not
    // unwind into the menu code that asked for it.
    try {
        std::string payload;
        json::append_string(payload, text);
        app.emit(event, std::move(payload));
    } catch (const std::exception&) {
        // the page simply does not react
    }
}

void apply_zoom(shell::App& app, double factor) {
    auto& m = app_menu(app);
    m.handler.apply_zoom(*m.target, factor);
}

}  // namespace brovika
