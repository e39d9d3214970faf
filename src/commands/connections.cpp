/*
 * Starts and stops the USB driver through the shared connection manager and tells which port it
 * uses. Start and stop hand their work to the blocking pool and answer null from there; the port
 * query answers directly.
 */
#include "commands/connections.hpp"

#include "bridge/runtime.hpp"

namespace brovika::commands {

namespace {

// Joining a driver waits up to its warm-up: never on a worker.
void on_start(Call& c, connections::UsbConnectionManager& mgr, const UsbPortArgs& a) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    // The task can outlast this handler, so it takes its own copies of the port and the responder;
    // the manager is only referred to and must outlive the task.
    c.runtime()->spawn_blocking([&mgr, port = a.port, responder = c.responder()] {
        mgr.start(port);
        responder.resolve("null");
    });
}

void on_stop(Call& c, connections::UsbConnectionManager& mgr) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    c.runtime()->spawn_blocking([&mgr, responder = c.responder()] {
        mgr.stop();
        responder.resolve("null");
    });
}

void on_active_port(Call& c, connections::UsbConnectionManager& mgr) {
    const auto port = mgr.active_port();
    c.resolve(port ? json_string(*port) : std::string("null"));
}

constexpr Row kRows[] = {
    row<&on_start>("connection_start_usb", Runs::async, arg<&UsbPortArgs::port>("port")),
    row<&on_stop>("connection_stop", Runs::async),
    row<&on_active_port>("connection_active_port", Runs::async),
};

}  // namespace

std::span<const Row> connections_rows() { return kRows; }

}  // namespace brovika::commands
