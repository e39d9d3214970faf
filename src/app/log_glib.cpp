/*
 * Routes GLib's log records into this program's own events. install_glib_bridge() stores the level
 * limit and registers write_record() once; GLib then hands its records to that writer, which
 * filters by level, picks out domain and message, and emits the event. A fatal record passes the
 * level limit and ends in fatal().
 */
#include "app/log_glib.hpp"

#include <glib.h>

#include <atomic>
#include <mutex>
#include <string>

namespace brovika::log {
namespace {

std::atomic<Level> g_max_level{Level::Off};

Level level_of(GLogLevelFlags flags) {
    // The severest bit wins when several are set; debug and custom levels fall through to Debug.
    if (flags & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) return Level::Error;
    if (flags & G_LOG_LEVEL_WARNING) return Level::Warn;
    if (flags & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO)) return Level::Info;
    return Level::Debug;
}

std::string_view field_text(const GLogField& f) {
    if (f.value == nullptr) return {};
    const auto* text = static_cast<const char*>(f.value);
    // A negative length marks a NUL-terminated string; otherwise the bytes are counted and may
    // lack a terminator.
    return f.length < 0 ? std::string_view(text) : std::string_view(text, f.length);
}

GLogWriterOutput write_record(GLogLevelFlags flags, const GLogField* fields, gsize n_fields,
                              gpointer) {
    // g_log() strips the fatal flag before it reaches the writer; its errors are always fatal
    const bool fatal_record = (flags & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) != 0;
    const Level level = level_of(flags);
    if (level > g_max_level.load(std::memory_order_relaxed) && !fatal_record)
        return G_LOG_WRITER_HANDLED;

    std::string_view domain = "glib";
    std::string_view message;
    for (gsize i = 0; i < n_fields; ++i) {
        const std::string_view key = fields[i].key;
        if (key == "GLIB_DOMAIN") {
            if (auto d = field_text(fields[i]); !d.empty()) domain = d;
        } else if (key == "MESSAGE") {
            message = field_text(fields[i]);
        }
    }
    if (enabled(level, domain)) event(level, domain, message);
    // GLib would abort after a fatal record; end the way every abnormal end does instead.
    if (fatal_record) fatal(std::string(domain) + ": " + std::string(message));
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

bool install_glib_bridge(Level max_level) {
    static std::once_flag once;
    bool installed_now = false;
    std::call_once(once, [&] {
        // Stored before the writer is registered, so the first record already meets the limit;
        // later calls leave it unchanged.
        g_max_level.store(max_level, std::memory_order_relaxed);
        g_log_set_writer_func(write_record, nullptr, nullptr);
        installed_now = true;
    });
    return installed_now;
}

}  // namespace brovika::log
