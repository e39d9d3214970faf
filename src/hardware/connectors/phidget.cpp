/*
 * Opens each configured thermocouple channel through the Phidget library and turns the newest
 * temperatures into telemetry samples. Each channel owns a sensor and a locked state block;
 * handlers registered in `open` write attach changes and temperatures into that block, and `read`
 * takes them out. `open` starts with `close`, so it can be called again to rebuild the channel
 * list. `close` marks every block as closing before it shuts the sensor, which keeps a planned
 * detach out of the log.
 */
#include "hardware/connectors/phidget.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/log.hpp"

namespace brovika::hardware {

namespace {

constexpr std::string_view kTarget = "kalvetra_brovika_lib::hardware";
constexpr std::uint32_t kOpenWaitMs = 8000;
constexpr std::uint32_t kDiscoverWaitMs = 1200;
// Lower bound for the data interval that `open` requests: a profile value of 20 becomes 50, while
// 250 stays 250.
constexpr std::uint32_t kShortestIntervalMs = 50;

std::string lower(std::string text) {
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The library's descriptions of a channel held by another process vary between versions.
bool describes_busy(const std::string& description) {
    // Only the word searches use the folded copy; the code is looked up in the text as received.
    const std::string folded = lower(description);
    return folded.find("busy") != std::string::npos ||
           description.find("0x10") != std::string::npos ||
           folded.find("in use") != std::string::npos;
}

}  // namespace

platform::ThermocoupleType thermocouple_type_for(ProbeType probe) {
    using platform::ThermocoupleType;
    switch (probe) {
        case ProbeType::j:
            return ThermocoupleType::j;
        case ProbeType::t:
            return ThermocoupleType::t;
        case ProbeType::e:
            return ThermocoupleType::e;
        // Every probe type without a case of its own is treated as type K, so a newly added type
        // reads as K until it gets a case here.
        default:
            return ThermocoupleType::k;
    }
}

PhidgetConnector::PhidgetConnector(const HardwareProfile& profile,
                                   std::shared_ptr<const platform::PhidgetLibrary> library)
    : profile_(clone_hardware_profile(profile)), library_(std::move(library)) {}

// Going through `close` sets the closing flags before the sensors are destroyed.
PhidgetConnector::~PhidgetConnector() { close(); }

ConnectorInfo PhidgetConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& c : profile_.phidget.channels) ids.push_back(c.channel_id);
    return {std::move(ids), "phidget", true, false, false, library_ != nullptr};
}

HwResult<std::vector<DiscoveryCandidate>> PhidgetConnector::discover() {
    std::vector<DiscoveryCandidate> found;
    // A missing library or no attached device gives an empty successful list, so discovery does
    // not fail because of either.
    if (!library_) return found;
    // No serial number, hub port or channel: any attached temperature channel matches.
    platform::TemperatureSensor sensor(library_);
    if (sensor.open_wait_for_attachment(kDiscoverWaitMs) != 0) return found;
    const std::int32_t serial = sensor.device_serial_number().value_or(0);
    // The serial number has to be read before this, while the channel is still open. Closing
    // releases the channel, since a Phidget channel can be held by one program at a time.
    sensor.close();
    DiscoveryCandidate candidate;
    // Without a readable serial number the id becomes "phidget:0".
    candidate.id = fmt::format("phidget:{}", serial);
    candidate.channel = DiscoveryChannel::phidget;
    candidate.confidence = DiscoveryConfidence::probable;
    candidate.display_name = fmt::format("Phidget temperature interface (sn {})", serial);
    candidate.fingerprint_id = "phidget_temperature";
    candidate.raw.phidget_serial = serial;
    candidate.suggested_protocol = "phidget";
    found.push_back(std::move(candidate));
    return found;
}

HwResult<void> PhidgetConnector::open() {
    close();
    if (profile_.phidget.channels.empty())
        return hw_fail(HardwareErrorCode::config, "no phidget channels configured");
    if (!library_)
        return hw_fail(HardwareErrorCode::missing_driver,
                       "the Phidget22 library is not installed (libphidget22)");
    for (const auto& cfg : profile_.phidget.channels) {
        auto sensor = std::make_unique<platform::TemperatureSensor>(library_);
        // A serial number of 0 and a negative hub port mean unspecified: the setter is skipped and
        // the library may match any device or port.
        if (cfg.serial_number != 0) sensor->set_device_serial_number(cfg.serial_number);
        if (cfg.is_hub_port_device) {
            // Here the hub port itself acts as the sensor, so the configured channel number is not
            // applied.
            sensor->set_is_hub_port_device(true);
            if (cfg.hub_port >= 0) sensor->set_hub_port(cfg.hub_port);
        } else {
            if (cfg.hub_port >= 0) sensor->set_hub_port(cfg.hub_port);
            sensor->set_channel(cfg.channel);
        }
        // Watched from before the open, so that a detach right after attaching is not missed.
        // A channel that went away must not keep handing out its last value as a good reading.
        auto latest = std::make_shared<LatestTemperature>();
        // The handler holds its own reference to the state and its own copy of the id, so it
        // depends neither on the loop variables nor on the entry in `channels_`.
        sensor->on_attach_change([latest, id = cfg.channel_id](bool attached) {
            {
                std::lock_guard guard(latest->lock);
                // Only real transitions pass. `detached` starts as false, so the first attach
                // returns here without a log line; a later detach followed by an attach logs both.
                if (latest->closing || attached == !latest->detached) return;
                latest->detached = !attached;
                // Clearing the value also means that after a new attach `read` asks the sensor
                // directly until the next change arrives.
                if (!attached) latest->value.reset();
            }
            // Logged after the guard's scope has ended, so `read` never waits on the log.
            BROVIKA_EVENT(log::Level::Warn, kTarget,
                          attached ? "phidget channel attached again" : "phidget channel detached",
                          {"channel", log::quoted(id)});
        });
        // The wait applies to each channel in turn, so several absent devices are not waited for
        // together: the first failure ends `open`. Channels opened before it stay in `channels_`
        // until the next `close` or `open`.
        if (const int code = sensor->open_wait_for_attachment(kOpenWaitMs); code != 0) {
            const std::string description =
                library_->error_description(platform::phidget_error_kind(code));
            // The busy case gets its own error code and advice, because checking the cable does
            // not help when another program holds the device.
            if (describes_busy(description))
                return hw_fail(
                    HardwareErrorCode::busy_port,
                    fmt::format("Phidget channel {} is already in use by another program. A "
                                "Phidget can only be open in ONE app at a time. Fully quit any "
                                "other roasting/Phidget software (e.g. Roaster Scope) and try "
                                "again. ({})",
                                cfg.channel_id, description));
            return hw_fail(HardwareErrorCode::disconnected,
                           fmt::format("Phidget channel {} did not attach within 8s. Check the "
                                       "1048 is plugged into USB and not held by another app. "
                                       "({})",
                                       cfg.channel_id, description));
        }
        sensor->set_thermocouple_type(thermocouple_type_for(cfg.probe_type));
        sensor->set_data_interval(std::max(cfg.data_interval_ms, kShortestIntervalMs));
        sensor->on_temperature_change([latest](double celsius) {
            std::lock_guard guard(latest->lock);
            // A change that arrives after the detach is dropped; storing it would bring back a
            // value the detach handler has just cleared.
            if (!latest->detached) latest->value = celsius;
        });
        channels_.push_back({std::move(sensor), cfg.channel_id, cfg.channel_id, latest});
    }
    return {};
}

void PhidgetConnector::close() {
    for (auto& channel : channels_) {
        {
            // The lock is held only for the flag and released before the sensor closes, so a
            // handler that needs it during the close can still finish.
            std::lock_guard guard(channel.latest->lock);
            channel.latest->closing = true;
        }
        channel.sensor->close();
    }
    channels_.clear();
}

HwResult<std::vector<TelemetrySample>> PhidgetConnector::read() {
    // The number advances on every call, even one that yields no samples, and all samples of one
    // call share it.
    const std::uint64_t s = sequence_++;
    std::vector<TelemetrySample> samples;
    for (auto& channel : channels_) {
        std::optional<double> celsius;
        {
            std::lock_guard guard(channel.latest->lock);
            if (channel.latest->detached) continue;
            celsius = channel.latest->value;
            // Changes are reported only when they happen, so a steady channel may have no stored
            // value yet; the sensor is then queried directly. If that gives nothing either, the
            // channel is left out of this read.
            if (!celsius) celsius = channel.sensor->temperature();
        }
        if (!celsius) continue;
        samples.push_back(new_telemetry_sample("phidget", "phidget", profile_.id,
                                               channel.channel_id, channel.channel_name, *celsius,
                                               SampleQuality::ok, s));
    }
    return samples;
}

}  // namespace brovika::hardware
