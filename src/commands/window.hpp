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
struct PageMargins;
}

// Four numbers of 0 or more: top, right, bottom, left.
template <>
struct brovika::bridge::ArgTraits<brovika::commands::PageMargins> {
    static constexpr std::string_view name = "margins";
    static json::ReadResult<brovika::commands::PageMargins> read(const nlohmann::json& v);
};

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

// The margins of a printed page in millimetres.
struct PageMargins {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
};

// print_page {widthMm?, heightMm?, marginsMm?}: a paper of its own size and margins of its own;
// an absent part is the printer's.
struct PrintArgs {
    std::optional<double> widthMm;
    std::optional<double> heightMm;
    std::optional<PageMargins> marginsMm;
};
struct PaperSize {
    double width_mm = 0;
    double height_mm = 0;
};
struct PageLayout {
    std::optional<PaperSize> paper;
    std::optional<PageMargins> margins;
};
// Refuses a size given by one side only, a side that is not above 0, and margins that leave no
// room on the given paper.
Result<PageLayout> page_layout(const PrintArgs& args);

// "page-1.pdf", "page-2.pdf", ...: the first name not taken in `dir`.
std::filesystem::path next_pdf_path(const std::filesystem::path& dir);

// Main thread. print_page: prints the web view's page with `layout` through the print dialog, or,
// given `pdf_dir`, into a new PDF file there without a dialog. `done` runs once printing has
// finished or the dialog was cancelled (both fine), or with the failure's text.
void print_page(shell::App& app, const PageLayout& layout,
                const std::optional<std::filesystem::path>& pdf_dir,
                std::function<void(Result<void>)> done);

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
