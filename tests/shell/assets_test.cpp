/*
 * Checks the embedded asset table against the fixture folder it was generated from, and what is
 * built on it: serving by request path, the content security policy and the application context.
 * Most tests call test_assets() and pass the table to serve_asset, then compare status, type,
 * headers or body. The policy is tested as text, by its exact connect-src list, and in the two
 * places that carry it for the entry page: a response header and an injected meta element.
 * Hand-made broken tables at the end show where a bad table is stopped.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "core/version.hpp"
#include "shell/assets.hpp"
#include "shell/context.hpp"

namespace brovika::shell {
AssetTable test_assets();  // generated from assets_fixture/ by the embedder
}

namespace {

using namespace brovika::shell;
namespace fs = std::filesystem;

// Binary mode keeps each byte as stored, so the comparison with the decompressed body is exact. A
// file that cannot be opened reads as an empty string.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedAssets, EveryFileDecompressesToItsOriginalBytes) {
    const fs::path root = SHELL_FIXTURE_DIR;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        ++files;
        // The table's paths are relative with forward slashes, so the file's path is brought to
        // that form on every platform before the leading slash of a request is added.
        auto rel = fs::relative(e.path(), root).generic_string();
        auto original = read_file(e.path());
        auto r = serve_asset(test_assets(), "/" + rel);
        ASSERT_EQ(r.status, 200) << rel;
        if (rel == "index.html")
            EXPECT_EQ(r.body, inject_csp_meta(original));
        else
            EXPECT_EQ(r.body, original) << rel;
    }
    // The loop proves that each file is in the table; the equal count proves the reverse, that no
    // entry exists without a file.
    EXPECT_EQ(test_assets().size(), files);
}

TEST(EmbeddedAssets, TableIsSortedAndPassesTheContextCheck) {
    auto table = test_assets();
    // Strictly less also rules out duplicate paths, which plain sorted order would let through.
    for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].path, table[i].path);
    auto ctx = generate_context(table);
    ASSERT_TRUE(ctx) << ctx.error().detailed();
    EXPECT_EQ(ctx->version, brovika::kVersion);
    EXPECT_EQ(ctx->window.title, "Brovika");
    EXPECT_TRUE(ctx->updater.endpoint.starts_with("https://"));
    EXPECT_TRUE(ctx->updater.endpoint.ends_with("/apps/downloads/brovika/latest.json"));
}

// The leading slash is optional and an empty path means the entry page. Matching is exact
// otherwise: letter case counts, a folder name alone is not found, and ".." is not resolved, so
// "/assets/../index.html" gives 404 although index.html exists. The 404 answers are plain text.
TEST(EmbeddedAssets, RequestPathsResolve) {
    struct Case {
        const char* path;
        int status;
        const char* mime;
    };
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"", 200, "text/html; charset=utf-8"},
        {"/index.html", 200, "text/html; charset=utf-8"},
        {"index.html", 200, "text/html; charset=utf-8"},
        {"/assets/app-1a2b.js", 200, "text/javascript; charset=utf-8"},
        {"/assets/style.css", 200, "text/css; charset=utf-8"},
        {"/img/dot.png", 200, "image/png"},
        {"/assets-old.txt", 200, "text/plain; charset=utf-8"},  // sorts between "assets/..." paths
        {"/assets/missing.js", 404, "text/plain; charset=utf-8"},
        {"/assets", 404, "text/plain; charset=utf-8"},
        {"/ASSETS/style.css", 404, "text/plain; charset=utf-8"},
        {"/../index.html", 404, "text/plain; charset=utf-8"},
        {"/assets/../index.html", 404, "text/plain; charset=utf-8"},
    };
    for (const auto& c : cases) {
        auto r = serve_asset(test_assets(), c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.mime, c.mime) << c.path;
    }
}

TEST(EmbeddedAssets, OnlyTheEntryPageCarriesThePolicy) {
    auto csp = std::string(content_security_policy());
    auto index = serve_asset(test_assets(), "/");
    // Starting from false makes a missing header fail the test just as a differing value does.
    bool header = false;
    for (auto& [name, value] : index.headers)
        if (name == "Content-Security-Policy") header = value == csp;
    EXPECT_TRUE(header);
    // The meta element sits inside head, before the module script it governs.
    auto meta = index.body.find("<meta http-equiv=\"Content-Security-Policy\" content=\"" + csp);
    // The order checks below compare offsets, and npos is the largest size_t, so a missing meta
    // element has to stop the test here.
    ASSERT_NE(meta, std::string::npos);
    EXPECT_LT(index.body.find("<head>"), meta);
    EXPECT_LT(meta, index.body.find("<script"));

    auto js = serve_asset(test_assets(), "/assets/app-1a2b.js");
    for (auto& [name, value] : js.headers) EXPECT_NE(name, "Content-Security-Policy");
}

TEST(EmbeddedAssets, PolicyAllowsWhatTheFrontEndNeedsAndNothingInline) {
    std::string csp(content_security_policy());
    // The semicolon after script-src 'self' is part of the search text: it shows that the
    // directive ends there, with no 'unsafe-inline' for scripts, while styles do allow it. The
    // other parts are looked for anywhere in the policy, whichever directive holds them.
    for (const char* part :
         {"script-src 'self';", "style-src 'self' 'unsafe-inline'", "font-src 'self' data:",
          "img-src 'self' data: blob:", "https:", "wss:", "http://127.0.0.1:*", "object-src 'none'",
          "base-uri 'none'", "frame-src 'none'"})
        EXPECT_NE(csp.find(part), std::string::npos) << part;
    EXPECT_EQ(csp.find("unsafe-eval"), std::string::npos);
}

// Plain http and ws reach this machine's loopback only: a bearer token must never cross a
// network in clear.
TEST(EmbeddedAssets, PolicyConnectsInClearToLoopbackOnly) {
    std::string csp(content_security_policy());
    auto start = csp.find("connect-src ");
    ASSERT_NE(start, std::string::npos);
    start += std::string_view("connect-src ").size();
    // If connect-src is the last directive and has no semicolon, find returns npos and substr
    // simply runs to the end of the policy.
    std::istringstream sources(csp.substr(start, csp.find(';', start) - start));
    // A set ignores order and repeats, but one source too many or too few still fails the
    // comparison.
    std::set<std::string> found{std::istream_iterator<std::string>(sources), {}};
    EXPECT_EQ(found, (std::set<std::string>{"'self'", "https:", "wss:", "http://127.0.0.1:*",
                                            "ws://127.0.0.1:*", "http://localhost:*",
                                            "ws://localhost:*"}));
}

TEST(EmbeddedAssets, MetaInjectionFindsTheHeadTag) {
    const std::string meta = "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
                             std::string(content_security_policy()) + "\">";
    struct Case {
        std::string html;
        size_t at;  // where the meta element goes
    };
    const Case cases[] = {
        {"<html><head><title>t</title></head></html>", 12},
        {"<HTML><HEAD lang=\"en\"><title>t</title>", 22},
        {"<html><body><header>x</header></body></html>", 0},  // no head: at the very top
        {"plain text", 0},
    };
    // The expected page is the input cut at the given offset with the meta element between the
    // halves. "<html><head>" is 12 characters, and an upper-case tag with an attribute ends at 22.
    // The "<header>" case shows that a tag merely starting with "<head" does not count.
    for (const auto& c : cases) {
        auto expected = c.html.substr(0, c.at) + meta + c.html.substr(c.at);
        EXPECT_EQ(inject_csp_meta(c.html), expected) << c.html;
    }
}

TEST(EmbeddedAssets, BrokenTablesAreRefused) {
    static const std::uint8_t junk[] = {0xff, 0xfe, 0xfd, 0xfc};
    // The path is found but its four bytes do not unpack to the declared 100, so the answer is 500
    // and not the 404 of an unknown path.
    const Asset corrupt[] = {{"index.html", "text/html", junk, sizeof junk, 100}};
    EXPECT_EQ(serve_asset(corrupt, "/").status, 500);

    // index.html is present here, so the order of the two entries is what this table gets wrong.
    const Asset unsorted[] = {{"index.html", "text/html", junk, 0, 0},
                              {"app.js", "text/javascript", junk, 0, 0}};
    auto r = check_asset_table(unsorted);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "checking the embedded user interface");

    const Asset no_index[] = {{"app.js", "text/javascript", junk, 0, 0}};
    EXPECT_FALSE(check_asset_table(no_index));
    EXPECT_FALSE(check_asset_table({}));
    auto ctx = generate_context(AssetTable{});
    ASSERT_FALSE(ctx);
    // The last link of the error chain is the innermost cause; message() in the check above gives
    // the outer step that failed.
    EXPECT_EQ(ctx.error().chain().back(), "no index.html");
}

TEST(ContextThread, CreatesTheContextOrExitsWith101) {
    EXPECT_EQ(create_context_or_exit(test_assets()).assets.size(), test_assets().size());
    // The call ends the process, so EXPECT_EXIT runs it in a child and matches the text against
    // the child's standard error.
    EXPECT_EXIT(create_context_or_exit(AssetTable{}), ::testing::ExitedWithCode(101),
                "the generated application context failed during its creation: checking the "
                "embedded user interface");
}

}  // namespace
