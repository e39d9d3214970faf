#include "shell/web_settings.hpp"

#include <string_view>

#include "core/log.hpp"
#include "shell/instance.hpp"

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
//
// Without a GPU the compositor runs on Mesa's software GL, and by default it composes the whole
// view for every frame, however small the change: a ticking clock or a readout cost a core's
// fifth (bench/events). Composing only what changed brings that to the floor of a bare view.
// With a GPU it stays at WebKit's default, untried on real drivers.
std::vector<std::string_view> features_turned_on(bool cpu_painting) {
    if (cpu_painting) return {"UseDamagingInformationForCompositing"};
    return {};
}

namespace {

// Calls `found` with the feature of that identifier, if this WebKit has one.
template <typename Found>
bool with_feature(std::string_view identifier, Found found) {
    WebKitFeatureList* all = webkit_settings_get_all_features();
    WebKitFeature* feature = nullptr;
    for (gsize i = 0; i < webkit_feature_list_get_length(all) && !feature; ++i)
        if (identifier == webkit_feature_get_identifier(webkit_feature_list_get(all, i)))
            feature = webkit_feature_list_get(all, i);
    if (feature) found(feature);
    webkit_feature_list_unref(all);
    return feature != nullptr;
}

}  // namespace

bool has_feature(std::string_view identifier) {
    return with_feature(identifier, [](WebKitFeature*) {});
}

WebKitSettings* create_web_settings() {
    auto* settings = webkit_settings_new();
    // The inspector is a way into the page for anyone who can reach it; never in the product.
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // Painting on the CPU, the charts' canvases are drawn there too. Accelerated, they went
    // through Mesa's software GL on the page's own thread: its shaders took about 550 ms to build
    // when the cockpit first opened, and a 20 Hz device cost the web process half a core.
    const bool on_cpu = paints_on_cpu();
    if (on_cpu) webkit_settings_set_enable_2d_canvas_acceleration(settings, FALSE);
    for (std::string_view identifier : features_turned_on(on_cpu)) {
        auto on = [settings](WebKitFeature* f) {
            webkit_settings_set_feature_enabled(settings, f, TRUE);
        };
        if (!with_feature(identifier, on))
            BROVIKA_EVENT(log::Level::Warn, log::kTargetLib, "this WebKit has no such feature",
                          {"feature", log::quoted(identifier)});
    }
    return settings;
}

}  // namespace brovika::shell
