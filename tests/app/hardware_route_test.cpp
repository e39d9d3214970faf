// hardware_test through the router: the simulator answers on the first read, a transport
// without a driver is refused before it opens, and a bad profile never reaches the test. The
// register scan's refusals take the same way.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/router.hpp"
#include "bridge/runtime.hpp"
#include "support.hpp"

namespace brovika {
namespace {

using testing::Probe;

// Runs one command in surroundings of its own, so no case can leave anything behind for the next.
// The registry stays empty because these cases are answered without managed state; the runtime is
// there because a row that does not run on the main thread is rejected without one.
bridge::Answer call_command(const char* command, const char* args) {
    bridge::StateRegistry states;
    bridge::Runtime runtime{1, 2};
    Probe probe;
    auto c = probe.call(command, args);
    EXPECT_TRUE(invoke_in(c, RouterEnv{&states, &runtime, nullptr}));
    // The wait has to come before the return, since the environment holds the addresses of locals
    // that end here.
    return probe.wait();
}

bridge::Answer call_test(const char* args) { return call_command("hardware_test", args); }

// An empty profile object is enough: the connector falls back to its default, which the quality
// "simulated" shows to be the simulator.
TEST(HardwareTestRoute, DefaultProfileAnswersSimulatedSamples) {
    const auto answer = call_test(R"({"profile":{}})");
    ASSERT_TRUE(answer.ok) << answer.text;
    const auto reply = nlohmann::json::parse(answer.text);
    EXPECT_EQ(reply["ok"], true);
    EXPECT_TRUE(reply["error"].is_null());
    EXPECT_TRUE(reply["errorCode"].is_null());
    // Stops the test on another size, because the lines below index up to 3 without a bounds
    // check.
    ASSERT_EQ(reply["samples"].size(), 4u);
    EXPECT_EQ(reply["samples"][0]["channelId"], "bt");
    EXPECT_EQ(reply["samples"][0]["quality"], "simulated");
    // The fourth sample still has number 0, so the numbering does not follow the position in the
    // list.
    EXPECT_EQ(reply["samples"][3]["sequenceNumber"], 0);
}

TEST(HardwareTestRoute, RefusalsAndFailures) {
    struct Case {
        const char* args;
        const char* answer;
    };
    // There are two layers of failure. A profile that decodes but cannot be used resolves the
    // call, with "ok":false and a code inside the reply; a missing or undecodable profile rejects
    // the call itself. A port of two blanks counts as no port at all.
    const Case cases[] = {
        {R"({"profile":{"connector":"ble_gatt"}})",
         R"(ok: {"ok":false,"error":"driver not available in this build","errorCode":"missing_driver","samples":[]})"},
        {R"({"profile":{"connector":"usb_serial","serial":{"port":"  "}}})",
         R"(ok: {"ok":false,"error":"[config] no serial port selected","errorCode":"config","samples":[]})"},
        {R"({"profile":{"connector":"tcp_socket","network":{"host":"localhost","port":9000}}})",
         R"(ok: {"ok":false,"error":"[config] bad host localhost:9000","errorCode":"config","samples":[]})"},
        {R"({})",
         "err: invalid args `profile` for command `hardware_test`: command hardware_test missing "
         "required key profile"},
        {R"({"profile":{"connector":"serial"}})",
         "err: invalid args `profile` for command `hardware_test`: unknown variant `serial`, "
         "expected one of `simulated`, `usb_serial`, `modbus_rtu`, `modbus_tcp`, `tcp_socket`, "
         "`udp`, `http_polling`, `web_socket`, `mqtt`, `ble_gatt`, `plc_gateway`, "
         "`generic_vendor`, `phidget`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(testing::show(call_test(c.args)), c.answer);
    }
}

// The scan's refusals and link failures come back before any window is waited for.
TEST(HardwareRegisterScanRoute, RefusalsAndFailures) {
    struct Case {
        const char* args;
        const char* answer;
    };
    // Unlike the hardware test, the scan has no inner "ok" field, so each refusal rejects the
    // call. The modbus_tcp profile names no port, yet the text says 502, which is the default
    // filled in. A count of 70000 is above the u16 limit of 65535 and fails while the arguments
    // are decoded, so the answer is about the count and not about the connector.
    const Case cases[] = {
        {R"({"profile":{"connector":"plc_gateway"},"space":"holding","start":0,"count":4,"seconds":2})",
         "err: register discovery is MODBUS-only"},
        {R"({"profile":{"connector":"http_polling"},"space":"input","start":0,"count":4,"seconds":2})",
         "err: register discovery is MODBUS-only"},
        {R"({"profile":{"connector":"modbus_tcp","modbus":{"tcpHost":"localhost"}},"space":"input","start":0,"count":4,"seconds":2})",
         "err: [config] bad host localhost:502"},
        {R"({"profile":{"connector":"modbus_rtu","serial":{"port":" "}},"space":"input","start":0,"count":4,"seconds":2})",
         "err: [config] no serial port selected"},
        {R"({"profile":{},"space":"input","start":0,"count":70000,"seconds":2})",
         "err: invalid args `count` for command `hardware_register_scan`: invalid value: "
         "integer `70000`, expected u16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The whole text is compared, so a change in the wording of an error breaks the case.
        EXPECT_EQ(testing::show(call_command("hardware_register_scan", c.args)), c.answer);
    }
}

}  // namespace
}  // namespace brovika
