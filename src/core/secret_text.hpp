#pragma once
// Which names carry credentials, and URLs with their secrets masked: one rule for the headers
// and URLs of device profiles, the exported profile and the log.
#include <string>
#include <string_view>

namespace brovika {

// A header or query parameter whose value is a credential: Authorization, Cookie, Set-Cookie,
// or a name holding token, key, secret, password, auth or signature, in any letter case.
bool is_credential_name(std::string_view name);

// `url` with the user-info (user:password@) and the values of credential query parameters
// replaced by `mask`; an empty mask drops the user-info and leaves those values empty. Anything
// else, the rest of the query included, stays as written.
std::string mask_url_secrets(std::string_view url, std::string_view mask = "***");

}  // namespace brovika
