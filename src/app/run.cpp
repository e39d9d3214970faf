#include "app/run.hpp"

#include <memory>

#include "app/command_table.hpp"
#include "app/menu.hpp"
#include "app/router.hpp"
#include "app/setup.hpp"
#include "app/startup.hpp"
#include "core/log.hpp"
#include "db/database.hpp"
#include "shell/builder.hpp"

namespace brovika {

void run(int argc, char** argv) {
    init_logging();
    command_table();  // a command declared twice stops the start-up here, before any window
    db::Connection connection = open_database_or_exit();

    shell::Builder builder(argc, argv);
    // The web view's storage sits beside the database, so local storage survives restarts.
    if (auto dir = db::project_data_dir())
        builder.website_data_dir(*dir / "webview");
    else
        BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "web view storage will not persist",
                      {"error", log::quoted(dir.error().message())});

    builder.plugin_opener();
    builder.plugin_credentials();
    builder.plugin_updater();
    builder.plugin_process();
    builder.manage(std::make_shared<db::Database>(std::move(connection)));
    builder.on_menu_event(handle_menu_event);
    builder.setup(setup_app);
    builder.invoke_handler(invoke_handler);
    builder.run();
}

}  // namespace brovika
