// The floors bench/events/run.mjs measures event delivery against: a GTK window with one
// WebKitGTK web view and a few threads standing in for device sessions. Each thread makes a line
// every period, stamped with the wall clock in milliseconds, and hands it to the main loop, which
// hands it to the page:
//
// - single: at once, with one webkit_web_view_call_async_javascript_function per line, the way a
//   shell without batching delivers events;
// - batched: the threads read in the same instant (the next multiple of the period on the
//   monotonic clock) and every line queued by the time the main loop turns goes in one call, the
//   way the program delivers them.
//
// The page parses each line and keeps the delivery latency; when the time is up it posts what it
// kept to the handler "done", which is printed on standard output.
//
//   build/bench/events/events_bare_push PAGE.html SOURCES PERIOD_MS PAYLOAD_BYTES [single|batched]
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/bare_page.hpp"

namespace {

WebKitWebView* view = nullptr;
std::atomic<bool> stopping{false};

constexpr const char* kDeliver =
    "const d = window.__DELIVER__; if (typeof d === 'function') d(event, payload);";
constexpr const char* kDeliverBatch =
    "const d = window.__DELIVER__; if (typeof d !== 'function') return;"
    "for (let i = 0; i + 1 < count; i += 2) d(events[i], events[i + 1]);";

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

// The batched way: lines wait here; the first one since the last delivery wakes the main loop.
std::mutex queue_mutex;
std::vector<std::string> queued;

gboolean deliver_queued(gpointer) {
    std::vector<std::string> batch;
    {
        std::lock_guard lock(queue_mutex);
        batch.swap(queued);
    }
    GVariantBuilder events;
    g_variant_builder_init(&events, G_VARIANT_TYPE_VARDICT);
    for (std::size_t i = 0; i < batch.size(); ++i)
        g_variant_builder_add(&events, "{sv}", std::to_string(i).c_str(),
                              g_variant_new_string(batch[i].c_str()));
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert_value(&args, "events", g_variant_builder_end(&events));
    g_variant_dict_insert(&args, "count", "i", static_cast<gint32>(batch.size()));
    webkit_web_view_call_async_javascript_function(view, kDeliverBatch, -1,
                                                   g_variant_dict_end(&args), nullptr, nullptr,
                                                   nullptr, nullptr, nullptr);
    return G_SOURCE_REMOVE;
}

void hand_on(bool batched, const char* event, const std::string& payload) {
    if (!batched) {
        g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, deliver, new Line{event, payload},
                                   [](gpointer p) { delete static_cast<Line*>(p); });
        return;
    }
    bool first = false;
    {
        std::lock_guard lock(queue_mutex);
        first = queued.empty();
        queued.emplace_back(event);
        queued.push_back(payload);
    }
    if (first) g_idle_add_full(G_PRIORITY_DEFAULT, deliver_queued, nullptr, nullptr);
}

// One source: a line every period, the first one's lines also followed by a second event, as a
// primary session follows its samples with its tick.
void source(int index, int period_ms, std::size_t payload_bytes, bool batched) {
    const std::string pad(payload_bytes, 'x');
    const std::chrono::milliseconds period(period_ms);
    auto next = std::chrono::steady_clock::now();
    if (batched) {
        const auto since =
            std::chrono::duration_cast<std::chrono::milliseconds>(next.time_since_epoch());
        next = std::chrono::steady_clock::time_point((since / period + 1) * period);
        std::this_thread::sleep_until(next);
    }
    while (!stopping.load()) {
        const std::int64_t stamp = wall_ms();
        const std::string payload =
            "{\"timestampMs\":" + std::to_string(stamp) + ",\"pad\":\"" + pad + "\"}";
        hand_on(batched, "line", payload);
        if (index == 0) hand_on(batched, "tick", payload);
        next += period;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 5 ||
        (argc > 5 && std::strcmp(argv[5], "single") != 0 && std::strcmp(argv[5], "batched") != 0)) {
        std::fprintf(
            stderr, "usage: events_bare_push PAGE.html SOURCES PERIOD_MS BYTES [single|batched]\n");
        return 2;
    }
    const int sources = std::atoi(argv[2]);
    const int period_ms = std::atoi(argv[3]);
    const std::size_t bytes = static_cast<std::size_t>(std::atol(argv[4]));
    const bool batched = argc > 5 && std::strcmp(argv[5], "batched") == 0;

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
    for (int i = 0; i < sources; ++i) threads.emplace_back(source, i, period_ms, bytes, batched);
    gtk_main();
    stopping = true;
    for (auto& t : threads) t.join();
    return 0;
}
