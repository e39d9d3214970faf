#pragma once
// The first half of start-up: logging, then the database, before any window exists.
#include "db/database.hpp"

namespace brovika {

// Colour from NO_COLOR, the filter from BROVIKA_LOG, then the process-wide subscriber, the
// GLib log bridge and the handler that ends the process on an uncaught exception. A subscriber
// or bridge that is already installed stays.
void init_logging();

// The ready database connection. When it cannot be made ready: the error event, the stop message
// with the whole cause chain on standard error, and exit status 1.
db::Connection open_database_or_exit();

}  // namespace brovika
