/*
 * Supplies the opener plugin's two functions from the platform layer, passing success through and
 * adding to an error what was being attempted, so that the caller's message names the action.
 */
#include "platform/opener.hpp"
#include "shell/plugins.hpp"

namespace brovika::shell {

OpenerFunctions system_opener() {
    OpenerFunctions f;
    f.open_url = [](const std::string& url) -> Result<void> {
        if (auto r = platform::open_url(url); !r) return fail(r.error().context("opening URL"));
        return {};
    };
    f.reveal = [](const std::filesystem::path& path) -> Result<void> {
        if (auto r = platform::reveal_file(path); !r)
            return fail(r.error().context("revealing item in its folder"));
        return {};
    };
    return f;
}

}  // namespace brovika::shell
