#pragma once
// The user's per-user folders as XDG defines them. An environment value that is empty or not an
// absolute path is ignored, as the XDG base-directory rules require.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brovika::platform {

// Reads one environment variable; nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The process environment; "HOME" falls back to the password database entry when unset.
std::optional<std::string> process_env(const char* name);

// $HOME when it is an absolute path.
std::optional<std::filesystem::path> home_dir(const EnvLookup& env = process_env);

// $XDG_DATA_HOME, else ~/.local/share: the roaming application-data folder.
std::optional<std::filesystem::path> data_home(const EnvLookup& env = process_env);

// $XDG_CACHE_HOME, else ~/.cache: the local (machine-bound) application-data folder.
std::optional<std::filesystem::path> cache_home(const EnvLookup& env = process_env);

// $XDG_CONFIG_HOME, else ~/.config.
std::optional<std::filesystem::path> config_home(const EnvLookup& env = process_env);

// $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from user-dirs.dirs in the config folder (with $HOME
// expanded), else ~/Pictures.
std::optional<std::filesystem::path> pictures_dir(const EnvLookup& env = process_env);

// $XDG_DOWNLOAD_DIR, else XDG_DOWNLOAD_DIR from user-dirs.dirs, else ~/Downloads.
std::optional<std::filesystem::path> download_dir(const EnvLookup& env = process_env);

// The value of `key` in the text of a user-dirs.dirs file, with a leading $HOME replaced by
// `home`; nullopt when the key is absent or its value is relative. The last assignment wins.
std::optional<std::filesystem::path> parse_user_dirs(
    const std::string& text, const std::string& key,
    const std::optional<std::filesystem::path>& home);

}  // namespace brovika::platform
