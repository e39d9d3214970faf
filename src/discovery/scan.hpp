#pragma once
// The discovery scan and the task that runs it: the USB serial ports are listed, fingerprinted
// and compared with the candidates of the previous scan; every change reaches the page as
// "discovery:device-found" or "discovery:device-lost".
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include "core/error.hpp"
#include "discovery/service.hpp"
#include "hardware/session.hpp"
#include "platform/serial_port.hpp"

namespace brovika::discovery {

using PortListing = Result<std::vector<platform::SerialPortInfo>>;
using PortLister = std::function<PortListing()>;

// The candidates the passes find in one listing. BLE, MODBUS and Phidget have no passes of
// their own yet: only USB serial ports are found.
CandidateMap candidates_from_listing(const std::vector<platform::SerialPortInfo>& ports);

// Compares one listing with the shared map, emits the changes and replaces the map, all under
// the map's lock. A listing that failed is logged and changes nothing: one bad read of the port
// list must not announce every device lost (and end a connection to it).
void apply_listing(SharedCandidates& shared, const PortListing& listing,
                   const hardware::EventSink& emit);

// One scan: lists the ports through `list` on the calling thread, then applies the listing.
void scan_devices(SharedCandidates& shared, const PortLister& list,
                  const hardware::EventSink& emit);

struct LoopEnv {
    PortLister list_ports;  // the system's ports when empty
    hardware::EventSink emit = [](std::string_view, std::string) {};
    std::chrono::milliseconds period{5000};
};

// A scan at once, then one every period from the end of the first; ticks that fall due during a
// slow scan follow straight after it. The listing runs on the blocking pool, the rest on the
// workers. The loop keeps itself alive; the application never stops it.
class DiscoveryLoop : public std::enable_shared_from_this<DiscoveryLoop> {
public:
    using Executor = boost::asio::thread_pool::executor_type;

    static std::shared_ptr<DiscoveryLoop> start(CandidatesHandle candidates, LoopEnv env,
                                                Executor workers, Executor blocking);

    // No scan starts after this (for tests, whose runtime must be able to drain).
    void stop();

    DiscoveryLoop(CandidatesHandle candidates, LoopEnv env, Executor workers, Executor blocking);

private:
    void scan();
    void scanned(PortListing listing);

    CandidatesHandle candidates_;
    LoopEnv env_;
    boost::asio::strand<Executor> strand_;
    Executor blocking_;
    boost::asio::steady_timer timer_;
    std::atomic<bool> stopped_{false};
    bool first_ = true;
};

}  // namespace brovika::discovery
