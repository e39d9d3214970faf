#pragma once
// The built-in catalogue of ready-made device profiles, built afresh on every call.
#include <string_view>
#include <utility>
#include <vector>

#include "hardware/profile.hpp"

namespace brovika::hardware {

// The 57 presets in catalogue order: the simulator, the seven generic presets, the
// Loring scaffolds, then the other makers' scaffolds.
std::vector<HardwareProfile> builtin_presets();

// The default profile with the simulator's four channels mapped: bean and exhaust temperature,
// gas and airflow.
HardwareProfile simulator_preset();

// One Loring scaffold, "preset:loring_" + model id.
HardwareProfile loring_preset(std::string_view model_id, std::string_view name,
                              std::string_view machine);

// One scaffold per (model id, display name) pair, in pair order.
std::vector<HardwareProfile> maker_model_presets(
    std::string_view maker_id,
    const std::vector<std::pair<std::string_view, std::string_view>>& models,
    ConnectorType connector);

}  // namespace brovika::hardware
