// hardware_test through the router: the simulator answers on the first read, a transport
// without a driver is refused before it opens, and a bad profile never reaches the test.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/router.hpp"
#include "shell/runtime.hpp"
#include "support.hpp"

namespace brovika {
namespace {

using testing::Probe;

shell::Answer call_test(const char* args) {
    shell::StateRegistry states;
    shell::Runtime runtime{1, 2};
    Probe probe;
    auto c = probe.call("hardware_test", args);
    EXPECT_TRUE(invoke_in(c, RouterEnv{&states, &runtime, nullptr}));
    return probe.wait();
}

TEST(HardwareTestRoute, DefaultProfileAnswersSimulatedSamples) {
    const auto answer = call_test(R"({"profile":{}})");
    ASSERT_TRUE(answer.ok) << answer.text;
    const auto reply = nlohmann::json::parse(answer.text);
    EXPECT_EQ(reply["ok"], true);
    EXPECT_TRUE(reply["error"].is_null());
    EXPECT_TRUE(reply["errorCode"].is_null());
    ASSERT_EQ(reply["samples"].size(), 4u);
    EXPECT_EQ(reply["samples"][0]["channelId"], "bt");
    EXPECT_EQ(reply["samples"][0]["quality"], "simulated");
    EXPECT_EQ(reply["samples"][3]["sequenceNumber"], 0);
}

TEST(HardwareTestRoute, RefusalsAndFailures) {
    struct Case {
        const char* args;
        const char* answer;
    };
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

}  // namespace
}  // namespace brovika
