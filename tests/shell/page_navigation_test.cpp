// What the view may load: the page server's answers by origin and path, and the navigation
// policy's verdicts.
#include <gtest/gtest.h>

#include "shell/navigation.hpp"
#include "shell/page_server.hpp"

namespace brovika::shell {
AssetTable test_assets();  // generated from assets_fixture/ by the embedder
}

namespace {

using namespace brovika::shell;

TEST(PageServer, ServesOnlyTheApplicationsOwnOrigin) {
    struct Case {
        const char* uri;
        const char* path;
        int status;
    };
    const Case cases[] = {
        {"app://main/index.html", "/index.html", 200},
        {"app://main/", "/", 200},
        {"app://main/assets/style.css", "/assets/style.css", 200},
        {"app://main/missing.js", "/missing.js", 404},
        {"app://main/../index.html", "/../index.html", 404},
        {"app://other/index.html", "/index.html", 404},
        {"app://main.evil/index.html", "/index.html", 404},
        {"app://main:1/index.html", "/index.html", 404},
        {"app://MAIN/index.html", "/index.html", 404},
        {nullptr, "/index.html", 404},
    };
    for (const auto& c : cases) {
        auto r = page_response(test_assets(), c.uri, c.path);
        EXPECT_EQ(r.status, c.status) << (c.uri ? c.uri : "no uri");
        if (c.status == 404) {
            EXPECT_EQ(r.body, "not found") << c.uri;
            EXPECT_EQ(r.mime, "text/plain; charset=utf-8") << c.uri;
        }
    }
    EXPECT_EQ(page_response(test_assets(), "app://main/", "/").body,
              serve_asset(test_assets(), "/index.html").body);
}

TEST(NavigationPolicy, TheViewStaysOnTheApplication) {
    using V = NavigationVerdict;
    struct Case {
        const char* uri;
        bool new_window;
        bool followed;
        V verdict;
    };
    const Case cases[] = {
        {"app://main/index.html", false, false, V::load},
        {"app://main/index.html#roasts", false, true, V::load},
        {"about:blank", false, false, V::load},
        // the application never opens windows of its own
        {"app://main/index.html", true, true, V::drop},
        {"about:blank", true, false, V::drop},
        // followed links to what the system can open go there
        {"https://kalvetra.io/help", false, true, V::open_outside},
        {"http://127.0.0.1:8765/followed", false, true, V::open_outside},
        {"https://kalvetra.io/new", true, true, V::open_outside},
        {"mailto:roaster@example.org", false, true, V::open_outside},
        {"tel:+4930123456", true, true, V::open_outside},
        // nobody asked for these: a script's or a redirect's navigation
        {"https://kalvetra.io/help", false, false, V::drop},
        {"https://kalvetra.io/popup", true, false, V::drop},
        // the page's own blobs (an exported file) are saved, never shown; nobody else's
        {"blob:app://main/0f1e2d3c", false, true, V::download},
        {"blob:app://main/0f1e2d3c", true, false, V::download},
        {"blob:app://main.evil/0f1e2d3c", false, true, V::drop},
        {"blob:https://kalvetra.io/0f1e2d3c", false, true, V::drop},
        {"blob:", false, true, V::drop},
        // nothing else leaves, followed or not
        {"file:///etc/passwd", false, true, V::drop},
        {"javascript:alert(1)", false, true, V::drop},
        {"ftp://example.org/file", true, true, V::drop},
        {"app://main.evil/index.html", false, true, V::drop},
        {"app://other/index.html", false, false, V::drop},
        {"data:text/html,<p>x</p>", false, true, V::drop},
        {"", false, true, V::drop},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decide_navigation(c.uri, c.new_window, c.followed), c.verdict)
            << c.uri << (c.new_window ? " (new window)" : "") << (c.followed ? " (followed)" : "");
    }
}

}  // namespace
