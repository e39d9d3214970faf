// libFuzzer target for the profile document reader. Besides crashes and sanitizer reports it
// checks a property: whatever the text reader accepts, the writer's output reads back to the
// same profile through both readers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "hardware/profile_json.hpp"
#include "json/value.hpp"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "round trip broken: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brovika;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto profile = hardware::hardware_profile_from_text(text);
    if (!profile) {
        // every refusal names its place
        if (profile.error().message().find(" at line ") == std::string::npos)
            broken("refusal without a place", profile.error().message());
        return 0;
    }

    std::string compact;
    hardware::write_hardware_profile(*profile, compact);
    auto again = hardware::hardware_profile_from_text(compact);
    if (!again) broken("text reader refused the compact form", again.error().message());
    // NaN cannot be written in JSON, so == is exact here
    if (!(*again == *profile)) broken("text reader changed the profile", compact);

    auto tree = json::parse_value(compact);
    if (!tree) broken("the compact form does not parse", tree.error().to_string());
    auto from_tree = hardware::hardware_profile_from_value(*tree);
    if (!from_tree) broken("value reader refused the compact form", from_tree.error().message());
    if (!(*from_tree == *profile)) broken("value reader changed the profile", compact);

    auto pretty =
        hardware::hardware_profile_from_text(hardware::write_hardware_profile_pretty(*profile));
    if (!pretty || !(*pretty == *profile)) broken("pretty form does not read back", compact);
    return 0;
}
