#include "app/setup.hpp"

#include "app/menu.hpp"
#include "core/log.hpp"
#include "hardware/supervisor.hpp"
#include "shell/app.hpp"

namespace brovika {
namespace {

// The device side hooks in here: the discovery candidate map and the discovery loop on the
// runtime, then the DiscoveryService, UsbConnectionManager and HardwareSupervisor states, each
// registered with app.states().manage(...) so a state present already is kept.
void start_device_side(shell::App& app) {
    hardware::SessionEnv env;
    env.emit = [&app](std::string_view event, std::string payload) {
        app.emit(event, std::move(payload));
    };
    app.states().manage(std::make_shared<hardware::HardwareSupervisor>(std::move(env)));
}

}  // namespace

void install_menu(const BuildMenuFn& build, const SetMenuFn& set) {
    auto bar = build();
    if (!bar) {
        BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "build_menu failed",
                      {"error", bar.error().message()});
        return;
    }
    if (auto done = set(*bar); !done) {
        BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "set_menu failed",
                      {"error", done.error().message()});
    }
}

void setup_app(shell::App& app) {
    install_menu([&app] { return build_menu(app); },
                 [&app](GtkWidget* bar) -> Result<void> {
                     if (!app.window()) return fail("main window not found");
                     app.set_menu_bar(bar);
                     return {};
                 });
    start_device_side(app);
}

}  // namespace brovika
