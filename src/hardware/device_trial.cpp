/*
 * Tries a hardware profile once and reports the outcome as a value and as JSON. The connector
 * lives only for the run: it is built, checked for its driver, opened and read until samples
 * arrive, an error occurs or the attempts run out.
 */
#include "hardware/device_trial.hpp"

#include <thread>

namespace brovika::hardware {

namespace {

// Leaves ok false and samples empty, so error and code are set exactly on the failure paths.
HardwareTestResult failed(std::string code, std::string error) {
    HardwareTestResult r;
    r.error_code = std::move(code);
    r.error = std::move(error);
    return r;
}

HardwareTestResult failed(const HardwareError& e) {
    return failed(std::string(enum_name(e.code)), format_hardware_error(e));
}

}  // namespace

HardwareTestResult run_hardware_test(HardwareProfile profile, const HardwareTestHooks& hooks) {
    const auto pause = hooks.pause ? hooks.pause : [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
    const auto connector =
        (hooks.make_connector ? hooks.make_connector : create_connector)(profile);
    if (!connector->info().driver_available)
        return failed("missing_driver", "driver not available in this build");
    // A failed open returns without close(); every exit after a successful open closes first.
    if (auto opened = connector->open(); !opened) return failed(opened.error());
    for (int attempt = 0; attempt < kHardwareTestReads; ++attempt) {
        auto samples = connector->read();
        if (!samples) {
            connector->close();
            return failed(samples.error());
        }
        if (!samples->empty()) {
            connector->close();
            HardwareTestResult r;
            r.ok = true;
            r.samples = std::move(*samples);
            return r;
        }
        // Also runs after the last empty read, so a silent device costs five pauses, 1500 ms, on
        // top of the reads.
        pause(kHardwareTestPause);
    }
    connector->close();
    return failed("stale", "connected but no data within test window");
}

std::string hardware_test_result_json(const HardwareTestResult& r) {
    json::Writer w;
    w.begin_object();
    w.key("ok").boolean(r.ok);
    w.key("error").optional(r.error);
    w.key("errorCode").optional(r.error_code);
    w.key("samples");
    write_samples_json(w, r.samples);
    w.end_object();
    return w.take();
}

}  // namespace brovika::hardware
