/*
 * Checks the update check from its pure steps up to whole requests. A manifest's text is parsed,
 * its version is compared with the running one, and the outcome becomes an UpdateInfo. The request
 * tests run the same path against LocalServer, a socket server on the loopback address with one
 * thread to accept and one per connection. A failed fetch or an unreadable manifest must still
 * arrive as a successful result that says no update. The server's threads share its counters under
 * one mutex and are joined before it goes.
 */
#include "commands/app_update.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "core/version.hpp"

namespace {

using brovika::commands::Manifest;
using brovika::commands::UpdateInfo;
using brovika::commands::VersionTriple;

// The text is trimmed, leading small v's are dropped and the rest is split at the dots. A part
// counts only if it is a whole unsigned number, with an optional plus, that fits 64 bits;
// otherwise it becomes 0 and the other parts still count. So "1 .2.3" gives 0, 2, 3, because the
// space spoils the first part, and 18446744073709551616 is one too large and gives 0 as well. A
// fourth part is ignored.
TEST(ParseVersion, ReadsThreeNumbersLeniently) {
    struct Case {
        const char* text;
        VersionTriple v;
    };
    const Case cases[] = {
        {"1.1.40", {1, 1, 40}},
        {"v1.1.41", {1, 1, 41}},
        {"vvv2.0.1", {2, 0, 1}},
        {"  v1.2.3 \n", {1, 2, 3}},
        // white space is Unicode's: no-break and ideographic spaces are trimmed as well
        {"\u00a0v1.1.41\u3000", {1, 1, 41}},
        {"\u20281.1.41\u2029\u0085", {1, 1, 41}},
        {"1.1.41\u200b", {1, 1, 0}},  // a zero-width space is not white space
        {"1.1", {1, 1, 0}},
        {"2", {2, 0, 0}},
        {"1.2.0-beta", {1, 2, 0}},
        {"1.1.x", {1, 1, 0}},
        {"V2.0.0", {0, 0, 0}},
        {"1.2.3.4", {1, 2, 3}},
        {"+1.+2.+3", {1, 2, 3}},
        {"1..3", {1, 0, 3}},
        {"-1.2.3", {0, 2, 3}},
        {"1.+.3", {1, 0, 3}},
        {"18446744073709551615.0.0", {18446744073709551615ull, 0, 0}},
        {"18446744073709551616.1.1", {0, 1, 1}},
        {"1 .2.3", {0, 2, 3}},
        {"", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brovika::commands::parse_version(c.text), c.v) << c.text;
    }
}

// An object may hold its fields in any order and may carry unknown ones, which are skipped
// whatever their shape. An array is read by position as version, notes, url, and may end early
// after the version.
TEST(ReadManifest, AcceptsTheObjectAndArrayForms) {
    struct Case {
        const char* text;
        Manifest m;
    };
    const Case cases[] = {
        {R"({"version":"1.2.0","notes":"Faster","url":"https://x/dl"})",
         {"1.2.0", "Faster", "https://x/dl"}},
        {R"({"url":"u","version":"v1.1.41"})", {"v1.1.41", "", "u"}},
        {R"({"version":"2"})", {"2", "", ""}},
        {R"({"version":"2","pub_date":null,"platforms":{"linux":[1,2,{}]}})", {"2", "", ""}},
        {" \n{\"version\":\"2\"}\r\n\t ", {"2", "", ""}},
        {R"(["1.3.0"])", {"1.3.0", "", ""}},
        {R"(["1.3.0","n"])", {"1.3.0", "n", ""}},
        {R"(["1.3.0","n","u"])", {"1.3.0", "n", "u"}},
    };
    for (const auto& c : cases) {
        auto m = brovika::commands::read_manifest(c.text);
        ASSERT_TRUE(m) << c.text << ": " << m.error().to_string();
        EXPECT_EQ(*m, c.m) << c.text;
    }
}

// Messages are compared whole, so a change of wording fails here. An optional field may be left
// out, but null in its place is refused, and a repeated field is refused even when both values
// agree.
TEST(ReadManifest, RefusesAnythingElse) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"version":"1","notes":null})", "invalid type: null, expected a string"},
        {R"({"version":1.2})", "invalid type: floating point `1.2`, expected a string"},
        {R"({"notes":"n"})", "missing field `version`"},
        {R"({"version":"1","version":"2"})", "duplicate field `version`"},
        {R"({"version":"1","url":"a","url":"a"})", "duplicate field `url`"},
        {R"({"version":"1"} x)", "trailing characters"},
        {R"({"version":"1"})"
         "{}",
         "trailing characters"},
        {R"({"version":"1",})", "trailing comma"},
        {R"([])", "invalid length 0, expected struct Manifest with 3 elements"},
        {R"(["1","n","u","x"])", "trailing characters"},
        {R"([1])", "invalid type: integer `1`, expected a string"},
        {R"("1.2.0")", "invalid type: string \"1.2.0\", expected struct Manifest"},
        {"null", "invalid type: null, expected struct Manifest"},
        {"<html>404</html>", "expected value"},
        {"", "EOF while parsing a value"},
    };
    for (const auto& c : cases) {
        auto m = brovika::commands::read_manifest(c.text);
        ASSERT_FALSE(m) << c.text;
        EXPECT_EQ(m.error().message, c.message) << c.text;
    }
}

// Versions are compared as number triples while latest keeps the manifest's own spelling. Against
// 1.1.40, "1.1" reads as 1.1.0 and is older, "2" reads as 2.0.0 and is newer, and "V2.0.0" reads
// as 0.0.0 because the capital V is not dropped. Manifest lists notes before url and UpdateInfo
// url before notes, so "n", "u" turn into "u", "n".
TEST(UpdateInfo, ComparesTheManifestVersionWithOurs) {
    struct Case {
        std::optional<Manifest> manifest;
        UpdateInfo info;
    };
    const Case cases[] = {
        {std::nullopt, {"1.1.40", "1.1.40", false, "", ""}},
        {Manifest{"v1.1.41", "n", "u"}, {"1.1.40", "v1.1.41", true, "u", "n"}},
        {Manifest{"1.1.40", "", ""}, {"1.1.40", "1.1.40", false, "", ""}},
        {Manifest{"1.1", "", ""}, {"1.1.40", "1.1", false, "", ""}},
        {Manifest{"2", "", ""}, {"1.1.40", "2", true, "", ""}},
        {Manifest{"1.2.0-beta", "", ""}, {"1.1.40", "1.2.0-beta", true, "", ""}},
        {Manifest{"1.1.x", "", ""}, {"1.1.40", "1.1.x", false, "", ""}},
        {Manifest{"V2.0.0", "", ""}, {"1.1.40", "V2.0.0", false, "", ""}},
        {Manifest{"1.1.39", "", ""}, {"1.1.40", "1.1.39", false, "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brovika::commands::update_info_for(c.manifest, "1.1.40"), c.info)
            << c.info.latest;
    }
    // Without a given version the check compares against the build's own.
    const std::string ours(brovika::kVersion);
    EXPECT_EQ(brovika::commands::update_info_for(std::nullopt),
              (UpdateInfo{ours, ours, false, "", ""}));
    EXPECT_EQ(brovika::commands::to_json({"1.1.40", "2.0.0", true, "https://x/\"q\"", "a\nb"}),
              R"({"current":"1.1.40","latest":"2.0.0","updateAvailable":true,)"
              R"("url":"https://x/\"q\"","notes":"a\nb"})");
}

TEST(ManifestUrl, IsHttpsOnTheDownloadHost) {
    EXPECT_EQ(brovika::commands::manifest_url_for_host("downloads.example.com"),
              "https://downloads.example.com/brovika/latest.json");
    EXPECT_EQ(brovika::commands::manifest_url_for_host("https://downloads.example.com/"),
              "https://downloads.example.com/brovika/latest.json");
    const std::string url = brovika::commands::manifest_url();
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with("/brovika/latest.json")) << url;
}

TEST(UpdateCheckSource, TakesTheTestHostOnlyUnderAutomation) {
    const std::string build_url = brovika::commands::manifest_url();
    struct Case {
        bool automation;
        const char* endpoint;  // nullptr: unset
        const char* ca_file;
        std::string url;
        std::string ca;
    };
    const Case cases[] = {
        // the product never reads the test variables
        {false, "https://127.0.0.1:8443/apps/latest.json", "/tmp/ca.pem", build_url, ""},
        {true, nullptr, nullptr, build_url, ""},
        {true, "", "/tmp/ca.pem", build_url, ""},
        // the updater's manifest is elsewhere on the same host; query and fragment go
        {true, "https://127.0.0.1:8443/apps/downloads/brovika/latest.json?v=1#x", "/tmp/ca.pem",
         "https://127.0.0.1:8443/brovika/latest.json", "/tmp/ca.pem"},
        {true, "https://127.0.0.1:8443/apps/latest.json", nullptr,
         "https://127.0.0.1:8443/brovika/latest.json", ""},
        {true, "not a url", nullptr, build_url, ""},
    };
    for (const auto& c : cases) {
        // The environment belongs to the whole process, so a case sets or clears both variables
        // and inherits nothing from the one before.
        auto set = [](const char* name, const char* value) {
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        };
        set("BROVIKA_TEST_UPDATE_ENDPOINT", c.endpoint);
        set("BROVIKA_TEST_UPDATE_CA_FILE", c.ca_file);
        const auto source = brovika::commands::update_check_source(c.automation);
        EXPECT_EQ(source.options.url, c.url) << (c.endpoint ? c.endpoint : "(unset)");
        EXPECT_EQ(source.options.ca_file, c.ca) << (c.endpoint ? c.endpoint : "(unset)");
    }
    ::unsetenv("BROVIKA_TEST_UPDATE_ENDPOINT");
    ::unsetenv("BROVIKA_TEST_UPDATE_CA_FILE");
}

// A small HTTP/1.1 server on 127.0.0.1. Routes answer with a status and body; "/slow" never
// answers until the server stops; "/hop/N" redirects to "/hop/N-1", and "/hop/0" serves the
// manifest.
class LocalServer {
public:
    // The port is left 0, so the kernel picks a free one and getsockname reads it back for url().
    // The socket listens before the constructor returns, so a client may connect at once.
    explicit LocalServer(std::map<std::string, std::pair<int, std::string>> routes)
        : routes_(std::move(routes)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started in the body, when the mutex and the other members declared after the thread
        // already exist.
        acceptor_ = std::thread([this] { accept_loop(); });
    }
    // Stops in a fixed order. The flag is set and announced first, which frees the workers held by
    // "/slow"; shutdown then ends the blocked accept. The acceptor is joined before the workers
    // because it alone adds to workers_, so the list no longer changes while it is walked.
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        acceptor_.join();
        for (auto& t : workers_) t.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until `n` requests have arrived (a minute means they never will); the count then.
    int wait_for_requests(int n) {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so a request that arrived before this call is
        // counted as well.
        cv_.wait_for(lock, std::chrono::minutes(1), [&] { return requests_ >= n; });
        return requests_;
    }
    std::string user_agent() {
        std::lock_guard lock(mutex_);
        return user_agent_;
    }

private:
    void accept_loop() {
        for (;;) {
            const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            // The flag is tested and the worker added under the mutex that the destructor sets the
            // flag with, so no worker starts once stopping has begun.
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(client);
                return;
            }
            workers_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        std::string request;
        char buf[1024];
        // TCP may deliver the head in pieces, so reading goes on until the blank line, or until
        // the peer closes or fails.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // The path lies between the first two spaces: in "GET /ok.json HTTP/1.1" start is 4 and
        // the next space is at 12, which leaves 8 characters.
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(mutex_);
            ++requests_;
            const auto at = request.find("\r\nUser-Agent: ");
            if (at != std::string::npos) {
                // 14 is the length of the line break, the header's name, the colon and the space.
                const auto from = at + 14;
                user_agent_ = request.substr(from, request.find("\r\n", from) - from);
            }
        }
        // Tests waiting for a count and held "/slow" workers share this variable, so all are woken
        // and each tests its own condition again.
        cv_.notify_all();
        std::string head, body;
        if (path == "/slow") {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_; });
            ::close(client);
            return;
        }
        if (path.rfind("/hop/", 0) == 0) {
            // "/hop/5" answers 302 for 5, 4, 3, 2 and 1 and the manifest at 0, so the number in
            // the path is the number of redirects.
            const int n = std::stoi(path.substr(5));
            if (n > 0) {
                head = "HTTP/1.1 302 Found\r\nLocation: /hop/" + std::to_string(n - 1) + "\r\n";
            } else {
                head = "HTTP/1.1 200 OK\r\n";
                body = R"({"version":"9.0.0"})";
            }
        } else if (auto it = routes_.find(path); it != routes_.end()) {
            head = "HTTP/1.1 " + std::to_string(it->second.first) + " X\r\n";
            body = it->second.second;
        } else {
            head = "HTTP/1.1 404 Not Found\r\n";
            body = "not here";
        }
        const std::string reply = head + "Content-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    // Not changed after construction, so workers read it without the mutex.
    std::map<std::string, std::pair<int, std::string>> routes_;
    int fd_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    // Guards stopping_, requests_ and user_agent_, and workers_ while the acceptor runs.
    std::mutex mutex_;
    std::condition_variable cv_;
    bool stopping_ = false;
    int requests_ = 0;
    std::string user_agent_;
};

// Runs the check with the blocking work on a thread of its own and waits for the answer.
UpdateInfo check(const brovika::commands::FetchOptions& options) {
    std::promise<brovika::Result<UpdateInfo>> answer;
    std::thread worker;
    brovika::commands::check_for_update(
        [&worker](std::function<void()> task) { worker = std::thread(std::move(task)); },
        [&answer](brovika::Result<UpdateInfo> r) { answer.set_value(std::move(r)); }, options);
    // The answer comes first, then the join, so the thread has finished before the promise it
    // fills is destroyed. The join needs a thread, so the check must have handed over its task by
    // now.
    auto r = answer.get_future().get();
    worker.join();
    EXPECT_TRUE(r);
    return r ? *r : UpdateInfo{};
}

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // requests to the local server never go through a proxy of the environment
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
    }
    brovika::commands::FetchOptions options(const std::string& url) {
        auto o = brovika::commands::default_fetch_options();
        o.url = url;
        return o;
    }
    // The answers are held against the build's own version.
    const std::string current{brovika::kVersion};
    // One patch above the build's version, so 1.1.40 would give v1.1.41. Members are initialised
    // in the order of their declaration, and the routes below are built from this and from
    // current.
    const std::string newer = [this] {
        const auto v = brovika::commands::parse_version(current);
        return "v" + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
               std::to_string(v.patch + 1);
    }();
    const UpdateInfo no_update{current, current, false, "", ""};
    // "/error.json" holds a readable newer manifest, so only its status 500 can make the check
    // refuse it.
    LocalServer server{{
        {"/ok.json",
         {200,
          R"({"version":")" + newer + R"(","notes":"Roast curve fixes","url":"https://d/x"})"}},
        {"/same.json", {200, R"({"version":")" + current + R"("})"}},
        {"/bad.json", {200, R"({"version":"1.2.0",)"}},
        {"/null-notes.json", {200, R"({"version":"1.2.0","notes":null})"}},
        {"/error.json", {500, R"({"version":"9.9.9"})"}},
    }};
};

TEST_F(UpdateCheck, AnswersTheManifestOrNoUpdate) {
    EXPECT_EQ(check(options(server.url("/ok.json"))),
              (UpdateInfo{current, newer, true, "https://d/x", "Roast curve fixes"}));
    EXPECT_EQ(server.user_agent(), "brovika/" + current);
    EXPECT_EQ(check(options(server.url("/same.json"))),
              (UpdateInfo{current, current, false, "", ""}));
    // every failure of the server or the document: no update
    for (const char* path : {"/missing.json", "/error.json", "/bad.json", "/null-notes.json"}) {
        EXPECT_EQ(check(options(server.url(path))), no_update) << path;
    }
}

TEST_F(UpdateCheck, FollowsFiveRedirectsButNotSix) {
    // Five redirects end at the manifest; a sixth would be needed from "/hop/6", and the check
    // gives up instead.
    EXPECT_EQ(check(options(server.url("/hop/5"))).latest, "9.0.0");
    EXPECT_EQ(check(options(server.url("/hop/6"))), no_update);
}

TEST_F(UpdateCheck, GivesUpAtTheDeadline) {
    auto o = options(server.url("/slow"));
    // long enough for the request to get there on a loaded machine
    o.deadline = std::chrono::seconds(1);
    // the server holds the request until it stops, so only the deadline ends the wait
    EXPECT_EQ(check(o), no_update);
    // Shows that the request got through, so the deadline and not a failed connection ended the
    // check, and that it was not sent again.
    EXPECT_EQ(server.wait_for_requests(1), 1);
}

TEST_F(UpdateCheck, NothingListeningIsNoUpdate) {
    // a port that was just free: the connection is refused
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 again lets the kernel choose, and addr keeps the number after the socket is closed.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    EXPECT_EQ(check(options("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/m")),
              no_update);
}

}  // namespace
