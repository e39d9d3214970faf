#pragma once
// The window "main": a slot for the menu bar above the web view that shows the application.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "shell/context.hpp"

namespace brovika::shell {

struct MainWindow {
    GtkWindow* window = nullptr;
    GtkWidget* menu_slot = nullptr;
    WebKitWebView* view = nullptr;
};

// Creates the window from its configuration, with the view on `context` and `content` (the
// bridge), configured by `settings`. Script window.close() and WebDriver's close and quit
// destroy the window. Not shown yet.
MainWindow create_main_window(const WindowConfig& config, WebKitWebContext* context,
                              WebKitSettings* settings, WebKitUserContentManager* content,
                              bool automation);

// A further top-level window with a view of its own (no bridge, same storage and settings), for
// WebDriver. Shown.
WebKitWebView* create_secondary_view(const WindowConfig& config, WebKitWebContext* context,
                                     WebKitSettings* settings);

// Main thread. Asks GTK for the dark (true) or light (false) variant of its theme, or with
// nullopt for the desktop's own choice, as it was before the first call. The web view's
// "prefers-color-scheme" follows the same setting.
void prefer_dark_variant(std::optional<bool> dark);

// Whether the main view loads its page again after its web process ended for `reason` at `now_us`
// (monotonic), given the time of the last such load (0: none), which it then updates. A crash
// brings the page back, and with it the offer to recover a roast that was recording; a page that
// crashes again within 10 s of coming back stays down rather than crash in a loop.
bool reload_after_web_process_end(WebKitWebProcessTerminationReason reason, gint64 now_us,
                                  gint64& last_reload_us);

// Puts `menu_bar` (may be nullptr) into the slot, replacing what was there.
void set_menu_bar(GtkWidget* menu_slot, GtkWidget* menu_bar);

}  // namespace brovika::shell
