/*
 * Binds the platform's secret store to one data folder, as functions that each hold their own copy
 * of the folder's name. Lookup also adopts a secret stored without a folder: it copies it under
 * this folder, then deletes the old entry.
 */
#include "platform/credentials.hpp"
#include "core/log.hpp"
#include "shell/plugins.hpp"

namespace brovika::shell {

CredentialFunctions system_credentials(std::string folder) {
    CredentialFunctions f;
    f.lookup = [folder](const std::string& name) -> Result<std::optional<std::string>> {
        auto found = platform::lookup_secret(name, folder);
        // An error ends the search as a hit does; only a successful but empty answer tries the
        // name without a folder.
        if (!found || *found) return found;
        auto legacy = platform::lookup_secret(name);
        if (!legacy || !*legacy) return legacy;
        // Stored before the old entry is cleared, so a failed store loses nothing.
        if (auto moved = platform::store_secret(name, **legacy, folder); !moved)
            return fail(moved.error());
        // Left behind, it would move into the next folder to ask as well.
        if (auto cleared = platform::clear_secret(name); !cleared)
            BROVIKA_EVENT(
                log::Level::Warn, log::kTargetLib, "a moved secret stays under its old name too",
                {"name", log::quoted(name)}, {"error", log::quoted(cleared.error().message())});
        return legacy;
    };
    f.store = [folder](const std::string& name, const std::string& secret) {
        return platform::store_secret(name, secret, folder);
    };
    f.clear = [folder](const std::string& name) { return platform::clear_secret(name, folder); };
    f.clear_all = [folder] { return platform::clear_folder_secrets(folder); };
    return f;
}

}  // namespace brovika::shell
