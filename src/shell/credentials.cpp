#include "platform/credentials.hpp"
#include "shell/plugins.hpp"

namespace brovika::shell {

CredentialFunctions system_credentials() {
    CredentialFunctions f;
    f.lookup = [](const std::string& name) { return platform::lookup_secret(name); };
    f.store = [](const std::string& name, const std::string& secret) {
        return platform::store_secret(name, secret);
    };
    f.clear = [](const std::string& name) { return platform::clear_secret(name); };
    return f;
}

}  // namespace brovika::shell
