// Scans over a sysfs tree of the test's own, with the events the page would receive: devices
// found, lost and unchanged, a failed listing, a failed delivery, and the loop that repeats the
// scan.
#include "discovery/scan.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>
#include <set>

#include "core/log.hpp"
#include "discovery/sysfs_tree.hpp"
#include "support/temp_dir.hpp"

namespace brovika::discovery {
namespace {

// Captures the discovery log for the whole process. The first call installs the subscriber, so a
// test has to call this before the scan whose lines it wants; later calls return the same vector,
// which the tests clear to drop what earlier scans wrote.
std::vector<std::string>& log_lines() {
    static std::mutex mutex;
    static std::vector<std::string> lines;
    static std::once_flag once;
    std::call_once(once, [] {
        // Debug level is let through for the discovery target, so checks that a line is absent are
        // not met merely by filtering at a higher level.
        auto filter = log::Filter::parse("kalvetra_brovika_lib::discovery=debug");
        log::install(
            std::make_shared<const log::Subscriber>(*filter, false, [](std::string_view l) {
                // The sink can run on whichever thread logs, so appends are serialized. The vector
                // and mutex are static, which is why the lambda uses them without capturing them.
                std::lock_guard lock(mutex);
                lines.emplace_back(l);
            }));
    });
    return lines;
}

bool logged(std::string_view text) {
    for (const auto& line : log_lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// What the page would receive, in order; waits on a condition for the loop's events.
struct Page {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::pair<std::string, nlohmann::json>> events;

    hardware::EventSink sink() {
        // The sink holds a pointer to this Page, so the Page must outlive whatever scan or loop
        // was given it. The payload is parsed on arrival, so text that is not valid JSON throws
        // back into the code that emits.
        return [this](std::string_view event, std::string payload) {
            std::lock_guard lock(mutex);
            events.emplace_back(event, nlohmann::json::parse(payload));
            cv.notify_all();
        };
    }
    // "found <id>" / "lost <id>", sorted: a scan announces in hash order.
    std::set<std::string> take() {
        std::lock_guard lock(mutex);
        std::set<std::string> seen;
        // The set merges repeated announcements of one device, so a test that cares about
        // duplicates checks events.size() before calling take(). Any event name other than
        // device-found is shown as lost.
        for (const auto& [event, c] : events)
            seen.insert((event == "discovery:device-found" ? "found " : "lost ") +
                        c["id"].get<std::string>());
        // Emptying the list makes each take() cover just the events since the one before.
        events.clear();
        return seen;
    }
    void wait_for(const std::string& id) {
        std::unique_lock lock(mutex);
        // The predicate searches events already received, so an announcement that came before this
        // call is not missed. Nothing is removed, and a later take() still sees it.
        cv.wait(lock, [&] {
            for (const auto& [event, c] : events)
                if (c["id"] == id) return true;
            return false;
        });
    }
};

std::set<std::string> ids(const SharedCandidates& shared) {
    std::set<std::string> out;
    for (const auto& [id, c] : shared.by_id) out.insert(id);
    return out;
}

// Drives one map through three scans: all devices new, nothing changed, one device gone. Each scan
// is compared with the map the previous one left, so the order of the steps matters.
TEST(DiscoveryScan, AnnouncesFoundAndLostDevicesAndNothingElse) {
    testing::TempDir dir("brovika-sysfs");
    SysfsTree sys(dir.path());
    sys.plug_usb("ttyUSB0", "0483", "5741");
    sys.plug_usb("ttyUSB1", "10c4", "ea60", "CP2102 USB to UART");
    sys.plug_usb("ttyACM0", "04d8", "000a");
    sys.plug_pci("ttyS4");
    // The tree is read anew at each call, so plugging and unplugging between scans shows up in the
    // next one.
    const PortLister list = [&] { return platform::list_serial_ports(sys.root()); };
    SharedCandidates shared;
    Page page;
    log_lines().clear();

    scan_devices(shared, list, page.sink());
    {
        // The braces release the lock before take(), which locks the same non-recursive mutex and
        // could not proceed otherwise.
        std::lock_guard lock(page.mutex);
        // Four ports are plugged in, but the PCI one, ttyS4, must raise no event.
        ASSERT_EQ(page.events.size(), 3u);
        for (const auto& [event, c] : page.events) {
            if (c["id"] != "usb-serial:/dev/ttyUSB0") continue;
            EXPECT_EQ(c["confidence"], "known");
            EXPECT_EQ(c["fingerprintId"], "aillio_bullet_r1");
            // The tree holds the id as the text 0483, read as hex; the event carries the number,
            // 1155 in decimal.
            EXPECT_EQ(c["raw"]["usbVid"], 0x0483);
            EXPECT_EQ(c["raw"]["serialPort"], "/dev/ttyUSB0");
        }
    }
    EXPECT_EQ(page.take(), (std::set<std::string>{"found usb-serial:/dev/ttyACM0",
                                                  "found usb-serial:/dev/ttyUSB0",
                                                  "found usb-serial:/dev/ttyUSB1"}));
    EXPECT_TRUE(logged("device detected id=usb-serial:/dev/ttyUSB0 name=Aillio Bullet R1"));

    // The same devices: silence, in events and in the scan's summary.
    log_lines().clear();
    scan_devices(shared, list, page.sink());
    EXPECT_TRUE(page.take().empty());
    EXPECT_FALSE(logged("discovery scan complete"));

    sys.unplug("ttyUSB1");
    scan_devices(shared, list, page.sink());
    {
        std::lock_guard lock(page.mutex);
        ASSERT_EQ(page.events.size(), 1u);
        // The lost event carries the candidate as it was last seen.
        EXPECT_EQ(page.events[0].second["displayName"],
                  "Silicon Labs CP210x \u2014 CP2102 USB to UART");
    }
    EXPECT_EQ(page.take(), std::set<std::string>{"lost usb-serial:/dev/ttyUSB1"});
    // Three devices were known and one was unplugged, so two remain in total.
    EXPECT_TRUE(logged("discovery scan complete found=0 lost=1 total=2"));
    EXPECT_EQ(ids(shared),
              (std::set<std::string>{"usb-serial:/dev/ttyACM0", "usb-serial:/dev/ttyUSB0"}));
}

// A listing that fails is not the same as an empty one: the first says nothing about which devices
// are attached, so it must neither announce losses nor drop entries from the map.
TEST(DiscoveryScan, AFailedListingKeepsTheDevicesItCouldNotSee) {
    testing::TempDir dir("brovika-sysfs");
    SysfsTree sys(dir.path());
    sys.plug_usb("ttyUSB0", "1a86", "7523");
    const PortLister list = [&] { return platform::list_serial_ports(sys.root()); };
    SharedCandidates shared;
    Page page;
    scan_devices(shared, list, page.sink());
    EXPECT_EQ(page.take(), std::set<std::string>{"found usb-serial:/dev/ttyUSB0"});

    log_lines().clear();
    sys.hide();
    scan_devices(shared, list, page.sink());
    EXPECT_TRUE(page.take().empty()) << "a connection to it would be torn down";
    EXPECT_EQ(ids(shared), std::set<std::string>{"usb-serial:/dev/ttyUSB0"});
    EXPECT_TRUE(logged("WARN"));
    EXPECT_TRUE(logged("USB-serial scan failed"));

    sys.unhide();
    scan_devices(shared, list, page.sink());
    // The entry stayed in the map throughout, so the device's return to view is not a new find.
    EXPECT_TRUE(page.take().empty());
}

// The sink throws on each event. The scan must survive that, log the failure in place of the
// detection and leave the device out of the summary's count, while still recording it in the map.
TEST(DiscoveryScan, AFailedDeliveryIsNotCountedButTheMapStillChanges) {
    testing::TempDir dir("brovika-sysfs");
    SysfsTree sys(dir.path());
    sys.plug_usb("ttyUSB0", "0403", "6001");
    const PortLister list = [&] { return platform::list_serial_ports(sys.root()); };
    SharedCandidates shared;
    log_lines().clear();
    scan_devices(shared, list,
                 [](std::string_view, std::string) { throw std::runtime_error("view gone"); });
    EXPECT_TRUE(logged("failed to emit discovery:device-found error=view gone"));
    EXPECT_FALSE(logged("device detected"));
    EXPECT_FALSE(logged("discovery scan complete"));
    EXPECT_EQ(ids(shared), std::set<std::string>{"usb-serial:/dev/ttyUSB0"});

    // Not announced again while it stays attached.
    Page page;
    // A working sink gets nothing here, since a device is announced for being absent from the map,
    // not for lacking an earlier delivery.
    scan_devices(shared, list, page.sink());
    EXPECT_TRUE(page.take().empty());
}

// Runs the real loop on two thread pools and synchronizes on events instead of sleeping.
TEST(DiscoveryLoop, ScansAtOnceThenEveryPeriod) {
    testing::TempDir dir("brovika-sysfs");
    SysfsTree sys(dir.path());
    sys.plug_usb("ttyUSB0", "067b", "2303");
    boost::asio::thread_pool workers(2);
    boost::asio::thread_pool blocking(2);
    auto shared = make_candidates();
    Page page;
    LoopEnv env;
    env.list_ports = [&] { return platform::list_serial_ports(sys.root()); };
    env.emit = page.sink();
    env.period = std::chrono::milliseconds(20);
    auto loop = DiscoveryLoop::start(shared, env, workers.get_executor(), blocking.get_executor());

    page.wait_for("usb-serial:/dev/ttyUSB0");
    // Plugged in after the first device's event has arrived, so finding this one takes a further
    // scan and proves that the loop repeats.
    sys.plug_usb("ttyACM0", "0403", "6015");
    page.wait_for("usb-serial:/dev/ttyACM0");
    // The loop is stopped before the joins because join() waits for outstanding work. Once both
    // pools are joined, no scan can still be using the tree or the page, which the loop's
    // callbacks reach by reference.
    loop->stop();
    workers.join();
    blocking.join();
    EXPECT_EQ(page.take(), (std::set<std::string>{"found usb-serial:/dev/ttyUSB0",
                                                  "found usb-serial:/dev/ttyACM0"}));
    // The service is built on the loop's own map, so it shows both devices even though the loop
    // has ended.
    DiscoveryService svc(shared);
    EXPECT_EQ(svc.snapshot().size(), 2u);
}

}  // namespace
}  // namespace brovika::discovery
