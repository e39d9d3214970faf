#pragma once
// One running program per data folder, the desktop's way: the application owns its id on the
// session bus, and a second start asks the owner to present its window instead of opening one.
// The environment of WebKit is cleaned here too, before any web process exists.
#include <filesystem>
#include <string>
#include <string_view>

namespace brovika::shell {

// The session-bus id for a data folder: `base` itself for the default folder, else `base` with
// one more element derived from the folder, so that programs on different data folders (another
// XDG data home) run side by side.
std::string instance_id(std::string_view base, const std::filesystem::path& data_dir,
                        const std::filesystem::path& default_data_dir);

// Asks the program that owns `id` on the session bus to present its window. false when there is
// no session bus to ask through.
bool present_running_instance(const std::string& id);

// Removes the inspector's remote-access variables (WEBKIT_INSPECTOR_SERVER,
// WEBKIT_INSPECTOR_HTTP_SERVER and any other WEBKIT_INSPECTOR_*) unless WebDriver automation
// needs them. Call before any thread starts and before WebKit is touched.
void clean_web_environment(bool automation);

// Without a GPU render node in `dri_dir`, has WebKit paint on the CPU
// (WEBKIT_SKIA_ENABLE_CPU_RENDERING=1) unless that variable is already set either way. Answers
// whether the page paints on the CPU. Call before any thread starts and before WebKit is touched.
bool choose_web_painting(const std::filesystem::path& dri_dir = "/dev/dri");

// Whether the page paints on the CPU, as chosen above (or by the user's environment).
bool paints_on_cpu();

}  // namespace brovika::shell
