#pragma once
// Hands URLs, folders and files to the desktop's default handlers. Programs are started from an
// absolute path with an argument vector (never through a shell, never looked up on PATH), and
// every target travels as one argument that cannot be read as an option.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.hpp"

namespace brovika::platform {

// A program that opens its last argument with the desktop's default handler.
struct Launcher {
    std::filesystem::path program;          // absolute
    std::vector<std::string> leading_args;  // put before the target
};

// The first launcher of the desktop that is installed: /usr/bin/gio open, then /usr/bin/xdg-open.
std::optional<Launcher> default_launcher();

// Starts `program` with `args` (argv[1]...), standard input from /dev/null and its standard
// output sent to standard error (standard output carries the log), and waits for it to end.
// Answers its exit status (128 + signal number when a signal ended it). Fails, with the
// operating system's text, only when the program could not be started.
Result<int> run_and_wait(const std::filesystem::path& program,
                         const std::vector<std::string>& args);

// Runs the launcher on an absolute, existing folder and answers its exit status. Fails with the
// operating system's text ("program not found" when no launcher is installed) when it could not
// be started, or when the folder is not absolute or does not exist.
Result<int> open_folder_status(const std::filesystem::path& dir);
Result<int> open_folder_status(const std::filesystem::path& dir,
                               const std::optional<Launcher>& with);

// Only http, https (with a host), mailto and tel URLs without blanks or control characters a
// handler could misread; anything else is refused without starting a program.
bool is_openable_url(std::string_view url);
Result<void> open_url(std::string_view url);
Result<void> open_url(std::string_view url, const std::optional<Launcher>& with);

// How reveal_file ended, for callers that answer with texts of their own.
struct RevealOutcome {
    enum class Kind {
        Shown,         // the file manager shows the file, or its folder was opened
        NotStarted,    // the folder opener could not be started; `detail` has the reason
        OpenerFailed,  // the folder opener exited non-zero; `detail` has the status
        NotAFile,      // the path is not absolute or names no existing file; nothing was run
    };
    Kind kind;
    std::string detail;
};

// Shows a file selected in its folder through org.freedesktop.FileManager1.ShowItems on the
// session bus; when no file manager answers there, opens the file's folder with the launcher.
// Only an absolute path of an existing file is acted on.
RevealOutcome reveal_file_outcome(const std::filesystem::path& file);
RevealOutcome reveal_file_outcome(const std::filesystem::path& file,
                                  const std::optional<Launcher>& fallback);
Result<void> reveal_file(const std::filesystem::path& file);

// The file: URI of an absolute path, with every byte that needs it percent-encoded.
std::string file_uri(const std::filesystem::path& absolute);

}  // namespace brovika::platform
