// The register scan and its command against libmodbus's server on loopback, with a stepped
// clock: a window of seconds passes in as many pause calls, without waiting.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/hardware.hpp"
#include "hardware/modbus_peer.hpp"
#include "hardware/register_scan.hpp"

namespace brovika::hardware {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ModbusPeer;
using testing::PeerFrame;
using testing::PeerRequest;

// Scans run against a local peer that logs requests, and time moves only when the scan pauses, so
// pass counts, request splits and folded rows can be checked exactly. Some tests call
// scan_registers directly; the command tests go through run_command, which adds the spawn and
// reply path. A peer has to exist before its profile, because scan_profile needs its port. The
// rows or reply, the pauses and the logged requests are compared after the scan ends.
struct SteppedClock {
    std::chrono::steady_clock::time_point now{};
    int pauses = 0;
    // Both hooks hold a pointer to this clock, so it must stay alive and in place until the scan
    // is done.
    RegisterScanHooks hooks() {
        return {[this] { return now; },
                [this](std::chrono::milliseconds d) {
                    now += d;
                    ++pauses;
                }};
    }
};

HardwareProfile scan_profile(std::uint16_t port, ConnectorType type = ConnectorType::modbus_tcp) {
    HardwareProfile p = default_hardware_profile();
    p.connector = type;
    p.modbus.tcp_host = "127.0.0.1";
    p.modbus.tcp_port = port;
    p.modbus.slave_id = ModbusPeer::kSlave;
    p.timeout_ms = 2000;
    return p;
}

TEST(RegisterScanRequest, ClampsTheArguments) {
    // The start comes back unchanged. The count is held to 1..256 and also to 65536 - start, so
    // 65530 with 10 gives 6; at 65280 both limits meet at 256. Seconds are held to 2..30. "inputs"
    // is not "input" in another letter case, so it falls back to holding.
    const struct {
        const char* space;
        std::uint16_t start, count;
        std::uint64_t seconds;
        RegisterSpace want_space;
        std::uint16_t want_count;
        std::uint64_t want_seconds;
    } cases[] = {
        {"input", 0, 10, 5, RegisterSpace::input, 10, 5},
        {"INPUT", 0, 0, 0, RegisterSpace::input, 1, 2},
        {"Input", 0, 1000, 600, RegisterSpace::input, 256, 30},
        {"inputs", 0, 256, 30, RegisterSpace::holding, 256, 30},
        {"", 0, 1, 2, RegisterSpace::holding, 1, 2},
        {"holding", 65530, 10, 2, RegisterSpace::holding, 6, 2},  // never past 65535
        {"holding", 65535, 256, 2, RegisterSpace::holding, 1, 2},
        {"holding", 65280, 1000, 2, RegisterSpace::holding, 256, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.space << " " << c.start << " " << c.count);
        const auto r = register_scan_request(c.space, c.start, c.count, c.seconds);
        EXPECT_EQ(r.space, c.want_space);
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.count, c.want_count);
        EXPECT_EQ(r.seconds, c.want_seconds);
    }
}

TEST(RegisterScan, PassesSplitIntoRequestsOf120AndFoldEveryValue) {
    // Register 5 reads 10, 12, 11, 11 in the four passes of a two-second window; the others
    // hold still.
    const std::uint16_t pass_values[] = {10, 12, 11, 11};
    int pass = 0;
    ModbusPeer peer([&](std::size_t, const PeerRequest& r, modbus_mapping_t& t) {
        // Only the first request of a pass starts at 5, the second starts at 125, so the index
        // steps once per pass. The value is stored before the peer answers, and the empty list
        // leaves the answer to the peer's own table.
        if (r.address == 5) t.tab_input_registers[5] = pass_values[pass++];
        return std::vector<PeerFrame>{};
    });
    // Each register holds its own address, so a row built from the wrong place shows up as a wrong
    // value.
    for (int k = 0; k < 512; ++k) peer.tables().tab_input_registers[k] = static_cast<uint16_t>(k);
    SteppedClock clock;
    auto rows = scan_registers(scan_profile(peer.port()), register_scan_request("input", 5, 130, 2),
                               clock.hooks());
    ASSERT_TRUE(rows) << format_hardware_error(rows.error());
    EXPECT_EQ(clock.pauses, 4);
    ASSERT_EQ(rows->size(), 130u);
    EXPECT_EQ((*rows)[0], (RegisterScanRow{5, 10, 11, 10, 12, true}));
    EXPECT_EQ((*rows)[129], (RegisterScanRow{134, 134, 134, 134, 134, false}));
    const auto asked = peer.requests();
    // 130 registers make two requests, 5 to 124 and 125 to 134, and four passes make eight.
    ASSERT_EQ(asked.size(), 8u);
    for (std::size_t i = 0; i < asked.size(); i += 2) {
        EXPECT_EQ(asked[i].function, 4);
        EXPECT_EQ(asked[i].address, 5);
        EXPECT_EQ(asked[i].quantity, 120);
        EXPECT_EQ(asked[i + 1].address, 125);
        EXPECT_EQ(asked[i + 1].quantity, 10);
    }
    EXPECT_EQ(register_scan_rows_json({(*rows)[0]}),
              R"([{"address":5,"first":10,"last":11,"min":10,"max":12,"changed":true}])");
}

TEST(RegisterScan, ARegisterNeverDeliveredIsNotChanged) {
    // The device answers two of the three registers asked.
    ModbusPeer peer([](std::size_t, const PeerRequest&, modbus_mapping_t&) {
        // Function 3, a byte count of 4, then the values 9 and 8, high byte first. Register 2 gets
        // no value in any pass, so its row stays zero.
        return std::vector<PeerFrame>{{Bytes{0x03, 0x04, 0x00, 0x09, 0x00, 0x08}}};
    });
    SteppedClock clock;
    auto rows = scan_registers(scan_profile(peer.port()), register_scan_request("holding", 0, 3, 2),
                               clock.hooks());
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[1], (RegisterScanRow{1, 8, 8, 8, 8, false}));
    EXPECT_EQ((*rows)[2], (RegisterScanRow{2, 0, 0, 0, 0, false}));
}

struct CommandRun {
    int spawned = 0;
    // Empty means the reply callback was not called, which differs from a reply that holds an
    // error.
    std::optional<Result<std::string>> reply;
};

CommandRun run_command(commands::RegisterScanArgs args, SteppedClock& clock) {
    CommandRun run;
    commands::hardware_register_scan(
        [&](std::function<void()> task) {
            ++run.spawned;
            // The task runs on the caller's thread, so the reply is in place when run_command
            // returns.
            task();
        },
        std::move(args), [&](Result<std::string> r) { run.reply = std::move(r); }, clock.hooks());
    return run;
}

std::string error_of(const CommandRun& run) {
    if (!run.reply || *run.reply) return "no error";
    return run.reply->error().message();
}

TEST(RegisterScanCommand, ClampsCountAndWindow) {
    ModbusPeer peer;
    SteppedClock clock;
    auto run = run_command({scan_profile(peer.port()), "holding", 0, 1000, 600}, clock);
    ASSERT_TRUE(run.reply && *run.reply) << error_of(run);
    EXPECT_EQ(nlohmann::json::parse(**run.reply).size(), 256u);
    EXPECT_EQ(clock.pauses, 60);  // 30 s in steps of 500 ms
    const auto asked = peer.requests();
    // A pass asks 256 registers as 120, 120 and 16, so 60 passes make 180 requests and the third
    // starts at 240.
    ASSERT_EQ(asked.size(), 180u);
    EXPECT_EQ(asked[2].address, 240);
    EXPECT_EQ(asked[2].quantity, 16);
}

TEST(RegisterScanCommand, RefusalsAndFailures) {
    SteppedClock clock;
    for (auto type : {ConnectorType::plc_gateway, ConnectorType::http_polling}) {
        // Nothing listens on port 1: a refusal must not even try.
        auto run = run_command({scan_profile(1, type), "holding", 0, 1, 2}, clock);
        // The refusal comes before the task is handed over, yet the reply callback still runs.
        EXPECT_EQ(run.spawned, 0);
        EXPECT_EQ(error_of(run), "register discovery is MODBUS-only");
    }
    auto named = scan_profile(502);
    named.modbus.tcp_host = "localhost";
    EXPECT_EQ(error_of(run_command({named, "holding", 0, 1, 2}, clock)),
              "[config] bad host localhost:502");

    // An exception in the third pass ends the scan with it and no rows.
    ModbusPeer peer([](std::size_t i, const PeerRequest&, modbus_mapping_t&) {
        // Four registers fit one request, so index 2 is the third pass. 0x83 is function 3 with
        // the error bit 0x80 set, followed by exception code 2.
        return i == 2 ? std::vector<PeerFrame>{{Bytes{0x83, 0x02}}} : std::vector<PeerFrame>{};
    });
    EXPECT_EQ(error_of(run_command({scan_profile(peer.port()), "holding", 0, 4, 2}, clock)),
              "[modbus_protocol] exception code 2");
    // The two-second window has room for four passes, so three requests show neither a retry nor a
    // further pass after the exception.
    EXPECT_EQ(peer.requests().size(), 3u);
}

}  // namespace
}  // namespace brovika::hardware
