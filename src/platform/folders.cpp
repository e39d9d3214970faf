/*
 * Works out per-user folders from a lookup function that the caller can replace, so the rules run
 * without touching the real environment. Each folder function takes the first usable source: its
 * own variable, then, for pictures and downloads, the entry in user-dirs.dirs, and last a default
 * below the home. An unusable source counts as absent and the next one is tried. Nothing is
 * cached, and the resulting folder is neither created nor checked for existence.
 */
#include "platform/folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace brovika::platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absolute_value(const EnvLookup& env, const char* name) {
    auto value = env(name);
    if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
    return fs::path(*value);
}

// `rel` must stay relative, because joining an absolute path would replace the home instead of
// extending it.
std::optional<fs::path> from_home(const EnvLookup& env, const char* rel) {
    auto home = home_dir(env);
    if (!home) return std::nullopt;
    return *home / rel;
}

}  // namespace

std::optional<std::string> process_env(const char* name) {
    if (const char* v = std::getenv(name)) return std::string(v);
    // A HOME that is set but empty was already returned above, so it does not reach the password
    // database; home_dir then drops it.
    if (std::string_view(name) != "HOME") return std::nullopt;
    // A process started without HOME (some service managers do that) still has a home folder.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system names no limit, hence the fixed size as a fallback.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A user id without an entry gives 0 with `found` left null, so the return code alone does not
    // prove success.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_dir)
        return std::nullopt;
    // pw_dir points into `buf`, so the text is copied before the buffer goes.
    return std::string(pw.pw_dir);
}

std::optional<fs::path> home_dir(const EnvLookup& env) { return absolute_value(env, "HOME"); }

std::optional<fs::path> data_home(const EnvLookup& env) {
    if (auto p = absolute_value(env, "XDG_DATA_HOME")) return p;
    return from_home(env, ".local/share");
}

std::optional<fs::path> cache_home(const EnvLookup& env) {
    if (auto p = absolute_value(env, "XDG_CACHE_HOME")) return p;
    return from_home(env, ".cache");
}

std::optional<fs::path> config_home(const EnvLookup& env) {
    if (auto p = absolute_value(env, "XDG_CONFIG_HOME")) return p;
    return from_home(env, ".config");
}

std::optional<fs::path> parse_user_dirs(const std::string& text, const std::string& key,
                                        const std::optional<fs::path>& home) {
    std::optional<fs::path> result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line.compare(i, key.size(), key) != 0) continue;
        i = line.find_first_not_of(" \t", i + key.size());
        // Demanding "=" after the key rejects longer names that merely start with it.
        if (i == std::string::npos || line[i] != '=') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line[i] != '"') continue;
        ++i;
        bool relative_to_home = false;
        // The character after $HOME must end the name: "$HOMEDIR/x" is not expanded, and the line
        // is skipped.
        if (line.compare(i, 5, "$HOME") == 0 &&
            (i + 5 < line.size() && (line[i + 5] == '/' || line[i + 5] == '"'))) {
            relative_to_home = true;
            i += 5;
        } else if (i >= line.size() || line[i] != '/') {
            continue;  // only absolute or $HOME-based values are allowed
        }
        std::string value;
        bool closed = false;
        for (; i < line.size(); ++i) {
            char c = line[i];
            // A backslash takes the next character literally, so an escaped quote does not end the
            // value.
            if (c == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                value += c;
            }
        }
        if (!closed) continue;
        // Leading slashes must go before the join: /home/u joined with "/Bilder" would give
        // "/Bilder", not "/home/u/Bilder". A bare "$HOME" gives the home itself.
        if (relative_to_home) {
            if (!home) continue;
            while (!value.empty() && value.front() == '/') value.erase(value.begin());
            result = value.empty() ? *home : *home / value;
        } else {
            result = fs::path(value);
        }
    }
    return result;
}

namespace {

// A user folder of user-dirs.dirs: the environment, then the file, then the home's own default.
std::optional<fs::path> user_dir(const EnvLookup& env, const char* key, const char* fallback) {
    if (auto p = absolute_value(env, key)) return p;
    auto home = home_dir(env);
    if (auto config = config_home(env)) {
        std::ifstream in(*config / "user-dirs.dirs", std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            // An entry that was rejected counts as missing and leads to the default below.
            if (auto p = parse_user_dirs(text.str(), key, home)) return p;
        }
    }
    if (!home) return std::nullopt;
    return *home / fallback;
}

}  // namespace

std::optional<fs::path> pictures_dir(const EnvLookup& env) {
    return user_dir(env, "XDG_PICTURES_DIR", "Pictures");
}

std::optional<fs::path> download_dir(const EnvLookup& env) {
    return user_dir(env, "XDG_DOWNLOAD_DIR", "Downloads");
}

}  // namespace brovika::platform
