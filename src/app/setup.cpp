/*
 * Wires the application together once its window exists: it installs the menu, registers the
 * device services as managed states and starts the discovery loop on the runtime's pools. One
 * event sink, which forwards to the app, serves the USB manager, the supervisor and the loop. The
 * candidate map is shared too: the registered discovery service and the loop hold handles to the
 * same one.
 */
#include "app/setup.hpp"

#include "app/menu.hpp"
#include "bridge/runtime_pools.hpp"
#include "bridge/state.hpp"
#include "connections/usb_connection.hpp"
#include "core/log.hpp"
#include "db/database.hpp"
#include "discovery/scan.hpp"
#include "hardware/supervisor.hpp"
#include "shell/app.hpp"

namespace brovika {

void install_menu(const BuildMenuFn& build, const SetMenuFn& set) {
    auto bar = build();
    // Returning here keeps `set` from being called without a widget.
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

discovery::CandidatesHandle register_device_states(bridge::StateRegistry& states,
                                                   hardware::EventSink emit) {
    auto candidates = discovery::make_candidates();
    states.manage(std::make_shared<discovery::DiscoveryService>(candidates));
    connections::DriverEnv driver;
    // Copied, not moved, because the supervisor's environment below still needs the sink.
    driver.emit = emit;
    states.manage(std::make_shared<connections::UsbConnectionManager>(std::move(driver)));
    hardware::SessionEnv env;
    env.emit = std::move(emit);
    states.manage(std::make_shared<hardware::HardwareSupervisor>(std::move(env)));
    return candidates;
}

void setup_app(shell::App& app) {
    // First on the strand, before any call of the page: nothing writes before the verdict, and
    // the window's thread does not wait for it.
    if (auto* db = app.states().get<db::Database>())
        app.runtime().spawn_serial([db] { db::check_at_start(*db); });
    install_menu([&app] { return build_menu(app); },
                 [&app](GtkWidget* bar) -> Result<void> {
                     // A missing window becomes an error that install_menu logs as "set_menu
                     // failed".
                     if (!app.window()) return fail("main window not found");
                     app.set_menu_bar(bar);
                     return {};
                 });
    // Captures the app by reference, so the app must outlive every copy of this sink, including
    // those in the states and the loop.
    hardware::EventSink emit = [&app](std::string_view event, std::string payload) {
        app.emit(event, std::move(payload));
    };
    auto candidates = register_device_states(app.states(), emit);
    discovery::LoopEnv env;
    env.emit = std::move(emit);
    // Runs until the process ends; the loop keeps itself alive.
    auto& pools = app.runtime().pools();
    discovery::DiscoveryLoop::start(std::move(candidates), std::move(env),
                                    pools.workers.get_executor(), pools.blocking.get_executor());
}

}  // namespace brovika
