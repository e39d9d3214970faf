#pragma once
// The setup hook: runs once when the window exists, before the loop serves anything else.
#include <functional>

#include <gtk/gtk.h>

#include "core/error.hpp"
#include "discovery/service.hpp"
#include "hardware/session.hpp"

namespace brovika::shell {
class App;
}
namespace brovika::bridge {
class StateRegistry;
}

namespace brovika {

// Builds and sets the window menu, registers the device side's managed states, queues the
// database's check at start first on its strand and starts the discovery loop on the runtime. Never
// fails: a menu that cannot be built or set is logged as a warning and start-up goes on.
void setup_app(shell::App& app);

// The menu step on its own: "build_menu failed" or "set_menu failed" warnings with `error`.
using BuildMenuFn = std::function<Result<GtkWidget*>()>;
using SetMenuFn = std::function<Result<void>(GtkWidget*)>;
void install_menu(const BuildMenuFn& build, const SetMenuFn& set);

// The device step on its own: registers a DiscoveryService over a new, empty candidate map, an
// UsbConnectionManager with no connection and a HardwareSupervisor, both emitting through `emit`. A
// state whose type is present already stays as it is. Answers the map's other reference, the
// one the discovery loop works on.
discovery::CandidatesHandle register_device_states(bridge::StateRegistry& states,
                                                   hardware::EventSink emit);

}  // namespace brovika
