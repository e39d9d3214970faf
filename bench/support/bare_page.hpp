#pragma once
// What the bare WebKitGTK floors share: their page posts its result to the handler "done", which
// prints it on standard output and ends the program.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

namespace brovika::bench {

inline void print_result_and_quit(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                  gpointer) {
    JSCValue* v = webkit_javascript_result_get_js_value(result);
    char* text = jsc_value_to_string(v);
    std::printf("%s\n", text);
    std::fflush(stdout);
    g_free(text);
    gtk_main_quit();
}

}  // namespace brovika::bench
