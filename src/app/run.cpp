#include "app/run.hpp"

#include <memory>

#include "app/command_table.hpp"
#include "app/menu.hpp"
#include "app/router.hpp"
#include "app/setup.hpp"
#include "app/startup.hpp"
#include "commands/app_update.hpp"
#include "core/log.hpp"
#include "db/backup.hpp"
#include "db/database.hpp"
#include "platform/files.hpp"
#include "shell/builder.hpp"
#include "shell/instance.hpp"

namespace brovika {

void run(int argc, char** argv) {
    // Nothing is created on disk before the arguments are known to be good.
    const shell::Options options = shell::parse_options(argc, argv);
    platform::restrict_umask();
    shell::clean_web_environment(options.automation);
    init_logging();
    command_table();  // a command declared twice stops the start-up here, before any window
    DataFolder data = claim_data_folder_or_exit();
    db::Connection connection = open_database_or_exit();
    db::BackupStore().remove_leftovers();

    shell::Builder builder(options, argc, argv);
    // The web view's storage sits beside the database, so local storage survives restarts.
    builder.website_data_dir(data.dir / "webview");
    const std::string identity = application_id_for(data.dir);
    builder.application_id(identity);

    builder.plugin_opener();
    builder.plugin_credentials(shell::system_credentials(identity));
    builder.plugin_updater();
    builder.plugin_process();
    builder.manage(std::make_shared<db::Database>(std::move(connection)));
    builder.manage(std::make_shared<commands::UpdateCheckSource>(
        commands::update_check_source(options.automation)));
    builder.on_menu_event(handle_menu_event);
    builder.setup(setup_app);
    builder.invoke_handler(invoke_handler);
    builder.run();
}

}  // namespace brovika
