#pragma once
// The shell's own commands, "plugin:<plugin>|<command>", answered without reaching the
// application's router.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bridge/invoke.hpp"
#include "core/error.hpp"
#include "shell/context.hpp"
#include "shell/downloads.hpp"
#include "shell/updater.hpp"

namespace brovika::bridge {
class Runtime;
class SerialQueue;
}  // namespace brovika::bridge

namespace brovika::shell {

struct OpenerFunctions {
    std::function<Result<void>(const std::string& url)> open_url;
    std::function<Result<void>(const std::filesystem::path& path)> reveal;
};

// The system handlers of the platform layer.
OpenerFunctions system_opener();

// The user's protected credential storage, by secret name, for one data folder.
struct CredentialFunctions {
    std::function<Result<std::optional<std::string>>(const std::string& name)> lookup;
    std::function<Result<void>(const std::string& name, const std::string& secret)> store;
    std::function<Result<void>(const std::string& name)> clear;
    // Every secret of the folder.
    std::function<Result<void>()> clear_all;
};

// The Secret Service of the platform layer, holding the secrets of the data folder `folder`
// (its identity). A secret kept by name alone, from before secrets had a folder, moves into the
// first folder that asks for it.
CredentialFunctions system_credentials(std::string folder);

// What the plugins need of the running application; the shell fills it, tests fake it.
struct PluginHost {
    const Context* context = nullptr;
    bridge::Runtime* runtime = nullptr;  // opener calls run on its blocking pool
    std::function<void(int)> quit;       // ends the event loop with a status
    std::function<Error()> restart;      // replaces the process; returns only on failure
    OpenerFunctions opener;
    CredentialFunctions credentials;
    // Credential calls run here, in call order: a delete sent after a set is never undone by it.
    std::shared_ptr<bridge::SerialQueue> credential_queue;
    // Signed updates; its calls run on the runtime's blocking pool.
    std::shared_ptr<Updater> updater;
    // The names the page gives the files it offers for download; main thread only.
    std::shared_ptr<DownloadNames> download_names;
    // Sends an event to the page (any thread): name, JSON payload.
    std::function<void(std::string_view, std::string)> emit;
    bool opener_enabled = false;
    bool credentials_enabled = false;
    bool updater_enabled = false;
    bool process_enabled = false;
};

inline constexpr std::string_view kPluginPrefix = "plugin:";
// The most characters of a page's console line that reach the log; the rest is cut.
inline constexpr std::size_t kPageLogChars = 500;
// The page's event for download progress of "plugin:updater|download" and
// "|download_and_install".
inline constexpr std::string_view kUpdateDownloadEvent = "updater:download";

// A command the plugins answer, with the argument keys it reads (all required; unused slots are
// empty). The page's command map is held against this list.
struct PluginCommand {
    std::string_view name;
    std::array<std::string_view, 2> args;
};
std::span<const PluginCommand> plugin_commands();

// Answers a "plugin:..." call and returns true, or returns false (without answering) for a
// command of a plugin that is not registered or does not exist.
bool handle_plugin(const PluginHost& host, bridge::Invoke& call);

}  // namespace brovika::shell
