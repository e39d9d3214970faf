#pragma once
// Files the page offers as downloads (an exported device profile): saved in the user's download
// folder under a safe name, written to a temporary file first and then renamed, never over a file
// that is already there.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

#include "core/error.hpp"

namespace brovika::bridge {
class Runtime;
}

namespace brovika::shell {

// The suggested name as one plain file name: folder separators, control characters, line
// separators and bytes that are no UTF-8 become "_", invisible format characters (the bidi
// overrides among them) go, then leading dots and blanks go (no hidden file, no "." or ".."), at
// most 255 bytes (cut on a character boundary); nothing left gives "download". Colons stay.
std::string safe_download_name(std::string_view suggested);

// Candidate n for `name`: the name itself for 0, else "stem (n).ext" with the last extension,
// the stem shortened (on a character boundary) so the whole stays within 255 bytes.
std::string numbered_name(const std::string& name, int n);

// Moves the finished temporary file `tmp` into `dir` under the first free one of
// numbered_name(name, 0 ... 999); an existing file is never replaced. On failure the temporary is
// removed. Answers the path written.
Result<std::filesystem::path> keep_download(const std::filesystem::path& tmp,
                                            const std::filesystem::path& dir,
                                            const std::string& name);

// Sends an event to the page (any thread): name, JSON payload.
using DownloadEmit = std::function<void(std::string_view, std::string)>;
// A file the page offered was not saved: {name, error}.
inline constexpr std::string_view kDownloadFailedEvent = "download:failed";

// keep_download, and a file that could not be kept is reported to the page through `emit`.
Result<std::filesystem::path> save_download(const std::filesystem::path& tmp,
                                            const std::filesystem::path& dir,
                                            const std::string& name, const DownloadEmit& emit);

// The names the page gives the files it offers: WebKit changes a suggested name (a colon becomes
// "_"), so the page names its blob here first. Used on the main thread only.
class DownloadNames {
public:
    // Only the page's own blobs ("blob:app://main/..."); answers whether the name was taken.
    bool name(std::string url, std::string file_name);
    // The name given to `url`, forgotten once taken.
    std::optional<std::string> take(std::string_view url);

private:
    std::deque<std::pair<std::string, std::string>> names_;  // the newest few
};

// The page's downloads go to `folder` (none: they are refused); the final rename runs on the
// blocking pool. A download that is not saved is reported through `emit`.
void handle_downloads(WebKitWebContext* context, std::optional<std::filesystem::path> folder,
                      bridge::Runtime& runtime, std::shared_ptr<DownloadNames> names,
                      DownloadEmit emit);

}  // namespace brovika::shell
