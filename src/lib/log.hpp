#pragma once
// Structured log events: one whole line per event on standard output.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace brovika::log {

enum class Level : int { Off = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

inline constexpr std::string_view kTargetLib = "kalvetra_brovika_lib";
inline constexpr std::string_view kTargetDb = "kalvetra_brovika_lib::db";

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

// A text written as a quoted, escaped value: "C:\\data" style (backslashes doubled, quotes escaped).
std::string quoted(std::string_view text);

}  // namespace brovika::log

#define BROVIKA_EVENT(level, target, message, ...)                                   \
    do {                                                                              \
        if (::brovika::log::enabled((level), (target)))                               \
            ::brovika::log::event((level), (target), (message), {__VA_ARGS__});       \
    } while (0)
