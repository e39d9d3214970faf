#include "platform/credentials.hpp"

#include <libsecret/secret.h>

#include <algorithm>
#include <memory>

namespace brovika::platform {
namespace {

const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema x{};  // the attribute list ends with a null name
        x.name = kCredentialSchema;
        x.flags = SECRET_SCHEMA_NONE;
        x.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return x;
    }();
    return &s;
}

// The Secret Service's own text under the caller's context; libsecret's messages never hold
// the secret.
Error keyring_error(GError* error, const char* outer) {
    std::string cause = error && error->message ? error->message : "unknown keyring failure";
    if (error) g_error_free(error);
    return Error(std::move(cause)).context(outer);
}

}  // namespace

bool is_valid_secret_name(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

Result<void> store_secret(std::string_view name, std::string_view secret) {
    if (!is_valid_secret_name(name)) return fail(std::string(kInvalidSecretName));
    const std::string key(name);
    const std::string label = "Brovika: " + key;
    const std::string value(secret);
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   value.c_str(), nullptr, &error, "name", key.c_str(), nullptr);
    if (!stored) return fail(keyring_error(error, "storing the secret in the keyring"));
    return {};
}

Result<std::optional<std::string>> lookup_secret(std::string_view name) {
    if (!is_valid_secret_name(name)) return fail(std::string(kInvalidSecretName));
    const std::string key(name);
    GError* error = nullptr;
    std::unique_ptr<gchar, decltype(&secret_password_free)> found(
        secret_password_lookup_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr),
        &secret_password_free);
    if (error) return fail(keyring_error(error, "reading the secret from the keyring"));
    if (!found) return std::optional<std::string>();
    return std::optional<std::string>(found.get());
}

Result<void> clear_secret(std::string_view name) {
    if (!is_valid_secret_name(name)) return fail(std::string(kInvalidSecretName));
    const std::string key(name);
    GError* error = nullptr;
    // False without an error when nothing matched, which is fine.
    secret_password_clear_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr);
    if (error) return fail(keyring_error(error, "deleting the secret from the keyring"));
    return {};
}

}  // namespace brovika::platform
