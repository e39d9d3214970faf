// The floor the start-up bench compares the program against: a GTK 3 window the program's size
// holding one WebKitGTK web view with default settings and default web context, showing one
// static heading. Nothing else, so any difference is ours.
// With BENCH_BARE_EMPTY=1 it is instead what a start that never reaches its first screen looks
// like: a menu bar over an empty page, which the bench must not take for a painted page.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "bare");
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    const char* planted = std::getenv("BENCH_BARE_EMPTY");
    const bool empty = planted && std::strcmp(planted, "1") == 0;
    auto* view = webkit_web_view_new();
    if (empty) {
        auto* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        auto* bar = gtk_menu_bar_new();
        for (const char* name : {"File", "Edit", "View", "Help"})
            gtk_menu_shell_append(GTK_MENU_SHELL(bar), gtk_menu_item_new_with_label(name));
        gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), view, TRUE, TRUE, 0);
        gtk_container_add(GTK_CONTAINER(window), box);
    } else {
        gtk_container_add(GTK_CONTAINER(window), view);
    }
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view),
                              empty ? "<!doctype html>" : "<!doctype html><h1>Bare window</h1>",
                              nullptr);
    gtk_widget_show_all(window);
    gtk_widget_grab_focus(view);
    gtk_main();
    return 0;
}
