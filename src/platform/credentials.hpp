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

// Stores `secret` under `name`, replacing the one there.
Result<void> store_secret(std::string_view name, std::string_view secret);
// The secret under `name`; nullopt when there is none.
Result<std::optional<std::string>> lookup_secret(std::string_view name);
// Deletes the secret under `name`; nothing there is no failure.
Result<void> clear_secret(std::string_view name);

}  // namespace brovika::platform
