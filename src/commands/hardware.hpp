#pragma once
// Handlers of the device profile commands. Each answers the JSON text of its result, or an
// error whose outermost message is the text the command is rejected with. A `profile` argument
// is read with hardware::hardware_profile_from_value before the handler is called.
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "commands/row.hpp"
#include "core/error.hpp"
#include "hardware/profile.hpp"
#include "hardware/register_scan.hpp"
#include "hardware/supervisor.hpp"

template <>
struct brovika::bridge::ArgTraits<brovika::hardware::HardwareProfile> {
    static constexpr std::string_view name = "HardwareProfile";
    static json::ReadResult<hardware::HardwareProfile> read(const nlohmann::json& value);
};

namespace brovika::commands {

template <>
struct StateKey<hardware::HardwareSupervisor> {
    static constexpr std::string_view value = "sup";
};

// hardware_presets: the built-in catalogue as a JSON array of compact profiles.
Result<std::string> hardware_presets();

// hardware_profile_validate: reads the text of the `json` argument as a profile and answers it
// complete, every member filled in; a refusal is "invalid profile JSON: {message at place}".
Result<std::string> hardware_profile_validate(const std::string& json);

// hardware_profile_export: the profile's indented text, as a JSON string, with its secrets
// blanked (auth token and credential header values), for a file the user may share.
Result<std::string> hardware_profile_export(hardware::HardwareProfile profile);

// hardware_test: tries the profile once on a thread of `spawn` (the blocking pool) and calls
// `done` there with the result's JSON; the call fails only when the test itself broke
// ("test task join: ...").
using SpawnTest = std::function<void(std::function<void()>)>;
void hardware_test(const SpawnTest& spawn, hardware::HardwareProfile profile,
                   std::function<void(Result<std::string>)> done);

// hardware_register_scan: refuses a profile that is not modbus_rtu or modbus_tcp at once with
// "register discovery is MODBUS-only"; otherwise scans the clamped block on a thread of `spawn`
// and calls `done` there with the rows' JSON, the device error displayed "[code] message", or
// "scan task join: ..." when the scan itself broke.
struct RegisterScanArgs {
    hardware::HardwareProfile profile;
    std::string space;
    std::uint16_t start = 0;
    std::uint16_t count = 0;
    std::uint64_t seconds = 0;
};
void hardware_register_scan(const SpawnTest& spawn, RegisterScanArgs args,
                            std::function<void(Result<std::string>)> done,
                            hardware::RegisterScanHooks hooks = {});

// Argument records of the area's commands.
struct ProfileTextArgs {
    std::string json;
};
struct ProfileArgs {
    hardware::HardwareProfile profile;
};
struct HardwareStartArgs {
    hardware::HardwareProfile profile;
    std::optional<bool> primary;  // absent or null: true
};
struct ProfileIdArgs {
    std::string profileId;
};

// hardware_presets, hardware_profile_validate, hardware_profile_export, hardware_test,
// hardware_register_scan: tasks on the runtime; the test and the scan run on the blocking pool.
// The session commands (state `sup`): starts and stops join session threads and the export
// writes a file, so those hand their work to the blocking pool; the status queries answer at once.
std::span<const Row> hardware_rows();

}  // namespace brovika::commands
