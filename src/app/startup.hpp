#pragma once
// The first half of start-up: logging, then the database, before any window exists.
#include <filesystem>
#include <string>

#include "db/database.hpp"
#include "platform/files.hpp"

namespace brovika {

// Colour from NO_COLOR, the filter from BROVIKA_LOG, then the process-wide subscriber, the
// GLib log bridge and the handler that ends the process on an uncaught exception. A subscriber
// or bridge that is already installed stays.
void init_logging();

// The data folder, made the user's alone, and this program's claim on it.
struct DataFolder {
    std::filesystem::path dir;
    platform::FileLock lock;  // held for the life of the process
};

// Resolves and creates the data folder, narrows the modes of it and of its backups and web-view
// folders, and takes its lock. When another program holds the lock, asks that program (through
// the session bus, under the id for this folder) to present its window and exits 0. A folder that
// cannot be resolved or created stops the start-up as a database failure does.
DataFolder claim_data_folder_or_exit();

// The session-bus id of the program on `data_dir`.
std::string application_id_for(const std::filesystem::path& data_dir);

// The ready database connection. When it cannot be made ready: the error event, the stop message
// with the whole cause chain on standard error, and exit status 1.
db::Connection open_database_or_exit();

}  // namespace brovika
