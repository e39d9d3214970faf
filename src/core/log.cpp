/*
 * Parses a filter text into directives and formats events into single lines for a sink. One
 * process-wide Subscriber holds the filter, colour choice, sink and clock; install publishes it
 * once through an atomic pointer, which enabled and event read without a lock. The filter is
 * consulted in enabled alone: event writes whatever it is given, so callers ask enabled first.
 * Until a subscriber is installed, enabled answers false and event does nothing. Fatal messages
 * bypass the subscriber and leave through exit_process.
 */
#include "core/log.hpp"

#include "core/exit.hpp"

#include "json/messages.hpp"
#include "json/utf8.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>

namespace brovika::log {
namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case is ignored by lowering only the input, so the names in the table must stay lower case.
// Blanks are not trimmed here; the callers do that.
std::optional<Level> parse_level(std::string_view text) {
    static constexpr std::pair<std::string_view, Level> kLevels[] = {
        {"off", Level::Off},   {"error", Level::Error}, {"warn", Level::Warn},
        {"info", Level::Info}, {"debug", Level::Debug}, {"trace", Level::Trace},
    };
    for (const auto& [name, level] : kLevels) {
        if (name.size() == text.size() &&
            std::equal(name.begin(), name.end(), text.begin(),
                       [](char a, char b) { return a == ascii_lower(b); }))
            return level;
    }
    return std::nullopt;
}

// Module paths ("a::b"), GLib domains ("GLib-GIO") and "curl" are the targets there are.
bool valid_target(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == ':' || c == '-' || c == '.';
    });
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// `debug` gives an empty target, which is a prefix of every target; `curl` gives that target at
// Trace; `curl=debug` sets both. A bare word is tried as a level first. `=debug` is refused, since
// valid_target rejects an empty name.
std::optional<Directive> parse_directive(std::string_view item) {
    const auto eq = item.find('=');
    if (eq == std::string_view::npos) {
        if (auto level = parse_level(item)) return Directive{"", *level};
        if (valid_target(item)) return Directive{std::string(item), Level::Trace};
        return std::nullopt;
    }
    const auto target = trim(item.substr(0, eq));
    const auto level = parse_level(trim(item.substr(eq + 1)));
    if (!valid_target(target) || !level) return std::nullopt;
    return Directive{std::string(target), *level};
}

bool needs_escape(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// Messages and unquoted values stay on their line: control characters are written escaped.
void append_inline(std::string& out, std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needs_escape(c)) continue;
        out.append(text, start, i - start);
        start = i + 1;
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += fmt::format("\\u{{{:x}}}", c);
    }
    out.append(text, start);
}

// Names are padded to five characters so that the targets after them line up.
std::string_view level_text(Level level) {
    switch (level) {
        case Level::Error:
            return "ERROR";
        case Level::Warn:
            return " WARN";
        case Level::Info:
            return " INFO";
        case Level::Debug:
            return "DEBUG";
        case Level::Trace:
            return "TRACE";
        case Level::Off:
            break;
    }
    return "  OFF";
}

std::string_view level_color(Level level) {
    switch (level) {
        case Level::Error:
            return "\x1b[31m";
        case Level::Warn:
            return "\x1b[33m";
        case Level::Info:
            return "\x1b[32m";
        case Level::Debug:
            return "\x1b[34m";
        case Level::Trace:
            return "\x1b[35m";
        case Level::Off:
            break;
    }
    return "";
}

constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kItalic = "\x1b[3m";
constexpr std::string_view kReset = "\x1b[0m";

void append_timestamp(std::string& out, std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds down before 1970 too, where duration_cast would round up, so the time of day
    // left after subtracting the day is never negative.
    const auto us = floor<microseconds>(time);
    const auto day = floor<days>(us);
    const year_month_day ymd{day};
    const hh_mm_ss hms{us - day};
    // fixed widths, so digits are placed by hand: this runs for every line
    char buf[] = "0000-00-00T00:00:00.000000Z";
    // Fills a field from its last digit backwards, with leading zeros: put(20, 6, 42) writes
    // 000042. Digits beyond the width are dropped.
    auto put = [&buf](size_t at, size_t width, long long value) {
        for (size_t i = at + width; i > at; --i, value /= 10)
            buf[i - 1] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, static_cast<int>(ymd.year()));
    put(5, 2, static_cast<unsigned>(ymd.month()));
    put(8, 2, static_cast<unsigned>(ymd.day()));
    put(11, 2, hms.hours().count());
    put(14, 2, hms.minutes().count());
    put(17, 2, hms.seconds().count());
    put(20, 6, hms.subseconds().count());
    out.append(buf, sizeof buf - 1);
}

// Null until install succeeds, then never changed. The release store there pairs with the acquire
// loads, so a thread that sees the pointer also sees the finished Subscriber.
std::atomic<const Subscriber*> g_subscriber{nullptr};
std::mutex g_install_mutex;

}  // namespace

// One malformed item rejects the whole text, while empty items, as in `info,,curl=debug`, are
// skipped.
std::optional<Filter> Filter::parse(std::string_view text) {
    Filter filter;
    while (true) {
        const auto comma = text.find(',');
        const auto item = trim(text.substr(0, comma));
        if (!item.empty()) {
            auto directive = parse_directive(item);
            if (!directive) return std::nullopt;
            // a later directive for the same target replaces the earlier one
            auto& ds = filter.directives_;
            auto same = std::find_if(ds.begin(), ds.end(), [&](const Directive& d) {
                return d.target == directive->target;
            });
            if (same != ds.end())
                *same = std::move(*directive);
            else
                ds.push_back(std::move(*directive));
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Longest target first, so the first match in allows is the most specific one.
    std::stable_sort(
        filter.directives_.begin(), filter.directives_.end(),
        [](const Directive& a, const Directive& b) { return a.target.size() > b.target.size(); });
    for (const auto& d : filter.directives_)
        filter.max_level_ = std::max(filter.max_level_, d.level);
    return filter;
}

// The optional is dereferenced unchecked, so kDefaultFilter must always parse.
Filter Filter::default_filter() { return *parse(kDefaultFilter); }

// Unset, invalid UTF-8 or unparseable text falls back to the default. An empty value counts as a
// choice: it gives a filter without directives, which allows nothing.
Filter Filter::from_env(const char* value) {
    if (value == nullptr) return default_filter();
    const std::string_view text(value);
    if (!json::is_valid_utf8(text)) return default_filter();
    if (text.empty()) return Filter{};
    if (auto parsed = parse(text)) return std::move(*parsed);
    return default_filter();
}

// With `a=info,a::b=trace`, a debug event of `a::b::c` meets the longer directive first and
// passes, while one of `a::x` falls to `a` and is refused. The first match decides; targets are
// compared as plain text prefixes.
bool Filter::allows(Level level, std::string_view target) const {
    if (level == Level::Off || level > max_level_) return false;
    for (const auto& d : directives_) {
        if (target.starts_with(d.target)) return level <= d.level;
    }
    return false;
}

// A non-empty UTF-8 value turns colour off, even `0`; an unset, empty or invalid one leaves it on.
bool color_from_env(const char* no_color) {
    if (no_color == nullptr) return true;
    const std::string_view text(no_color);
    return text.empty() || !json::is_valid_utf8(text);
}

std::string quoted(std::string_view text) { return json::debug_quoted(text); }

std::string clipped(std::string_view text, std::size_t max_chars) {
    // A character takes at most four bytes: nothing past that is looked at.
    std::string kept = json::utf8_prefix(text.substr(0, max_chars * 4), max_chars);
    // The limit counts characters but the note counts bytes: 1000 bytes of which 200 are kept end
    // in `(800 more bytes)`.
    if (kept.size() >= text.size()) return kept;
    return kept + fmt::format("… ({} more bytes)", text.size() - kept.size());
}

// The closing line feed is the only one, since target, message and fields all pass through
// append_inline. Values are written without quotes; a caller that wants them applies quoted
// itself.
std::string format_line(std::chrono::system_clock::time_point time, Level level,
                        std::string_view target, std::string_view message,
                        std::span<const Field> fields, bool color) {
    std::string out;
    size_t size = 80 + target.size() + message.size();
    for (const auto& f : fields) size += 16 + f.name.size() + f.value.size();
    out.reserve(size);
    if (color) out += kDim;
    append_timestamp(out, time);
    if (color) out += kReset;
    out += ' ';
    if (color) out += level_color(level);
    out += level_text(level);
    if (color) out += kReset;
    out += ' ';
    if (color) out += kDim;
    append_inline(out, target);
    out += ':';
    if (color) out += kReset;
    out += ' ';
    append_inline(out, message);
    for (const auto& f : fields) {
        out += ' ';
        if (color) out += kItalic;
        append_inline(out, f.name);
        if (color) {
            out += kReset;
            out += kDim;
        }
        out += '=';
        if (color) out += kReset;
        append_inline(out, f.value);
    }
    out += '\n';
    return out;
}

// One lock spans the write and the flush, so lines from different threads do not mix; the unlocked
// calls are valid only while it is held.
void write_stdout(std::string_view line) {
    flockfile(stdout);
    fwrite_unlocked(line.data(), 1, line.size(), stdout);
    fflush_unlocked(stdout);
    funlockfile(stdout);
}

// An empty sink or clock is replaced here, so write can call both unchecked.
Subscriber::Subscriber(Filter filter, bool color, Sink sink, Clock clock)
    : filter_(std::move(filter)),
      color_(color),
      sink_(sink ? std::move(sink) : Sink(write_stdout)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

bool Subscriber::enabled(Level level, std::string_view target) const {
    return filter_.allows(level, target);
}

void Subscriber::write(Level level, std::string_view target, std::string_view message,
                       std::span<const Field> fields) const {
    sink_(format_line(clock_(), level, target, message, fields, color_));
}

// The first subscriber wins; a later or null one answers false and changes nothing. The mutex
// makes the check and the store one step among competing installers.
bool install(std::shared_ptr<const Subscriber> subscriber) {
    std::lock_guard lock(g_install_mutex);
    if (g_subscriber.load(std::memory_order_acquire) != nullptr || !subscriber) return false;
    // Kept until the process ends: threads may still log while static objects are destroyed.
    auto* keep = new std::shared_ptr<const Subscriber>(std::move(subscriber));
    g_subscriber.store(keep->get(), std::memory_order_release);
    return true;
}

const Subscriber* installed() { return g_subscriber.load(std::memory_order_acquire); }

bool enabled(Level level, std::string_view target) {
    const auto* s = g_subscriber.load(std::memory_order_acquire);
    return s != nullptr && s->enabled(level, target);
}

void event(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields) {
    if (const auto* s = g_subscriber.load(std::memory_order_acquire))
        s->write(level, target, message, std::span<const Field>(fields.begin(), fields.size()));
}

void fatal(std::string_view message) { exit_process(1, message); }

}  // namespace brovika::log

namespace brovika::log {
namespace {

// Also reached without an exception, as when a joinable std::thread is destroyed; the first text
// covers that. Rethrowing is how the type behind the exception_ptr is learned, and fatal then
// exits with status 1 instead of aborting.
[[noreturn]] void on_terminate() {
    std::string what = "terminate called without an active exception";
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = std::string("uncaught exception: ") + ex.what();
        } catch (...) {
            what = "uncaught exception of unknown type";
        }
    }
    fatal(what);
}

}  // namespace

void install_terminate_handler() { std::set_terminate(on_terminate); }

}  // namespace brovika::log
