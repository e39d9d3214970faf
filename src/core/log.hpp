#pragma once
// Structured log events: one whole line per event on standard output.
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brovika::log {

enum class Level : int { Off = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

inline constexpr std::string_view kTargetLib = "kalvetra_brovika_lib";
inline constexpr std::string_view kTargetDb = "kalvetra_brovika_lib::db";
// The page's own console errors and warnings.
inline constexpr std::string_view kTargetPage = "kalvetra_brovika_lib::page";

// The environment variable that replaces the default filter, and that default.
inline constexpr const char* kFilterVariable = "BROVIKA_LOG";
inline constexpr std::string_view kDefaultFilter = "kalvetra_brovika_lib=info,warn";

struct Field {
    std::string_view name;
    std::string value;  // already formatted; use quoted() for texts that must read back
};

// Whether an event of this level and target passes the installed filter. Checked before any
// field is formatted.
bool enabled(Level level, std::string_view target);

// Formats and writes one event (unfiltered: call enabled() first, or use BROVIKA_EVENT).
void event(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields = {});

// A text written as a quoted, escaped value: "C:\\data" style (backslashes doubled, quotes
// escaped).
std::string quoted(std::string_view text);

// Text the page supplied, cut for a log line: its first `max_chars` characters and how many were
// left out, so a huge value cannot make huge lines at every retry.
inline constexpr std::size_t kLoggedTextChars = 300;
std::string clipped(std::string_view text, std::size_t max_chars = kLoggedTextChars);

// One directive of a filter. The bare level has the empty target, which every target begins with.
struct Directive {
    std::string target;
    Level level;
    bool operator==(const Directive&) const = default;
};

class Filter {
public:
    // No directives: nothing passes.
    Filter() = default;

    // Comma-separated directives; empty items are skipped. nullopt when any item does not parse.
    static std::optional<Filter> parse(std::string_view text);
    static Filter default_filter();
    // The filter for the variable's raw value (nullptr when absent): absent, not UTF-8 or not
    // parsable gives the default; present but empty gives a filter that lets nothing through.
    static Filter from_env(const char* value);

    // The longest directive target that the event's target begins with decides.
    bool allows(Level level, std::string_view target) const;
    // The most verbose level any target can pass at; Off when nothing passes.
    Level max_level() const { return max_level_; }
    // Most specific first.
    const std::vector<Directive>& directives() const { return directives_; }

private:
    std::vector<Directive> directives_;
    Level max_level_ = Level::Off;
};

// Colour stays on unless NO_COLOR holds a non-empty, readable value (raw value, nullptr if absent).
bool color_from_env(const char* no_color);

// One event as the whole line written for it, line end included.
std::string format_line(std::chrono::system_clock::time_point time, Level level,
                        std::string_view target, std::string_view message,
                        std::span<const Field> fields, bool color);

using Sink = std::function<void(std::string_view line)>;
using Clock = std::function<std::chrono::system_clock::time_point()>;

// Writes one line to standard output under the stream's lock and flushes it.
void write_stdout(std::string_view line);

class Subscriber {
public:
    // Without a sink lines go to standard output; without a clock the system clock is read.
    Subscriber(Filter filter, bool color, Sink sink = {}, Clock clock = {});

    bool enabled(Level level, std::string_view target) const;
    void write(Level level, std::string_view target, std::string_view message,
               std::span<const Field> fields) const;
    const Filter& filter() const { return filter_; }

private:
    Filter filter_;
    bool color_;
    Sink sink_;
    Clock clock_;
};

// Installs the process-wide subscriber; it stays for the life of the process. False, keeping
// the present one, when a subscriber is installed already. Until then no event passes.
bool install(std::shared_ptr<const Subscriber> subscriber);
const Subscriber* installed();

// Writes the stop message and a line end to standard error and ends the process at once with
// status 1. For failures that have no error result to travel in.
[[noreturn]] void fatal(std::string_view message);

// Makes an uncaught exception, on any thread, end the process through fatal() with its text.
void install_terminate_handler();

}  // namespace brovika::log

#define BROVIKA_EVENT(level, target, message, ...)                              \
    do {                                                                        \
        if (::brovika::log::enabled((level), (target)))                         \
            ::brovika::log::event((level), (target), (message), {__VA_ARGS__}); \
    } while (0)
