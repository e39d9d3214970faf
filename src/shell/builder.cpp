/*
 * Collects the program's options and hooks, then starts the application and runs it to its end.
 * The setters only store what they are given; run() moves it into a new App, lets that build its
 * web parts, claims the application id and enters the GTK loop, where the first task opens the
 * window. Failures on the way are reported through exit_process.
 */
#include "shell/builder.hpp"

#include <string>
#include <utility>

#include "core/exit.hpp"
#include "core/guard.hpp"
#include "core/log.hpp"
#include "shell/main_loop.hpp"

namespace brovika::shell {

Options parse_options(int argc, char** argv) {
    Options options;
    // Starts at 1 because argv[0] is the program's name. An unknown argument exits with status 2,
    // while a failed start uses status 1.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--automation") {
            options.automation = true;
        } else {
            exit_process(2, "brovika: unknown argument \"" + std::string(arg) +
                                "\"\nusage: brovika [--automation]");
        }
    }
    return options;
}

Builder::Builder(const Options& options, int argc, char** argv)
    : argc_(argc), argv_(argv), automation_(options.automation) {}

namespace {

// The program owns its id on the session bus from here on; a second start's activation presents
// the window. Without a session bus the id stays unclaimed and the data folder's lock alone keeps
// a second program out.
void claim_application_id(App* app, const std::string& id) {
    if (id.empty() || !g_application_id_is_valid(id.c_str())) return;
    // Lives as long as the process, like the application.
    GtkApplication* unique = gtk_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS);
    // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK needs for
    // its cast.
    g_signal_connect(unique, "activate", G_CALLBACK(+[](GApplication*, gpointer self) {
                         guard_task("activation",
                                    [self] { static_cast<App*>(self)->present_window(); });
                     }),
                     app);
    GError* error = nullptr;
    if (!g_application_register(G_APPLICATION(unique), nullptr, &error)) {
        BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "could not claim the application id",
                      {"id", log::quoted(id)}, {"error", log::quoted(error->message)});
        g_clear_error(&error);
    } else if (g_application_get_is_remote(G_APPLICATION(unique))) {
        // Start-up goes on in this case and after a failed registration; both are only logged.
        BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "another program owns the application id",
                      {"id", log::quoted(id)});
    }
}

}  // namespace

// The flag and the functions go separate ways in run(): the flag is an argument of build(), the
// functions are moved into the App's plugin host.
Builder& Builder::plugin_opener(OpenerFunctions functions) {
    opener_ = true;
    opener_functions_ = std::move(functions);
    return *this;
}
Builder& Builder::plugin_credentials(CredentialFunctions functions) {
    credentials_ = true;
    credential_functions_ = std::move(functions);
    return *this;
}
Builder& Builder::plugin_updater() {
    updater_ = true;
    return *this;
}
Builder& Builder::plugin_process() {
    process_ = true;
    return *this;
}
Builder& Builder::on_menu_event(std::function<void(App&, std::string_view)> handler) {
    hooks_.menu = std::move(handler);
    return *this;
}
Builder& Builder::setup(std::function<void(App&)> hook) {
    hooks_.setup = std::move(hook);
    return *this;
}
Builder& Builder::invoke_handler(bridge::InvokeHandler handler) {
    hooks_.invoke = std::move(handler);
    return *this;
}
Builder& Builder::website_data_dir(std::filesystem::path dir) {
    website_data_dir_ = std::move(dir);
    return *this;
}
Builder& Builder::application_id(std::string id) {
    application_id_ = std::move(id);
    return *this;
}

// Moves the states, hooks and plugin functions out of the builder, so it can be called only once
// per Builder.
void Builder::run() {
    Context context = create_context_or_exit();

    auto stop = [](const std::string& why) {
        exit_process(1, "error while running brovika application: " + why);
    };
    g_set_prgname("brovika");
    // Read here because the context is moved into the App further down.
    g_set_application_name(context.window.title.c_str());
    if (!gtk_init_check(nullptr, nullptr)) stop("cannot open the display");

    // Lives until the process ends: nothing tears the application down.
    auto* app = new App(std::move(context), std::move(states_), std::move(hooks_), automation_,
                        website_data_dir_, argc_, argv_);
    // Filled in before build() and before the loop, so no callback can run while they are still
    // empty.
    app->plugins_.opener = std::move(opener_functions_);
    app->plugins_.credentials = std::move(credential_functions_);
    if (auto built = app->build(opener_, credentials_, updater_, process_); !built)
        stop(built.error().detailed());
    claim_application_id(app, application_id_);

    // Queued rather than called directly, so that ready() runs inside the loop. The high priority
    // puts it ahead of sources at GLib's default and idle priorities.
    g_idle_add_full(
        G_PRIORITY_HIGH,
        [](gpointer p) -> gboolean {
            // An exception must not unwind through GLib's C frames, so a failure in ready() is
            // turned into an exit with status 1.
            guarded([p] { static_cast<App*>(p)->ready(); },
                    [](std::string_view error) {
                        exit_process(
                            1, "error while running brovika application: " + std::string(error));
                    });
            return G_SOURCE_REMOVE;
        },
        app, nullptr);
    gtk_main();
    // Reached once the loop has ended. It does not return, so neither does run().
    app->finish();
}

}  // namespace brovika::shell
