#include "app/run.hpp"

#include <memory>
#include <string>

#include "app/command_table.hpp"
#include "app/menu.hpp"
#include "app/router.hpp"
#include "app/setup.hpp"
#include "app/startup.hpp"
#include "app/theme.hpp"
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
    const bool cpu_painting = shell::choose_web_painting();
    init_logging();
    if (cpu_painting)
        BROVIKA_EVENT(log::Level::Info, log::kTargetLib, "no GPU: the page paints on the CPU");
    command_table();  // a command declared twice stops the start-up here, before any window
    DataFolder data = claim_data_folder_or_exit();
    db::Connection connection = open_database_or_exit();
    db::BackupStore().remove_leftovers();
    // Read before the window exists, so its menu bar comes up in the page's theme.
    std::string theme_mode = stored_theme_mode(connection);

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
    builder.setup([theme_mode = std::move(theme_mode)](shell::App& app) {
        follow_theme_mode(theme_mode);
        setup_app(app);
    });
    builder.invoke_handler([](bridge::Invoke& call) {
        // Calls arrive on the main thread; the page has chosen the mode by the time it writes it.
        if (auto mode = theme_mode_written(call)) follow_theme_mode(*mode);
        return invoke_handler(call);
    });
    builder.run();
}

}  // namespace brovika
