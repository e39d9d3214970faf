/*
 * Decides what becomes of each navigation the web view asks about. The signal handler reads the
 * address and whether the user acted, decide_navigation turns them into a verdict, and the handler
 * carries that out on WebKit's decision object or through the callback for outside addresses. The
 * callback's heap copy belongs to the signal connection and is deleted with it.
 */
#include "shell/navigation.hpp"

#include <algorithm>
#include <utility>

#include "core/log.hpp"
#include "platform/opener.hpp"
#include "shell/main_loop.hpp"
#include "shell/security.hpp"

namespace brovika::shell {
namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    const auto& open_outside = *static_cast<const OpenOutside*>(data);
    // Starting from drop means that an exception before the verdict is reached leaves the
    // navigation ignored, not loaded.
    auto verdict = NavigationVerdict::drop;
    guard_task("navigation policy", [&] {
        auto* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const bool followed = webkit_navigation_action_is_user_gesture(action) ||
                              webkit_navigation_action_get_navigation_type(action) ==
                                  WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
        verdict = decide_navigation(
            uri ? uri : "", type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION, followed);
        if (verdict == NavigationVerdict::open_outside && open_outside) open_outside(uri);
        if (verdict == NavigationVerdict::drop) {
            // Nothing of ours asks for one: a fault of the page or of something that got into
            // it. Only the scheme: the address may well carry a token.
            const std::string_view u = uri ? uri : "";
            // Without a colon find gives npos, and the 16 then bounds what is logged.
            BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "dropped a navigation",
                          {"scheme", log::quoted(u.substr(0, std::min<size_t>(u.find(':'), 16)))});
        }
    });
    // FALSE leaves the decision to WebKit's default handling; TRUE says it was made here.
    if (verdict == NavigationVerdict::load) return FALSE;
    if (verdict == NavigationVerdict::download) {
        webkit_policy_decision_download(decision);
        return TRUE;
    }
    // An address opened outside ends here too, so the view stays where it is.
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

}  // namespace

NavigationVerdict decide_navigation(std::string_view uri, bool new_window, bool followed) {
    // A new window is not loaded even for an internal address; it has to pass one of the checks
    // below or is dropped.
    if (!new_window && is_internal_navigation(uri)) return NavigationVerdict::load;
    constexpr std::string_view kBlob = "blob:";
    if (uri.substr(0, kBlob.size()) == kBlob && is_trusted_origin(uri.substr(kBlob.size())))
        return NavigationVerdict::download;
    if (followed && platform::is_openable_url(uri)) return NavigationVerdict::open_outside;
    return NavigationVerdict::drop;
}

void guard_navigation(WebKitWebView* view, OpenOutside open_outside) {
    g_signal_connect_data(
        view, "decide-policy", G_CALLBACK(&on_decide_policy),
        new OpenOutside(std::move(open_outside)),
        [](gpointer p, GClosure*) { delete static_cast<OpenOutside*>(p); }, GConnectFlags(0));
}

}  // namespace brovika::shell
