/*
 * Carries out the page's requests to save images, show saved files and print, and exports the
 * table that binds request names to handlers. The logic sits in functions that take the folder,
 * time or launcher as arguments; thin overloads fill in the real ones, and the handlers near the
 * end turn results into answers. Screenshots and prints outlive the call that starts them: a heap
 * record carries the callback through the library's asynchronous steps, and the last step frees
 * it. Both start on the main thread, while encoding and file writing for a screenshot move to the
 * blocking pool.
 */
#include "commands/window.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <glib.h>
#include <gtk/gtkunixprint.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "bridge/runtime.hpp"
#include "core/clock.hpp"
#include "core/log.hpp"
#include "json/messages.hpp"
#include "json/value.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "shell/app.hpp"

brovika::json::ReadResult<brovika::commands::PageMargins>
brovika::bridge::ArgTraits<brovika::commands::PageMargins>::read(const nlohmann::json& v) {
    if (!v.is_array()) return json::read_error(json::invalid_type(json::found::of(v), "4 margins"));
    if (v.size() != 4) return json::read_error(json::invalid_length(v.size(), "4 margins"));
    double mm[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto value = json::f64_from_value(v[i]);
        if (!value) return tl::unexpected(std::move(value.error()));
        // Written as a negation so that not-a-number is refused too: every comparison with it is
        // false, so a plain "< 0" test would let it through.
        if (!(*value >= 0))
            return json::read_error(
                json::invalid_value(json::found::of(v[i]), "a margin of 0 mm or more"));
        mm[i] = *value;
    }
    // The array order is the field order of PageMargins: [10, 20, 30, 40] becomes top 10, right
    // 20, bottom 30, left 40.
    return commands::PageMargins{mm[0], mm[1], mm[2], mm[3]};
}

namespace brovika::commands {
namespace {

namespace fs = std::filesystem;
using platform::path_text;

constexpr int kMaxNameSuffix = 10000;

// Integer division drops the milliseconds, so 1999 gives 1. Two images saved within one second
// therefore share a stem, and the later one depends on the numeric suffix for a name of its own.
std::int64_t unix_seconds_now() { return now_ms() / 1000; }

// Cairo hands over the PNG in pieces, so each call appends to the vector behind the closure. The
// pieces must stay in call order.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<std::uint8_t>*>(closure)->insert(
        static_cast<std::vector<std::uint8_t>*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// What a pending snapshot needs once capture_screenshot has returned. That function allocates it
// and on_snapshot deletes it. The runtime is only borrowed and must still exist when the snapshot
// arrives.
struct Snapshot {
    std::function<void(Result<std::string>)> done;
    bridge::Runtime* runtime;
    std::int64_t seconds;
};

// Blocking pool: the folder, the PNG encoding and the file.
Result<std::string> write_screenshot(cairo_surface_t* surface, std::int64_t seconds) {
    // The folder comes first, so a missing Pictures folder is reported before time is spent on
    // encoding.
    auto dir = screenshots_dir();
    if (!dir) return fail(dir.error());
    std::vector<std::uint8_t> png;
    // The whole PNG is built in memory before a file is named or opened, so an encoding failure
    // leaves nothing on disk.
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, &append_png, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        return fail(std::string("screenshot failed: ") + cairo_status_to_string(status));
    auto path = write_new_png(*dir, fmt::format("kalvetra-screenshot-{}", seconds), png);
    if (!path) return fail("write screenshot png: " + path.error().message());
    return path_text(*path);
}

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes back the record that capture_screenshot released into the callback, so both ways out
    // of this function free it.
    std::unique_ptr<Snapshot> snap(static_cast<Snapshot*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface =
        webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!surface) {
        // The message is copied because g_clear_error frees the string it lives in.
        std::string text = error ? error->message : "no image";
        g_clear_error(&error);
        snap->done(fail("screenshot failed: " + text));
        return;
    }
    // The image is ours alone from here on, so another thread may encode it.
    std::shared_ptr<cairo_surface_t> image(surface, &cairo_surface_destroy);
    // The lambda shares ownership of the surface, so the image lives until the pool has written it
    // and is then destroyed by cairo's own function. The seconds were taken at the request, so a
    // slow encoding does not shift the file name.
    snap->runtime->spawn_blocking([image, seconds = snap->seconds, done = std::move(snap->done)] {
        done(write_screenshot(image.get(), seconds));
    });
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
    // A folder that already exists is no error here, which lets every save call this without
    // checking first.
    fs::create_directories(dir, ec);
    if (ec) return fail("create folder: " + os_error_text(ec.value()));
    return dir;
}

Result<fs::path> write_new_png(const fs::path& dir, std::string_view stem,
                               std::span<const std::uint8_t> bytes) {
    // Suffix 0 is the plain name: stem "a" gives "a.png", then "a-1.png", "a-2.png". The lambda
    // holds only a view of the stem, so the caller's text must last until the write returns; a
    // temporary in the call expression does.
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
    // Checked before the folder is made, so an empty image creates neither folder nor file.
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
        // This kind, and any without a case above, gets the general message after the switch; the
        // outcome's detail is not passed on.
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
    // Two different failures: an error means the launch itself did not work, while a nonzero
    // status comes from an opener that ran and reported failure.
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
    // Ownership passes through the C callback's data pointer to on_snapshot, which is called on
    // success and on failure alike. `done` has been moved away, so from here on it is reachable
    // only through the record.
    auto* snap = new Snapshot{std::move(done), &app.runtime(), unix_seconds_now()};
    webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 nullptr, &on_snapshot, snap);
}

Result<PageLayout> page_layout(const PrintArgs& args) {
    PageLayout layout;
    layout.margins = args.marginsMm;
    // Compares presence, not value: one side alone is refused, while both or neither go on.
    if (args.widthMm.has_value() != args.heightMm.has_value())
        return fail("a page size needs both widthMm and heightMm");
    // Without a paper size there is nothing to measure the margins against, so they are passed on
    // without the room check below.
    if (!args.widthMm) return layout;
    const PaperSize paper{*args.widthMm, *args.heightMm};
    // The negated form also refuses not-a-number, as in the margin reader.
    if (!(paper.width_mm > 0) || !(paper.height_mm > 0))
        return fail(fmt::format("invalid page size: {} × {} mm", paper.width_mm, paper.height_mm));
    // Equality is refused as well, since it leaves a printable area of zero. On paper 210 mm wide,
    // left 100 and right 110 add up to 210 and fail; 100 and 109 leave 1 mm and pass.
    if (const auto& m = args.marginsMm;
        m && (m->left + m->right >= paper.width_mm || m->top + m->bottom >= paper.height_mm))
        return fail(fmt::format("the margins leave no room on a {} × {} mm page", paper.width_mm,
                                paper.height_mm));
    layout.paper = paper;
    return layout;
}

fs::path next_pdf_path(const fs::path& dir) {
    for (int n = 1;; ++n) {
        fs::path candidate = dir / fmt::format("page-{}.pdf", n);
        std::error_code ec;
        // With page-1.pdf and page-2.pdf present this returns page-3.pdf. When the lookup itself
        // fails, exists returns false, so the loop ends with that name. The file is not created
        // here.
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

namespace {

// One print, from its start to the operation's end; the operation holds the only reference.
struct PrintJob {
    std::function<void(Result<void>)> done;
    // Empty means success, so whoever reports a failure must put some text here before
    // on_job_finished runs.
    std::string failure;
    WebKitPrintOperation* op = nullptr;
    // Set only for a print to PDF, and non-empty only while no printer has taken the job;
    // end_printer_search relies on that.
    std::string pdf_uri;
};

void on_job_failed(WebKitPrintOperation*, GError* error, gpointer data) {
    auto* job = static_cast<PrintJob*>(data);
    // Only records the text. WebKit emits "finished" after "failed", and that handler answers and
    // frees the job; doing either here would do it twice.
    job->failure = error ? error->message : "printing failed";
    BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "printing failed", {"error", job->failure});
}

void on_job_finished(WebKitPrintOperation* op, gpointer data) {
    // The single end of a job, reached from the signal, from a cancelled dialog or from a search
    // without a match. It must run once per job, and the job must not be touched afterwards.
    std::unique_ptr<PrintJob> job(static_cast<PrintJob*>(data));
    // Disconnected before the job is freed, so no later signal can reach it through a dangling
    // pointer.
    g_signal_handlers_disconnect_by_data(op, job.get());
    if (job->failure.empty())
        job->done({});
    else
        job->done(fail(job->failure));
    g_object_unref(op);
}

GtkPageSetup* page_setup_for(const PageLayout& layout) {
    // The caller owns the returned reference. Parts missing from the layout keep GTK's defaults.
    GtkPageSetup* setup = gtk_page_setup_new();
    if (layout.paper) {
        GtkPaperSize* paper =
            gtk_paper_size_new_custom("brovika-page", "Brovika page", layout.paper->width_mm,
                                      layout.paper->height_mm, GTK_UNIT_MM);
        // This call also resets the margins to the paper's defaults, so the layout's own margins
        // have to be set after it.
        gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
        gtk_paper_size_free(paper);
    }
    if (layout.margins) {
        gtk_page_setup_set_top_margin(setup, layout.margins->top, GTK_UNIT_MM);
        gtk_page_setup_set_right_margin(setup, layout.margins->right, GTK_UNIT_MM);
        gtk_page_setup_set_bottom_margin(setup, layout.margins->bottom, GTK_UNIT_MM);
        gtk_page_setup_set_left_margin(setup, layout.margins->left, GTK_UNIT_MM);
    }
    return setup;
}

// The file printer writes PDF files; its name is translated, so it is found by what it is.
gboolean take_file_printer(GtkPrinter* printer, gpointer data) {
    auto* job = static_cast<PrintJob*>(data);
    // FALSE makes GTK go on to the next printer; TRUE, at the end, stops the enumeration.
    if (!gtk_printer_is_virtual(printer) || !gtk_printer_accepts_pdf(printer)) return FALSE;
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_printer(settings, gtk_printer_get_name(printer));
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, job->pdf_uri.c_str());
    webkit_print_operation_set_print_settings(job->op, settings);
    g_object_unref(settings);
    webkit_print_operation_print(job->op);
    job->pdf_uri.clear();  // taken: the enumeration's end has nothing left to do
    return TRUE;
}

void end_printer_search(gpointer data) {
    auto* job = static_cast<PrintJob*>(data);
    // GTK calls this when the enumeration is over, match or not. An address still present means no
    // printing was started, so "finished" will not come and the job is ended by hand.
    if (job->pdf_uri.empty()) return;
    job->failure = "no printer that writes PDF files";
    on_job_finished(job->op, job);
}

}  // namespace

void print_page(shell::App& app, const PageLayout& layout, const std::optional<fs::path>& pdf_dir,
                std::function<void(Result<void>)> done) {
    WebKitWebView* view = app.view();
    if (!view) {
        done(fail("main window not found"));
        return;
    }
    std::string pdf_uri;
    if (pdf_dir) {
        GError* error = nullptr;
        // The address is worked out before the work is posted, so a bad folder is answered at
        // once. GLib accepts only absolute paths here.
        gchar* uri = g_filename_to_uri(next_pdf_path(*pdf_dir).c_str(), nullptr, &error);
        if (!uri) {
            std::string text = error ? error->message : "invalid folder";
            g_clear_error(&error);
            done(fail("print to PDF: " + text));
            return;
        }
        pdf_uri = uri;
        g_free(uri);
    }
    // The dialog runs its own loop; running it after the handler keeps the call's turn short.
    app.post([&app, layout, pdf_uri = std::move(pdf_uri), done = std::move(done)]() mutable {
        // Asked for again because the view may have gone between the post and this turn.
        WebKitWebView* current = app.view();
        if (!current) return done(fail("main window not found"));
        // From here on_job_finished owns the job and its callback; the handlers are connected
        // before printing can start, so no end is missed.
        auto* job = new PrintJob{std::move(done), {}, webkit_print_operation_new(current), {}};
        GtkPageSetup* setup = page_setup_for(layout);
        webkit_print_operation_set_page_setup(job->op, setup);
        g_object_unref(setup);
        g_signal_connect(job->op, "failed", G_CALLBACK(&on_job_failed), job);
        g_signal_connect(job->op, "finished", G_CALLBACK(&on_job_finished), job);
        if (!pdf_uri.empty()) {
            job->pdf_uri = std::move(pdf_uri);
            // FALSE means the call does not wait for the enumeration to finish, so the job has to
            // live on the heap.
            gtk_enumerate_printers(&take_file_printer, job, &end_printer_search, FALSE);
            return;
        }
        const auto response = webkit_print_operation_run_dialog(job->op, app.window());
        // printing goes on after the dialog and ends with "finished"; a cancel ends here
        if (response != WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) on_job_finished(job->op, job);
    });
}

namespace {

void answer_path(const bridge::Responder& responder, const Result<std::string>& path) {
    // A path is quoted and escaped as a JSON string; a failure keeps its plain text.
    responder.answer(path ? Result<std::string>(json_string(*path)) : fail(path.error()));
}

// The call's window, or a refusal for a call that arrived without one.
shell::App* window_of(Call& c) {
    // The refusal already answers the call, so a handler that gets null just returns.
    if (!c.app()) c.reject("no application window");
    return c.app();
}

// Under --automation, BROVIKA_TEST_PRINT_DIR: print into PDF files there, without a dialog.
std::optional<fs::path> test_print_dir(const shell::App& app) {
    if (!app.automation()) return std::nullopt;
    const char* dir = std::getenv("BROVIKA_TEST_PRINT_DIR");
    // An empty variable counts as unset, and the print then goes through the dialog.
    if (!dir || !*dir) return std::nullopt;
    return fs::path(dir);
}

void on_print_page(Call& c, const PrintArgs& a) {
    auto* app = window_of(c);
    if (!app) return;
    auto layout = page_layout(a);
    if (!layout) return c.fail(layout.error());
    // The responder is captured by value because the answer comes after this handler has returned.
    print_page(*app, *layout, test_print_dir(*app),
               [responder = c.responder()](Result<void> done) { responder.answer_null(done); });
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

// Each row ties a request name to its handler, the thread it runs on and the argument names that
// fill the record's fields. The handlers that wait on files or the opener are marked blocking, so
// they do not hold up the window.
constexpr Row kRows[] = {
    row<&on_print_page>("print_page", Runs::main, arg<&PrintArgs::widthMm>("widthMm"),
                        arg<&PrintArgs::heightMm>("heightMm"),
                        arg<&PrintArgs::marginsMm>("marginsMm")),
    row<&on_screenshot_permission>("screenshot_permission", Runs::main,
                                   arg<&PermissionArgs::prompt>("prompt")),
    row<&on_save_chart_png>("save_chart_png", Runs::blocking, arg<&ChartImageArgs::bytes>("bytes")),
    row<&on_reveal_in_finder>("reveal_in_finder", Runs::blocking, arg<&RevealArgs::path>("path")),
    row<&on_capture_screenshot>("capture_screenshot", Runs::main),
    row<&on_open_screenshots_dir>("open_screenshots_dir", Runs::blocking),
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Row> window_rows() { return kRows; }

}  // namespace brovika::commands
