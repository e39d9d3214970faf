#pragma once
// GLib's structured log (GLib, GIO, GTK, WebKit, ...) as events of this process's stream.
#include "core/log.hpp"

namespace brovika::log {

// Installs the GLib log writer: each record becomes an event whose target is its log domain
// ("glib" when it has none) at the matching level. Records more verbose than max_level are
// dropped before anything is formatted; a fatal record also stops the process. GLib accepts
// one writer per process: false when the bridge is installed already.
bool install_glib_bridge(Level max_level);

}  // namespace brovika::log
