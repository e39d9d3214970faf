// Placeholder until the real subscriber lands: prints every event at info and above.
#include "lib/log.hpp"

#include <cstdio>
#include <string>

namespace brovika::log {

// Lower numbers are more severe, so Error (1) to Info (3) pass. Off is 0 and would pass the first
// test, hence the second.
bool enabled(Level level, std::string_view) { return level <= Level::Info && level != Level::Off; }

void event(Level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields) {
    std::string line(target);
    line += ": ";
    line += message;
    for (const auto& f : fields) line += " " + std::string(f.name) + "=" + f.value;
    line += "\n";
    // A single fwrite of the finished line keeps events from different threads from mixing.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace brovika::log
