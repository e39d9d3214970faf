/*
 * Compares each port listing with the candidates of the last one, sends the differences to the
 * event sink and keeps the new map for the next comparison. DiscoveryLoop repeats this in a chain:
 * scan lists the ports on the blocking executor, scanned applies the result on the strand and sets
 * the timer, and the timer calls scan again. The next step is started only by the one before it,
 * so scans of one loop do not overlap.
 */
#include "discovery/scan.hpp"

#include <string>
#include <utility>

#include <boost/asio/post.hpp>

#include "core/log.hpp"
#include "discovery/fingerprints.hpp"

namespace brovika::discovery {

namespace {

constexpr std::string_view kTarget = "kalvetra_brovika_lib::discovery";

std::string candidate_json(const hardware::DiscoveryCandidate& c) {
    json::Writer w;
    hardware::write_discovery_candidate(w, c);
    return w.take();
}

// The sink answers nothing, but a delivery that throws must neither end the scan nor count.
bool deliver(const hardware::EventSink& emit, std::string_view event,
             const hardware::DiscoveryCandidate& c) {
    try {
        emit(event, candidate_json(c));
        return true;
    } catch (const std::exception& e) {
        BROVIKA_EVENT(log::Level::Warn, kTarget, "failed to emit " + std::string(event),
                      {"error", e.what()});
        return false;
    }
}

}  // namespace

CandidateMap candidates_from_listing(const std::vector<platform::SerialPortInfo>& ports) {
    CandidateMap found;
    for (const auto& port : ports) {
        auto c = usb_port_candidate(port);
        // Ports that yield the same id collapse into one entry, and the last one listed wins.
        if (c) found.insert_or_assign(c->id, std::move(*c));
    }
    return found;
}

void apply_listing(SharedCandidates& shared, const PortListing& listing,
                   const hardware::EventSink& emit) {
    if (!listing) {
        BROVIKA_EVENT(log::Level::Warn, kTarget, "USB-serial scan failed",
                      {"error", listing.error().message()});
        return;
    }
    CandidateMap next = candidates_from_listing(*listing);

    // The sink runs under this lock. It must not call DiscoveryService::snapshot on the same
    // thread, as that takes the same non-recursive mutex.
    std::lock_guard lock(shared.mutex);
    std::size_t found = 0;
    std::size_t lost = 0;
    for (const auto& [id, c] : next) {
        if (shared.by_id.contains(id)) continue;
        // A failed delivery is left out of the count and the log, but the map is still replaced
        // below, so the next scan does not send the event again.
        if (!deliver(emit, "discovery:device-found", c)) continue;
        ++found;
        BROVIKA_EVENT(log::Level::Info, kTarget, "device detected", {"id", c.id},
                      {"name", c.display_name});
    }
    for (const auto& [id, c] : shared.by_id) {
        if (next.contains(id)) continue;
        if (!deliver(emit, "discovery:device-lost", c)) continue;
        ++lost;
        BROVIKA_EVENT(log::Level::Info, kTarget, "device lost", {"id", c.id},
                      {"name", c.display_name});
    }
    shared.by_id = std::move(next);
    if (found != 0 || lost != 0)
        BROVIKA_EVENT(log::Level::Debug, kTarget, "discovery scan complete",
                      {"found", std::to_string(found)}, {"lost", std::to_string(lost)},
                      {"total", std::to_string(shared.by_id.size())});
}

void scan_devices(SharedCandidates& shared, const PortLister& list,
                  const hardware::EventSink& emit) {
    apply_listing(shared, list(), emit);
}

DiscoveryLoop::DiscoveryLoop(CandidatesHandle candidates, LoopEnv env, Executor workers,
                             Executor blocking)
    : candidates_(std::move(candidates)),
      env_(std::move(env)),
      strand_(boost::asio::make_strand(workers)),
      blocking_(blocking),
      timer_(strand_) {
    if (!env_.list_ports) env_.list_ports = [] { return platform::list_serial_ports(); };
}

std::shared_ptr<DiscoveryLoop> DiscoveryLoop::start(CandidatesHandle candidates, LoopEnv env,
                                                    Executor workers, Executor blocking) {
    // scan calls shared_from_this, so a shared_ptr must own the loop before the first scan is
    // posted.
    auto loop =
        std::make_shared<DiscoveryLoop>(std::move(candidates), std::move(env), workers, blocking);
    boost::asio::post(loop->strand_, [loop] { loop->scan(); });
    return loop;
}

void DiscoveryLoop::stop() {
    // The flag is set before the cancel is posted, so a scan that begins in between already sees
    // it.
    stopped_.store(true);
    boost::asio::post(strand_, [self = shared_from_this()] { self->timer_.cancel(); });
}

void DiscoveryLoop::scan() {
    if (stopped_.load()) return;
    // Reading sysfs is file work: it stays off the workers.
    boost::asio::post(blocking_, [self = shared_from_this()] {
        PortListing listing = fail("the port listing did not finish");
        try {
            // An exception becomes a failed listing, so the chain still reaches scanned and the
            // next wait is set.
            listing = self->env_.list_ports();
        } catch (const std::exception& e) {
            listing = fail(std::string("the port listing failed: ") + e.what());
        }
        // Back on the strand, where first_ and timer_ are used without a lock.
        boost::asio::post(self->strand_, [self, listing = std::move(listing)]() mutable {
            self->scanned(std::move(listing));
        });
    });
}

void DiscoveryLoop::scanned(PortListing listing) {
    // A listing already under way when stop is called is still applied; only the next wait is left
    // out.
    apply_listing(*candidates_, listing, env_.emit);
    if (stopped_.load()) return;
    if (first_) {
        first_ = false;
        timer_.expires_after(env_.period);
    } else {
        // Counting from the old expiry keeps the rhythm. With a period of 5 s and an expiry at 5
        // s, a scan that ends at 12 s sets 10 s, which fires at once, and the one after aims at 15
        // s.
        timer_.expires_at(timer_.expiry() + env_.period);
    }
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
        // A cancelled wait arrives with an error and ends the chain.
        if (!ec) self->scan();
    });
}

}  // namespace brovika::discovery
