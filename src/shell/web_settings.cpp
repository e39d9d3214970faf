#include "shell/web_settings.hpp"

namespace brovika::shell {

// Each choice is kept only while bench/startup/run.sh shows it saves start-up time or memory
// against a bare web view. Tried without a measurable gain, so left at WebKit's defaults: the
// document-viewer cache model, WebGL, media, WebAudio, media stream, encrypted media,
// MediaSource, WebRTC, the page cache and smooth scrolling.
//
// The hardware-acceleration policy stays at WebKit's default too. Without compositing
// ("never") the view stops showing new frames once a text field takes focus while GTK's input
// method is XIM: the default under ja_JP, zh_CN and ko_KR, or GTK_IM_MODULE=xim. The page goes
// on running behind a window that stays white. Compositing saved memory without a GPU, but a
// window that never paints for those users is no trade.
WebKitSettings* create_web_settings() {
    auto* settings = webkit_settings_new();
    // The inspector is a way into the page for anyone who can reach it; never in the product.
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    return settings;
}

}  // namespace brovika::shell
