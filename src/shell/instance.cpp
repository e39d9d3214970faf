#include "shell/instance.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gio/gio.h>

extern char** environ;

namespace brovika::shell {

std::string instance_id(std::string_view base, const std::filesystem::path& data_dir,
                        const std::filesystem::path& default_data_dir) {
    if (data_dir == default_data_dir) return std::string(base);
    // FNV-1a: stable across runs and builds, which std::hash is not required to be.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : data_dir.native()) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    // An element of a bus name must not begin with a digit.
    return fmt::format("{}.d{:016x}", base, hash);
}

bool present_running_instance(const std::string& id) {
    if (!g_application_id_is_valid(id.c_str())) return false;
    // A launcher never becomes the owner itself, so it cannot take the name from a first start
    // that has not claimed it yet.
    GApplication* app = g_application_new(id.c_str(), G_APPLICATION_IS_LAUNCHER);
    GError* error = nullptr;
    bool asked = false;
    if (g_application_register(app, nullptr, &error) && g_application_get_is_remote(app)) {
        if (GDBusConnection* bus = g_application_get_dbus_connection(app)) {
            g_application_activate(app);
            g_dbus_connection_flush_sync(bus, nullptr, nullptr);
            asked = true;
        }
    }
    g_clear_error(&error);
    g_object_unref(app);
    return asked;
}

void clean_web_environment(bool automation) {
    if (!automation) {
        std::vector<std::string> names;
        for (char** e = environ; e && *e; ++e) {
            std::string_view entry = *e;
            if (entry.starts_with("WEBKIT_INSPECTOR_"))
                names.emplace_back(entry.substr(0, entry.find('=')));
        }
        for (const auto& name : names) ::unsetenv(name.c_str());
    }
}

namespace {
constexpr const char* kCpuPainting = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
}  // namespace

// Mesa's software GL, all there is without a GPU (virtual machines, remote desktops, Xvfb), crashes
// the web process now and then when WebKit's GPU painting threads share it with the compositor.
// Painting on the CPU leaves it to the compositor alone and keeps about 90 MiB less in the web
// process.
bool choose_web_painting(const std::filesystem::path& dri_dir) {
    if (std::getenv(kCpuPainting)) return paints_on_cpu();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dri_dir, error))
        if (entry.path().filename().native().starts_with("renderD")) return false;
    ::setenv(kCpuPainting, "1", 1);
    return true;
}

bool paints_on_cpu() {
    const char* set = std::getenv(kCpuPainting);
    return set && std::string_view(set) == "1";
}

}  // namespace brovika::shell
