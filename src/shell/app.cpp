#include "shell/app.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/log.hpp"
#include "platform/opener.hpp"
#include "shell/bridge_script.hpp"
#include "shell/builder.hpp"
#include "shell/security.hpp"

namespace brovika::shell {
namespace {

constexpr std::string_view kTarget = log::kTargetLib;

template <class F>
void guarded(F&& f, std::string_view what) {
    // Exceptions must not unwind through GLib's C frames.
    try {
        f();
    } catch (const std::exception& e) {
        BROVIKA_EVENT(log::Level::Error, kTarget, "main-loop task failed",
                      {"task", std::string(what)}, {"error", log::quoted(e.what())});
    } catch (...) {
        BROVIKA_EVENT(log::Level::Error, kTarget, "main-loop task failed",
                      {"task", std::string(what)}, {"error", "\"unknown exception\""});
    }
}

// Schedules `task` on the default main context at default priority, from any thread.
void post_to_main(std::function<void()> task) {
    using Task = std::function<void()>;
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        [](gpointer p) -> gboolean {
            guarded(*static_cast<Task*>(p), "posted");
            return G_SOURCE_REMOVE;
        },
        new Task(std::move(task)), [](gpointer p) { delete static_cast<Task*>(p); });
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

std::string string_property(JSCValue* object, const char* name, bool* is_string) {
    JSCValue* v = jsc_value_object_get_property(object, name);
    std::string out;
    *is_string = v && jsc_value_is_string(v);
    if (*is_string) {
        char* s = jsc_value_to_string(v);
        out = s;
        g_free(s);
    }
    if (v) g_object_unref(v);
    return out;
}

// The reply handle of one call, kept until its answer is sent on the main thread.
struct PendingReply {
    PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
        : reply(webkit_script_message_reply_ref(r)), js(JSC_CONTEXT(g_object_ref(c))) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    WebKitScriptMessageReply* reply;
    JSCContext* js;
    ~PendingReply() {
        webkit_script_message_reply_unref(reply);
        g_object_unref(js);
    }
};

void send_answer(PendingReply& pending, const Answer& answer) {
    if (!answer.ok) {
        webkit_script_message_reply_return_error_message(pending.reply, answer.text.c_str());
        return;
    }
    JSCValue* value = jsc_value_new_from_json(pending.js, answer.text.c_str());
    if (JSCException* ex = jsc_context_get_exception(pending.js)) {
        (void)ex;
        jsc_context_clear_exception(pending.js);
        if (value) g_object_unref(value);
        value = nullptr;
    }
    if (!value) {
        BROVIKA_EVENT(log::Level::Error, kTarget, "command answered invalid JSON");
        webkit_script_message_reply_return_error_message(
            pending.reply, "internal error: the command answered invalid JSON");
        return;
    }
    webkit_script_message_reply_return_value(pending.reply, value);
    g_object_unref(value);
}

Responder responder_for(WebKitScriptMessageReply* reply, JSCContext* js) {
    auto pending = std::make_shared<PendingReply>(reply, js);
    return Responder([pending](Answer answer) mutable {
        // g_main_context_invoke runs at once when already on the main thread (a synchronous
        // answer inside the message handler), else on the next loop iteration. Either way the
        // JSC value is made and the reply handle released on the main thread.
        struct Job {
            std::shared_ptr<PendingReply> pending;
            Answer answer;
        };
        auto* job = new Job{std::move(pending), std::move(answer)};
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
                auto* j = static_cast<Job*>(p);
                send_answer(*j->pending, j->answer);
                return G_SOURCE_REMOVE;
            },
            job, [](gpointer p) { delete static_cast<Job*>(p); });
    });
}

GBytes* bytes_of(std::string body) {
    auto* owned = new std::string(std::move(body));
    return g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        owned);
}

}  // namespace

App::App(Context context, std::unique_ptr<StateRegistry> states, Hooks hooks, bool automation,
         std::filesystem::path website_data_dir, int argc, char** argv)
    : context_(std::move(context)),
      states_(std::move(states)),
      runtime_(std::make_unique<Runtime>()),
      hooks_(std::move(hooks)),
      automation_(automation),
      website_data_dir_(std::move(website_data_dir)),
      argc_(argc),
      argv_(argv) {}

Result<void> App::build(bool opener, bool updater, bool process) {
    auto key = make_invoke_key();
    if (!key) return fail(key.error());
    invoke_key_ = std::move(*key);

    plugins_.context = &context_;
    plugins_.runtime = runtime_.get();
    plugins_.quit = [this](int status) { quit(status); };
    plugins_.restart = [this] { return restart(); };
    plugins_.opener_enabled = opener;
    plugins_.updater_enabled = updater;
    plugins_.process_enabled = process;

    WebKitWebsiteDataManager* data = nullptr;
    if (website_data_dir_.empty()) {
        data = webkit_website_data_manager_new_ephemeral();
    } else {
        auto store = (website_data_dir_ / "data").string();
        auto cache = (website_data_dir_ / "cache").string();
        data = webkit_website_data_manager_new("base-data-directory", store.c_str(),
                                               "base-cache-directory", cache.c_str(), nullptr);
    }
    web_context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);

    webkit_web_context_register_uri_scheme(web_context_, "app", &App::on_scheme, this, nullptr);
    auto* security = webkit_web_context_get_security_manager(web_context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, "app");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");

    content_ = webkit_user_content_manager_new();
    g_signal_connect(content_, "script-message-with-reply-received::ipc",
                     G_CALLBACK(&App::on_ipc_signal), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, "ipc",
                                                                           nullptr);
    auto source = bridge_script(invoke_key_, opener);
    const char* allow[] = {"app://main/*", nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);

    if (automation_) {
        // Remote control through the inspector port: only with the explicit flag.
        webkit_web_context_set_automation_allowed(web_context_, TRUE);
        g_signal_connect(web_context_, "automation-started",
                         G_CALLBACK(&App::on_automation_started), this);
    }
    return {};
}

void App::ready() {
    create_main_window();
    if (hooks_.setup) {
        try {
            hooks_.setup(*this);
        } catch (const std::exception& e) {
            std::fflush(stdout);
            std::fprintf(stderr, "error while setting up the application: %s\n", e.what());
            std::_Exit(1);
        }
    }
}

void App::create_main_window() {
    const auto& cfg = context_.window;
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_set_name(GTK_WIDGET(window_), cfg.label.c_str());
    gtk_window_set_title(window_, cfg.title.c_str());
    gtk_window_set_default_size(window_, cfg.width, cfg.height);
    GdkGeometry hints{};
    hints.min_width = cfg.min_width;
    hints.min_height = cfg.min_height;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);

    auto* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    menu_slot_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), menu_slot_, FALSE, FALSE, 0);

    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_,
                                         "user-content-manager", content_,
                                         "is-controlled-by-automation", automation_, nullptr));
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&App::on_decide_policy), this);
    // Script window.close() and WebDriver's close/quit arrive here.
    g_signal_connect_swapped(view_, "close", G_CALLBACK(gtk_widget_destroy), window_);
    g_signal_connect(
        view_, "web-process-terminated",
        G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
            BROVIKA_EVENT(log::Level::Error, kTarget, "web process ended",
                          {"reason", std::to_string(static_cast<int>(reason))});
        }),
        nullptr);
    gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(view_), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box);

    destroy_handler_ =
        g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                             auto* app = static_cast<App*>(self);
                             app->window_ = nullptr;
                             app->view_ = nullptr;
                             app->quit(0);
                         }),
                         this);

    std::string uri = std::string(kAppOrigin) + "/" + cfg.page;
    webkit_web_view_load_uri(view_, uri.c_str());
    gtk_widget_show_all(GTK_WIDGET(window_));
    gtk_widget_grab_focus(GTK_WIDGET(view_));
}

GtkWidget* App::create_secondary_view() {
    // A further browsing context that WebDriver asked for: no bridge, same storage.
    auto* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_,
                                         "is-controlled-by-automation", TRUE, nullptr));
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), context_.window.width, context_.window.height);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "decide-policy", G_CALLBACK(&App::on_decide_policy), this);
    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
    gtk_widget_show_all(window);
    return view;
}

void App::set_menu_bar(GtkWidget* menu_bar) {
    if (!menu_slot_) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu_slot_));
    for (GList* c = children; c; c = c->next) gtk_widget_destroy(GTK_WIDGET(c->data));
    g_list_free(children);
    if (menu_bar) {
        gtk_box_pack_start(GTK_BOX(menu_slot_), menu_bar, FALSE, FALSE, 0);
        gtk_widget_show_all(menu_slot_);
    }
}

void App::emit(std::string_view event, std::string payload_json) {
    post([this, name = std::string(event), payload = std::move(payload_json)] {
        if (!view_) return;
        const char* uri = webkit_web_view_get_uri(view_);
        if (!uri || !is_trusted_origin(uri)) return;
        GVariantDict args;
        g_variant_dict_init(&args, nullptr);
        g_variant_dict_insert(&args, "event", "s", name.c_str());
        g_variant_dict_insert(&args, "payload", "s", payload.c_str());
        webkit_web_view_call_async_javascript_function(view_, kDispatchBody, -1,
                                                       g_variant_dict_end(&args), nullptr, nullptr,
                                                       nullptr, nullptr, nullptr);
    });
}

void App::post(std::function<void()> task) { post_to_main(std::move(task)); }

void App::quit(int status) {
    if (quitting_.exchange(true)) return;
    exit_status_ = status;
    post_to_main([] {
        if (gtk_main_level() > 0) gtk_main_quit();
    });
}

void App::dispatch_menu_event(std::string_view id) {
    if (hooks_.menu) guarded([&] { hooks_.menu(*this, id); }, "menu event");
}

void App::finish() {
    // No application code runs from here: states stay as they are and end with the process.
    if (window_) {
        g_signal_handler_disconnect(window_, destroy_handler_);
        gtk_widget_hide(GTK_WIDGET(window_));
    }
    std::fflush(nullptr);
    std::_Exit(exit_status_.load());
}

Error App::restart() {
    std::fflush(nullptr);
    // Nothing of this process (sockets to the web processes, the database file) may leak
    // into the new image.
    syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
    execv("/proc/self/exe", argv_);
    return Error(os_error_text(errno));
}

void App::open_external(std::string url) {
    if (!plugins_.opener.open_url) return;
    runtime_->spawn_blocking([open = plugins_.opener.open_url, u = std::move(url)] {
        if (auto r = open(u); !r)
            BROVIKA_EVENT(log::Level::Warn, kTarget, "could not open link",
                          {"error", log::quoted(r.error().message())});
    });
}

void App::on_scheme(WebKitURISchemeRequest* request, gpointer self) {
    auto* app = static_cast<App*>(self);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    AssetResponse asset;
    if (uri && is_trusted_origin(uri)) {
        asset = serve_asset(app->context_.assets, webkit_uri_scheme_request_get_path(request));
    } else {
        asset.status = 404;
        asset.mime = "text/plain; charset=utf-8";
        asset.body = "not found";
    }
    auto size = static_cast<gint64>(asset.body.size());
    GBytes* bytes = bytes_of(std::move(asset.body));
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(response, asset.status,
                                          asset.status == 200 ? "OK" : nullptr);
    webkit_uri_scheme_response_set_content_type(response, asset.mime.c_str());
    if (!asset.headers.empty()) {
        // Setting headers replaces the content type given above, and with nosniff a style
        // sheet without one is dropped; so it travels in the headers too.
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Content-Type", asset.mime.c_str());
        for (const auto& [name, value] : asset.headers)
            soup_message_headers_append(headers, name.c_str(), value.c_str());
        webkit_uri_scheme_response_set_http_headers(response, headers);
    }
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
}

gboolean App::on_ipc_signal(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self) {
    static_cast<App*>(self)->on_ipc(message, reply);
    return TRUE;
}

void App::on_ipc(JSCValue* message, WebKitScriptMessageReply* reply) {
    Invoke call;
    call.app = this;
    call.responder = responder_for(reply, jsc_value_get_context(message));

    auto refuse = [&](const char* reason, const char* text) {
        BROVIKA_EVENT(log::Level::Warn, kTarget, "refused IPC call", {"reason", reason});
        call.responder.reject(text);
    };

    const char* page = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    if (!page || !is_trusted_origin(page))
        return refuse("origin", "IPC refused: the calling page is not the application's page");
    if (!jsc_value_is_object(message)) return refuse("malformed", "IPC refused: malformed message");
    bool is_string = false;
    std::string key = string_property(message, "key", &is_string);
    if (!is_string || !invoke_key_matches(invoke_key_, key))
        return refuse("key", "IPC refused: invalid invoke key");
    call.cmd = string_property(message, "cmd", &is_string);
    if (!is_string) return refuse("malformed", "IPC refused: the command name must be a string");

    JSCValue* bytes = jsc_value_object_get_property(message, "bytes");
    JSCValue* args = jsc_value_object_get_property(message, "args");
    if (bytes && jsc_value_is_string(bytes)) {
        char* text = jsc_value_to_string(bytes);
        gsize length = 0;
        guchar* data = g_base64_decode(text, &length);
        call.bytes.emplace(data, data + length);
        g_free(data);
        g_free(text);
    } else if (args && !jsc_value_is_undefined(args)) {
        char* json = jsc_value_to_json(args, 0);
        if (json) call.args_json = json;
        g_free(json);
    }
    if (bytes) g_object_unref(bytes);
    if (args) g_object_unref(args);

    dispatch(call);
}

void App::dispatch(Invoke& call) {
    std::string name = call.cmd;
    try {
        if (name.starts_with(kPluginPrefix)) {
            if (handle_plugin(plugins_, call)) return;
        } else if (hooks_.invoke && hooks_.invoke(call)) {
            return;
        }
    } catch (const std::exception& e) {
        BROVIKA_EVENT(log::Level::Error, kTarget, "command failed unexpectedly",
                      {"cmd", log::quoted(name)}, {"error", log::quoted(e.what())});
        call.responder.reject("internal error: " + std::string(e.what()));
        return;
    }
    call.responder.reject("Command " + name + " not found");
}

gboolean App::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* app = static_cast<App*>(self);
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string_view target = uri ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_internal_navigation(target))
        return FALSE;
    // The view never leaves the application; a link the user followed opens in the system's
    // handler instead, anything else is just dropped.
    bool followed =
        webkit_navigation_action_is_user_gesture(action) ||
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    if (followed && platform::is_openable_url(target)) app->open_external(std::string(target));
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

void App::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                gpointer self) {
    auto* app = static_cast<App*>(self);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "brovika");
    unsigned major = 0, minor = 0, micro = 0;
    std::sscanf(app->context_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info, major, minor, micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&App::on_create_web_view), self);
}

WebKitWebView* App::on_create_web_view(WebKitAutomationSession*, gpointer self) {
    auto* app = static_cast<App*>(self);
    if (!app->view_) app->create_main_window();
    if (!app->main_view_handed_out_) {
        app->main_view_handed_out_ = true;
        return app->view_;
    }
    return WEBKIT_WEB_VIEW(app->create_secondary_view());
}

// ---- Builder ----

Builder::Builder(int argc, char** argv) : argc_(argc), argv_(argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--automation") {
            automation_ = true;
        } else {
            std::fprintf(stderr,
                         "brovika: unknown argument \"%s\"\nusage: brovika [--automation]\n",
                         argv[i]);
            std::exit(2);
        }
    }
}

Builder& Builder::plugin_opener(OpenerFunctions functions) {
    opener_ = true;
    opener_functions_ = std::move(functions);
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
Builder& Builder::invoke_handler(InvokeHandler handler) {
    hooks_.invoke = std::move(handler);
    return *this;
}
Builder& Builder::website_data_dir(std::filesystem::path dir) {
    website_data_dir_ = std::move(dir);
    return *this;
}

void Builder::run() {
    Context context = create_context_or_exit();

    auto stop = [](const std::string& why) {
        std::fflush(stdout);
        std::fprintf(stderr, "error while running brovika application: %s\n", why.c_str());
        std::exit(1);
    };
    g_set_prgname("brovika");
    g_set_application_name(context.window.title.c_str());
    if (!gtk_init_check(nullptr, nullptr)) stop("cannot open the display");

    // Lives until the process ends: nothing tears the application down.
    auto* app = new App(std::move(context), std::move(states_), std::move(hooks_), automation_,
                        website_data_dir_, argc_, argv_);
    app->plugins_.opener = std::move(opener_functions_);
    if (auto built = app->build(opener_, updater_, process_); !built)
        stop(built.error().detailed());

    g_idle_add_full(
        G_PRIORITY_HIGH,
        [](gpointer p) -> gboolean {
            static_cast<App*>(p)->ready();
            return G_SOURCE_REMOVE;
        },
        app, nullptr);
    gtk_main();
    app->finish();
}

}  // namespace brovika::shell
