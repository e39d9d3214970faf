/*
 * Saves screenshots and chart images as PNG files, shows them in the desktop's file manager and
 * prints the page. Image files go through write_new_png, which fills a hidden temporary file and
 * then moves it to a free name, so a half-written picture never appears under its final name. A
 * screenshot starts on the main thread, returns through on_snapshot and is encoded and written on
 * the blocking pool. Several functions come in pairs: one looks up the real folder or launcher,
 * the other takes it as an argument.
 */
#include "commands/shell.hpp"

#include <cairo.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <glib.h>
#include <stdio.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/clock.hpp"
#include "core/log.hpp"
#include "json/writer.hpp"
#include "platform/folders.hpp"
#include "shell/app.hpp"
#include "shell/runtime.hpp"

namespace brovika::commands {
namespace {

namespace fs = std::filesystem;

// Bounds the search for a free name: n runs from 0 to 9999, so the last name tried ends in -9999.
constexpr int kMaxNameSuffix = 10000;

std::string os_text(int err) { return std::generic_category().message(err); }

// Whole seconds, the fraction dropped: 1999 ms gives 1. Two images within one second therefore
// start from the same name.
std::int64_t unix_seconds_now() { return now_ms() / 1000; }

// Creates an exclusive hidden file in `dir`; its path and descriptor.
Result<std::pair<fs::path, int>> create_temp(const fs::path& dir, std::string_view stem) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t nonce = 0;
        // Without random bytes the attempt number serves, so attempt 3 gives a name ending in
        // 0000000000000003.tmp. O_EXCL below guards against clashes, so the name need not be
        // unique.
        if (::getrandom(&nonce, sizeof nonce, 0) != sizeof nonce) nonce = attempt;
        const fs::path tmp = dir / fmt::format(".{}-{:016x}.tmp", stem, nonce);
        // O_EXCL makes open fail on an existing name instead of writing into it. O_CLOEXEC keeps
        // the descriptor out of programs started meanwhile. The umask narrows 0666.
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return std::make_pair(tmp, fd);
        // Only a taken name is worth another attempt; a missing folder or a full disk would fail
        // the same way again.
        if (errno != EEXIST) return fail(os_text(errno));
    }
    return fail(os_text(EEXIST));
}

// Returns once the bytes are on disk, but leaves fd open in both outcomes: closing it is the
// caller's task.
Result<void> write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before a byte was written, so the same span is tried again.
            if (errno == EINTR) continue;
            return fail(os_text(errno));
        }
        // write may take less than it was offered: of 10000 bytes with 4096 taken, 5904 remain for
        // the next turn.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    // the rename must never expose a file whose data is not on disk yet
    if (::fsync(fd) != 0) return fail(os_text(errno));
    return {};
}

// Moves `tmp` to `target` unless `target` exists. true: moved; false: the name is taken.
Result<bool> move_no_replace(const fs::path& tmp, const fs::path& target) {
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) return false;
    // These three codes mean that the flag or the call is not supported here, and lead to the link
    // below. Other errors are real failures of the move.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return fail(os_text(errno));
    // file systems without the no-replace rename: a hard link fails the same way on a taken name
    if (::link(tmp.c_str(), target.c_str()) == 0) {
        ::unlink(tmp.c_str());
        // The link gave the file its second name and the unlink took the first away, which amounts
        // to the same move.
        return true;
    }
    if (errno == EEXIST) return false;
    return fail(os_text(errno));
}

// Cairo calls this repeatedly with pieces of the PNG; closure is the vector that collects them in
// order.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<std::uint8_t>*>(closure)->insert(
        static_cast<std::vector<std::uint8_t>*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Carries a capture across the C callback. It is allocated in capture_screenshot and freed in
// on_snapshot; the runtime is only borrowed and must outlive the capture.
struct Snapshot {
    std::function<void(Result<std::string>)> done;
    shell::Runtime* runtime;
    // Taken at the request, so the file name tells when the picture was asked for and not when
    // encoding ended.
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
    // Ownership is taken first, so both the failure path and the normal one free the record.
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
    // The lambda holds the surface through the shared pointer until encoding is over. done is
    // moved out because snap ends with this function; it then runs on the pool, whereas the
    // failure above calls it on this thread.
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
    // Missing parents are created too, and a folder that already exists is no error.
    fs::create_directories(dir, ec);
    if (ec) return fail("create folder: " + ec.message());
    return dir;
}

// Never overwrites: with stem "a" and a.png present, the result is a-1.png. The returned path is
// the name really used, so callers must not rebuild it from the stem.
Result<fs::path> write_new_png(const fs::path& dir, std::string_view stem,
                               std::span<const std::uint8_t> bytes) {
    auto tmp = create_temp(dir, stem);
    if (!tmp) return fail(tmp.error());
    const auto [tmp_path, fd] = *tmp;
    auto written = write_all(fd, bytes);
    // The file is closed even after a failed write, and the first error is kept. A failing close
    // counts as a failed write, since some file systems report lost data only then.
    if (::close(fd) != 0 && written) written = fail(os_text(errno));
    if (!written) {
        ::unlink(tmp_path.c_str());
        return fail(written.error());
    }
    for (int n = 0; n < kMaxNameSuffix; ++n) {
        const fs::path target =
            dir / (n == 0 ? fmt::format("{}.png", stem) : fmt::format("{}-{}.png", stem, n));
        auto moved = move_no_replace(tmp_path, target);
        if (!moved) {
            ::unlink(tmp_path.c_str());
            return fail(moved.error());
        }
        // The temporary name is gone after a successful move, so nothing is left to remove.
        if (*moved) return target;
    }
    ::unlink(tmp_path.c_str());
    return fail(os_text(EEXIST));
}

// File names on Linux are plain bytes, but the answer is JSON and needs UTF-8. A valid path comes
// out unchanged; invalid bytes are replaced.
std::string path_text(const fs::path& path) {
    const std::string& raw = path.native();
    gchar* valid = g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

Result<std::string> save_chart_png(const std::vector<std::uint8_t>& bytes) {
    return save_chart_png(bytes, platform::pictures_dir(), unix_seconds_now());
}

Result<std::string> save_chart_png(std::span<const std::uint8_t> bytes,
                                   const std::optional<fs::path>& pictures,
                                   std::int64_t unix_seconds) {
    // Checked before the folder is looked up, so an empty image does not create one.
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
    // The first two failures carry a detail; an opener that ran and failed has only the general
    // message at the end.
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
    // Two levels of failure: no status means the launcher did not start, a status other than 0
    // means it ran and reported an error.
    auto status = platform::open_folder_status(*dir, launcher);
    if (!status) return fail("open failed to run: " + status.error().message());
    if (*status != 0) return fail("could not open the screenshots folder");
    return path_text(*dir);
}

// The answer is true whatever the argument says, and nothing is asked of the user.
bool screenshot_permission(bool) { return true; }

// done is called once: immediately when there is no view, otherwise after the snapshot has
// arrived.
void capture_screenshot(shell::App& app, std::function<void(Result<std::string>)> done) {
    WebKitWebView* view = app.view();
    if (!view) {
        done(fail("main window not found"));
        return;
    }
    auto* snap = new Snapshot{std::move(done), &app.runtime(), unix_seconds_now()};
    // Only the visible part of the page is taken. From here on snap belongs to on_snapshot.
    webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 nullptr, &on_snapshot, snap);
}

// Success means only that the dialog was queued. What the user chooses in it is not reported, and
// a printing error goes to the log.
Result<void> print_page(shell::App& app) {
    WebKitWebView* view = app.view();
    if (!view) return fail("main window not found");
    // The dialog runs its own loop; showing it after the answer keeps the page's call short.
    app.post([&app] {
        // The view is fetched again, as it may have gone between the post and this call.
        WebKitWebView* current = app.view();
        if (!current) return;
        WebKitPrintOperation* op = webkit_print_operation_new(current);
        // on_print_failed only logs and keeps the reference, because WebKit emits finished after
        // failed as well.
        g_signal_connect(op, "failed", G_CALLBACK(&on_print_failed), nullptr);
        const auto response = webkit_print_operation_run_dialog(op, app.window());
        if (response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
            // printing goes on after the dialog; the operation lives until it has finished
            g_signal_connect(
                op, "finished",
                G_CALLBACK(+[](WebKitPrintOperation* o, gpointer) { g_object_unref(o); }), nullptr);
        } else {
            // Nothing will be printed, so no finished signal is to be awaited and the reference is
            // dropped at once.
            g_object_unref(op);
        }
    });
    return {};
}

namespace {

std::string json_text(std::string_view text) {
    std::string out;
    json::append_string(out, text);
    return out;
}

void answer_path(const shell::Responder& responder, const Result<std::string>& path) {
    if (path)
        responder.resolve(json_text(*path));
    else
        responder.reject(path.error().message());
}

// The call's window, or a refusal for a call that arrived without one.
shell::App* window_of(Call& c) {
    if (!c.app()) c.reject("no application window");
    // After the refusal this is null, so callers need only stop; the call has been answered.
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
    // The responder is copied into the callback because the snapshot arrives after this handler
    // has returned, when c can no longer be used.
    if (auto* app = window_of(c))
        capture_screenshot(*app, [responder = c.responder()](Result<std::string> path) {
            answer_path(responder, path);
        });
}
void on_open_screenshots_dir(Call& c) { answer_path(c.responder(), open_screenshots_dir()); }

// Commands that touch the window or the view run on the main thread, as GTK requires. Those that
// write files or wait for a launcher run on the blocking pool, so they do not hold up the
// interface.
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

std::span<const Row> shell_rows() { return kRows; }

}  // namespace brovika::commands
