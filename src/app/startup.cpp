#include "app/startup.hpp"

#include <cstdlib>
#include <memory>

#include "app/log_glib.hpp"
#include "core/exit.hpp"
#include "core/log.hpp"

namespace brovika {

void init_logging() {
    const bool color = log::color_from_env(std::getenv("NO_COLOR"));
    auto filter = log::Filter::from_env(std::getenv(log::kFilterVariable));
    log::install(std::make_shared<log::Subscriber>(std::move(filter), color));
    // the installed subscriber's filter, whichever won, decides what the bridge lets through
    log::install_glib_bridge(log::installed()->filter().max_level());
    log::install_terminate_handler();
}

db::Connection open_database_or_exit() {
    auto db = db::open_database();
    if (!db) {
        BROVIKA_EVENT(log::Level::Error, log::kTargetLib, "failed to initialise brovika database",
                      {"error", db.error().message()});
        exit_process(1, "failed to initialise brovika database: " + db.error().detailed());
    }
    return std::move(*db);
}

}  // namespace brovika
