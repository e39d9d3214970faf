/*
 * Feeds GLib records and curl debug data into the program's log and compares the lines that come
 * out. The subscriber and the GLib bridge can be installed only once per process, so the tests
 * share one collector and one filter, set up on first use. Each test that reads the collector
 * therefore empties it first, then logs, then takes the lines. The curl tests hand header blocks
 * straight to the recorder, and the last one runs a real transfer against a small server on the
 * loopback address.
 */
#include <arpa/inet.h>
#include <glib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/log_glib.hpp"
#include "core/curl_log.hpp"
#include "core/log.hpp"

namespace brovika::log {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

// The filter this program runs under, as if BROVIKA_LOG held it.
constexpr std::string_view kFilter = "Gtk=debug,GLib-GIO=off,curl=trace,warn";

// Lines the installed subscriber wrote, with the time stamp cut off.
class Captured {
public:
    // The first call installs everything; later calls return the same object. It is allocated and
    // never deleted because the installed sink keeps a pointer to it until the process ends.
    static Captured& get() {
        static Captured* c = [] {
            auto* captured = new Captured;
            auto filter = *Filter::parse(kFilter);
            // Has to be read before the filter is moved into the subscriber, as the bridge below
            // still needs it.
            const auto max = filter.max_level();
            install(std::make_shared<Subscriber>(
                std::move(filter), false,
                [captured](std::string_view line) { captured->add(line); }));
            // Comes after the subscriber, so that records passed on by GLib already have somewhere
            // to go.
            install_glib_bridge(max);
            return captured;
        }();
        return *c;
    }
    // Reads and empties in one step under the lock. Tests call it once to drop leftovers and again
    // to get their own lines.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    // The length leaves out the 28 characters of the stamp and one more at the end of the line: a
    // line of 40 characters keeps the 11 in between. A line shorter than the stamp would make
    // substr throw.
    void add(std::string_view line) {
        std::lock_guard lock(mutex_);
        // "2024-03-05T07:08:09.123456Z " is 28 characters
        lines_.emplace_back(line.substr(28, line.size() - 29));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class GlibBridge : public testing::Test {
protected:
    // Also triggers the installation when a GLib test is the first to run.
    void SetUp() override { Captured::get().take(); }
};

// Gtk passes from debug upwards by its own rule, GLib-GIO is switched off, and other domains fall
// under the plain "warn", which drops the WebKit message. A critical record becomes ERROR, and a
// record without a domain is filed under "glib".
TEST_F(GlibBridge, RecordsBecomeEventsOfTheirDomain) {
    g_log("Gtk", G_LOG_LEVEL_DEBUG, "widget %s realized", "main");
    g_log("Gtk", G_LOG_LEVEL_CRITICAL, "assertion failed");
    g_log("WebKit", G_LOG_LEVEL_WARNING, "no GPU: %d", 0);
    g_log("WebKit", G_LOG_LEVEL_MESSAGE, "below warn");
    g_log("GLib-GIO", G_LOG_LEVEL_WARNING, "switched off");
    g_log(nullptr, G_LOG_LEVEL_WARNING, "anonymous");
    EXPECT_EQ(Captured::get().take(), (std::vector<std::string>{
                                          "DEBUG Gtk: widget main realized",
                                          "ERROR Gtk: assertion failed",
                                          " WARN WebKit: no GPU: 0",
                                          " WARN glib: anonymous",
                                      }));
}

// The line break comes out as a backslash and an n, so one record cannot pass for two log lines.
TEST_F(GlibBridge, MultiLineMessagesStayOneLine) {
    g_log("Gtk", G_LOG_LEVEL_WARNING, "first\nsecond");
    EXPECT_EQ(Captured::get().take(), std::vector<std::string>{" WARN Gtk: first\\nsecond"});
}

// Both calls report false and change nothing: the INFO record still gets through by the Gtk=debug
// rule of the first filter, and still lands in the first collector.
TEST_F(GlibBridge, ASecondInstallKeepsTheFirst) {
    EXPECT_FALSE(install_glib_bridge(Level::Trace));
    EXPECT_FALSE(install(std::make_shared<Subscriber>(Filter::default_filter(), false)));
    g_log("Gtk", G_LOG_LEVEL_INFO, "still here");
    EXPECT_EQ(Captured::get().take(), std::vector<std::string>{" INFO Gtk: still here"});
}

using GlibBridgeDeathTest = GlibBridge;

// The statement runs in a child process, so its output is matched on that child's stderr and not
// in the collector. GLib by itself would abort with a signal on this level; exit code 1 shows that
// the bridge ends the process instead. Googletest runs suites named DeathTest first, before the
// transfer test starts a thread.
TEST_F(GlibBridgeDeathTest, AFatalRecordEndsWithStatusOneAfterItsMessage) {
    EXPECT_EXIT(g_log("Gtk", G_LOG_LEVEL_ERROR, "display %s lost", ":0"),
                testing::ExitedWithCode(1), "Gtk: display :0 lost");
}

TEST(CurlLog, CredentialHeadersAreMasked) {
    Captured::get().take();
    // One block holds several headers, and each becomes a line of its own, while the blank line at
    // the end gives none. Credential names match in either case and are printed as they came; only
    // the value is replaced.
    curl_log_detail::record(CURLINFO_HEADER_OUT,
                            "GET /latest.json HTTP/1.1\r\nHost: h\r\nauthorization: Bearer "
                            "s3cret\r\nX-Api-Key: k3y\r\n\r\n");
    EXPECT_EQ(Captured::get().take(), (std::vector<std::string>{
                                          "TRACE curl: > GET /latest.json HTTP/1.1",
                                          "TRACE curl: > Host: h",
                                          "TRACE curl: > authorization: [redacted]",
                                          "TRACE curl: > X-Api-Key: [redacted]",
                                      }));
}

TEST(CurlLog, UrlSecretsAndEveryCredentialHeaderAreMasked) {
    Captured::get().take();
    // Within a URL just the secret values are replaced, so "unit=c" and "page=2" stay readable.
    // The user and password before the host are masked as one piece.
    curl_log_detail::record(CURLINFO_HEADER_OUT,
                            "GET /api/live?unit=c&access_token=t0k&Signature=s1g HTTP/1.1\r\n"
                            "X-Device-Password: pw\r\nX-Request-Signature: s1g\r\n\r\n");
    curl_log_detail::record(CURLINFO_HEADER_IN,
                            "HTTP/1.1 302 Found\r\nLocation: https://op:pw@h/next?key=k3y&page=2"
                            "\r\n\r\n");
    EXPECT_EQ(Captured::get().take(),
              (std::vector<std::string>{
                  "TRACE curl: > GET /api/live?unit=c&access_token=***&Signature=*** HTTP/1.1",
                  "TRACE curl: > X-Device-Password: [redacted]",
                  "TRACE curl: > X-Request-Signature: [redacted]",
                  "TRACE curl: < HTTP/1.1 302 Found",
                  "TRACE curl: < Location: https://***@h/next?key=***&page=2",
              }));
}

// One HTTP exchange on 127.0.0.1: the request's token and the response's cookie and body must
// not reach the log, while curl's own account of the transfer does.
TEST(CurlLog, ATransferIsLoggedWithoutItsSecrets) {
    Captured::get().take();
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 1), 0);
    socklen_t len = sizeof addr;
    // The port was left at 0, so the system picked a free one in bind; this reads it back for the
    // URL.
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    // Listening has already begun, so curl can connect even before this thread reaches accept.
    std::thread peer([server] {
        const int c = accept(server, nullptr, nullptr);
        if (c < 0) return;
        std::string request;
        char buf[1024];
        // A request may arrive in several pieces; the blank line marks the end of its headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // The body is exactly 12 bytes, which matches the Content-Length and the byte count
        // expected in the log.
        const std::string response =
            "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nSet-Cookie: session=c00kie\r\n"
            "Connection: close\r\n\r\nbody-s3cret!";
        (void)!write(c, response.data(), response.size());
        close(c);
    });

    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/m";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps a proxy set in the environment from taking over the loopback request.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_slist* headers = curl_slist_append(nullptr, "Authorization: Bearer tok3n");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Swallows the body, which curl would otherwise write to stdout. The plus turns the lambda
    // into a plain function pointer, as a variadic call needs, and returning less than the full
    // size would fail the transfer.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
    EXPECT_TRUE(enable_curl_log(curl));
    EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
    // Curl does not copy the header list, so it has to live until the transfer is over.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    peer.join();
    close(server);

    const auto lines = Captured::get().take();
    // Curl's own wording differs between versions, so only the prefix is checked.
    EXPECT_THAT(lines, Contains(HasSubstr("DEBUG curl: ")));
    EXPECT_THAT(lines, Contains("TRACE curl: > Authorization: [redacted]"));
    EXPECT_THAT(lines, Contains("TRACE curl: < HTTP/1.1 200 OK"));
    EXPECT_THAT(lines, Contains("TRACE curl: < Set-Cookie: [redacted]"));
    EXPECT_THAT(lines, Contains("TRACE curl: data received bytes=12"));
    EXPECT_THAT(lines, Each(AllOf(Not(HasSubstr("tok3n")), Not(HasSubstr("c00kie")),
                                  Not(HasSubstr("s3cret")))));
}

}  // namespace
}  // namespace brovika::log
