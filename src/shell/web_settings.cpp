#include "shell/web_settings.hpp"

namespace brovika::shell {

// Each choice is kept only while bench/startup/run.sh shows it saves start-up time or memory
// against a bare web view. Tried without a measurable gain, so left at WebKit's defaults: the
// document-viewer cache model, WebGL, media, WebAudio, media stream, encrypted media,
// MediaSource, WebRTC, the page cache and smooth scrolling.
WebKitSettings* create_web_settings() {
    auto* settings = webkit_settings_new();
    // With no GPU (Xvfb) compositing runs on software GL: about 70 MiB more in the web process
    // and a later first paint. The page, its canvas 2D charts included, draws fine without it.
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // The inspector is a way into the page for anyone who can reach it; never in the product.
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    return settings;
}

}  // namespace brovika::shell
