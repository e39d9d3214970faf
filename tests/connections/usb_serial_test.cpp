// The TC4 driver against a socat pty pair standing in for the board's USB serial port, with its
// waits shortened: the dialogue, the samples, replies in pieces, the device going away and coming
// back, and stops. No test leans on a timing margin: the driver waits for each reply at the
// board's pace, and the tests wait for conditions, with a minute only as a safety net.
#include "connections/usb_serial.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "connections/driver_events.hpp"
#include "connections/tc4_board.hpp"
#include "core/log.hpp"
#include "hardware/pty_pair.hpp"
#include "platform/serial_port.hpp"
#include "support/temp_dir.hpp"

namespace brovika::connections {
namespace {

using namespace std::chrono_literals;
using hardware::PtyPair;

DriverTiming quick() {
    DriverTiming t;
    t.warm_up = 10ms;
    t.settle = 5ms;
    t.poll = 60ms;
    // A reply is waited for until its line feed however slowly this machine runs (the deadline
    // is a safety net); the byte time-out is short, so that replies often come across several.
    t.reply = 30s;
    t.byte_timeout = 20ms;
    t.slice = 5ms;
    t.backoff_unit = 10ms;
    return t;
}

// A driver on its own thread, stopped and joined when the test leaves.
class RunningDriver {
public:
    RunningDriver(DriverEnv env, std::string port)
        : env_(std::move(env)),
          port_(std::move(port)),
          thread_([this] { run_usb_serial_driver(env_, port_, stop_); }) {}
    ~RunningDriver() { stop(); }
    void stop() {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
    }

private:
    DriverEnv env_;
    std::string port_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

DriverEnv env_for(DriverEvents& events, DriverTiming timing = quick()) {
    DriverEnv env;
    env.emit = events.sink();
    env.timing = timing;
    env.wall_ms = [] { return std::int64_t{1700000000123}; };
    return env;
}

TEST(UsbSerialDriver, SetsCelsiusThenPollsAndSendsEachValidReply) {
    testing::TempDir dir("brovika-tc4");
    PtyPair pty(dir.path());
    // After its last reading the board answers every READ with an empty line: nothing is sent.
    Tc4Board board(
        pty.board(),
        {"20.5,180.2,150.7\r\n", "garbage\n", "\r\n", "25,181,200,210,220,55.5,101\n", "\r\n"},
        true);
    DriverEvents events;
    RunningDriver driver(env_for(events), pty.device());
    events.wait_count("sample", 2);
    board.wait_reads(7);
    driver.stop();

    const auto all = events.all();
    ASSERT_EQ(kinds(all), (std::vector<std::string>{"connecting", "connected", "sample", "sample",
                                                    "disconnected"}));
    EXPECT_EQ(
        all[0].payload,
        (nlohmann::json{{"kind", "connecting"}, {"host", pty.device()}, {"message", nullptr}}));
    const std::string said = board.received();
    EXPECT_EQ(said.substr(0, 13), "UNITS;C\nREAD\n");
    for (std::size_t at = 8; at < said.size(); at += 5) EXPECT_EQ(said.substr(at, 5), "READ\n");

    const auto& first = all[2].payload;
    EXPECT_EQ(first.dump(),
              nlohmann::json::parse(R"({"timestampMs":1700000000123,"elapsedSeconds":)" +
                                    first["elapsedSeconds"].dump() +
                                    R"(,"btC":150.7,"etC":180.2,"rorCPerMin":0.0,"gasPct":null,)"
                                    R"("fanPct":null,"drumRpm":null,"inletC":null,"stackC":null,)"
                                    R"("damperPct":null,"state":0})")
                  .dump());
    const auto& second = all[3].payload;
    EXPECT_EQ(second["etC"], 181.0);
    EXPECT_EQ(second["btC"], 200.0);
    EXPECT_EQ(second["inletC"], 210.0);
    EXPECT_EQ(second["stackC"], 220.0);
    EXPECT_EQ(second["gasPct"], 56);
    EXPECT_EQ(second["fanPct"], 100);
    const float first_at = first["elapsedSeconds"].get<float>();
    const float second_at = second["elapsedSeconds"].get<float>();
    ASSERT_GT(second_at, first_at);
    EXPECT_NEAR(second["rorCPerMin"].get<float>(), (200.0F - 150.7F) / (second_at - first_at) * 60,
                0.1);
}

TEST(UsbSerialDriver, OnlyWholeLinesAskedForAreReadings) {
    // The board's answers to the first READ and then to every later one; the readings the page
    // gets, in bean temperatures. A reply cut short ends only at its deadline, so that case has
    // a short one.
    const std::string overlong(600, 'x');
    const struct {
        const char* name;
        std::string first;
        std::vector<float> bt;
        std::chrono::milliseconds reply;
    } cases[] = {
        {"a reply cut short", "0,180,21", {211}, 200ms},
        {"lines nobody asked for",
         "0,200,150\n0,200,90\njunk\njunk\n0,200,91\n",
         {150, 211},
         quick().reply},
        {"a line too long", overlong + ",0,200,90\n0,200,150\n", {150, 211}, quick().reply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriverTiming timing = quick();
        timing.reply = c.reply;
        testing::TempDir dir("brovika-tc4");
        PtyPair pty(dir.path());
        // The later replies begin with a blank: should the cut reply come so late that it is
        // joined to the next one, that line holds a blank inside a field and is refused whole,
        // so a reading is never made of two replies, however slowly this machine runs.
        Tc4Board board(pty.board(), {c.first, " 0,181,211\n"}, true);
        DriverEvents events;
        RunningDriver driver(env_for(events, timing), pty.device());
        const auto all = events.wait_count("sample", c.bt.size());
        driver.stop();
        // The first readings: the board repeats its last reply, and the driver may have sent
        // more by the time this thread wakes.
        std::vector<float> bt;
        for (const auto& e : all)
            if (e.kind == "sample" && bt.size() < c.bt.size())
                bt.push_back(e.payload["btC"].get<float>());
        EXPECT_EQ(bt, c.bt);
    }
}

TEST(UsbSerialDriver, ASilentBoardStaysConnectedAndIsAskedEachPoll) {
    testing::TempDir dir("brovika-tc4");
    PtyPair pty(dir.path());
    Tc4Board board(pty.board(), {});
    DriverEvents events;
    DriverTiming timing = quick();
    timing.reply = 50ms;  // nothing ever comes, so any deadline will do
    RunningDriver driver(env_for(events, timing), pty.device());
    board.wait_reads(3);
    driver.stop();
    EXPECT_EQ(kinds(events.all()),
              (std::vector<std::string>{"connecting", "connected", "disconnected"}));
    const std::string said = board.received();
    ASSERT_EQ(said.substr(0, 8), "UNITS;C\n");
    for (std::size_t at = 8; at < said.size(); at += 5) EXPECT_EQ(said.substr(at, 5), "READ\n");
}

TEST(UsbSerialDriver, ADeviceThatVanishesAndReturnsKeepsTheTimeLine) {
    testing::TempDir dir("brovika-tc4");
    auto pty = std::make_unique<PtyPair>(dir.path());
    auto board =
        std::make_unique<Tc4Board>(pty->board(), std::vector<std::string>{"0,200,150\n"}, true);
    DriverEvents events;
    RunningDriver driver(env_for(events), pty->device());
    events.wait_count("sample", 2);

    // Unplugged: the link fails, then the port cannot be opened while it is away.
    pty->stop();
    board.reset();
    const auto gone = events.wait([](const std::vector<DriverEvent>& all) {
        return all.back().kind == "error" &&
               all.back().payload["message"].get<std::string>().starts_with("open ");
    });
    std::vector<std::string> failures;
    for (const auto& e : gone)
        if (e.kind == "error") failures.push_back(e.payload["message"]);
    ASSERT_GE(failures.size(), 2u);
    EXPECT_TRUE(failures[0].starts_with("write READ: ") || failures[0].starts_with("serial read: "))
        << failures[0];
    float before = 0;
    for (const auto& e : gone)
        if (e.kind == "sample") before = e.payload["elapsedSeconds"];

    std::filesystem::remove(pty->device());
    std::filesystem::remove(pty->board());
    pty = std::make_unique<PtyPair>(dir.path());
    board = std::make_unique<Tc4Board>(pty->board(), std::vector<std::string>{"0,200,151\n"}, true);
    const auto back = events.wait_count("sample", 3);
    driver.stop();

    std::size_t connected = 0;
    for (const auto& e : back) connected += e.kind == "connected" ? 1 : 0;
    EXPECT_EQ(connected, 2u);
    const auto& after = back.back().payload;
    EXPECT_EQ(after["btC"], 151.0);
    EXPECT_GT(after["elapsedSeconds"].get<float>(), before) << "elapsed time restarted";
    EXPECT_EQ(after["rorCPerMin"], 0.0) << "no rate across the gap";
    EXPECT_EQ(events.all().back().kind, "disconnected");
}

TEST(UsbSerialDriver, APortThatDoesNotOpenIsRetriedUntilStoppedInTheBackOff) {
    testing::TempDir dir("brovika-tc4");
    const auto file = (dir.path() / "notes.txt").string();
    std::ofstream(file) << "not a device\n";
    PtyPair pty(dir.path());
    auto holder = platform::SerialPort::open(pty.device(), platform::SerialSettings{});
    ASSERT_TRUE(holder) << holder.error().description;
    struct Case {
        std::string port;
        std::string message;
    };
    const Case cases[] = {
        {(dir.path() / "ttyUSB9").string(),
         "open " + (dir.path() / "ttyUSB9").string() + ": No such file or directory"},
        {file, "open " + file + ": not a serial port (not a terminal device)"},
        // Held by another opener: the board's replies would go to whichever reads first.
        {pty.device(), "open " + pty.device() + ": Device or resource busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        DriverEvents events;
        DriverTiming timing = quick();
        timing.backoff_unit = 1h;  // a stop must cut the wait short
        RunningDriver driver(env_for(events, timing), c.port);
        events.wait_count("error", 1);
        driver.stop();
        const auto all = events.all();
        ASSERT_EQ(kinds(all), (std::vector<std::string>{"connecting", "error", "disconnected"}));
        EXPECT_EQ(all[1].payload,
                  (nlohmann::json{{"kind", "error"}, {"host", c.port}, {"message", c.message}}));
    }
}

// The log's lines from now on. The subscriber stays installed for the rest of the process: so
// does what it keeps.
struct KeptLog {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> lines;

    // Until a line holds `text`; a minute means it never comes.
    void wait_for(std::string_view text) {
        std::unique_lock guard(lock);
        const auto seen = [&] {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.find(text) != std::string::npos;
            });
        };
        if (!changed.wait_for(guard, std::chrono::minutes(1), seen))
            throw std::runtime_error("never logged: " + std::string(text));
    }

    std::vector<std::string> with(std::string_view text) {
        std::lock_guard guard(lock);
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
};
KeptLog& kept_log() {
    static KeptLog kept;
    static const bool installed = log::install(std::make_shared<log::Subscriber>(
        *log::Filter::parse("info"), false, [](std::string_view line) {
            {
                std::lock_guard guard(kept.lock);
                kept.lines.emplace_back(line);
            }
            kept.changed.notify_all();
        }));
    EXPECT_TRUE(installed);
    std::lock_guard guard(kept.lock);
    kept.lines.clear();
    return kept;
}

TEST(UsbSerialDriver, AReplyCutShortIsSkippedAndLoggedOnce) {
    KeptLog& kept = kept_log();
    testing::TempDir dir("brovika-tc4");
    PtyPair pty(dir.path());
    // A board that never ends its reply: every reply that reaches the driver is cut at its
    // deadline.
    Tc4Board board(pty.board(), {"0,180,21"}, true);
    DriverEvents events;
    DriverTiming timing = quick();
    timing.reply = 100ms;
    RunningDriver driver(env_for(events, timing), pty.device());
    kept.wait_for("TC4 reply cut short");
    board.wait_reads(board.reads() + 3);  // the polls, and the cuts, go on
    driver.stop();
    EXPECT_EQ(kinds(events.all()),
              (std::vector<std::string>{"connecting", "connected", "disconnected"}));
    EXPECT_EQ(kept.with("TC4 reply cut short").size(), 1u);
}

// A board on a busy machine, or its USB adapter, hands a reply over in pieces with pauses longer
// than the driver's byte time-out: the pieces are one line, and one reading.
TEST(UsbSerialDriver, AReplyInPiecesIsJoinedUntilItsLineEnds) {
    KeptLog& kept = kept_log();
    testing::TempDir dir("brovika-tc4");
    PtyPair pty(dir.path());
    const DriverTiming timing = quick();
    // Three bytes at a time, each pause at least five byte time-outs long.
    Tc4Board board(pty.board(), {"20.5,180.2,150.7\r\n", "0,181,211\n"}, false,
                   Tc4Pieces{3, 5 * timing.byte_timeout});
    DriverEvents events;
    RunningDriver driver(env_for(events, timing), pty.device());
    const auto all = events.wait_count("sample", 2);
    driver.stop();
    std::vector<float> bt;
    for (const auto& e : all)
        if (e.kind == "sample") bt.push_back(e.payload["btC"].get<float>());
    EXPECT_EQ(bt, (std::vector<float>{150.7F, 211.0F}));
    // One READ per reply: the driver waited for each line feed before asking again.
    EXPECT_EQ(board.received().substr(0, 18), "UNITS;C\nREAD\nREAD\n");
    EXPECT_TRUE(kept.with("TC4 reply cut short").empty());
}

TEST(UsbSerialDriver, AHugePortNameFromThePageIsCutInTheLog) {
    KeptLog& kept = kept_log();
    const std::string port = "/dev/" + std::string(std::size_t{4} << 20, 'x');
    DriverEvents events;
    DriverTiming timing = quick();
    timing.backoff_unit = 1h;
    RunningDriver driver(env_for(events, timing), port);
    events.wait_count("error", 1);
    driver.stop();

    std::lock_guard guard(kept.lock);
    ASSERT_EQ(kept.lines.size(), 2u);  // the failed open, the stop
    for (const auto& line : kept.lines) {
        EXPECT_LT(line.size(), std::size_t{2000}) << line.substr(0, 200);
        EXPECT_NE(line.find("more bytes"), std::string::npos) << line.substr(0, 200);
    }
}

TEST(UsbSerialDriver, AStopDuringTheWarmUpStillReportsConnectedFirst) {
    testing::TempDir dir("brovika-tc4");
    PtyPair pty(dir.path());
    Tc4Board board(pty.board(), {"0,200,150\n"}, true);
    DriverEvents events;
    std::atomic<bool> stop{false};
    DriverEnv env = env_for(events);
    // The stop comes as the driver starts to connect, so it is there all through the warm-up
    // however slowly this machine runs.
    env.emit = [record = env.emit, &stop](std::string_view event, std::string payload) {
        const bool connecting = payload.find(R"("kind":"connecting")") != std::string::npos;
        record(event, std::move(payload));
        if (connecting) stop.store(true);
    };
    run_usb_serial_driver(env, pty.device(), stop);
    EXPECT_EQ(kinds(events.all()),
              (std::vector<std::string>{"connecting", "connected", "disconnected"}));
    EXPECT_EQ(board.received().find("READ"), std::string::npos);
}

}  // namespace
}  // namespace brovika::connections
