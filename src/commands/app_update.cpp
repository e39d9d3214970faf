/*
 * Fetches a small JSON manifest over HTTP, compares its version with the running one and answers
 * the page with the outcome. The handler passes its source's options to check_for_update(), which
 * moves the work to the blocking pool; there fetch_update_manifest() downloads and parses, and
 * update_info_for() builds the reply. A failed fetch travels as an empty optional and becomes a
 * reply without an update, so an unreachable host is no error to the page, while a throwing task
 * or a lacking runtime is. The address is settled beforehand, from the build's host or, under
 * automation, from the environment.
 */
#include "commands/app_update.hpp"

#include <curl/curl.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>

#include "bridge/runtime.hpp"
#include "core/curl_log.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"

#ifndef BROVIKA_UPDATE_HOST
#error "BROVIKA_UPDATE_HOST must name the download host (a CMake cache setting)"
#endif

namespace brovika::commands {
namespace {

// A manifest is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxManifestBytes = 1 << 20;

// Curl hands the reply over in pieces, and a returned count other than the piece's size makes the
// transfer fail, so an oversized reply ends as no manifest rather than a cut-off one. With
// 1,048,000 bytes held, a piece of 1,000 would reach 1,049,000, past the limit of 1,048,576, and
// is refused.
size_t collect_body(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (body->size() + n > kMaxManifestBytes) return 0;  // curl ends the transfer
    body->append(data, n);
    return n;
}

}  // namespace

json::ReadResult<Manifest> read_manifest(std::string_view text) {
    json::Reader r(text);
    auto shape = r.begin_record(json::expect::record("Manifest"));
    if (!shape) return tl::unexpected(std::move(shape.error()));

    Manifest m;
    if (*shape == json::Reader::Shape::object) {
        bool seen_version = false, seen_notes = false, seen_url = false;
        for (;;) {
            auto key = r.next_key();
            if (!key) return tl::unexpected(std::move(key.error()));
            if (!*key) break;
            std::string* field = nullptr;
            bool* seen = nullptr;
            if (**key == "version") {
                field = &m.version, seen = &seen_version;
            } else if (**key == "notes") {
                field = &m.notes, seen = &seen_notes;
            } else if (**key == "url") {
                field = &m.url, seen = &seen_url;
            }
            // Unknown members are passed over, so a manifest may carry more than this version
            // reads.
            if (!field) {
                if (auto skipped = r.skip_value(); !skipped) {
                    return tl::unexpected(std::move(skipped.error()));
                }
                continue;
            }
            // Tested before the value is read, so a repeated key is refused even when both values
            // agree.
            if (*seen) return r.fail(json::duplicate_field(**key));
            auto value = r.read_string();
            if (!value) return tl::unexpected(std::move(value.error()));
            *field = std::move(*value);
            *seen = true;
        }
        if (auto end = r.end_object(); !end) return tl::unexpected(std::move(end.error()));
        if (!seen_version) return r.fail(json::missing_field("version"));
    } else {
        // The array form fills the fields by position and may stop early: one string sets the
        // version and leaves notes and url empty. The loop takes three at most, so a fourth
        // element is left for end_array() to refuse.
        std::string* fields[] = {&m.version, &m.notes, &m.url};
        std::size_t count = 0;
        for (auto* field : fields) {
            auto more = r.next_element();
            if (!more) return tl::unexpected(std::move(more.error()));
            if (!*more) break;
            auto value = r.read_string();
            if (!value) return tl::unexpected(std::move(value.error()));
            *field = std::move(*value);
            ++count;
        }
        if (count == 0) {
            return r.fail(json::invalid_length(0, json::expect::record_elements("Manifest", 3)));
        }
        if (auto end = r.end_array(); !end) return tl::unexpected(std::move(end.error()));
    }
    if (auto done = r.finish(); !done) return tl::unexpected(std::move(done.error()));
    return m;
}

// Trailing slashes are cut because kManifestPath begins with one: "host//" becomes "host" first,
// and the joined address has a single slash there instead of three.
std::string manifest_url_for_host(std::string_view host) {
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    std::string url;
    if (host.find("://") == std::string_view::npos) url = "https://";
    url.append(host);
    url.append(kManifestPath);
    return url;
}

std::string manifest_url() { return manifest_url_for_host(BROVIKA_UPDATE_HOST); }

FetchOptions default_fetch_options() {
    FetchOptions options;
    options.url = manifest_url();
    return options;
}

namespace {

// The endpoint's scheme and authority with the manifest's path; nullopt for no URL.
std::optional<std::string> manifest_url_beside(const std::string& endpoint) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    // No flags are passed, so curl guesses no scheme and an endpoint without one fails here.
    // Scheme, host and port stay; the path is replaced, and null removes the endpoint's own query
    // and fragment, which would otherwise end up on the manifest's address.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, endpoint.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, std::string(kManifestPath).c_str(), 0) !=
            CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK)
        return std::nullopt;
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return std::nullopt;
    // The text belongs to curl: it is copied first, then released with curl_free().
    std::string out = text;
    curl_free(text);
    return out;
}

}  // namespace

UpdateCheckSource update_check_source(bool automation) {
    UpdateCheckSource source;
    // Outside automation the environment is not read, so these variables cannot redirect an
    // ordinary run.
    if (!automation) return source;
    const char* endpoint = std::getenv("BROVIKA_TEST_UPDATE_ENDPOINT");
    // Unset and empty count the same, and without an endpoint the certificate variable is ignored
    // too.
    if (!endpoint || !*endpoint) return source;
    if (auto url = manifest_url_beside(endpoint)) source.options.url = std::move(*url);
    if (const char* ca = std::getenv("BROVIKA_TEST_UPDATE_CA_FILE"); ca && *ca)
        source.options.ca_file = ca;
    return source;
}

std::optional<Manifest> fetch_update_manifest() {
    return fetch_update_manifest(default_fetch_options());
}

std::optional<Manifest> fetch_update_manifest(const FetchOptions& options) {
    init_curl_once();
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    std::string body;
    const bool https = options.url.rfind("https://", 0) == 0;
    curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // a redirect never downgrades an https check to plain http
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.max_redirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.deadline.count()));
    // The total deadline includes connecting, so with the defaults the 6 seconds above run out
    // long before these 30.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connect_timeout.count()));
    // Fetches run on pool threads; without this curl may use signals for name lookup timeouts,
    // which is unsafe in a threaded process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Turns a status of 400 or above into a failed transfer, so an error page never reaches the
    // manifest parser.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    if (!options.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.ca_file.c_str());
    static const std::string user_agent = "brovika/" + std::string(kAppVersion);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    enable_curl_log(curl);
    const CURLcode rc = curl_easy_perform(curl);
    // Released before the result is looked at, so the failing and the successful path both free
    // the handle.
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) return std::nullopt;

    auto manifest = read_manifest(body);
    if (!manifest) return std::nullopt;
    return std::move(*manifest);
}

UpdateInfo update_info_for(const std::optional<Manifest>& manifest) {
    return update_info_for(manifest, kAppVersion);
}

UpdateInfo update_info_for(const std::optional<Manifest>& manifest, std::string_view current) {
    UpdateInfo info;
    info.current = std::string(current);
    info.latest = info.current;
    if (!manifest) return info;
    info.latest = manifest->version;
    info.url = manifest->url;
    info.notes = manifest->notes;
    // Strictly greater: an equal or older published version gives false, though `latest` still
    // shows the published one.
    info.update_available = parse_version(info.latest) > parse_version(info.current);
    return info;
}

std::string to_json(const UpdateInfo& info) {
    json::Writer w;
    w.begin_object();
    w.key("current").string(info.current);
    w.key("latest").string(info.latest);
    w.key("updateAvailable").boolean(info.update_available);
    w.key("url").string(info.url);
    w.key("notes").string(info.notes);
    w.end_object();
    return w.take();
}

void check_for_update(const SpawnBlocking& spawn_blocking,
                      std::function<void(Result<UpdateInfo>)> done, FetchOptions options) {
    spawn_blocking([done = std::move(done), options = std::move(options)] {
        // Declared outside the try block, so that done() can be called after it. Were done()
        // called inside, an exception from it would be caught here and done() would run a second
        // time with an error.
        Result<UpdateInfo> reply = fail("update check task failed");
        try {
            reply = update_info_for(fetch_update_manifest(options));
        } catch (const std::exception& e) {
            reply = fail(std::string("update check task failed: ") + e.what());
        }
        done(std::move(reply));
    });
}

void check_for_update(bridge::Runtime& runtime, std::function<void(Result<UpdateInfo>)> done,
                      FetchOptions options) {
    // Capturing the runtime by reference is enough, because the other overload calls this function
    // before it returns and does not keep it.
    check_for_update(
        [&runtime](std::function<void()> task) { runtime.spawn_blocking(std::move(task)); },
        std::move(done), std::move(options));
}

namespace {

void on_check_for_update(Call& c, UpdateCheckSource& source) {
    if (!c.runtime()) return c.reject("no asynchronous runtime");
    // The handler returns before the fetch ends. The callback therefore holds its own responder,
    // which keeps the answer channel open, and the options are passed as a copy.
    check_for_update(
        *c.runtime(),
        [responder = c.responder()](Result<UpdateInfo> info) {
            if (info)
                responder.resolve(to_json(*info));
            else
                responder.fail(info.error());
        },
        source.options);
}

constexpr Row kRows[] = {
    row<&on_check_for_update>("check_for_update", Runs::async),
};

}  // namespace

std::span<const Row> app_update_rows() { return kRows; }

}  // namespace brovika::commands
