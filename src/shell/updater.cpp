/*
 * Finds, downloads, verifies and installs a newer program file. check() fetches the manifest and
 * keeps its offer; download() fetches that offer's package into memory, verifies its signature and
 * signed version, and keeps the bytes; install() writes them over the program file. The calls have
 * to come in that order, since each takes what the one before left in offer_ or verified_. mutex_
 * guards those two and downloading_, and is not held during transfers or the file write. Both
 * kinds of transfer run through fetch(), whose curl callbacks fill a Transfer on its stack.
 */
#include "shell/updater.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/curl_log.hpp"
#include "core/version_triple.hpp"
#include "platform/files.hpp"

namespace brovika::shell {

// The whole cap is mapped at once but only reserved: pages are taken as bytes arrive, so memory
// follows what was received, and nothing received is copied to make room (a growing string
// holds its old and new buffers together, half again the cap and more).
class DownloadBytes {
public:
    explicit DownloadBytes(std::size_t cap) : cap_(cap) {}
    // The object owns its mapping; a copy would unmap the same pages twice.
    DownloadBytes(const DownloadBytes&) = delete;
    DownloadBytes& operator=(const DownloadBytes&) = delete;
    ~DownloadBytes() {
        if (data_) ::munmap(data_, cap_);
    }

    // false when the bytes would pass the cap, or the cap cannot be mapped.
    bool append(const char* data, std::size_t n) {
        // size_ never passes cap_, so the subtraction cannot wrap, as size_ + n could. With a cap
        // of 10 and 8 bytes held, 2 more fit and 3 are refused with nothing changed.
        if (n > cap_ - size_) return false;
        // Mapped on the first real bytes, so a transfer that fails earlier or has an empty body
        // maps nothing.
        if (!data_ && n > 0) {
            void* p = ::mmap(nullptr, cap_, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (p == MAP_FAILED) return false;
            data_ = static_cast<char*>(p);
        }
        if (n > 0) std::memcpy(data_ + size_, data, n);
        size_ += n;
        return true;
    }
    // The mapping never moves, so a view stays valid until the object is destroyed, though it does
    // not grow with later appends. With nothing mapped it is an empty text, not a null pointer.
    std::string_view view() const { return {data_ ? data_ : "", size_}; }

private:
    std::size_t cap_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

namespace {

// Progress reaches the page at most once per this many bytes (and at the end).
constexpr std::uint64_t kProgressStep = 64 * 1024;

using Clock = std::chrono::steady_clock;

// The bytes received over the last window, from points kept a sixteenth of a window apart: the
// oldest kept point at or before the window's start is where it is counted from.
class StallWatch {
public:
    StallWatch(StallRule rule, Clock::time_point began) : rule_(rule) {
        // The starting point keeps points_ from ever being empty, which the back() and front()
        // calls in moving() rely on.
        points_.push_back({began, 0});
    }

    // false once the last window brought fewer bytes than the rule asks for.
    bool moving(Clock::time_point now, std::uint64_t received) {
        // The spacing keeps the deque short however often curl calls: with a 30 s window, points
        // lie at least 1.875 s apart.
        if (now - points_.back().at >= rule_.window / 16) points_.push_back({now, received});
        const auto start = now - rule_.window;
        // A transfer younger than one window is never judged, so a slow start is not taken for a
        // stall.
        if (points_.front().at > start) return true;  // not a whole window yet
        while (points_.size() > 1 && points_[1].at <= start) points_.pop_front();
        // The count may reach back a little before the window. With a 30 s window and points at 0
        // s and 1.9 s, a call at 32 s has its start at 2 s, drops the first point and counts from
        // 1.9 s, which errs in the download's favour.
        return received - points_.front().received >= rule_.min_bytes;
    }

    std::string failure() const {
        // Whole seconds read as "30 s"; a window of 1500 ms stays "1500 ms".
        const auto ms = rule_.window.count();
        const std::string window =
            ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
        return "the download stalled: fewer than " + std::to_string(rule_.min_bytes) +
               " bytes came in " + window;
    }

private:
    struct Point {
        Clock::time_point at;
        std::uint64_t received;
    };
    // The rule is copied, so the watch does not depend on the options it came from.
    StallRule rule_;
    std::deque<Point> points_;
};

// The state of one fetch(), shared with the curl callbacks through a raw pointer. It has to stay
// in place until curl_easy_perform returns. The flags record why a callback ended the transfer,
// which curl's own result code does not tell.
struct Transfer {
    CURL* curl = nullptr;
    // Set only when there is a listener; watch_progress is installed under the same condition and
    // dereferences it unchecked.
    std::optional<StallWatch> stall;
    bool stalled = false;
    std::unique_ptr<DownloadBytes> body;
    bool too_large = false;
    bool started = false;
    const DownloadListener* listener = nullptr;
    std::uint64_t unreported = 0;

    // Called for each chunk, and once more by fetch() after a successful transfer; the flag lets
    // one event through. It reads the length from the curl handle, so it must run before the
    // handle is cleaned up.
    void start() {
        if (started) return;
        started = true;
        if (!listener) return;
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        DownloadEvent e{DownloadEvent::Kind::started, std::nullopt, 0};
        // curl gives -1 when the server announced no length; the event then carries no total.
        if (length >= 0) e.content_length = static_cast<std::uint64_t>(length);
        (*listener)(e);
    }
    // Sends the bytes gathered since the last event. For a body of 150000 bytes in chunks of
    // 16384, every fourth chunk reports 65536, and the call at the end of fetch() reports the
    // remaining 18928.
    void flush() {
        if (listener && unreported > 0)
            (*listener)(DownloadEvent{DownloadEvent::Kind::progress, std::nullopt, unreported});
        unreported = 0;
    }
};

// A body of no announced length is refused as soon as its running total passes the cap.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Ahead of the append, so the page hears of the start before any progress.
    t->start();
    if (!t->body->append(data, n)) {
        t->too_large = true;
        return 0;  // curl ends the transfer
    }
    t->unreported += n;
    if (t->unreported >= kProgressStep) t->flush();
    return n;
}

// curl calls this about once a second even when no data comes in, so a silent connection is
// noticed here; collect() would not run at all.
int watch_progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->stall->moving(Clock::now(),
                         static_cast<std::uint64_t>(std::max<curl_off_t>(received, 0))))
        return 0;
    t->stalled = true;
    return 1;  // curl ends the transfer
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 can be in a plain char.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A missing key gives an empty text, but a key with another type, null included, throws.
// read_update_manifest catches that and refuses the manifest.
std::string optional_text(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("`") + key + "` is not a text");
    return it->get<std::string>();
}

// The version a package's signature vouches for: its trusted comment reads "brovika <version>",
// optionally followed by a blank and more text.
std::optional<std::string> signed_update_version(std::string_view trusted_comment) {
    // "brovika 1.4.0 nightly" gives "1.4.0". A second blank right after the prefix leaves an empty
    // version, which counts as none.
    constexpr std::string_view kPrefix = "brovika ";
    if (!trusted_comment.starts_with(kPrefix)) return std::nullopt;
    auto rest = trusted_comment.substr(kPrefix.size());
    auto version = rest.substr(0, rest.find_first_of(" \t"));
    if (version.empty()) return std::nullopt;
    return std::string(version);
}

// Why a verified package may not be installed, or nothing.
std::optional<std::string> check_signed_version(std::string_view trusted_comment,
                                                std::string_view offered,
                                                std::string_view current) {
    // The manifest is not signed: only the signed statement says which release the bytes are,
    // so an older release offered under a newer number is not installed.
    const auto signed_version = signed_update_version(trusted_comment);
    if (!signed_version)
        return "the update's signature names no version (its trusted comment is \"" +
               std::string(trusted_comment) + "\")";
    const auto signed_release = parse_release_version(*signed_version);
    if (!signed_release)
        return "the update is signed as version " + *signed_version +
               ", which is not a release version";
    const auto running = parse_release_version(current);
    const auto offer = parse_release_version(offered);
    if (!running || !offer) return "the update's versions cannot be compared";
    // With 1.2.0 running, a package signed as 1.1.0 or 1.2.0 stops here whatever the manifest
    // claims; one signed as 1.3.0 but offered as 1.4.0 passes and is refused by the next check.
    if (compare_releases(*signed_release, *running) <= 0)
        return "the update is signed as version " + *signed_version +
               ", which is not newer than the running " + std::string(current);
    // A pre-release is its own release: "2.0.0-rc1" is not the offered "2.0.0".
    if (compare_releases(*signed_release, *offer) != 0)
        return "the update is signed as version " + *signed_version + ", not the offered " +
               std::string(offered);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> https_origin(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size() || lower(url.substr(0, kScheme.size())) != kScheme)
        return std::nullopt;
    auto rest = url.substr(kScheme.size());
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    // In "a@b" the host is b, so user info could make a URL look as if it named another host.
    // Blanks and backslashes are refused because URL parsers differ on them.
    if (authority.empty() || authority.find('@') != std::string_view::npos ||
        authority.find_first_of(" \\\t\r\n") != std::string_view::npos)
        return std::nullopt;
    return "https://" + lower(authority);
}

Result<std::optional<UpdateOffer>> read_update_manifest(std::string_view text,
                                                        std::string_view current,
                                                        std::string_view origin) {
    UpdateOffer offer;
    try {
        auto doc = nlohmann::json::parse(text);
        if (!doc.is_object()) return fail("the update manifest is not an object");
        auto version = doc.find("version");
        if (version == doc.end() || !version->is_string())
            return fail("the update manifest has no version");
        offer.version = version->get<std::string>();
        offer.notes = optional_text(doc, "notes");
        offer.date = optional_text(doc, "pub_date");
        auto platforms = doc.find("platforms");
        if (platforms == doc.end() || !platforms->is_object())
            return fail("the update manifest has no platforms");
        // Both versions must parse before they are compared; an unreadable one is an error, not
        // "no update".
        const auto offered = parse_release_version(offer.version);
        if (!offered)
            return fail("the update manifest's version \"" + offer.version +
                        "\" is not a release version");
        const auto running = parse_release_version(current);
        if (!running)
            return fail("the running version \"" + std::string(current) +
                        "\" is not a release version");
        // Runs before the platform entry is looked at, so a manifest for the running release is
        // accepted even if its package details are missing or malformed.
        if (compare_releases(*offered, *running) <= 0) return std::optional<UpdateOffer>();
        auto entry = platforms->find(std::string(kUpdatePlatform));
        if (entry == platforms->end()) return std::optional<UpdateOffer>();
        if (!entry->is_object()) return fail("the update manifest's platform entry is unreadable");
        offer.url = optional_text(*entry, "url");
        offer.signature = optional_text(*entry, "signature");
    } catch (const std::exception& e) {
        return fail(Error(e.what()).context("the update manifest is unreadable"));
    }
    // optional_text let a missing signature or URL through as empty. An empty URL has no origin
    // and so fails the comparison below.
    if (offer.signature.empty()) return fail("the update manifest gives no signature");
    if (https_origin(offer.url) != std::optional<std::string>(origin))
        return fail("the update package is not offered over https on the update host");
    return std::optional<UpdateOffer>(std::move(offer));
}

Updater::Updater(UpdaterOptions options) : options_(std::move(options)) {}

// Defined here because destroying verified_ needs the complete DownloadBytes, which the header
// only declares.
Updater::~Updater() = default;

// Runs one blocking GET and returns the body. A listener marks a package download: it adds events,
// the stall watch and the longer deadline, where the manifest fetch has just its own timeout. It
// touches no member but options_, so it needs no lock.
Result<std::unique_ptr<DownloadBytes>> Updater::fetch(const std::string& url, std::size_t cap,
                                                      const DownloadListener* listener) {
    init_curl_once();
    CURL* curl = curl_easy_init();
    if (!curl) return fail("the HTTP client could not be created");
    Transfer t;
    t.curl = curl;
    t.body = std::make_unique<DownloadBytes>(cap);
    t.listener = listener;
    // An announced length over the cap ends the transfer before any of the body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // No redirects: the package must come from the host the build trusts.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connect_timeout.count()));
    if (listener) {
        t.stall.emplace(options_.stall, Clock::now());
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &watch_progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        // curl leaves the progress callback uncalled unless this is turned off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(options_.download_timeout.count()));
    } else {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(options_.manifest_timeout.count()));
    }
    if (!options_.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.ca_file.c_str());
    // Calls may come from any thread, and signals, which curl may otherwise use for name lookup
    // timeouts, affect the whole process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Statuses from 400 up become a curl error, so an error page is not collected as the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    const std::string agent = "brovika/" + options_.current_version;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    enable_curl_log(curl);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (rc == CURLE_OK) t.start();  // an empty body still has a start
    curl_easy_cleanup(curl);
    if (rc == CURLE_FILESIZE_EXCEEDED) t.too_large = true;
    // The two flags come before the curl code: a callback that stops the transfer shows up there
    // merely as a write error or an abort.
    if (t.too_large) return fail("the download is larger than " + std::to_string(cap) + " bytes");
    if (t.stalled) return fail(t.stall->failure());
    if (rc != CURLE_OK) return fail(Error(curl_easy_strerror(rc)).context("the download failed"));
    // With redirects off, a 302 ends as a success for curl; this is where it is refused.
    if (status != 200)
        return fail("the download failed: the server answered " + std::to_string(status));
    t.flush();
    return std::move(t.body);
}

Result<std::optional<UpdateOffer>> Updater::check() {
    auto origin = https_origin(options_.endpoint);
    if (!origin) return fail("the update endpoint is not an https address");
    // Checked before the network is used, as no package could be verified without a key.
    if (options_.public_key.empty()) return fail("this build has no key to verify updates");
    auto body = fetch(options_.endpoint, options_.max_manifest_bytes, nullptr);
    if (!body) return fail(body.error().context("fetching the update manifest"));
    auto offer = read_update_manifest((*body)->view(), options_.current_version, *origin);
    if (!offer) return fail(offer.error());
    std::lock_guard lock(mutex_);
    // A result of "no update" clears an earlier offer too, so download() then refuses its version.
    // A failed check returns above and leaves the earlier offer in place.
    offer_ = *offer;
    return offer;
}

Result<void> Updater::download(std::string_view version, const DownloadListener& listener) {
    // Parsed before any state changes, so a bad key leaves a package already waiting untouched.
    auto key = read_minisign_key(options_.public_key);
    if (!key) return fail(key.error());
    UpdateOffer offer;
    {
        std::lock_guard lock(mutex_);
        if (!offer_ || offer_->version != version)
            return fail("no update of that version was found; check for updates first");
        if (downloading_) return fail("an update is already being downloaded");
        // Set under the same lock as the test, so two threads cannot both start. The older package
        // is dropped now, and a failed download therefore leaves nothing to install.
        downloading_ = true;
        verified_.reset();
        // A copy, since check() may replace offer_ on another thread while the transfer runs.
        offer = *offer_;
    }
    auto body = fetch(offer.url, options_.max_package_bytes, &listener);
    Result<std::string> checked =
        body ? verify_minisign(*key, offer.signature, (*body)->view()) : fail(body.error());
    std::lock_guard lock(mutex_);
    // Cleared before any of the returns below, or a failed download would block the next one.
    downloading_ = false;
    if (!body) return fail(body.error().context("downloading the update"));
    if (!checked) return fail(checked.error().context("the update's signature is not valid"));
    if (auto refused = check_signed_version(*checked, offer.version, options_.current_version))
        return fail(std::move(*refused));
    verified_ = std::move(*body);
    // The lock is still held here, so the listener must not call back into check(), download() or
    // install().
    listener(DownloadEvent{DownloadEvent::Kind::finished, std::nullopt, 0});
    return {};
}

Result<void> Updater::install() {
    std::unique_ptr<DownloadBytes> bytes;
    {
        std::lock_guard lock(mutex_);
        if (!verified_) return fail("no verified update is waiting to be installed");
        // Taken out under the lock, so a package is installed at most once. A failed write uses it
        // up as well; another try needs a new download().
        bytes = std::move(verified_);
    }
    // The mode includes the execute bits, without which the replaced program could not be started.
    if (auto written = platform::write_file_atomic(options_.program, bytes->view(), 0755); !written)
        return fail(written.error().context("installing the update"));
    return {};
}

std::filesystem::path current_program_path() {
    std::error_code ec;
    // On failure the path is empty, which restart_program takes as a request to start
    // /proc/self/exe.
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

Error restart_program(const std::filesystem::path& program, char** argv, const Launcher& launch) {
    // After an update /proc/self/exe still names the old, deleted image: start the file.
    const char* path = program.empty() ? "/proc/self/exe" : program.c_str();
    // execv returns only on failure and sets errno. A launcher that stands in for it must set
    // errno too when it returns nonzero; when it returns 0, the error carries the text for code 0.
    const int rc = launch ? launch(path, argv) : ::execv(path, argv);
    return Error(os_error_text(rc == 0 ? 0 : errno));
}

}  // namespace brovika::shell
