/*
 * Builds the GTK top-level windows that hold a WebKit view, reloads the main page when its web
 * process dies, and switches the theme variant and the menu bar. create_main_window hands back the
 * window, an empty slot and the view; set_menu_bar later fills that slot. When the view's process
 * ends, WebKit's signal reaches on_web_process_end, which leaves the decision to
 * reload_after_web_process_end. The last reload time and the desktop's theme choice live in
 * function statics, so they last as long as the program.
 */
#include "shell/window.hpp"

#include <string>

#include "core/log.hpp"
#include "shell/main_loop.hpp"

namespace brovika::shell {
namespace {

void on_web_process_end(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
    guard_task("web process end", [view, reason] {
        // Passed by reference below, so the time of one reload is known at the next signal. Only
        // create_main_window connects this handler; a secondary view is not reloaded here.
        static gint64 last_reload_us = 0;
        const bool reload =
            reload_after_web_process_end(reason, g_get_monotonic_time(), last_reload_us);
        BROVIKA_EVENT(log::Level::Error, log::kTargetLib, "web process ended",
                      {"reason", std::to_string(static_cast<int>(reason))},
                      {"reloaded", reload ? "true" : "false"});
        if (reload) webkit_web_view_reload(view);
    });
}

}  // namespace

MainWindow create_main_window(const WindowConfig& config, WebKitWebContext* context,
                              WebKitSettings* settings, WebKitUserContentManager* content,
                              bool automation) {
    MainWindow w;
    w.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_set_name(GTK_WIDGET(w.window), config.label.c_str());
    gtk_window_set_title(w.window, config.title.c_str());
    gtk_window_set_default_size(w.window, config.width, config.height);
    GdkGeometry hints{};
    hints.min_width = config.min_width;
    hints.min_height = config.min_height;
    gtk_window_set_geometry_hints(w.window, nullptr, &hints, GDK_HINT_MIN_SIZE);

    auto* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    w.menu_slot = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), w.menu_slot, FALSE, FALSE, 0);

    // The context, the content manager and the automation flag can be given only at construction,
    // hence g_object_new with properties rather than setters afterwards.
    w.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings",
                                          settings, "user-content-manager", content,
                                          "is-controlled-by-automation", automation, nullptr));
    // Swapped, so gtk_widget_destroy receives the window and not the view that sent the signal.
    g_signal_connect_swapped(w.view, "close", G_CALLBACK(gtk_widget_destroy), w.window);
    g_signal_connect(w.view, "web-process-terminated", G_CALLBACK(&on_web_process_end), nullptr);
    gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(w.view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(w.window), box);
    return w;
}

WebKitWebView* create_secondary_view(const WindowConfig& config, WebKitWebContext* context,
                                     WebKitSettings* settings) {
    auto* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings",
                                         settings, "is-controlled-by-automation", TRUE, nullptr));
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
    gtk_widget_show_all(window);
    return WEBKIT_WEB_VIEW(view);
}

bool reload_after_web_process_end(WebKitWebProcessTerminationReason reason, gint64 now_us,
                                  gint64& last_reload_us) {
    // The program ends its web process itself only on purpose.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return false;
    constexpr gint64 kSettleUs = 10 * G_USEC_PER_SEC;
    // A refused reload leaves the time alone: after a reload at 100 s, a crash at 105 s is
    // refused, and one at 110 s reloads again.
    if (last_reload_us != 0 && now_us - last_reload_us < kSettleUs) return false;
    last_reload_us = now_us;
    return true;
}

void prefer_dark_variant(std::optional<bool> dark) {
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings) return;
    gboolean now = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &now, nullptr);
    static std::optional<gboolean> desktop;
    // Taken once, before the first write below; read later, it could be this function's own choice
    // and nullopt would no longer restore the desktop's.
    if (!desktop) desktop = now;
    const gboolean wanted = dark ? static_cast<gboolean>(*dark) : *desktop;
    // Set even to the value it holds, GTK loads the whole theme again: about 17 ms at every start,
    // before the window is first drawn.
    if (wanted != now) g_object_set(settings, "gtk-application-prefer-dark-theme", wanted, nullptr);
}

void set_menu_bar(GtkWidget* menu_slot, GtkWidget* menu_bar) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu_slot));
    // The list is a copy that the caller owns, so destroying a child does not disturb the walk;
    // g_list_free then releases the list alone.
    for (GList* c = children; c; c = c->next) gtk_widget_destroy(GTK_WIDGET(c->data));
    g_list_free(children);
    if (menu_bar) {
        gtk_box_pack_start(GTK_BOX(menu_slot), menu_bar, FALSE, FALSE, 0);
        gtk_widget_show_all(menu_slot);
    }
}

}  // namespace brovika::shell
