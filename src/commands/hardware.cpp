/*
 * Reads, checks, exports, tests and runs device profiles, and reports on the sessions of the
 * shared supervisor. The presets, the checks and the status queries are answered directly, while
 * tests, scans, starts, stops and the diagnostics export go to the runtime's blocking pool;
 * without a runtime those calls are rejected. The test and the scan take their spawner and a done
 * callback as arguments, so they do not depend on a Call. Supervisor tasks hold the supervisor by
 * reference, so it must outlive them.
 */
#include "commands/hardware.hpp"

#include "bridge/runtime.hpp"
#include "hardware/device_trial.hpp"
#include "hardware/diagnostics_export.hpp"
#include "hardware/presets.hpp"
#include "hardware/profile_json.hpp"
#include "json/writer.hpp"
#include "platform/files.hpp"

namespace brovika::bridge {

// Only the message of the profile error is carried over, since arguments are refused with the JSON
// reader's own error type.
json::ReadResult<hardware::HardwareProfile> ArgTraits<hardware::HardwareProfile>::read(
    const nlohmann::json& value) {
    auto profile = hardware::hardware_profile_from_value(value);
    if (!profile) return json::read_error(profile.error().message());
    return std::move(*profile);
}

}  // namespace brovika::bridge

namespace brovika::commands {

Result<std::string> hardware_presets() {
    json::Writer w;
    w.begin_array();
    for (const auto& preset : hardware::builtin_presets())
        hardware::write_hardware_profile(w, preset);
    w.end_array();
    return w.take();
}

// The answer is written from the parsed profile and not from the given text, so it shows the
// profile as the program understood it.
Result<std::string> hardware_profile_validate(const std::string& json) {
    auto profile = hardware::hardware_profile_from_text(json);
    if (!profile) return fail("invalid profile JSON: " + profile.error().message());
    std::string out;
    hardware::write_hardware_profile(*profile, out);
    return out;
}

// Taken by value because the redaction changes the profile in place; the caller's copy keeps its
// secrets. The redaction must come before the text is written.
Result<std::string> hardware_profile_export(hardware::HardwareProfile profile) {
    hardware::redact_profile_secrets(profile);
    std::string out;
    // The indented text is encoded once more as a JSON string, so the page receives text with its
    // line breaks kept, not an object.
    json::append_string(out, hardware::write_hardware_profile_pretty(profile));
    return out;
}

void hardware_test(const SpawnTest& spawn, hardware::HardwareProfile profile,
                   std::function<void(Result<std::string>)> done) {
    spawn([profile = std::move(profile), done = std::move(done)]() mutable {
        Result<std::string> reply = fail("test task join: the test did not finish");
        // A std::exception thrown by the test becomes the reply; left to escape, it would skip
        // done and the call would get no answer from here.
        try {
            reply = hardware::hardware_test_result_json(
                hardware::run_hardware_test(std::move(profile)));
        } catch (const std::exception& e) {
            reply = fail(std::string("test task join: ") + e.what());
        }
        done(std::move(reply));
    });
}

void hardware_register_scan(const SpawnTest& spawn, RegisterScanArgs args,
                            std::function<void(Result<std::string>)> done,
                            hardware::RegisterScanHooks hooks) {
    // Refused on the caller's thread before anything is spawned, so done may run before this
    // function returns.
    if (!hardware::register_scan_supported(args.profile.connector))
        return done(fail("register discovery is MODBUS-only"));
    const auto request =
        hardware::register_scan_request(args.space, args.start, args.count, args.seconds);
    spawn([profile = std::move(args.profile), request, hooks = std::move(hooks),
           done = std::move(done)]() mutable {
        Result<std::string> reply = fail("scan task join: the scan did not finish");
        try {
            auto rows = hardware::scan_registers(profile, request, hooks);
            // Two kinds of failure stay apart: a device error comes back in rows and is shown with
            // its code, while a thrown one gets the "scan task join" prefix below.
            reply = rows ? Result<std::string>(hardware::register_scan_rows_json(*rows))
                         : fail(hardware::format_hardware_error(rows.error()));
        } catch (const std::exception& e) {
            reply = fail(std::string("scan task join: ") + e.what());
        }
        done(std::move(reply));
    });
}

namespace {

void on_presets(Call& c) { c.answer(hardware_presets()); }
void on_validate(Call& c, const ProfileTextArgs& a) { c.answer(hardware_profile_validate(a.json)); }
void on_export(Call& c, const ProfileArgs& a) { c.answer(hardware_profile_export(a.profile)); }

void on_test(Call& c, const ProfileArgs& a) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    hardware_test(
        [runtime = c.runtime()](std::function<void()> task) {
            runtime->spawn_blocking(std::move(task));
        },
        a.profile,
        [responder = c.responder()](Result<std::string> reply) { responder.answer(reply); });
}

void on_register_scan(Call& c, const RegisterScanArgs& a) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    hardware_register_scan(
        [runtime = c.runtime()](std::function<void()> task) {
            runtime->spawn_blocking(std::move(task));
        },
        a, [responder = c.responder()](Result<std::string> reply) { responder.answer(reply); });
}

// Runs `work` on the blocking pool and answers its result there.
void on_blocking(Call& c, std::function<Result<std::string>()> work) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    c.runtime()->spawn_blocking(
        [work = std::move(work), responder = c.responder()] { responder.answer(work()); });
}

// The task can outlast this handler and its arguments, so the profile and the resolved primary
// flag are copied into it.
void on_start(Call& c, hardware::HardwareSupervisor& sup, const HardwareStartArgs& a) {
    on_blocking(
        c,
        [&sup, profile = a.profile, primary = a.primary.value_or(true)]() -> Result<std::string> {
            if (auto started = sup.start(profile, primary); !started) return fail(started.error());
            return std::string("null");
        });
}

void on_stop(Call& c, hardware::HardwareSupervisor& sup) {
    on_blocking(c, [&sup]() -> Result<std::string> {
        sup.stop_all();
        return std::string("null");
    });
}

void on_stop_one(Call& c, hardware::HardwareSupervisor& sup, const ProfileIdArgs& a) {
    on_blocking(c, [&sup, id = a.profileId]() -> Result<std::string> {
        sup.stop_one(id);
        return std::string("null");
    });
}

void on_diagnostics(Call& c, hardware::HardwareSupervisor& sup) {
    c.resolve(hardware::diagnostics_json(sup.current_diagnostics()));
}
void on_status(Call& c, hardware::HardwareSupervisor& sup) {
    c.resolve(hardware::hardware_status_json(sup));
}
void on_sessions(Call& c, hardware::HardwareSupervisor& sup) {
    c.resolve(hardware::hardware_sessions_json(sup));
}

// Answers the path of the written bundle, not its contents; a failed export rejects the call with
// the export's error.
void on_export_diagnostics(Call& c, hardware::HardwareSupervisor& sup) {
    on_blocking(c, [&sup]() -> Result<std::string> {
        auto path = hardware::export_diagnostics_bundle(sup, hardware::default_export_env());
        if (!path) return fail(path.error());
        return json_string(platform::path_text(*path));
    });
}

// The string given to arg is the argument's name in the call, and the member pointer beside it
// says which field it fills. A new field in an argument record therefore needs an entry here as
// well, or its handler sees only the default.
constexpr Row kRows[] = {
    row<&on_presets>("hardware_presets", Runs::async),
    row<&on_validate>("hardware_profile_validate", Runs::async,
                      arg<&ProfileTextArgs::json>("json")),
    row<&on_export>("hardware_profile_export", Runs::async, arg<&ProfileArgs::profile>("profile")),
    row<&on_test>("hardware_test", Runs::async, arg<&ProfileArgs::profile>("profile")),
    row<&on_register_scan>(
        "hardware_register_scan", Runs::async, arg<&RegisterScanArgs::profile>("profile"),
        arg<&RegisterScanArgs::space>("space"), arg<&RegisterScanArgs::start>("start"),
        arg<&RegisterScanArgs::count>("count"), arg<&RegisterScanArgs::seconds>("seconds")),
    row<&on_start>("hardware_start", Runs::async, arg<&HardwareStartArgs::profile>("profile"),
                   arg<&HardwareStartArgs::primary>("primary")),
    row<&on_stop>("hardware_stop", Runs::async),
    row<&on_stop_one>("hardware_stop_one", Runs::async,
                      arg<&ProfileIdArgs::profileId>("profileId")),
    row<&on_sessions>("hardware_sessions", Runs::async),
    row<&on_status>("hardware_status", Runs::async),
    row<&on_diagnostics>("hardware_diagnostics", Runs::async),
    row<&on_export_diagnostics>("hardware_export_diagnostics", Runs::async),
};

}  // namespace

// The table is a constexpr at namespace scope, so the span stays valid for the whole run.
std::span<const Row> hardware_rows() { return kRows; }

}  // namespace brovika::commands
