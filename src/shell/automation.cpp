/*
 * Hands the application's views to WebKit's automation sessions. enable_automation ties one
 * Automation record to the context's signal; when a session starts, it is told the name and
 * version and passes the same record on to the handler that supplies views.
 */
#include "shell/automation.hpp"

#include <cstdio>
#include <utility>

#include "shell/main_loop.hpp"

namespace brovika::shell {
namespace {

struct Automation {
    unsigned major = 0, minor = 0, micro = 0;
    AutomationViews views;
    bool main_handed_out = false;
};

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
    auto* automation = static_cast<Automation*>(data);
    // Stays null, and is returned as such, if the callback ends before assigning a view.
    WebKitWebView* view = nullptr;
    guard_task("automation view", [&] {
        if (!automation->main_handed_out) {
            // Set before main() is called, so a failure there does not make a later request ask
            // for the main view again.
            automation->main_handed_out = true;
            view = automation->views.main();
        } else {
            view = automation->views.secondary();
        }
    });
    return view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* automation = static_cast<Automation*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "brovika");
    webkit_application_info_set_version(info, automation->major, automation->minor,
                                        automation->micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&on_create_web_view), data);
}

}  // namespace

void enable_automation(WebKitWebContext* context, const std::string& version,
                       AutomationViews views) {
    // Lives as long as the context: the process.
    auto* automation = new Automation{};
    automation->views = std::move(views);
    // Parts that are not parsed keep their zero: "1.4.2" gives 1, 4, 2, while "1.4" gives 1, 4, 0.
    std::sscanf(version.c_str(), "%u.%u.%u", &automation->major, &automation->minor,
                &automation->micro);
    webkit_web_context_set_automation_allowed(context, TRUE);
    // The signal's closure owns the record and deletes it when the handler is destroyed, so no
    // other code may free it.
    g_signal_connect_data(
        context, "automation-started", G_CALLBACK(&on_automation_started), automation,
        [](gpointer p, GClosure*) { delete static_cast<Automation*>(p); }, GConnectFlags(0));
}

}  // namespace brovika::shell
