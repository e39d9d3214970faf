// The floor bench/bridge/run.mjs measures the command bridge against: a GTK window with one
// WebKitGTK web view whose page posts script messages that the native side answers at once with a
// text of the asked size, through the same reply handle the program uses. Nothing else: no key,
// no router, no JSON on the native side.
//
//   build/bench/bridge/bridge_bare_echo PAGE.html
//
// The page runs its loop and posts the result to the handler "done"; the result is printed on
// standard output and the program ends.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <map>
#include <string>

#include "support/bare_page.hpp"

namespace {

std::map<long, std::string> answers;  // by size, made once

gboolean on_echo(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                 gpointer) {
    long size = 0;
    if (jsc_value_is_object(message)) {
        JSCValue* v = jsc_value_object_get_property(message, "size");
        if (jsc_value_is_number(v)) size = jsc_value_to_int32(v);
        g_object_unref(v);
    }
    auto& text = answers[size];
    if (text.size() != static_cast<std::size_t>(size))
        text.assign(static_cast<std::size_t>(size), 'x');
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(message), text.c_str());
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_echo PAGE.html\n");
        return 2;
    }
    auto* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-with-reply-received::echo", G_CALLBACK(on_echo),
                     nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "echo",
                                                                           nullptr);
    g_signal_connect(content, "script-message-received::done",
                     G_CALLBACK(&brovika::bench::print_result_and_quit), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "done");

    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    auto* view = webkit_web_view_new_with_user_content_manager(content);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gchar* uri = g_filename_to_uri(argv[1], nullptr, nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
    g_free(uri);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
