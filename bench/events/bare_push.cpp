// The floor bench/events/run.mjs measures event delivery against: a GTK window with one
// WebKitGTK web view and a few threads standing in for device sessions. Each thread makes a line
// every period, stamped with the wall clock in milliseconds, and hands it to the main loop, which
// hands it to the page at once with one webkit_web_view_call_async_javascript_function per line,
// the way a shell without batching delivers events. The page parses each line and keeps the
// delivery latency; when the time is up it posts what it kept to the handler "done", which is
// printed on standard output.
//
//   build/bench/events/events_bare_push PAGE.html SOURCES PERIOD_MS PAYLOAD_BYTES
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/bare_page.hpp"

namespace {

WebKitWebView* view = nullptr;
std::atomic<bool> stopping{false};

constexpr const char* kDeliver =
    "const d = window.__DELIVER__; if (typeof d === 'function') d(event, payload);";

std::int64_t wall_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Line {
    std::string event;
    std::string payload;
};

gboolean deliver(gpointer p) {
    auto* line = static_cast<Line*>(p);
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert(&args, "event", "s", line->event.c_str());
    g_variant_dict_insert(&args, "payload", "s", line->payload.c_str());
    webkit_web_view_call_async_javascript_function(view, kDeliver, -1, g_variant_dict_end(&args),
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    return G_SOURCE_REMOVE;
}

// One source: a line every period, the first one's lines also followed by a second event, as a
// primary session follows its samples with its tick.
void source(int index, int period_ms, std::size_t payload_bytes) {
    const std::string pad(payload_bytes, 'x');
    auto next = std::chrono::steady_clock::now();
    while (!stopping.load()) {
        const std::int64_t stamp = wall_ms();
        const std::string payload =
            "{\"timestampMs\":" + std::to_string(stamp) + ",\"pad\":\"" + pad + "\"}";
        g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, deliver, new Line{"line", payload},
                                   [](gpointer p) { delete static_cast<Line*>(p); });
        if (index == 0)
            g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, deliver,
                                       new Line{"tick", payload},
                                       [](gpointer p) { delete static_cast<Line*>(p); });
        next += std::chrono::milliseconds(period_ms);
        std::this_thread::sleep_until(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: events_bare_push PAGE.html SOURCES PERIOD_MS BYTES\n");
        return 2;
    }
    const int sources = std::atoi(argv[2]);
    const int period_ms = std::atoi(argv[3]);
    const std::size_t bytes = static_cast<std::size_t>(std::atol(argv[4]));

    auto* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-received::done",
                     G_CALLBACK(&brovika::bench::print_result_and_quit), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "done");
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gchar* uri = g_filename_to_uri(argv[1], nullptr, nullptr);
    webkit_web_view_load_uri(view, uri);
    g_free(uri);
    gtk_widget_show_all(window);

    std::vector<std::thread> threads;
    for (int i = 0; i < sources; ++i) threads.emplace_back(source, i, period_ms, bytes);
    gtk_main();
    stopping = true;
    for (auto& t : threads) t.join();
    return 0;
}
