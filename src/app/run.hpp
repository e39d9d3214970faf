#pragma once

namespace brovika {

// The whole life of the process: logging, database, shell, event loop. Does not return.
[[noreturn]] void run(int argc, char** argv);

}  // namespace brovika
