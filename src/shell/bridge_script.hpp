#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace brovika::shell {

// The script injected at document start into the app's own page. It defines the frozen
// window.__BROVIKA__ = { invoke(cmd, args) -> Promise, listen(event, handler) -> unlisten }
// holding the invoke key in its closure, and the hidden entry point through which the shell
// delivers events. invoke parses the answer's JSON text and rejects with the error text (a
// string). With `intercept_links`, it also hands external links to the system opener.
// `key` must be the hex key from make_invoke_key (it is placed into the source as is).
// A call whose arguments are longer than the program's message bound is refused before it is
// sent (`max_bytes` stands in for that bound in tests).
std::string bridge_script(std::string_view key, bool intercept_links);
std::string bridge_script(std::string_view key, bool intercept_links, std::size_t max_bytes);

// Injected at the start of every frame's document, the page's empty frames included: no global
// of the page keeps WebAssembly.
inline constexpr const char* kFrameScript = "delete window.WebAssembly;";

// The function body that the shell calls to deliver a batch of events: its arguments are
// `events`, an object whose members "0", "1", ... hold the texts name, payload (JSON), name,
// payload, ..., oldest first, and `count`, the number of texts.
inline constexpr const char* kDispatchBody =
    "const d = window.__BROVIKA_DISPATCH__; if (typeof d === 'function') d(events, count);";

}  // namespace brovika::shell
