#pragma once
// The running application: one GTK window "main" with a WebKitGTK view showing the embedded
// user interface, the command bridge and event delivery. The pieces live beside it: window,
// page server, message intake and reply, navigation policy, automation.
//
// Page side (injected into app://main/ only): window.__BROVIKA__ is frozen and has
//   invoke(cmd, args?) -> Promise: resolves with the command's JSON result, its object members
//     in the order the command wrote them; rejects with the error text itself (a string).
//     args is any JSON-serialisable value, or an ArrayBuffer / typed array, which arrives as
//     Invoke::bytes.
//   listen(event, handler) -> unlisten(): handler(payload) is called with the event's payload
//     (the parsed JSON value, e.g. a string for "menu:navigate"), not a wrapper object.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "bridge/invoke.hpp"
#include "bridge/runtime.hpp"
#include "bridge/state.hpp"
#include "shell/context.hpp"
#include "shell/event_batch.hpp"
#include "shell/intake.hpp"
#include "shell/plugins.hpp"

namespace brovika::shell {

class Builder;

class App {
public:
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Main thread only.
    GtkWindow* window() const { return window_; }
    WebKitWebView* view() const { return view_; }
    // Puts `menu_bar` above the view, replacing the previous one.
    void set_menu_bar(GtkWidget* menu_bar);

    // Any thread. Delivers the event to the page's listeners on the main loop, with every other
    // event queued by then in one call (each listener still gets each event on its own, in
    // order); names and payloads travel as call arguments, never as script text. Dropped while
    // the view shows no page of the application. `payload_json` must be JSON (a string payload
    // is a JSON string).
    void emit(std::string_view event, std::string payload_json);
    // Any thread. Runs `task` on the main loop.
    void post(std::function<void()> task);
    // Any thread. Ends the event loop; the process exits with `status` (the first request wins).
    void quit(int status);
    // Main thread. Brings the window to the front (a second start asked for it).
    void present_window();
    // Main thread. Hands a menu item's id to the menu-event handler.
    void dispatch_menu_event(std::string_view id);

    bridge::StateRegistry& states() { return *states_; }
    bridge::Runtime& runtime() { return *runtime_; }
    const Context& context() const { return context_; }
    bool automation() const { return automation_; }

private:
    friend class Builder;
    struct Hooks {
        std::function<void(App&, std::string_view)> menu;
        std::function<void(App&)> setup;
        bridge::InvokeHandler invoke;
    };
    App(Context context, std::unique_ptr<bridge::StateRegistry> states, Hooks hooks,
        bool automation, std::filesystem::path website_data_dir, int argc, char** argv);

    // Web context, scheme, bridge, automation. Before the loop runs.
    Result<void> build(bool opener, bool credentials, bool updater, bool process);
    // Window "main" and its view, then the setup hook. First thing in the loop.
    void ready();
    // After the loop: hides the window and leaves with the quit status.
    [[noreturn]] void finish();

    void create_main_window();
    WebKitWebView* create_secondary_view();
    void on_ipc(JSCValue* message, WebKitScriptMessageReply* reply);
    // Main thread: one batch of events (name, payload, ...) to the page in one call.
    void deliver_events(const std::vector<std::string>& batch);
    Error restart();
    void open_external(std::string url);

    Context context_;
    std::unique_ptr<bridge::StateRegistry> states_;
    std::unique_ptr<bridge::Runtime> runtime_;
    Hooks hooks_;
    bool automation_ = false;
    std::filesystem::path website_data_dir_;
    int argc_ = 0;
    char** argv_ = nullptr;
    std::filesystem::path program_;  // the program file, for restarts and updates

    PluginHost plugins_;
    Intake intake_;
    EventBatch events_{[this](std::vector<std::string> batch) { deliver_events(batch); }};
    WebKitWebContext* web_context_ = nullptr;
    WebKitSettings* settings_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    GtkWindow* window_ = nullptr;
    GtkWidget* menu_slot_ = nullptr;
    WebKitWebView* view_ = nullptr;
    gulong destroy_handler_ = 0;
    std::atomic<bool> quitting_{false};
    std::atomic<int> exit_status_{0};
};

}  // namespace brovika::shell
