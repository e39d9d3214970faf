#include "commands/window.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <glib.h>

#include <system_error>

#include "bridge/runtime.hpp"
#include "core/clock.hpp"
#include "core/log.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "shell/app.hpp"

namespace brovika::commands {
namespace {

namespace fs = std::filesystem;
using platform::path_text;

constexpr int kMaxNameSuffix = 10000;

std::int64_t unix_seconds_now() { return now_ms() / 1000; }

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<std::uint8_t>*>(closure)->insert(
        static_cast<std::vector<std::uint8_t>*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct Snapshot {
    std::function<void(Result<std::string>)> done;
    bridge::Runtime* runtime;
    std::int64_t seconds;
};

// Blocking pool: the folder, the PNG encoding and the file.
Result<std::string> write_screenshot(cairo_surface_t* surface, std::int64_t seconds) {
    auto dir = screenshots_dir();
    if (!dir) return fail(dir.error());
    std::vector<std::uint8_t> png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, &append_png, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        return fail(std::string("screenshot failed: ") + cairo_status_to_string(status));
    auto path = write_new_png(*dir, fmt::format("kalvetra-screenshot-{}", seconds), png);
    if (!path) return fail("write screenshot png: " + path.error().message());
    return path_text(*path);
}

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Snapshot> snap(static_cast<Snapshot*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface =
        webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!surface) {
        std::string text = error ? error->message : "no image";
        g_clear_error(&error);
        snap->done(fail("screenshot failed: " + text));
        return;
    }
    // The image is ours alone from here on, so another thread may encode it.
    std::shared_ptr<cairo_surface_t> image(surface, &cairo_surface_destroy);
    snap->runtime->spawn_blocking([image, seconds = snap->seconds, done = std::move(snap->done)] {
        done(write_screenshot(image.get(), seconds));
    });
}

void on_print_failed(WebKitPrintOperation*, GError* error, gpointer) {
    BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "printing failed",
                  {"error", error ? error->message : ""});
}

}  // namespace

Result<fs::path> screenshots_dir() { return screenshots_dir(platform::pictures_dir()); }

Result<fs::path> screenshots_dir(const std::optional<fs::path>& pictures) {
    if (!pictures) {
        return fail(
            "no Pictures folder: neither XDG_PICTURES_DIR nor HOME names an absolute "
            "folder");
    }
    const fs::path dir = *pictures / kScreenshotsFolder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("create folder: " + os_error_text(ec.value()));
    return dir;
}

Result<fs::path> write_new_png(const fs::path& dir, std::string_view stem,
                               std::span<const std::uint8_t> bytes) {
    const auto name = [stem](int n) {
        return n == 0 ? fmt::format("{}.png", stem) : fmt::format("{}-{}.png", stem, n);
    };
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return platform::write_new_file_atomic(dir, content, name, kMaxNameSuffix,
                                           platform::kSharedFile);
}

Result<std::string> save_chart_png(const std::vector<std::uint8_t>& bytes) {
    return save_chart_png(bytes, platform::pictures_dir(), unix_seconds_now());
}

Result<std::string> save_chart_png(std::span<const std::uint8_t> bytes,
                                   const std::optional<fs::path>& pictures,
                                   std::int64_t unix_seconds) {
    if (bytes.empty()) return fail("empty chart image");
    auto dir = screenshots_dir(pictures);
    if (!dir) return fail(dir.error());
    auto path = write_new_png(*dir, fmt::format("kalvetra-chart-{}", unix_seconds), bytes);
    if (!path) return fail("write chart png: " + path.error().message());
    return path_text(*path);
}

Result<void> reveal_in_finder(const std::string& path) {
    return reveal_in_finder(path, platform::default_launcher());
}

Result<void> reveal_in_finder(const std::string& path,
                              const std::optional<platform::Launcher>& fallback) {
    using Kind = platform::RevealOutcome::Kind;
    const auto outcome = platform::reveal_file_outcome(fs::path(path), fallback);
    switch (outcome.kind) {
        case Kind::Shown:
            return {};
        case Kind::NotAFile:
            return fail("could not reveal the file: " + outcome.detail);
        case Kind::NotStarted:
            return fail("open failed to run: " + outcome.detail);
        case Kind::OpenerFailed:
            break;
    }
    return fail("could not reveal the file");
}

Result<std::string> open_screenshots_dir() {
    return open_screenshots_dir(platform::pictures_dir(), platform::default_launcher());
}

Result<std::string> open_screenshots_dir(const std::optional<fs::path>& pictures,
                                         const std::optional<platform::Launcher>& launcher) {
    auto dir = screenshots_dir(pictures);
    if (!dir) return fail(dir.error());
    auto status = platform::open_folder_status(*dir, launcher);
    if (!status) return fail("open failed to run: " + status.error().message());
    if (*status != 0) return fail("could not open the screenshots folder");
    return path_text(*dir);
}

bool screenshot_permission(bool) { return true; }

void capture_screenshot(shell::App& app, std::function<void(Result<std::string>)> done) {
    WebKitWebView* view = app.view();
    if (!view) {
        done(fail("main window not found"));
        return;
    }
    auto* snap = new Snapshot{std::move(done), &app.runtime(), unix_seconds_now()};
    webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 nullptr, &on_snapshot, snap);
}

Result<void> print_page(shell::App& app) {
    WebKitWebView* view = app.view();
    if (!view) return fail("main window not found");
    // The dialog runs its own loop; showing it after the answer keeps the page's call short.
    app.post([&app] {
        WebKitWebView* current = app.view();
        if (!current) return;
        WebKitPrintOperation* op = webkit_print_operation_new(current);
        g_signal_connect(op, "failed", G_CALLBACK(&on_print_failed), nullptr);
        const auto response = webkit_print_operation_run_dialog(op, app.window());
        if (response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
            // printing goes on after the dialog; the operation lives until it has finished
            g_signal_connect(
                op, "finished",
                G_CALLBACK(+[](WebKitPrintOperation* o, gpointer) { g_object_unref(o); }), nullptr);
        } else {
            g_object_unref(op);
        }
    });
    return {};
}

namespace {

void answer_path(const bridge::Responder& responder, const Result<std::string>& path) {
    responder.answer(path ? Result<std::string>(json_string(*path)) : fail(path.error()));
}

// The call's window, or a refusal for a call that arrived without one.
shell::App* window_of(Call& c) {
    if (!c.app()) c.reject("no application window");
    return c.app();
}

void on_print_page(Call& c) {
    if (auto* app = window_of(c)) c.answer_null(print_page(*app));
}
void on_screenshot_permission(Call& c, const PermissionArgs& a) {
    c.resolve(screenshot_permission(a.prompt) ? "true" : "false");
}
void on_save_chart_png(Call& c, const ChartImageArgs& a) {
    answer_path(c.responder(), save_chart_png(a.bytes));
}
void on_reveal_in_finder(Call& c, const RevealArgs& a) { c.answer_null(reveal_in_finder(a.path)); }
void on_capture_screenshot(Call& c) {
    if (auto* app = window_of(c))
        capture_screenshot(*app, [responder = c.responder()](Result<std::string> path) {
            answer_path(responder, path);
        });
}
void on_open_screenshots_dir(Call& c) { answer_path(c.responder(), open_screenshots_dir()); }

constexpr Row kRows[] = {
    row<&on_print_page>("print_page", Runs::main),
    row<&on_screenshot_permission>("screenshot_permission", Runs::main,
                                   arg<&PermissionArgs::prompt>("prompt")),
    row<&on_save_chart_png>("save_chart_png", Runs::blocking, arg<&ChartImageArgs::bytes>("bytes")),
    row<&on_reveal_in_finder>("reveal_in_finder", Runs::blocking, arg<&RevealArgs::path>("path")),
    row<&on_capture_screenshot>("capture_screenshot", Runs::main),
    row<&on_open_screenshots_dir>("open_screenshots_dir", Runs::blocking),
};

}  // namespace

std::span<const Row> window_rows() { return kRows; }

}  // namespace brovika::commands
