/*
 * Runs the application's window, its web page and the bridge between page and program on GTK and
 * WebKitGTK. build prepares the plugins, web context and injected scripts, ready then opens the
 * window and runs the setup hook, and finish ends the process. Messages from the page arrive in
 * on_ipc and go to take_message; events travel the other way, queued by emit and sent in batches
 * by deliver_events. Closing the window and asking to quit both end in quit, which stops the main
 * loop. Callbacks keep a plain pointer to the App, so it must outlive them and stay at its
 * address.
 */
#include "shell/app.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/exit.hpp"
#include "core/log.hpp"
#include "platform/folders.hpp"
#include "platform/serial_port.hpp"
#include "shell/automation.hpp"
#include "shell/bridge_script.hpp"
#include "shell/downloads.hpp"
#include "shell/main_loop.hpp"
#include "shell/navigation.hpp"
#include "shell/page_server.hpp"
#include "shell/reply.hpp"
#include "shell/security.hpp"
#include "shell/web_settings.hpp"
#include "shell/window.hpp"

namespace brovika::shell {

// Stores its inputs, makes the runtime and looks up the program's path, which the updater and
// restart use later. The WebKit objects are made in build.
App::App(Context context, std::unique_ptr<bridge::StateRegistry> states, Hooks hooks,
         bool automation, std::filesystem::path website_data_dir, int argc, char** argv)
    : context_(std::move(context)),
      states_(std::move(states)),
      runtime_(std::make_unique<bridge::Runtime>()),
      hooks_(std::move(hooks)),
      automation_(automation),
      website_data_dir_(std::move(website_data_dir)),
      argc_(argc),
      argv_(argv),
      program_(current_program_path()) {}

namespace {

// The build's update settings; under --automation the end-to-end tests may point them at their
// own server, key and certificate authority.
UpdaterOptions updater_options(const Context& context, bool automation,
                               std::filesystem::path program) {
    UpdaterOptions o;
    o.endpoint = context.updater.endpoint;
    o.public_key = context.updater.public_key;
    o.current_version = context.version;
    o.program = std::move(program);
    if (automation) {
        // An unset or empty variable leaves the value already there.
        auto take = [](const char* name, std::string& into) {
            if (const char* v = std::getenv(name); v && *v) into = v;
        };
        take("BROVIKA_TEST_UPDATE_ENDPOINT", o.endpoint);
        take("BROVIKA_TEST_UPDATE_PUBKEY", o.public_key);
        take("BROVIKA_TEST_UPDATE_CA_FILE", o.ca_file);
    }
    return o;
}

}  // namespace

// Must succeed before ready, since the window is created from the context, settings and content
// manager made here.
Result<void> App::build(bool opener, bool credentials, bool updater, bool process) {
    // Made first, so that a failure returns before anything else is set up. The same key goes to
    // the intake and into the injected bridge script.
    auto key = make_invoke_key();
    if (!key) return fail(key.error());

    plugins_.context = &context_;
    plugins_.runtime = runtime_.get();
    plugins_.download_names = std::make_shared<DownloadNames>();
    plugins_.quit = [this](int status) { quit(status); };
    plugins_.restart = [this] { return restart(); };
    plugins_.opener_enabled = opener;
    plugins_.credentials_enabled = credentials;
    // This queue and the updater below are made only when their feature is on.
    if (credentials) plugins_.credential_queue = std::make_shared<bridge::SerialQueue>(*runtime_);
    plugins_.updater_enabled = updater;
    if (updater)
        plugins_.updater =
            std::make_shared<Updater>(updater_options(context_, automation_, program_));
    plugins_.emit = [this](std::string_view event, std::string payload) {
        emit(event, std::move(payload));
    };
    plugins_.process_enabled = process;

    // `key` is moved from here on; the bridge script below reads intake_.key instead.
    intake_.key = std::move(*key);
    intake_.plugins = &plugins_;
    intake_.handler = hooks_.invoke;
    intake_.app = this;

    WebKitWebsiteDataManager* data = nullptr;
    // Without a folder the session is ephemeral, and WebKit keeps the site's data in memory only.
    if (website_data_dir_.empty()) {
        data = webkit_website_data_manager_new_ephemeral();
    } else {
        auto store = (website_data_dir_ / "data").string();
        auto cache = (website_data_dir_ / "cache").string();
        data = webkit_website_data_manager_new("base-data-directory", store.c_str(),
                                               "base-cache-directory", cache.c_str(), nullptr);
    }
    web_context_ = webkit_web_context_new_with_website_data_manager(data);
    // The web context holds its own reference, so this one is dropped.
    g_object_unref(data);
    settings_ = create_web_settings();
    register_page_scheme(web_context_, context_.assets);
    handle_downloads(
        web_context_, platform::download_dir(), *runtime_, plugins_.download_names,
        [this](std::string_view event, std::string payload) { emit(event, std::move(payload)); });

    content_ = webkit_user_content_manager_new();
    // Connected before the handler is registered, so that no message can arrive unheard. The "ipc"
    // after the colons must match the name registered below.
    g_signal_connect(content_, "script-message-with-reply-received::ipc",
                     G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* message,
                                    WebKitScriptMessageReply* reply, gpointer self) -> gboolean {
                         static_cast<App*>(self)->on_ipc(message, reply);
                         // TRUE tells WebKit that the message is handled, so the reply may be sent
                         // after this callback returns.
                         return TRUE;
                     }),
                     this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, "ipc",
                                                                           nullptr);
    auto source = bridge_script(intake_.key, opener);
    // The bridge goes only into the top frame of the application's own pages, at document start,
    // so it is there before the page's scripts run.
    const char* allow[] = {"app://main/*", nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
    // With no allow list and all frames chosen, this script also runs in embedded frames and on
    // pages from elsewhere.
    WebKitUserScript* frames =
        webkit_user_script_new(kFrameScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, frames);
    webkit_user_script_unref(frames);

    if (automation_) {
        // The end-to-end tests may give the port listing a sysfs tree of their own.
        if (const char* sysfs = std::getenv("BROVIKA_TEST_SYSFS"); sysfs && *sysfs)
            platform::set_serial_sysfs_root(sysfs);
        if (const char* dev = std::getenv("BROVIKA_TEST_DEV"); dev && *dev)
            platform::set_serial_dev_root(dev);
        // Remote control through the inspector port: only with the explicit flag.
        enable_automation(web_context_, context_.version,
                          {[this] {
                               // view_ is null before the first window and after it was closed, so
                               // a window is made on demand.
                               if (!view_) create_main_window();
                               return view_;
                           },
                           [this] { return create_secondary_view(); }});
    }
    return {};
}

// The window exists before the setup hook runs, so the hook can already give it a menu bar. An
// error in the hook ends the process with status 1.
void App::ready() {
    create_main_window();
    if (!hooks_.setup) return;
    guarded([&] { hooks_.setup(*this); },
            [](std::string_view error) {
                exit_process(1, "error while setting up the application: " + std::string(error));
            });
}

void App::create_main_window() {
    auto made =
        shell::create_main_window(context_.window, web_context_, settings_, content_, automation_);
    window_ = made.window;
    menu_slot_ = made.menu_slot;
    view_ = made.view;
    guard_navigation(view_, [this](std::string url) { open_external(std::move(url)); });
    // The handler's id is kept so that finish can disconnect it.
    destroy_handler_ =
        g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                             auto* app = static_cast<App*>(self);
                             // The widgets are going away, so the pointers are cleared before
                             // quit; the methods that use them later test for null.
                             app->window_ = nullptr;
                             app->menu_slot_ = nullptr;
                             app->view_ = nullptr;
                             guard_task("window closed", [app] { app->quit(0); });
                         }),
                         this);

    std::string uri = std::string(kAppOrigin) + "/" + context_.window.page;
    webkit_web_view_load_uri(view_, uri.c_str());
    gtk_widget_show_all(GTK_WIDGET(window_));
    gtk_widget_grab_focus(GTK_WIDGET(view_));
}

// This view gets the shared web context and settings but not content_, which carries the bridge
// script and the ipc handler. It is not stored in view_ either, so events do not go to it.
WebKitWebView* App::create_secondary_view() {
    auto* view = shell::create_secondary_view(context_.window, web_context_, settings_);
    guard_navigation(view, [this](std::string url) { open_external(std::move(url)); });
    return view;
}

void App::set_menu_bar(GtkWidget* menu_bar) {
    // Without a window there is no slot, and the call does nothing.
    if (menu_slot_) shell::set_menu_bar(menu_slot_, menu_bar);
}

void App::on_ipc(JSCValue* message, WebKitScriptMessageReply* reply) {
    guard_task("command call", [&] {
        // The page's address is read as the message arrives and goes along with it; it is null
        // once the window is gone.
        const char* page = view_ ? webkit_web_view_get_uri(view_) : nullptr;
        take_message(intake_, message, page,
                     reply_responder(reply, jsc_value_get_context(message)));
    });
}

// Only queues the event; deliver_events is what sends it to the page.
void App::emit(std::string_view event, std::string payload_json) {
    events_.push(event, std::move(payload_json));
}

// A batch that finds no window, or a page whose address fails the origin check, is dropped and not
// kept for later.
void App::deliver_events(const std::vector<std::string>& batch) {
    if (!view_) return;
    const char* uri = webkit_web_view_get_uri(view_);
    if (!uri || !is_trusted_origin(uri)) return;
    // Each call wakes the web process, so a busy stream of events costs one call per main-loop
    // turn rather than one per event. WebKit takes no arrays as arguments, so the texts go as an
    // object keyed by their positions.
    GVariantBuilder events;
    g_variant_builder_init(&events, G_VARIANT_TYPE_VARDICT);
    // Two events become {"0": first, "1": second} with a count of 2, which gives the range of keys
    // to read.
    for (std::size_t i = 0; i < batch.size(); ++i)
        g_variant_builder_add(&events, "{sv}", std::to_string(i).c_str(),
                              g_variant_new_string(batch[i].c_str()));
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert_value(&args, "events", g_variant_builder_end(&events));
    g_variant_dict_insert(&args, "count", "i", static_cast<gint32>(batch.size()));
    // The -1 marks the script as a terminated string. No callback is given, so the outcome of the
    // call is not looked at.
    webkit_web_view_call_async_javascript_function(view_, kDispatchBody, -1,
                                                   g_variant_dict_end(&args), nullptr, nullptr,
                                                   nullptr, nullptr, nullptr);
}

void App::post(std::function<void()> task) { post_to_main(std::move(task)); }

void App::quit(int status) {
    // Only the first call counts: a quit(1) after a quit(0) leaves the status at 0.
    if (quitting_.exchange(true)) return;
    exit_status_ = status;
    // Posted rather than called directly, because GTK may be used only from the main thread.
    // gtk_main_quit needs a running loop, hence the level check.
    post_to_main([] {
        if (gtk_main_level() > 0) gtk_main_quit();
    });
}

void App::present_window() {
    BROVIKA_EVENT(log::Level::Info, log::kTargetLib, "another start presents the running window");
    if (window_) gtk_window_present(window_);
}

void App::dispatch_menu_event(std::string_view id) {
    // The task guard keeps an error in the hook apart from the menu signal that led here.
    if (hooks_.menu) guard_task("menu event", [&] { hooks_.menu(*this, id); });
}

void App::finish() {
    // No application code runs from here: states stay as they are and end with the process.
    if (window_) {
        // Disconnected first, so that a destroy during shutdown no longer calls into this object.
        g_signal_handler_disconnect(window_, destroy_handler_);
        gtk_widget_hide(GTK_WIDGET(window_));
    }
    exit_process(exit_status_.load());
}

// Returns only when the restart failed. Output is flushed first because replacing the process
// discards unwritten stdio buffers. The descriptors from 3 up are marked close-on-exec rather than
// closed, so they still work if the process has to go on.
Error App::restart() {
    std::fflush(nullptr);
    // Nothing of this process (sockets to the web processes, the database file) may leak
    // into the new image.
    syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
    return restart_program(program_, argv_);
}

void App::open_external(std::string url) {
    if (!plugins_.opener.open_url) return;
    // Opening a link may block, so it runs off the main loop. The task owns copies of the function
    // and the address and does not touch the App.
    runtime_->spawn_blocking([open = plugins_.opener.open_url, u = std::move(url)] {
        if (auto r = open(u); !r)
            BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "could not open link",
                          {"error", log::quoted(r.error().message())});
    });
}

}  // namespace brovika::shell
