// The supervisor with real session threads on fake connectors: replacement, the primary rules,
// stops, a refused thread, overlapping starts; the status and session answers; the bundle.
#include <gtest/gtest.h>

#include <condition_variable>
#include <system_error>

#include <nlohmann/json.hpp>

#include "hardware/diagnostics_export.hpp"
#include "hardware/supervisor.hpp"
#include "platform/files.hpp"
#include "support/temp_dir.hpp"

namespace brovika::hardware {
namespace {

using namespace std::chrono_literals;

// Counts live connectors and running session threads, and keeps the events.
struct World {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    std::atomic<int> live_connectors{0};
    std::atomic<int> running_threads{0};

    class Fake final : public Connector {
    public:
        Fake(World& w, ConnectorType type) : w_(w), type_(type) { ++w_.live_connectors; }
        ~Fake() override { --w_.live_connectors; }
        ConnectorType kind() const override { return type_; }
        ConnectorInfo info() const override { return {{}, "", false, false, false, true}; }
        HwResult<void> open() override { return {}; }
        HwResult<std::vector<TelemetrySample>> read() override {
            return std::vector{
                new_telemetry_sample("d", "f", "f", "bt", "bt", 100, SampleQuality::ok, 0)};
        }

    private:
        World& w_;
        ConnectorType type_;
    };

    SessionEnv env() {
        SessionEnv e;
        e.emit = [this](std::string_view name, std::string) {
            std::lock_guard lock(mutex);
            events.emplace_back(name);
            changed.notify_all();
        };
        e.connect = [this](const HardwareProfile& p) {
            return std::make_unique<Fake>(*this, p.connector);
        };
        return e;
    }
    ThreadStarter starter() {
        return [this](std::string name, std::function<void()> body) {
            return start_named_thread(std::move(name), [this, body = std::move(body)] {
                ++running_threads;
                body();
                --running_threads;
            });
        };
    }
    std::size_t count(const std::string& name) {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
    }
    void wait_for(const std::string& name, std::size_t n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] {
            return static_cast<std::size_t>(std::count(events.begin(), events.end(), name)) >= n;
        });
    }
    void clear() {
        std::lock_guard lock(mutex);
        events.clear();
    }
};

HardwareProfile profile(const char* id, ConnectorType type = ConnectorType::simulated) {
    HardwareProfile p;
    p.id = id;
    p.connector = type;
    p.read_interval_ms = 50;
    return p;
}

std::vector<SessionSummary> sessions(std::initializer_list<SessionSummary> list) { return list; }

TEST(Supervisor, SameIdIsReplacedAndOnePrimaryRuns) {
    World world;
    HardwareSupervisor sup(world.env(), world.starter());
    ASSERT_TRUE(sup.start(profile("a"), true));
    ASSERT_TRUE(sup.start(profile("a"), true));
    EXPECT_EQ(sup.list_sessions(), sessions({{"a", "simulated", true}}));
    EXPECT_EQ(sup.primary_profile_id(), "a");
    EXPECT_LE(world.running_threads.load(), 1);

    // A non-primary beside it leaves the primary alone.
    ASSERT_TRUE(sup.start(profile("b", ConnectorType::usb_serial), false));
    EXPECT_EQ(sup.primary_profile_id(), "a");
    EXPECT_EQ(sup.list_sessions().size(), 2u);
    EXPECT_EQ(sup.list_sessions()[0].profile_id, "a");

    // A second primary stops the first one.
    ASSERT_TRUE(sup.start(profile("c", ConnectorType::web_socket), true));
    EXPECT_EQ(sup.primary_profile_id(), "c");
    EXPECT_EQ(sup.list_sessions(), sessions({{"c", "websocket", true}, {"b", "usbserial", false}}));

    // stop_one of a non-primary keeps the primary id; of the primary clears it.
    sup.stop_one("b");
    EXPECT_EQ(sup.primary_profile_id(), "c");
    sup.stop_one("c");
    EXPECT_EQ(sup.primary_profile_id(), std::nullopt);
    EXPECT_TRUE(sup.list_sessions().empty());
    EXPECT_EQ(world.running_threads.load(), 0);
    EXPECT_EQ(world.live_connectors.load(), 0);
}

TEST(Supervisor, OnlyThePrimaryEmitsTicks) {
    World world;
    HardwareSupervisor sup(world.env(), world.starter());
    ASSERT_TRUE(sup.start(profile("b"), false));
    world.wait_for("hardware:samples", 3);
    EXPECT_EQ(world.count("roast:tick"), 0u);
    sup.stop_all();
    world.clear();
    ASSERT_TRUE(sup.start(profile("b"), true));
    world.wait_for("roast:tick", 2);
    sup.stop_all();
    EXPECT_EQ(sup.primary_profile_id(), std::nullopt);
    EXPECT_EQ(world.count("hardware:status"), 3u);  // connecting, connected, idle
}

TEST(Supervisor, NonPrimaryStartUnderThePrimaryIdStillCountsAsActive) {
    World world;
    HardwareSupervisor sup(world.env(), world.starter());
    ASSERT_TRUE(sup.start(profile("a", ConnectorType::usb_serial), true));
    ASSERT_TRUE(sup.start(profile("a", ConnectorType::usb_serial), false));
    const auto status = nlohmann::json::parse(hardware_status_json(sup));
    EXPECT_EQ(status["active"], true);
    EXPECT_EQ(status["connector"], "usbserial");
    EXPECT_EQ(status["profileId"], "a");
    EXPECT_EQ(hardware_sessions_json(sup),
              R"([{"profileId":"a","connector":"usbserial","primary":false}])");
}

TEST(Supervisor, StatusAndSessionsAnswers) {
    World world;
    HardwareSupervisor sup(world.env(), world.starter());
    EXPECT_EQ(hardware_status_json(sup),
              R"({"active":false,"connector":null,"profileId":null,"diagnostics":)"
              R"({"lastPacket":"","lastSampleMs":0,"sampleRateHz":0.0,"totalSamples":0,)"
              R"("droppedSamples":0,"reconnects":0,"errorCount":0,"lastError":null,"state":""}})");
    EXPECT_EQ(hardware_sessions_json(sup), "[]");

    // Only non-primary sessions: inactive, but the diagnostics of one of them.
    ASSERT_TRUE(sup.start(profile("x"), false));
    world.wait_for("hardware:samples", 1);
    auto status = nlohmann::json::parse(hardware_status_json(sup));
    EXPECT_EQ(status["active"], false);
    EXPECT_TRUE(status["connector"].is_null());
    EXPECT_TRUE(status["profileId"].is_null());
    EXPECT_EQ(status["diagnostics"]["state"], "connected");

    // Three sessions, the primary listed first, the others in table order.
    ASSERT_TRUE(sup.start(profile("y"), true));
    ASSERT_TRUE(sup.start(profile("z"), false));
    EXPECT_EQ(hardware_sessions_json(sup),
              R"([{"profileId":"y","connector":"simulated","primary":true},)"
              R"({"profileId":"x","connector":"simulated","primary":false},)"
              R"({"profileId":"z","connector":"simulated","primary":false}])");
    sup.stop_one("y");
    status = nlohmann::json::parse(hardware_status_json(sup));
    EXPECT_EQ(status["active"], false);
}

TEST(Supervisor, ARefusedThreadLeavesNothingRegistered) {
    World world;
    bool refuse = false;
    auto normal = world.starter();
    HardwareSupervisor sup(world.env(), [&](std::string name, std::function<void()> body) {
        if (refuse)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return normal(std::move(name), std::move(body));
    });
    ASSERT_TRUE(sup.start(profile("a"), true));
    refuse = true;
    const auto started = sup.start(profile("b"), false);
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().message().rfind("start session thread: ", 0), 0u);
    EXPECT_EQ(sup.list_sessions(), sessions({{"a", "simulated", true}}));
    EXPECT_EQ(sup.primary_profile_id(), "a");
    // A refused primary start of another id has stopped the old primary, and takes its id away.
    ASSERT_FALSE(sup.start(profile("c"), true));
    EXPECT_EQ(sup.primary_profile_id(), "a");
    EXPECT_TRUE(sup.list_sessions().empty());
    EXPECT_FALSE(sup.primary_profile());
}

TEST(Supervisor, OverlappingStartsLeaveOneThread) {
    World world;
    HardwareSupervisor sup(world.env(), world.starter());
    std::vector<std::thread> callers;
    for (int i = 0; i < 8; ++i)
        callers.emplace_back([&] {
            for (int k = 0; k < 5; ++k) ASSERT_TRUE(sup.start(profile("same"), k % 2 == 0));
        });
    for (auto& t : callers) t.join();
    EXPECT_EQ(sup.list_sessions().size(), 1u);
    EXPECT_LE(world.running_threads.load(), 1);
    sup.stop_all();
    EXPECT_EQ(world.running_threads.load(), 0);
    EXPECT_EQ(world.live_connectors.load(), 0);
}

TEST(DiagnosticsBundle, SortedKeysAndRedaction) {
    World world;
    HardwareSupervisor sup(world.env(), world.starter());
    testing::TempDir pictures("brovika-pictures");
    std::int64_t clock = 1'700'000'000'123;
    ExportEnv env{[&]() -> std::optional<std::filesystem::path> { return pictures.path(); },
                  []() -> std::optional<std::filesystem::path> { return "/home/u"; },
                  [&] { return clock; }};

    auto path = export_diagnostics_bundle(sup, env);
    ASSERT_TRUE(path) << path.error().message();
    EXPECT_EQ(*path, pictures.path() / "Kalvetra" / "kalvetra-diagnostics-1700000000123.json");
    auto text = platform::read_file(*path);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({
  "activeConnector": null,
  "activeProfile": null,
  "app": "kalvetra-brovika",
  "appVersion": "1.1.40",
  "diagnostics": {
    "droppedSamples": 0,
    "errorCount": 0,
    "lastError": null,
    "lastPacket": "",
    "lastSampleMs": 0,
    "reconnects": 0,
    "sampleRateHz": 0.0,
    "state": "",
    "totalSamples": 0
  },
  "exportedAt": 1700000000123,
  "sessions": []
})");
    // Same millisecond: a second file, the first kept.
    auto again = export_diagnostics_bundle(sup, env);
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *path);
    EXPECT_TRUE(std::filesystem::exists(*path));

    auto p = profile("ws", ConnectorType::web_socket);
    p.network.auth_token = "tok-secret";
    p.network.headers = {"Authorization: Bearer h-secret", "X-Trace: 1"};
    p.network.url = "wss://user:pw-secret@host:9/feed?key=q-secret&mode#frag";
    p.network.init_payload = R"({"auth":"i-secret"})";
    ASSERT_TRUE(sup.start(p, true));
    ++clock;
    path = export_diagnostics_bundle(sup, env);
    ASSERT_TRUE(path);
    text = platform::read_file(*path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("secret"), std::string::npos) << *text;
    const auto bundle = nlohmann::json::parse(*text);
    EXPECT_EQ(bundle["activeConnector"], "websocket");
    EXPECT_EQ(bundle["activeProfile"]["connector"], "web_socket");
    EXPECT_EQ(bundle["activeProfile"]["network"]["url"], "wss://host:9/feed?key=&mode#frag");
    EXPECT_EQ(bundle["activeProfile"]["network"]["headers"][1], "X-Trace: 1");
    EXPECT_EQ(bundle["activeProfile"]["signal"]["rorWindowSeconds"], 15.0);
    EXPECT_NE(text->find("\"rorWindowSeconds\": 15.0"), std::string::npos);
    EXPECT_EQ(bundle["sessions"][0]["profileId"], "ws");
    // The registered profile keeps its token.
    EXPECT_EQ(sup.primary_profile()->network.auth_token, "tok-secret");
    EXPECT_EQ(text->back(), '}');
}

TEST(DiagnosticsBundle, FolderChoiceAndFailures) {
    World world;
    HardwareSupervisor sup(world.env(), world.starter());
    testing::TempDir home("brovika-home");
    using Dir = std::optional<std::filesystem::path>;
    ExportEnv env{[]() -> Dir { return std::nullopt; }, [&]() -> Dir { return home.path(); },
                  [] { return std::int64_t{5}; }};
    auto path = export_diagnostics_bundle(sup, env);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), home.path() / "Kalvetra");

    env.home_dir = []() -> Dir { return std::nullopt; };
    env.pictures_dir = [&]() -> Dir { return home.path(); };
    EXPECT_EQ(export_diagnostics_bundle(sup, env).error().message(),
              "cannot resolve output directory");

    testing::TempDir blocked("brovika-blocked");
    ASSERT_TRUE(platform::write_file_atomic(blocked.path() / "Kalvetra", "x"));
    env.home_dir = [&]() -> Dir { return blocked.path(); };
    env.pictures_dir = [&]() -> Dir { return blocked.path(); };
    EXPECT_EQ(export_diagnostics_bundle(sup, env).error().message(),
              "create folder: Not a directory");
}

TEST(DiagnosticsBundle, UrlRedaction) {
    for (auto [in, out] : {std::pair{"", ""},
                           {"http://h/p", "http://h/p"},
                           {"http://u@h", "http://h"},
                           {"https://a:b@h:1/x?t=1&u=2", "https://h:1/x?t=&u="},
                           {"http://h/p?flag", "http://h/p?flag"},
                           {"http://h/a@b?x=1#y=2", "http://h/a@b?x=#y=2"}}) {
        EXPECT_EQ(redact_url(in), out);
    }
}

}  // namespace
}  // namespace brovika::hardware
