#pragma once
// The current user's protected credential storage: the Secret Service (GNOME Keyring, KWallet)
// through libsecret. Secrets live in the default collection, keyed by the application's schema
// and a short name. The calls block (D-Bus round trips, perhaps an unlock prompt): keep them off
// the GTK main thread. No text they answer carries the secret.
#include <optional>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace brovika::platform {

// The schema that keys every secret of the application.
inline constexpr const char* kCredentialSchema = "io.kalvetra.brovika";

// 1 to 64 characters of a-z, 0-9, ".", "_" and "-".
bool is_valid_secret_name(std::string_view name);
// The refusal of a name that is not valid.
inline constexpr std::string_view kInvalidSecretName =
    "invalid secret name: use 1 to 64 characters of a-z, 0-9, \".\", \"_\" and \"-\"";

// Every secret belongs to a data folder, named by the folder's identity (1 to 255 characters of
// A-Z, a-z, 0-9, ".", "_" and "-"), so that two folders with a profile of the same id never read
// or replace each other's. An empty folder reaches the secrets stored before that, by name alone.
bool is_valid_secret_folder(std::string_view folder);

// Stores `secret` under `name`, replacing the one there. A NUL in the secret is refused: the
// keyring would keep only what comes before it.
Result<void> store_secret(std::string_view name, std::string_view secret,
                          std::string_view folder = {});
// The secret under `name`; nullopt when there is none.
Result<std::optional<std::string>> lookup_secret(std::string_view name,
                                                 std::string_view folder = {});
// Deletes the secret under `name`; nothing there is no failure.
Result<void> clear_secret(std::string_view name, std::string_view folder = {});
// Deletes every secret of `folder`.
Result<void> clear_folder_secrets(std::string_view folder);

}  // namespace brovika::platform
