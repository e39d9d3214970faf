#pragma once
// Configures the application before it starts: plugins, managed states, hooks. run() then
// creates the context, builds the application and runs the window's event loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bridge/invoke.hpp"
#include "bridge/state.hpp"
#include "shell/app.hpp"

namespace brovika::shell {

// The product's flags: only --automation (WebDriver control), off by default.
struct Options {
    bool automation = false;
};

// Reads the flags. Any other argument stops the process with a usage message and status 2, before
// anything is created.
Options parse_options(int argc, char** argv);

class Builder {
public:
    Builder(const Options& options, int argc, char** argv);

    // Registers a managed state; false when one of that type is present (the new one is
    // released).
    template <class T>
    bool manage(std::shared_ptr<T> value) {
        return states_->manage(std::move(value));
    }

    // The opener plugin ("plugin:opener|open_url", "plugin:opener|reveal_item_in_dir") and its
    // link-interception script.
    Builder& plugin_opener(OpenerFunctions functions = system_opener());
    // The signed-update plugin, configured from the context's updater settings.
    Builder& plugin_updater();
    // "plugin:credentials|get" {name}, "|set" {name, secret}, "|delete" {name} and "|clear_all":
    // secrets of the current user for this data folder, kept in the platform's protected
    // storage.
    Builder& plugin_credentials(CredentialFunctions functions);
    // "plugin:process|exit" {code} and "plugin:process|restart".
    Builder& plugin_process();

    Builder& on_menu_event(std::function<void(App&, std::string_view id)> handler);
    Builder& setup(std::function<void(App&)> hook);
    Builder& invoke_handler(bridge::InvokeHandler handler);
    // Where the web view keeps its storage (local storage, caches). Unset: nothing persists.
    Builder& website_data_dir(std::filesystem::path dir);
    // Owns `id` on the session bus once the display is open; another start that asks presents
    // this program's window. Unset: no id is claimed.
    Builder& application_id(std::string id);

    bool automation() const { return automation_; }

    // Creates the context (8 MiB thread), builds, runs the loop and exits with its status.
    [[noreturn]] void run();

private:
    int argc_;
    char** argv_;
    bool automation_ = false;
    std::unique_ptr<bridge::StateRegistry> states_ = std::make_unique<bridge::StateRegistry>();
    App::Hooks hooks_;
    OpenerFunctions opener_functions_;
    CredentialFunctions credential_functions_;
    bool opener_ = false;
    bool credentials_ = false;
    bool updater_ = false;
    bool process_ = false;
    std::filesystem::path website_data_dir_;
    std::string application_id_;
};

}  // namespace brovika::shell
