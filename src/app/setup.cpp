#include "app/setup.hpp"

#include "app/menu.hpp"
#include "connections/usb_connection.hpp"
#include "core/log.hpp"
#include "hardware/supervisor.hpp"
#include "shell/app.hpp"
#include "shell/state.hpp"

namespace brovika {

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

discovery::CandidatesHandle register_device_states(shell::StateRegistry& states,
                                                   hardware::EventSink emit) {
    auto candidates = discovery::make_candidates();
    states.manage(std::make_shared<discovery::DiscoveryService>(candidates));
    states.manage(std::make_shared<connections::UsbConnectionManager>());
    hardware::SessionEnv env;
    env.emit = std::move(emit);
    states.manage(std::make_shared<hardware::HardwareSupervisor>(std::move(env)));
    return candidates;
}

void setup_app(shell::App& app) {
    install_menu([&app] { return build_menu(app); },
                 [&app](GtkWidget* bar) -> Result<void> {
                     if (!app.window()) return fail("main window not found");
                     app.set_menu_bar(bar);
                     return {};
                 });
    // The discovery loop, once it runs, takes the map's other reference from here; until then
    // the service's reference keeps the map alive.
    register_device_states(app.states(), [&app](std::string_view event, std::string payload) {
        app.emit(event, std::move(payload));
    });
}

}  // namespace brovika
