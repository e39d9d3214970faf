// The session loop on a fake clock: the events of a connect, ticks, back-off, give-up, fatal and
// curable read errors, and stops at each place the loop looks at its flag.
#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "hardware/session.hpp"
#include "session_support.hpp"

namespace brovika::hardware {
namespace {

using namespace std::chrono_literals;
using testing::FakeWorld;
using testing::read_error;
using testing::sample;
using testing::Script;
using Names = std::vector<std::string>;

// Most tests queue open and read results in a Script, wrap it in a FakeWorld and drive
// run_hardware_session on the calling thread until it returns. They then compare the recorded
// events, their fake times and the diagnostics the session leaves behind. The script has to be
// filled, and a timed stop arranged, before the session starts, since the call does not come back
// until the session is over. The StopFlag test uses a real thread and clock, while the last two
// tests check the rate and delay arithmetic without a session.
HardwareProfile bt_profile() {
    HardwareProfile p;
    p.channels.push_back({"bt", "Bean", Metric::bt, 0.0, 1.0, ProbeType::k});
    return p;
}

struct Session {
    // The flag and the diagnostics are shared with the session, so a test can set the one from a
    // callback and read the other after the session has ended.
    std::shared_ptr<StopFlag> stop = std::make_shared<StopFlag>();
    std::shared_ptr<SessionDiagnostics> diag = std::make_shared<SessionDiagnostics>();
    DiagnosticsSnapshot snap() const {
        // The snapshot reads state that the session also writes, so it is taken under the
        // diagnostics' own mutex.
        std::lock_guard lock(diag->mutex);
        return diag->snapshot();
    }
};

// Runs a session to its end; the script's exhaustion stops it unless it says otherwise.
Session run(FakeWorld& world, Script& script, const HardwareProfile& profile, bool primary = true) {
    Session r;
    // Without a stop, a connector whose reads are used up would go on answering empty lists and
    // the session would not end. The hook holds its own reference to the flag and stays in the
    // script, so each case needs a fresh Script; a reused one would set the flag of an earlier
    // run.
    if (!script.on_exhausted) script.on_exhausted = [stop = r.stop] { stop->set(); };
    run_hardware_session(world.env(), profile, r.stop, r.diag, primary);
    return r;
}

TEST(SessionLoop, ConnectTicksAndStopDuringARead) {
    for (bool primary : {true, false}) {
        SCOPED_TRACE(primary);
        Script script;
        // Reads fall at 0 and 1000 ms. The third, at 2000 ms, finds the queue empty and sets the
        // flag while the read is still running.
        script.reads = {std::vector{sample("bt", 100)}, std::vector{sample("bt", 101)}};
        FakeWorld world(script);
        const auto r = run(world, script, bt_profile(), primary);
        Names expected = {"status:connecting", "status:connected", "hardware:samples"};
        if (primary) expected.push_back("roast:tick");
        expected.push_back("hardware:samples");
        if (primary) expected.push_back("roast:tick");
        for (const char* tail : {"hardware:diagnostics", "hardware:diagnostics", "status:idle"})
            expected.push_back(tail);
        EXPECT_EQ(world.names(), expected);
        EXPECT_EQ(world.times_of("hardware:samples"), (std::vector<std::int64_t>{0, 1000}));
        EXPECT_EQ(world.events[0].payload,
                  nlohmann::json::parse(
                      R"({"state":"connecting","connector":"simulated","message":null})"));
        if (primary) {
            // Event 5 is the second tick only for a primary session; the other kind has no ticks,
            // and its indexes shift. The rise from 100 to 101 within one second gives 60 degrees
            // per minute, and the wall clock is its fixed start plus 1000 ms.
            const auto& tick = world.events[5].payload;
            EXPECT_EQ(tick["btC"], 101.0);
            EXPECT_EQ(tick["elapsedSeconds"], 1.0);
            EXPECT_EQ(tick["rorCPerMin"], 60.0);
            EXPECT_EQ(tick["timestampMs"], 1'700'000'001'000);
        }
        const auto& samples = world.events[2].payload;
        EXPECT_EQ(samples[0]["metric"], "bt");
        EXPECT_EQ(samples[0]["channelName"], "Bean");
        // The last diagnostics event goes out just before the idle status, so it still says
        // connected, while the snapshot taken after the run says idle.
        const auto diag = world.events[world.events.size() - 2].payload;
        EXPECT_EQ(diag["totalSamples"], 2);
        // Two reads brought samples; the one counted as dropped matches the empty third read.
        EXPECT_EQ(diag["droppedSamples"], 1);
        EXPECT_EQ(diag["sampleRateHz"], 1.0);
        EXPECT_EQ(diag["lastPacket"], "raw");
        EXPECT_EQ(diag["state"], "connected");
        EXPECT_EQ(r.snap().state, "idle");
        EXPECT_EQ(script.closes, 1);
        // each period is one wait, not a train of short ones
        EXPECT_EQ(world.waits, (std::vector<std::int64_t>{1000, 1000}));
    }
}

// The flag wakes a session in the middle of its wait, on its own thread, however long the wait.
TEST(StopFlag, WakesAWaitingThread) {
    // The deadline is a day away, so a flag that failed to wake the waiter would hang the test
    // instead of letting it pass late.
    const auto far = std::chrono::steady_clock::now() + std::chrono::hours(24);
    StopFlag flag;
    bool woke = false;
    std::thread waiter([&] { woke = flag.wait_until(far); });
    // This may run before or after the waiter begins to wait, and wait_until has to return true in
    // both orders. The result is read only after join, which makes the plain bool fit to share.
    flag.set();
    waiter.join();
    EXPECT_TRUE(woke);
    EXPECT_TRUE(flag.wait_until(far));  // set already: no wait at all
    // A deadline that has passed with the flag unset gives false, which is how a caller tells a
    // time-out from a stop.
    EXPECT_FALSE(StopFlag().wait_until(std::chrono::steady_clock::now()));
}

TEST(SessionLoop, CurableOpenErrorsBackOffWithTheDefaults) {
    // Five opens fail and the sixth succeeds because the queue is then empty. Its first read finds
    // no samples queued and stops the session, hence the idle status at the end.
    Script script;
    for (int i = 0; i < 5; ++i)
        script.opens.push_back(tl::unexpected(HardwareError{HardwareErrorCode::io, "refused"}));
    FakeWorld world(script);
    const auto r = run(world, script, bt_profile());
    const auto starts = world.times_of("status:connecting");
    ASSERT_EQ(starts.size(), 6u);
    std::vector<std::int64_t> waits;
    // A scripted open takes no fake time, so the gap between two attempts is exactly the back-off.
    // It doubles from 2000 ms until 16000 would pass the 15000 ms limit.
    for (std::size_t i = 1; i < starts.size(); ++i) waits.push_back(starts[i] - starts[i - 1]);
    EXPECT_EQ(waits, (std::vector<std::int64_t>{2000, 4000, 8000, 15000, 15000}));
    EXPECT_EQ(world.times_of("hardware:error").size(), 5u);
    EXPECT_EQ(world.events[1].payload,
              nlohmann::json::parse(R"({"kind":"io","detail":"refused"})"));
    EXPECT_EQ(r.snap().error_count, 5u);
    EXPECT_EQ(r.snap().last_error, "[io] refused");
    EXPECT_EQ(world.names().back(), "status:idle");
}

TEST(SessionLoop, GivesUpAfterMaxAttemptsOrWithReconnectOff) {
    struct Case {
        std::uint32_t max_attempts;
        bool enabled;
        int opens;
        std::vector<std::int64_t> starts;
    };
    // With three attempts allowed, the waits of 2000 and 4000 ms put the starts at 0, 2000 and
    // 6000; no wait follows the last failure. With reconnect off, one attempt is made whatever the
    // maximum says.
    const Case cases[] = {{3, true, 3, {0, 2000, 6000}}, {1, true, 1, {0}}, {0, false, 1, {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max_attempts);
        Script script;
        // More failures are queued than the largest expected number of opens, so a session that
        // went on too long would show up in the counts.
        for (int i = 0; i < 8; ++i)
            script.opens.push_back(
                tl::unexpected(HardwareError{HardwareErrorCode::port_not_found, "no port"}));
        FakeWorld world(script);
        auto profile = bt_profile();
        profile.reconnect.max_attempts = c.max_attempts;
        profile.reconnect.enabled = c.enabled;
        const auto r = run(world, script, profile);
        EXPECT_EQ(script.opens_made, c.opens);
        EXPECT_EQ(world.times_of("status:connecting"), c.starts);
        EXPECT_EQ(world.names().back(), "status:error");
        EXPECT_EQ(world.events.back().payload["message"], "[port_not_found] no port");
        EXPECT_EQ(r.snap().state, "error");
        EXPECT_EQ(r.snap().error_count, static_cast<std::uint64_t>(c.opens));
        // An open that failed is not followed by a close.
        EXPECT_EQ(script.closes, 0);
    }
}

TEST(SessionLoop, ReadErrors) {
    struct Case {
        const char* name;
        ConnectorType type;
        HardwareErrorCode code;
        bool reconnect;
        Names tail;  // the events after the first connect
    };
    // The same parse_error ends a usb_serial session but not an http_polling one, which reads
    // again on the same connection. A curable code instead closes the round with disconnected and
    // reconnecting, and reports connected without a second connecting status.
    const Case cases[] = {
        {"fatal code ends",
         ConnectorType::usb_serial,
         HardwareErrorCode::parse_error,
         true,
         {"hardware:error", "status:error"}},
        {"reconnect off ends",
         ConnectorType::tcp_socket,
         HardwareErrorCode::io,
         false,
         {"hardware:error", "status:error"}},
        {"one bad JSON message goes on",
         ConnectorType::http_polling,
         HardwareErrorCode::parse_error,
         true,
         {"hardware:error", "hardware:samples", "roast:tick", "hardware:diagnostics",
          "hardware:diagnostics", "status:idle"}},
        {"curable code reconnects",
         ConnectorType::tcp_socket,
         HardwareErrorCode::modbus_timeout,
         true,
         {"hardware:error", "status:disconnected", "status:reconnecting", "status:connected",
          "hardware:samples", "roast:tick", "hardware:diagnostics", "status:idle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        script.type = c.type;
        // The good read behind the error shows whether the session went on; in the two cases that
        // end at once it stays unused.
        script.reads = {read_error(c.code, "bad"), std::vector{sample("bt", 90)}};
        FakeWorld world(script);
        auto profile = bt_profile();
        profile.connector = c.type;
        profile.reconnect.enabled = c.reconnect;
        // A zero base delay leaves only the built-in minimum, which the reconnecting case measures
        // below.
        profile.reconnect.base_delay_ms = 0;
        const auto r = run(world, script, profile);
        Names expected = {"status:connecting", "status:connected"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(world.names(), expected);
        EXPECT_EQ(r.snap().error_count, 1u);
        if (c.tail.size() > 2 && c.tail[1] == "status:disconnected") {
            // Even with no base delay the peer gets a quarter second.
            const auto down = world.times_of("status:disconnected")[0];
            EXPECT_GE(world.times_of("status:reconnecting")[0] - down, 250);
            // Events 0 to 2 are connecting, connected and the error, so 3 is the disconnected
            // status, which repeats the error's code and text.
            EXPECT_EQ(world.events[3].payload["message"], "[modbus_timeout] bad");
            EXPECT_EQ(r.snap().reconnects, 1u);
        }
        if (c.tail.back() == "status:error") {
            EXPECT_EQ(r.snap().state, "error");
        }
    }
}

// With both base and maximum at zero the delay neither vanishes nor grows: each of the four gaps
// is 250 ms.
TEST(SessionLoop, RetriesNeverSpinWithANoDelayPolicy) {
    Script script;
    for (int i = 0; i < 4; ++i)
        script.opens.push_back(tl::unexpected(HardwareError{HardwareErrorCode::io, "x"}));
    FakeWorld world(script);
    auto profile = bt_profile();
    profile.reconnect.base_delay_ms = 0;
    profile.reconnect.max_delay_ms = 0;
    run(world, script, profile);
    const auto starts = world.times_of("status:connecting");
    ASSERT_EQ(starts.size(), 5u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 250);
}

TEST(SessionLoop, Stops) {
    {
        SCOPED_TRACE("during back-off: no close, no idle");
        Script script;
        for (int i = 0; i < 4; ++i)
            script.opens.push_back(tl::unexpected(HardwareError{HardwareErrorCode::io, "x"}));
        FakeWorld world(script);
        Session r;
        // The first back-off would last until 2000 ms, so the stop falls in its middle. The
        // session leaves at 1000 ms without a new status, and the diagnostics keep the state of
        // the failed attempt.
        world.stop_at(1000, r.stop);
        run_hardware_session(world.env(), bt_profile(), r.stop, r.diag, true);
        EXPECT_EQ(world.names(), (Names{"status:connecting", "hardware:error"}));
        EXPECT_EQ(world.elapsed_ms(), 1000);
        EXPECT_EQ(script.closes, 0);
        EXPECT_EQ(r.snap().state, "connecting");
    }
    {
        SCOPED_TRACE("set before the start: close, idle");
        Script script;
        FakeWorld world(script);
        Session r;
        // The flag is looked at before the first open, yet the connector is still closed once on
        // the way out.
        r.stop->set();
        run_hardware_session(world.env(), bt_profile(), r.stop, r.diag, true);
        EXPECT_EQ(world.names(), (Names{"status:idle"}));
        EXPECT_EQ(script.closes, 1);
        EXPECT_EQ(script.opens_made, 0);
    }
    {
        SCOPED_TRACE("during the tick wait: seen at once");
        Script script;
        script.reads = {std::vector{sample("bt", 1)}};
        script.on_exhausted = [] {};
        FakeWorld world(script);
        Session r;
        // The first tick wait ends at 1000 ms, before the stop is due. The second would last until
        // 2000 ms and is cut at 1020.
        world.stop_at(1020, r.stop);
        run_hardware_session(world.env(), bt_profile(), r.stop, r.diag, true);
        EXPECT_EQ(world.names().back(), "status:idle");
        EXPECT_EQ(world.elapsed_ms(), 1020);
    }
}

TEST(SessionLoop, MissingDriverEndsBeforeOpening) {
    Script script;
    script.driver = false;
    FakeWorld world(script);
    auto profile = bt_profile();
    // The script's own type stays simulated, so the websocket name in the error and status must
    // come from the profile.
    profile.connector = ConnectorType::web_socket;
    const auto r = run(world, script, profile);
    // The driver check comes before the connecting status, so that event is absent.
    EXPECT_EQ(world.names(), (Names{"hardware:error", "status:error"}));
    EXPECT_EQ(world.events[1].payload["connector"], "websocket");
    EXPECT_EQ(r.snap().last_error,
              "[missing_driver] websocket driver is not available in this build");
    EXPECT_EQ(r.snap().state, "error");
    EXPECT_EQ(script.opens_made, 0);
    EXPECT_EQ(script.closes, 0);
}

TEST(SessionLoop, PeriodHasAFloorAndPacketsKeepWholeCharacters) {
    // Intervals below 50 ms are raised to 50, and 51 is kept as it is.
    for (auto [interval, period] : {std::pair{0, 50}, {20, 50}, {51, 51}}) {
        Script script;
        script.reads = {std::vector{sample("bt", 1)}, std::vector{sample("bt", 2)}};
        // The packet has 100 one-byte and 200 two-byte characters. The session keeps 240
        // characters, that is 100 + 140 * 2 = 380 bytes; a cut by bytes could split an é and leave
        // invalid UTF-8.
        script.packet = std::string(100, 'a') + [] {
            std::string s;
            for (int i = 0; i < 200; ++i) s += "\xC3\xA9";  // é
            return s;
        }();
        FakeWorld world(script);
        auto profile = bt_profile();
        profile.read_interval_ms = static_cast<std::uint64_t>(interval);
        const auto r = run(world, script, profile);
        const auto reads = world.times_of("hardware:samples");
        ASSERT_EQ(reads.size(), 2u);
        // The gap is compared, not the times: the fake clock starts at 3,600,000 ms, which is no
        // multiple of 51, so the first read need not fall at 0.
        EXPECT_EQ(reads[1] - reads[0], period);
        EXPECT_EQ(r.snap().last_packet.size(), 100u + 140u * 2u);
    }
}

// Reads fall on the multiples of the period on the monotonic clock (the fake one starts on them),
// so sessions of one period read together however far apart they connected.
TEST(SessionLoop, ReadsFallOnTheMultiplesOfThePeriod) {
    for (int connected_at : {0, 20, 999}) {
        SCOPED_TRACE(connected_at);
        Script script;
        script.reads = {std::vector{sample("bt", 1)}, std::vector{sample("bt", 2)}};
        FakeWorld world(script);
        world.advance(std::chrono::milliseconds(connected_at));
        run(world, script, bt_profile());
        // Connecting exactly on a multiple reads at once. From 20 the session waits 980 ms and
        // from 999 just 1 ms, and both read first at 1000.
        const std::int64_t first = connected_at == 0 ? 0 : 1000;
        EXPECT_EQ(world.times_of("hardware:samples"),
                  (std::vector<std::int64_t>{first, first + 1000}));
    }
}

TEST(SessionDiagnostics, RateOverTheWindow) {
    struct Case {
        int step_ms;
        int ticks;
        double rate;
        std::size_t kept;
    };
    // The rate is the number of gaps over the time they span, rounded to two decimals: ten samples
    // 300 ms apart give 9 / 2.7 = 3.33, and a lone sample gives 0. At one per second the last
    // falls at 19 s and those from 9 s on are kept, so the window is ten seconds with both ends
    // included, 11 samples.
    for (const auto& c : {Case{1000, 20, 1.0, 11}, Case{250, 20, 4.0, 20}, Case{300, 10, 3.33, 10},
                          Case{1000, 1, 0.0, 1}}) {
        SessionDiagnostics d;
        SteadyTime t{};
        for (int i = 0; i < c.ticks; ++i) {
            d.note_sample(t);
            t += std::chrono::milliseconds(c.step_ms);
        }
        EXPECT_EQ(d.snapshot().sample_rate_hz, c.rate) << c.step_ms;
        EXPECT_EQ(d.recent_samples.size(), c.kept);
    }
    SessionDiagnostics fresh;
    // Comparing the text fixes the order of the keys as well as the values. With no error yet
    // lastError is null, while an absent packet is an empty string.
    EXPECT_EQ(
        diagnostics_json(fresh.snapshot()),
        R"({"lastPacket":"","lastSampleMs":0,"sampleRateHz":0.0,"totalSamples":0,)"
        R"("droppedSamples":0,"reconnects":0,"errorCount":0,"lastError":null,"state":"idle"})");
}

TEST(SessionBackOff, DelayTable) {
    struct Case {
        std::uint64_t base, max;
        std::uint32_t counter;
        std::int64_t ms;
    };
    // The delay is the base times two to the counter, up to the maximum: 1000 * 16 is cut to
    // 15000. A maximum below the base counts as the base, so 500 acts as 1000. The exponent stops
    // at 16, giving 100 * 65536 = 6553600 for counter 40, and a huge base ends at 2^40 ms rather
    // than overflowing.
    for (const auto& c :
         {Case{1000, 15000, 1, 2000}, Case{1000, 15000, 3, 8000}, Case{1000, 15000, 4, 15000},
          Case{1000, 500, 2, 1000}, Case{0, 0, 1, 250}, Case{100, 100000000, 40, 6553600},
          Case{~0ULL / 2, ~0ULL / 2, 2, std::int64_t{1} << 40}}) {
        ReconnectPolicy p;
        p.base_delay_ms = c.base;
        p.max_delay_ms = c.max;
        EXPECT_EQ(reconnect_delay(p, c.counter).count(), c.ms) << c.base << " " << c.counter;
    }
}

}  // namespace
}  // namespace brovika::hardware
