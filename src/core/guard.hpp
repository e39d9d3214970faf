#pragma once
// The one exception guard for code that C frames call (GLib sources and signals, thread pools):
// an exception must never unwind through them.
#include <exception>
#include <string_view>

namespace brovika {

// Runs `body`. An exception escaping it stops there: `failed` gets its text (what(), or
// "unknown exception" for anything that is not a std::exception) and the answer is false.
template <class Body, class Failed>
bool guarded(Body&& body, Failed&& failed) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        failed(std::string_view(e.what()));
    } catch (...) {
        failed(std::string_view("unknown exception"));
    }
    return false;
}

}  // namespace brovika
