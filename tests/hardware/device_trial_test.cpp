// The one-shot device trial against a scripted connector, and against the real simulator.
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hardware/device_trial.hpp"

namespace brovika::hardware {
namespace {

// What a scripted read answers: samples, nothing, or a failure.
struct Step {
    // Left implicit so that the case table can write steps as bare braces. Without arguments it is
    // a successful read with no samples, which read() also falls back on.
    Step(int n = 0, std::optional<HardwareError> e = std::nullopt)  // NOLINT: {2}, {0, lost}
        : samples(n), error(std::move(e)) {}
    int samples;
    std::optional<HardwareError> error;
};

// Plays back a list of read results and writes down the order of the calls. The log belongs to the
// test and is held by reference, because the trial owns the connector and the log is read after
// the trial has returned. kind() is not logged.
class ScriptedConnector final : public Connector {
public:
    ScriptedConnector(std::vector<std::string>& calls, bool driver,
                      std::optional<HardwareError> open_error, std::deque<Step> reads)
        : calls_(calls),
          driver_(driver),
          open_error_(std::move(open_error)),
          reads_(std::move(reads)) {}
    ConnectorType kind() const override { return ConnectorType::tcp_socket; }
    ConnectorInfo info() const override {
        // Allowed in a const method because calls_ is a reference: the vector it names is not part
        // of this object's constness.
        calls_.push_back("info");
        return {{}, "scripted", false, false, false, driver_};
    }
    HwResult<void> open() override {
        // Logged before the outcome is decided, so a refused open still shows in the call list.
        calls_.push_back("open");
        if (open_error_) return tl::unexpected(*open_error_);
        return {};
    }
    void close() override { calls_.push_back("close"); }
    HwResult<std::vector<TelemetrySample>> read() override {
        calls_.push_back("read");
        // Once the script runs out, reads go on succeeding with nothing. The stale case relies on
        // this: its list is empty, yet the trial can read as often as it likes.
        Step step = reads_.empty() ? Step{} : reads_.front();
        if (!reads_.empty()) reads_.pop_front();
        // An error wins over the sample count, so a step never delivers both.
        if (step.error) return tl::unexpected(*step.error);
        std::vector<TelemetrySample> out;
        for (int i = 0; i < step.samples; ++i)
            out.push_back(new_telemetry_sample("dev", "tcp_socket", "p", "ch" + std::to_string(i),
                                               "C", 100.0 + i, SampleQuality::ok, 0));
        return out;
    }

private:
    std::vector<std::string>& calls_;
    bool driver_;
    std::optional<HardwareError> open_error_;
    std::deque<Step> reads_;
};

// Each case fixes the exact call order, the number of pauses and the JSON. A pause follows each
// empty read, the last included: five empty reads give five pauses, and three empty reads before a
// failure give three. close() is expected just where open() succeeded, also when a read fails
// afterwards.
TEST(HardwareTest, ScriptedOutcomes) {
    const HardwareError refused{HardwareErrorCode::io, "10.0.0.9:9000: connection refused"};
    const HardwareError lost{HardwareErrorCode::disconnected, "tcp EOF"};
    struct Case {
        const char* name;
        bool driver;
        std::optional<HardwareError> open_error;
        std::deque<Step> reads;
        const char* calls;
        int pauses;
        const char* json;  // without the samples' texts, which carry the clock
    };
    const Case cases[] = {
        {"first read delivers",
         true,
         std::nullopt,
         {{2}},
         "info open read close",
         0,
         R"({"ok":true,"error":null,"errorCode":null,"samples":2})"},
        {"delivers after two empty reads",
         true,
         std::nullopt,
         {{0}, {0}, {1}},
         "info open read read read close",
         2,
         R"({"ok":true,"error":null,"errorCode":null,"samples":1})"},
        {"stale after five empty reads",
         true,
         std::nullopt,
         {},
         "info open read read read read read close",
         5,
         R"({"ok":false,"error":"connected but no data within test window","errorCode":"stale","samples":0})"},
        {"open fails: never closed",
         true,
         refused,
         {},
         "info open",
         0,
         R"({"ok":false,"error":"[io] 10.0.0.9:9000: connection refused","errorCode":"io","samples":0})"},
        {"fourth read fails: closed first",
         true,
         std::nullopt,
         {{0}, {0}, {0}, {0, lost}},
         "info open read read read read close",
         3,
         R"({"ok":false,"error":"[disconnected] tcp EOF","errorCode":"disconnected","samples":0})"},
        {"no driver: never opened",
         false,
         std::nullopt,
         {{1}},
         "info",
         0,
         R"({"ok":false,"error":"driver not available in this build","errorCode":"missing_driver","samples":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        int pauses = 0;
        HardwareTestHooks hooks;
        // Captures the loop's locals by reference, which holds because the trial runs and ends
        // within this iteration. The script is copied into the connector, so the case table stays
        // unchanged.
        hooks.make_connector = [&](const HardwareProfile&) {
            return std::make_unique<ScriptedConnector>(calls, c.driver, c.open_error, c.reads);
        };
        // Counts instead of sleeping. The stale case would otherwise wait 5 * 300 ms = 1.5 s.
        hooks.pause = [&](std::chrono::milliseconds d) {
            EXPECT_EQ(d.count(), 300);
            ++pauses;
        };
        const auto result = run_hardware_test(default_hardware_profile(), hooks);
        std::string joined;
        for (const auto& call : calls) joined += (joined.empty() ? "" : " ") + call;
        EXPECT_EQ(joined, c.calls);
        EXPECT_EQ(pauses, c.pauses);
        // The ordered variant keeps the keys as they were written, so the comparison of the dumped
        // text below also checks their order.
        auto json = nlohmann::ordered_json::parse(hardware_test_result_json(result));
        // Checked before the size is taken: a null has size 0 in this library and would otherwise
        // pass as an empty list.
        ASSERT_TRUE(json["samples"].is_array());
        json["samples"] = json["samples"].size();
        EXPECT_EQ(json.dump(), c.json);
    }
}

// Only the pause is replaced, so the trial builds its connector itself from the default profile.
// No pause may occur, since the simulator delivers on its first read after open.
TEST(HardwareTest, SimulatorAnswersAtOnce) {
    int pauses = 0;
    HardwareTestHooks hooks;
    hooks.pause = [&](std::chrono::milliseconds) { ++pauses; };
    HardwareProfile profile = default_hardware_profile();
    // Name, metric and the two calibration numbers all differ from what the simulator reports by
    // itself, so applying this mapping would change the checked sample visibly.
    profile.channels = {{"bt", "Mapped", Metric::bt, 10.0, 2.0, ProbeType::k}};
    const auto result = run_hardware_test(profile, hooks);
    EXPECT_EQ(pauses, 0);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.error);
    ASSERT_EQ(result.samples.size(), 4u);
    // Unmapped and uncalibrated: the connector's own channel, name, metric and value.
    EXPECT_EQ(result.samples[0].channel_id, "bt");
    EXPECT_EQ(result.samples[0].channel_name, "Bean Temp");
    EXPECT_EQ(result.samples[0].metric, Metric::custom);
    EXPECT_NEAR(result.samples[0].value, 177.324, 0.001);
    EXPECT_EQ(result.samples[0].quality, SampleQuality::simulated);
}

}  // namespace
}  // namespace brovika::hardware
