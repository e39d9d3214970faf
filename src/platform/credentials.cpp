/*
 * Stores, finds and deletes secrets through libsecret's synchronous password calls. Calls for one
 * secret go through check_key first, then item_name builds the name attribute they search by, so
 * all of them must derive it the same way. A secret stored for a folder also carries a folder
 * attribute, which is what clear_folder_secrets matches on. Failures reported by libsecret become
 * an Error in keyring_error.
 */
#include "platform/credentials.hpp"

#include <libsecret/secret.h>

#include <algorithm>
#include <memory>

namespace brovika::platform {
namespace {

const SecretSchema* schema() {
    // Built once, on first use, and kept for the life of the process, so the returned pointer
    // stays valid.
    static const SecretSchema s = [] {
        SecretSchema x{};  // the attribute list ends with a null name
        x.name = kCredentialSchema;
        x.flags = SECRET_SCHEMA_NONE;
        x.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        x.attributes[1] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return x;
    }();
    return &s;
}

// The Secret Service's own text under the caller's context; libsecret's messages never hold
// the secret.
Error keyring_error(GError* error, const char* outer) {
    // Takes over the GError: the message is copied out first because g_error_free releases it.
    std::string cause = error && error->message ? error->message : "unknown keyring failure";
    if (error) g_error_free(error);
    return Error(std::move(cause)).context(outer);
}

// The item's name attribute: the name and its folder, so that a lookup by the name alone
// finds only what was stored before secrets had a folder.
std::string item_name(std::string_view name, std::string_view folder) {
    std::string key(name);
    // "token" in folder "f1" becomes "token@f1". Neither validity check admits "@", so a joined
    // key can't equal a plain name.
    if (!folder.empty()) key.append("@").append(folder);
    return key;
}

// The checks every call makes before the keyring is reached.
Result<void> check_key(std::string_view name, std::string_view folder) {
    if (!is_valid_secret_name(name)) return fail(std::string(kInvalidSecretName));
    // An empty folder is accepted here and means a lookup by name alone.
    if (!folder.empty() && !is_valid_secret_folder(folder))
        return fail("invalid data folder identity for the keyring");
    return {};
}

}  // namespace

bool is_valid_secret_name(std::string_view name) {
    // all_of is true for an empty range, so emptiness needs its own test.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

bool is_valid_secret_folder(std::string_view folder) {
    return !folder.empty() && folder.size() <= 255 &&
           std::all_of(folder.begin(), folder.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
           });
}

Result<void> store_secret(std::string_view name, std::string_view secret, std::string_view folder) {
    if (auto checked = check_key(name, folder); !checked) return checked;
    // libsecret takes C strings, so this must be checked before the secret is passed on by
    // c_str().
    if (secret.find('\0') != std::string_view::npos)
        return fail("a secret cannot hold a NUL character");
    const std::string key = item_name(name, folder);
    const std::string label = "Brovika: " + std::string(name);
    // A string_view need not end in NUL; the copies give libsecret terminated strings.
    const std::string value(secret);
    const std::string owner(folder);
    GError* error = nullptr;
    // The attributes are variadic pairs ended by a null pointer, so the folder pair can't be left
    // out at run time within one call; each case has its own.
    const gboolean stored =
        folder.empty()
            ? secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                         value.c_str(), nullptr, &error, "name", key.c_str(),
                                         nullptr)
            : secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                         value.c_str(), nullptr, &error, "name", key.c_str(),
                                         "folder", owner.c_str(), nullptr);
    if (!stored) return fail(keyring_error(error, "storing the secret in the keyring"));
    return {};
}

Result<std::optional<std::string>> lookup_secret(std::string_view name, std::string_view folder) {
    if (auto checked = check_key(name, folder); !checked) return fail(checked.error());
    const std::string key = item_name(name, folder);
    GError* error = nullptr;
    // secret_password_free wipes libsecret's buffer before releasing it, which a plain free would
    // not do.
    std::unique_ptr<gchar, decltype(&secret_password_free)> found(
        secret_password_lookup_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr),
        &secret_password_free);
    // A null result means either a failure or no match; only the error tells them apart, so it is
    // tested first.
    if (error) return fail(keyring_error(error, "reading the secret from the keyring"));
    if (!found) return std::optional<std::string>();
    return std::optional<std::string>(found.get());
}

Result<void> clear_secret(std::string_view name, std::string_view folder) {
    if (auto checked = check_key(name, folder); !checked) return checked;
    const std::string key = item_name(name, folder);
    GError* error = nullptr;
    // False without an error when nothing matched, which is fine.
    secret_password_clear_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr);
    if (error) return fail(keyring_error(error, "deleting the secret from the keyring"));
    return {};
}

Result<void> clear_folder_secrets(std::string_view folder) {
    // Unlike check_key, this refuses an empty folder, since the folder is the only thing that
    // selects what is deleted.
    if (!is_valid_secret_folder(folder))
        return fail("invalid data folder identity for the keyring");
    const std::string owner(folder);
    GError* error = nullptr;
    // With no name given, the folder attribute alone decides the match; secrets stored without a
    // folder do not have it and stay.
    secret_password_clear_sync(schema(), nullptr, &error, "folder", owner.c_str(), nullptr);
    if (error) return fail(keyring_error(error, "deleting the secrets from the keyring"));
    return {};
}

}  // namespace brovika::platform
