/*
 * Carries a download from WebKit's signals to a named file in the download folder. The start
 * signal creates one state object per download. The destination step settles the final name but
 * has WebKit write to a temporary file in the same folder. The finish step, which follows a
 * failure too, frees the state and hands the rename or the removal to the blocking pool with
 * copies of what it needs. Names the page gave its blobs wait in a shared list until the
 * destination step takes them.
 */
#include "shell/downloads.hpp"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "bridge/runtime.hpp"
#include "core/log.hpp"
#include "json/utf8.hpp"
#include "json/writer.hpp"
#include "platform/files.hpp"
#include "platform/random.hpp"
#include "shell/security.hpp"

namespace brovika::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxName = 255;
constexpr int kAttempts = 1000;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Needs one whole, well-formed sequence. The shift strips the length bits from the lead byte: for
// the three bytes E2 80 AE the mask is 0x0F, leaving 2, and the two continuation bytes bring it to
// 0x80 and then 0x202E.
char32_t decode(std::string_view seq) {
    const auto lead = static_cast<unsigned char>(seq[0]);
    if (seq.size() == 1) return lead;
    char32_t cp = lead & (0xFFU >> (seq.size() + 1));
    for (std::size_t i = 1; i < seq.size(); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(seq[i]) & 0x3FU);
    return cp;
}

// Unicode's format characters (Cf): invisible, and the bidi ones among them reorder what is
// shown, so "\u202Egnp.exe" would read as an image's name. They go without a trace.
bool is_format(char32_t c) {
    return c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD || c == 0x70F ||
           c == 0x890 || c == 0x891 || c == 0x8E2 || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
           c == 0x110BD || c == 0x110CD || (c >= 0x13430 && c <= 0x1343F) ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || c == 0xE0001 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Breaks a line or names nothing visible: C0 and C1 controls, the line and paragraph
// separators, and bytes that are no UTF-8.
bool is_breaking(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string safe_download_name(std::string_view suggested) {
    std::string out;
    out.reserve(suggested.size());
    for (std::size_t i = 0; i < suggested.size();) {
        std::size_t partial = 1;
        const std::size_t n = json::utf8_sequence(suggested, i, partial);
        if (n == 0) {
            // One underscore stands for the whole run of `partial` bytes that is skipped.
            out.push_back('_');
            i += partial;
            continue;
        }
        const std::string_view seq = suggested.substr(i, n);
        i += n;
        const char32_t c = decode(seq);
        if (is_format(c)) continue;
        if (c == '/' || c == '\\' || is_breaking(c))
            out.push_back('_');
        else
            out.append(seq);
    }
    // Trimmed after the loop, so a dot that stood behind an invisible character counts as leading
    // too. "../a.txt" has become ".._a.txt" by now and ends as "_a.txt".
    const auto first = out.find_first_not_of(". \t");
    out.erase(0, first == std::string::npos ? out.size() : first);
    if (out.size() > kMaxName) {
        // out[cut] is the first byte to go. If it continues a character, the cut moves back to
        // that character's lead byte: a three-byte character at 254 to 256 goes whole and leaves
        // 254 bytes.
        std::size_t cut = kMaxName;
        while (cut > 0 && is_continuation(out[cut])) --cut;
        out.resize(cut);
    }
    return out.empty() ? "download" : out;
}

std::string numbered_name(const std::string& name, int n) {
    if (n == 0) return name;
    const auto dot = name.rfind('.');
    // A dot in first place starts no extension. Only the last dot counts, so "a.tar.gz" with 2
    // gives "a.tar (2).gz".
    const auto at = dot == std::string::npos || dot == 0 ? name.size() : dot;
    const std::string number = " (" + std::to_string(n) + ")";
    std::string stem = name.substr(0, at);
    const std::string extension = name.substr(at);
    // The number must fit in a file name too: the stem gives way, on a character boundary.
    if (stem.size() + number.size() + extension.size() > kMaxName) {
        // For a 255-byte name ending in ".json" and n = 1, the number takes 4 bytes and the
        // extension 5, so the stem of 250 is cut to 246. The inner min keeps the unsigned
        // subtraction from wrapping.
        const std::size_t room = kMaxName - std::min(kMaxName, number.size() + extension.size());
        std::size_t cut = std::min(room, stem.size());
        while (cut > 0 && is_continuation(stem[cut])) --cut;
        stem.resize(cut);
    }
    return stem + number + extension;
}

Result<fs::path> keep_download(const fs::path& tmp, const fs::path& dir, const std::string& name) {
    // The move's error is compared by its text, so this must be worded by the same function that
    // words EEXIST there.
    const std::string taken = os_error_text(EEXIST);
    for (int n = 0; n < kAttempts; ++n) {
        const fs::path target = dir / numbered_name(name, n);
        std::error_code ec;
        // The link itself is looked at, not its target, so a dangling symbolic link counts as
        // taken. A status that cannot be read also moves on to the next number.
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;
        auto moved = platform::move_into_place(tmp, target);
        if (moved) return target;
        // Another file may have taken the name since the look; anything else is the end.
        if (moved.error().message() == taken) continue;
        // `ec` is not looked at: the caller gets the reason the move failed, not that of the
        // clean-up.
        fs::remove(tmp, ec);
        return fail(moved.error());
    }
    std::error_code ec;
    fs::remove(tmp, ec);
    return fail(taken);
}

bool DownloadNames::name(std::string url, std::string file_name) {
    constexpr std::string_view kBlob = "blob:";
    if (!url.starts_with(kBlob) || !is_trusted_origin(std::string_view(url).substr(kBlob.size())))
        return false;
    constexpr std::size_t kKept = 16;
    // The 17th name pushes out the oldest, so names whose download never starts cannot pile up.
    if (names_.size() == kKept) names_.pop_front();
    names_.emplace_back(std::move(url), std::move(file_name));
    return true;
}

std::optional<std::string> DownloadNames::take(std::string_view url) {
    // Searched oldest first: a URL named twice is held twice, and the earlier name is given out
    // first.
    for (auto it = names_.begin(); it != names_.end(); ++it) {
        if (it->first != url) continue;
        std::string name = std::move(it->second);
        names_.erase(it);
        return name;
    }
    return std::nullopt;
}

namespace {

struct Download {
    std::optional<fs::path> folder;
    bridge::Runtime* runtime = nullptr;
    std::shared_ptr<DownloadNames> names;
    DownloadEmit emit;
    // Empty until a destination is being set; the later handlers take an empty path to mean there
    // is nothing to report, move or remove.
    fs::path tmp;
    std::string name;
    bool failed = false;
};

// The page learns that a file it offered was not saved, and why.
void report_not_saved(const DownloadEmit& emit, const std::string& name, const std::string& why) {
    BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "download not saved",
                  {"name", log::quoted(log::clipped(name))}, {"error", log::quoted(why)});
    // Without an emitter the log line above is the only trace.
    if (!emit) return;
    json::Writer w;
    w.begin_object();
    w.key("name").string(name);
    w.key("error").string(why);
    w.end_object();
    emit(kDownloadFailedEvent, w.take());
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
    auto* d = static_cast<Download*>(data);
    if (!d->folder) {
        webkit_download_cancel(download);
        // TRUE tells WebKit that the destination has been dealt with, here by the cancel, so its
        // default handling does not step in.
        return TRUE;
    }
    std::error_code ec;
    fs::create_directories(*d->folder, ec);
    const char* url = webkit_uri_request_get_uri(webkit_download_get_request(download));
    // The page's own name wins over WebKit's suggestion, and taking it uses it up. Both go through
    // the same clean-up, and with neither the empty string becomes "download".
    auto given = d->names && url ? d->names->take(url) : std::nullopt;
    d->name = safe_download_name(given ? *given : suggested ? suggested : "");
    // A name of our own that nobody else uses; WebKit creates it and may not replace a file.
    d->tmp = *d->folder / (".brovika-" + platform::uuid_v4() + ".part");
    g_autofree gchar* uri = g_filename_to_uri(d->tmp.c_str(), nullptr, nullptr);
    if (!uri) {
        webkit_download_cancel(download);
        return TRUE;
    }
    // Set before the destination, so that an existing file makes the download fail instead of
    // being replaced.
    webkit_download_set_allow_overwrite(download, FALSE);
    webkit_download_set_destination(download, uri);
    return TRUE;
}

void on_failed(WebKitDownload*, GError* error, gpointer data) {
    auto* d = static_cast<Download*>(data);
    // Only noted here: "finished" still follows and needs the flag to choose removal over saving.
    d->failed = true;
    // A cancel of ours (no folder, no name for the file) has been handled already.
    if (d->tmp.empty()) return;
    report_not_saved(d->emit, d->name, error ? error->message : "the download failed");
}

void on_finished(WebKitDownload*, gpointer data) {
    // Takes back ownership from the signals, so the state is freed on each return below. The pool
    // tasks therefore capture copies, never `d`.
    std::unique_ptr<Download> d(static_cast<Download*>(data));
    if (d->tmp.empty()) return;
    if (d->failed) {
        d->runtime->spawn_blocking([tmp = d->tmp] {
            std::error_code ec;
            fs::remove(tmp, ec);
        });
        return;
    }
    d->runtime->spawn_blocking([tmp = d->tmp, dir = *d->folder, name = d->name, emit = d->emit] {
        (void)save_download(tmp, dir, name, emit);
    });
}

struct Handler {
    std::optional<fs::path> folder;
    // Not owned: the runtime must outlive the web context's downloads, whose last step spawns on
    // it.
    bridge::Runtime* runtime;
    std::shared_ptr<DownloadNames> names;
    DownloadEmit emit;
};

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    auto* h = static_cast<Handler*>(data);
    // Owned by the download's signals until "finished", which every download ends with.
    auto* d = new Download{h->folder, h->runtime, h->names, h->emit, {}, {}, false};
    g_signal_connect(download, "decide-destination", G_CALLBACK(&on_decide_destination), d);
    g_signal_connect(download, "failed", G_CALLBACK(&on_failed), d);
    g_signal_connect(download, "finished", G_CALLBACK(&on_finished), d);
}

}  // namespace

Result<fs::path> save_download(const fs::path& tmp, const fs::path& dir, const std::string& name,
                               const DownloadEmit& emit) {
    auto kept = keep_download(tmp, dir, name);
    if (kept)
        BROVIKA_EVENT(log::Level::Info, log::kTargetLib, "download saved",
                      {"path", log::quoted(platform::path_text(*kept))});
    else
        report_not_saved(emit, name, kept.error().message());
    return kept;
}

void handle_downloads(WebKitWebContext* context, std::optional<fs::path> folder,
                      bridge::Runtime& runtime, std::shared_ptr<DownloadNames> names,
                      DownloadEmit emit) {
    // The closure owns the Handler and deletes it when the signal is disconnected or the context
    // goes. Downloads already under way hold copies of its members and do not refer to it.
    g_signal_connect_data(
        context, "download-started", G_CALLBACK(&on_download_started),
        new Handler{std::move(folder), &runtime, std::move(names), std::move(emit)},
        +[](gpointer data, GClosure*) { delete static_cast<Handler*>(data); }, GConnectFlags{});
}

}  // namespace brovika::shell
