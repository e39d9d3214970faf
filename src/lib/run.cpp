/*
 * Ends the process with status 0; the arguments are ignored.
 */
#include "lib/run.hpp"

#include <cstdlib>

namespace brovika {

void run(int, char**) { std::exit(0); }

}  // namespace brovika
