#pragma once
// Screenshots, chart images, showing saved files, printing. Images go to the "Kalvetra" folder
// inside the user's Pictures folder; a file is never replaced: a name already taken gets "-1",
// "-2", ... before ".png", and every file is written under a temporary name and renamed, so a
// failed write leaves no partial image.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/row.hpp"
#include "core/error.hpp"
#include "platform/opener.hpp"

namespace brovika::shell {
class App;
}

namespace brovika::commands {

inline constexpr std::string_view kScreenshotsFolder = "Kalvetra";

// Pictures/Kalvetra, created with its missing parents on each call. `pictures` is the Pictures
// folder, nullopt when none is known.
Result<std::filesystem::path> screenshots_dir();
Result<std::filesystem::path> screenshots_dir(const std::optional<std::filesystem::path>& pictures);

// Writes `bytes` to "<stem>.png" in `dir`, or "<stem>-1.png", "<stem>-2.png", ... when the name
// is taken. The failure is the operating system's text.
Result<std::filesystem::path> write_new_png(const std::filesystem::path& dir, std::string_view stem,
                                            std::span<const std::uint8_t> bytes);

// save_chart_png {bytes}: the path of the written "kalvetra-chart-<unix seconds>.png".
Result<std::string> save_chart_png(const std::vector<std::uint8_t>& bytes);
Result<std::string> save_chart_png(std::span<const std::uint8_t> bytes,
                                   const std::optional<std::filesystem::path>& pictures,
                                   std::int64_t unix_seconds);

// reveal_in_finder {path}: shows an existing file (absolute path) in its folder.
Result<void> reveal_in_finder(const std::string& path);
Result<void> reveal_in_finder(const std::string& path,
                              const std::optional<platform::Launcher>& fallback);

// open_screenshots_dir: opens the screenshots folder with the desktop's handler; its path.
Result<std::string> open_screenshots_dir();
Result<std::string> open_screenshots_dir(const std::optional<std::filesystem::path>& pictures,
                                         const std::optional<platform::Launcher>& launcher);

// screenshot_permission {prompt}: the desktop needs no permission to capture the own window.
bool screenshot_permission(bool prompt);

// Main thread. capture_screenshot: a PNG of what the window's web view shows, as
// "kalvetra-screenshot-<unix seconds>.png". The snapshot is taken asynchronously and the image
// is encoded and written on the blocking pool; `done` runs there with the file's path or the
// failure text (at once, on the main thread, when there is no view).
void capture_screenshot(shell::App& app, std::function<void(Result<std::string>)> done);

// Main thread. print_page: opens the print dialog of the web view's page; answers before the
// dialog is shown.
Result<void> print_page(shell::App& app);

// Argument records of the area's commands.
struct PermissionArgs {
    bool prompt = false;
};
struct ChartImageArgs {
    std::vector<std::uint8_t> bytes;
};
struct RevealArgs {
    std::string path;
};

// print_page, screenshot_permission, save_chart_png, reveal_in_finder, capture_screenshot,
// open_screenshots_dir. Only what must touch the window runs on the main thread; files, the
// desktop's opener and the session bus are waited on by the blocking pool.
std::span<const Row> window_rows();

}  // namespace brovika::commands
