/*
 * Takes the process from bare start to an open database, ending it when a step cannot succeed.
 * Logging has to be installed first, since the later steps report through it. The data folder is
 * claimed next, and its lock keeps a second process off the database that is opened afterwards.
 * Failures leave through one exit with status 1, while finding the program already running counts
 * as success and exits 0.
 */
#include "app/startup.hpp"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/log_glib.hpp"
#include "core/exit.hpp"
#include "core/log.hpp"
#include "core/version.hpp"
#include "shell/instance.hpp"

namespace brovika {

void init_logging() {
    const bool color = log::color_from_env(std::getenv("NO_COLOR"));
    auto filter = log::Filter::from_env(std::getenv(log::kFilterVariable));
    log::install(std::make_shared<log::Subscriber>(std::move(filter), color));
    // the installed subscriber's filter, whichever won, decides what the bridge lets through
    log::install_glib_bridge(log::installed()->filter().max_level());
    log::install_terminate_handler();
}

namespace {

[[noreturn]] void stop_start_up(const Error& error) {
    BROVIKA_EVENT(log::Level::Error, log::kTargetLib, "failed to initialise brovika database",
                  {"error", error.message()});
    // The log event carries only the message; standard error gets the detailed form.
    exit_process(1, "failed to initialise brovika database: " + error.detailed());
}

}  // namespace

std::string application_id_for(const std::filesystem::path& data_dir) {
    // The desktop's default place for the data folder, whatever XDG_DATA_HOME says now.
    auto default_dir = db::project_data_dir([](const char* name) -> std::optional<std::string> {
        // Hiding this one variable makes the lookup fall back to its default; every other variable
        // is read as usual.
        if (std::string_view(name) == "XDG_DATA_HOME") return std::nullopt;
        return platform::process_env(name);
    });
    // If no default can be resolved, the folder is passed as its own default.
    return shell::instance_id(kAppId, data_dir, default_dir ? *default_dir : data_dir);
}

DataFolder claim_data_folder_or_exit() {
    auto dir = db::project_data_dir();
    if (!dir) stop_start_up(dir.error());
    if (auto made = platform::create_private_dirs(*dir); !made)
        stop_start_up(made.error().context("creating data directory"));
    for (const auto& folder : {*dir, *dir / "backups", *dir / "webview"}) {
        std::error_code ec;
        // On a first start the subfolders may not exist yet. With the error code, a failed lookup
        // is skipped as well and does not throw.
        if (!std::filesystem::exists(folder, ec)) continue;
        auto narrowed = platform::narrow_to_owner(folder);
        if (narrowed && *narrowed)
            BROVIKA_EVENT(log::Level::Warn, log::kTargetLib,
                          "folder was open to other users; now the user's alone",
                          {"path", log::quoted(platform::path_text(folder))});
    }

    auto lock = platform::FileLock::try_lock(*dir / "brovika.lock");
    if (!lock) stop_start_up(lock.error().context("locking data directory"));
    // The outer result tells an error from an answer; an empty inner value means another process
    // holds the lock.
    if (!*lock) {
        // Must be the same function that names the builder's application id, or the running window
        // would not be found.
        const std::string id = application_id_for(*dir);
        if (shell::present_running_instance(id)) {
            BROVIKA_EVENT(log::Level::Info, log::kTargetLib,
                          "brovika already runs on this data folder; its window is presented",
                          {"id", log::quoted(id)});
            exit_process(0);
        }
        exit_process(
            0, "brovika already runs on this data folder (" + platform::path_text(*dir) + ")");
    }
    return DataFolder{std::move(*dir), std::move(**lock)};
}

db::Connection open_database_or_exit() {
    auto db = db::open_database();
    if (!db) stop_start_up(db.error());
    return std::move(*db);
}

}  // namespace brovika
