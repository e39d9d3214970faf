#pragma once
// Handlers of the USB-serial TC4 connection commands (state `mgr`).
#include <span>
#include <string>

#include "commands/row.hpp"
#include "connections/usb_connection.hpp"

namespace brovika::commands {

template <>
struct StateKey<connections::UsbConnectionManager> {
    static constexpr std::string_view value = "mgr";
};

struct UsbPortArgs {
    std::string port;
};

// connection_start_usb and connection_stop answer null once the previous driver has ended (the
// join runs on the blocking pool); connection_active_port answers the port or null at once.
std::span<const Row> connections_rows();

}  // namespace brovika::commands
