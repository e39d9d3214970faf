/*
 * Opens links, folders and files with the desktop's own programs and reports how that went. Links
 * and folders go through run_and_wait, which blocks until the launcher ends. Revealing a file
 * first asks a file manager over the session bus and turns to the folder opener only when that
 * fails. Targets are checked before any program is started or the bus is contacted. The overloads
 * without a launcher argument look one up on each call; the others use what the caller passes,
 * where nullopt means none is installed.
 */
#include "platform/opener.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

// POSIX leaves this declaration to the program; it is passed on so the child gets the same
// environment.
extern char** environ;

namespace brovika::platform {
namespace {

// The name of a D-Bus service that shows files in their folder, as file managers implement it.
constexpr const char* kFileManagerName = "org.freedesktop.FileManager1";
// The object path of the service; its name above serves in the call as both bus name and interface
// name.
constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";
// Long enough for a file manager started by bus activation to come up.
constexpr int kShowItemsTimeoutMs = 10000;

// Ties the file actions to a scope, so each return in run_and_wait after the setup releases them.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

// true when the session bus has a file manager that accepted the request.
bool show_items_on_session_bus(const std::string& uri) {
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!address) {
        g_clear_error(&error);
        return false;
    }
    // A private connection: the shared one would keep whatever bus the process saw first.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    GVariantBuilder uris;
    g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
    // g_variant_new below consumes the builder, and the call takes over the floating arguments, so
    // neither is freed here.
    g_variant_builder_add(&uris, "s", uri.c_str());
    GVariant* reply =
        g_dbus_connection_call_sync(bus, kFileManagerName, kFileManagerPath, kFileManagerName,
                                    "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, kShowItemsTimeoutMs, nullptr, &error);
    // Only the arrival of a reply counts. An absent service, an error answer or the time-out gives
    // null and fills `error`, which is cleared because the caller just falls back.
    const bool shown = reply != nullptr;
    if (reply) g_variant_unref(reply);
    g_clear_error(&error);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return shown;
}

// A path from outside may hold a NUL; the system would read it only up to there and act on
// another file than the one named.
bool names_nothing(const std::filesystem::path& path) {
    return path.native().find('\0') != std::string::npos;
}

}  // namespace

// The order of the table is the preference. Access is tested on each call, so a launcher installed
// while the process runs is found the next time.
std::optional<Launcher> default_launcher() {
    static const Launcher kCandidates[] = {
        {"/usr/bin/gio", {"open"}},
        {"/usr/bin/xdg-open", {}},
    };
    for (const auto& candidate : kCandidates) {
        if (::access(candidate.program.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

Result<int> run_and_wait(const std::filesystem::path& program,
                         const std::vector<std::string>& args) {
    if (!program.is_absolute()) return fail("program not found");
    std::vector<char*> argv;
    std::string argv0 = program.string();
    argv.push_back(argv0.data());
    // argv needs writable char pointers, so the arguments are copied. The pointers are taken only
    // once the vector is complete and stay valid because it is not changed before the spawn.
    std::vector<std::string> owned(args);
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    SpawnActions fa;
    // File actions run in the child, so this process keeps its own descriptors.
    posix_spawn_file_actions_addopen(&fa.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // standard output is the log stream: keep the program's chatter off it
    posix_spawn_file_actions_adddup2(&fa.actions, STDERR_FILENO, STDOUT_FILENO);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv0.c_str(), &fa.actions, nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself instead of setting errno.
    if (rc != 0) return fail(os_error_text(rc));

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal handled during the wait only interrupts it, so the wait starts again; any other
        // error ends it.
        if (errno != EINTR) return fail(os_error_text(errno));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Follows the shell's convention: a program killed by signal 9 gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return status;
}

Result<int> open_folder_status(const std::filesystem::path& dir) {
    return open_folder_status(dir, default_launcher());
}

Result<int> open_folder_status(const std::filesystem::path& dir,
                               const std::optional<Launcher>& with) {
    // an absolute path starts with "/", so no handler can take it for an option
    if (!dir.is_absolute()) return fail("not an absolute path: " + dir.string());
    std::error_code ec;
    // The NUL test comes first because the file system call would see just the part before it.
    // With `ec`, a lookup error counts as no folder instead of throwing.
    if (names_nothing(dir) || !std::filesystem::is_directory(dir, ec)) {
        return fail("no such folder: " + dir.string());
    }
    if (!with) return fail("program not found");
    auto args = with->leading_args;
    args.push_back(dir.string());
    return run_and_wait(with->program, args);
}

bool is_openable_url(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    // a URL never holds control characters or blanks; a handler could split on them
    for (const char ch : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test below
        // as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // Only the URL's letters are lowered, so `prefix` must be given in lower case.
    const auto starts_with_ci = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (starts_with_ci("https://") || starts_with_ci("http://")) {
        const auto host = url.substr(url.find("//") + 2);
        return !host.empty() && host[0] != '/';
    }
    // Something must follow the colon: "tel:" has size 4 and its colon at 3, so 4 > 4 fails, while
    // "tel:1" passes.
    return (starts_with_ci("mailto:") || starts_with_ci("tel:")) && url.size() > url.find(':') + 1;
}

Result<void> open_url(std::string_view url) { return open_url(url, default_launcher()); }

Result<void> open_url(std::string_view url, const std::optional<Launcher>& with) {
    if (!is_openable_url(url)) {
        return fail("only http, https, mailto and tel links can be opened");
    }
    if (!with) return fail(Error("program not found").context("could not open the link"));
    auto args = with->leading_args;
    args.emplace_back(url);
    auto status = run_and_wait(with->program, args);
    if (!status) return fail(std::move(status.error()).context("could not open the link"));
    // The launcher ran but reported failure, which is kept apart from not having started at all.
    if (*status != 0) {
        return fail(Error("the link opener exited with status " + std::to_string(*status))
                        .context("could not open the link"));
    }
    return {};
}

std::string file_uri(const std::filesystem::path& absolute) {
    gchar* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
    if (!uri) return {};
    std::string out(uri);
    g_free(uri);
    return out;
}

RevealOutcome reveal_file_outcome(const std::filesystem::path& file) {
    return reveal_file_outcome(file, default_launcher());
}

RevealOutcome reveal_file_outcome(const std::filesystem::path& file,
                                  const std::optional<Launcher>& fallback) {
    using Kind = RevealOutcome::Kind;
    if (!file.is_absolute()) return {Kind::NotAFile, "the path is not absolute"};
    std::error_code ec;
    if (names_nothing(file) || !std::filesystem::is_regular_file(file, ec)) {
        return {Kind::NotAFile, "no such file"};
    }
    const std::string uri = file_uri(file);
    // An empty URI skips the bus and goes straight to the folder.
    if (!uri.empty() && show_items_on_session_bus(uri)) return {Kind::Shown, {}};

    // The launcher receives the parent folder, so this way the file itself is not selected, yet
    // the outcome is still Shown.
    auto status = open_folder_status(file.parent_path(), fallback);
    if (!status) return {Kind::NotStarted, status.error().message()};
    if (*status != 0) return {Kind::OpenerFailed, "exit status " + std::to_string(*status)};
    return {Kind::Shown, {}};
}

Result<void> reveal_file(const std::filesystem::path& file) {
    const auto outcome = reveal_file_outcome(file);
    if (outcome.kind == RevealOutcome::Kind::Shown) return {};
    return fail(Error(outcome.detail).context("could not reveal the file"));
}

}  // namespace brovika::platform
