/*
 * Standard streams are flushed explicitly because std::_Exit skips that; the overload with a
 * message writes it, then calls the other.
 */
#include "core/exit.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace brovika {

void exit_process(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

void exit_process(int status, std::string_view message) {
    std::fflush(nullptr);
    std::string line(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    exit_process(status);
}

}  // namespace brovika
