// The MODBUS connector: the CRC, the reply checks and the decodings as tables, then the
// connector against libmodbus's server over TCP on loopback and RTU on a socat pty pair, and a
// hand-played RTU device for replies in pieces, bad CRCs, silence and late answers.
#include <condition_variable>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hardware/connectors/modbus.hpp"
#include "hardware/connectors/serial_line.hpp"
#include "hardware/modbus_peer.hpp"
#include "hardware/pty_pair.hpp"
#include "hardware/supervisor.hpp"
#include "support/temp_dir.hpp"

namespace brovika::hardware {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using testing::ModbusPeer;
using testing::PeerFrame;
using testing::PeerRequest;

// An empty register list shows as "values: " with its trailing space, which the tables below rely
// on to tell it from an error.
std::string show(const HwResult<std::vector<std::uint16_t>>& r) {
    if (!r) return format_hardware_error(r.error());
    std::string out;
    for (auto v : r.value()) out += (out.empty() ? "" : " ") + std::to_string(v);
    return "values: " + out;
}

// The CRC is a number whose low byte goes out first, so 0x0A84 appears on the line as 84 0A. With
// no bytes the result is the start value 0xFFFF, and 0x4B37 is the standard check value for the
// digits 1 to 9.
TEST(ModbusCrc, KnownVectors) {
    const std::pair<Bytes, std::uint16_t> cases[] = {
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x01}, 0x0A84},  // sent 84 0A
        {{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, 0x8776},  // sent 76 87
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0x4B37},
        {{}, 0xFFFF},
    };
    for (const auto& [bytes, crc] : cases) EXPECT_EQ(modbus_crc16(bytes), crc);
}

// An exception reply carries the request's function with the top bit set. So 0x84 is an exception
// when function 4 was asked, but an unexpected function when 3 was asked. An exception without its
// code byte reports code 0.
TEST(ParseModbusResponse, ChecksEveryReply) {
    const struct {
        std::uint8_t function;
        // The function, a byte count, then registers with the high byte first. In 03 05 00 01 02
        // 03 04 the five data bytes give 0x0001 and 0x0203, that is 1 and 515, and the odd fifth
        // byte is dropped. Bytes beyond the count, such as the 0x99, are ignored too, while fewer
        // bytes than the count is an error.
        Bytes pdu;
        const char* result;
    } cases[] = {
        {3, {}, "[modbus_protocol] empty PDU"},
        {3, {0x83, 0x02}, "[modbus_protocol] exception code 2"},
        {4, {0x84}, "[modbus_protocol] exception code 0"},
        {3, {0x84, 0x02}, "[modbus_protocol] unexpected function 0x84"},
        {3, {0x10, 0x00}, "[modbus_protocol] unexpected function 0x10"},
        {3, {0x03}, "[modbus_protocol] missing byte count"},
        {3, {0x03, 0x04, 0x00, 0x01, 0x02}, "[modbus_protocol] truncated register data"},
        {3, {0x03, 0x05, 0x00, 0x01, 0x02, 0x03, 0x04}, "values: 1 515"},
        {4, {0x04, 0x02, 0xFF, 0xFF, 0x99}, "values: 65535"},
        {3, {0x03, 0x00}, "values: "},
        {3, {0x03, 0x01, 0x07}, "values: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(show(parse_modbus_response(c.function, c.pdu)), c.result);
    }
}

// The byte order swaps the two bytes inside each register, and the word order says which register
// holds the upper half. The two are independent: 25.0 is 0x41C80000, and little_endian with
// high_first finds it in 0xC841, 0x0000.
TEST(DecodeModbusValue, TypesAndOrders) {
    using R = RegisterType;
    constexpr auto big = ByteOrder::big_endian, little = ByteOrder::little_endian;
    constexpr auto hi = WordOrder::high_first, lo = WordOrder::low_first;
    const struct {
        R type;
        ByteOrder bytes;
        WordOrder words;
        // Registers in the order they arrive. With low_first, 0x0000, 0x0001 puts the 1 in the
        // upper half and gives 65536; with high_first it gives 1.
        std::vector<std::uint16_t> values;
        // No value when there are fewer registers than the type needs: two for the 32-bit types,
        // one for the others.
        std::optional<double> raw;
    } cases[] = {
        {R::float32, big, hi, {0x41C8, 0x0000}, 25.0},
        {R::float32, big, lo, {0x0000, 0x41C8}, 25.0},
        {R::float32, little, hi, {0xC841, 0x0000}, 25.0},
        {R::uint32, big, hi, {0x0000, 0x0001}, 1.0},
        {R::uint32, big, lo, {0x0000, 0x0001}, 65536.0},
        {R::uint32, big, hi, {0xFFFF, 0xFFFF}, 4294967295.0},
        {R::int32, big, hi, {0xFFFF, 0xFFFE}, -2.0},
        {R::int32, big, lo, {0x0000, 0x8000}, -2147483648.0},
        {R::int16, big, hi, {0xFFFF}, -1.0},
        {R::uint16, big, hi, {0xFFFF}, 65535.0},
        {R::uint16, little, hi, {0x3412}, 0x1234},
        {R::int16, little, hi, {0x0080}, -32768.0},
        {R::int32, big, hi, {0x0001}, std::nullopt},  // one value short
        {R::int16, big, hi, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << enum_name(c.type) << " " << c.values.size());
        // The comparison is exact, which works because each expected number has an exact double.
        EXPECT_EQ(decode_modbus_value(c.type, c.bytes, c.words, c.values), c.raw);
    }
}

// The base for the RTU and session profiles as well, which override what differs.
HardwareProfile tcp_profile(std::uint16_t port, std::vector<ModbusRegister> registers) {
    HardwareProfile p = default_hardware_profile();
    p.id = "plc";
    p.connector = ConnectorType::modbus_tcp;
    p.modbus.tcp_host = "127.0.0.1";
    p.modbus.tcp_port = port;
    // The peer puts the same unit number in the frames it shapes, so a reply matches unless a
    // script sets another.
    p.modbus.slave_id = ModbusPeer::kSlave;
    p.modbus.registers = std::move(registers);
    p.timeout_ms = 2000;
    return p;
}

// The last two numbers are a factor and an offset: value = raw × factor + offset. Holding
// registers are read with function 3 and input registers with function 4. The tests index this
// list and expect its order in the readings and requests, so reordering it breaks them.
const std::vector<ModbusRegister> kRegisters = {
    {"bt", "Bean", RegisterSpace::holding, 10, RegisterType::int16, 0.1, 0.0},
    {"et", "Exhaust", RegisterSpace::input, 20, RegisterType::float32, 1.0, 0.0},
    {"gas", "Gas", RegisterSpace::holding, 30, RegisterType::uint32, 0.5, -1.0},
};

// Fills the registers kRegisters names, upper half first for the 32-bit types. Call it before the
// first request, since the peer's thread reads the tables from then on.
void fill_tables(modbus_mapping_t& t) {
    t.tab_registers[10] = 0xFF06;  // -250 → -25.0
    t.tab_input_registers[20] = 0x41C8;
    t.tab_input_registers[21] = 0x0000;
    t.tab_registers[30] = 0x0001;
    t.tab_registers[31] = 0x0000;  // 65536 × 0.5 − 1
}

std::string readings(const std::vector<TelemetrySample>& samples) {
    std::string out;
    for (const auto& s : samples)
        out += fmt::format("{}{}={}#{}", out.empty() ? "" : " ", s.channel_id, s.value,
                           s.sequence_number);
    return out;
}

TEST(ModbusTcp, ReadsEveryRegisterFromAnIndependentServer) {
    ModbusPeer peer;
    fill_tables(peer.tables());
    // The second argument picks the transport: true for TCP, false for RTU.
    ModbusConnector c(tcp_profile(peer.port(), kRegisters), true);
    ASSERT_TRUE(c.open());
    auto first = c.read();
    ASSERT_TRUE(first) << format_hardware_error(first.error());
    // The samples of one read share a sequence number, and the next read raises it by one.
    EXPECT_EQ(readings(*first), "bt=-25#0 et=25#0 gas=32767#0");
    EXPECT_EQ((*first)[0].device_id, "127.0.0.1:7");
    EXPECT_EQ((*first)[0].connector_type, "modbus_tcp");
    EXPECT_EQ((*first)[0].machine_profile, "plc");
    EXPECT_EQ((*first)[1].channel_name, "Exhaust");
    EXPECT_EQ(c.last_raw_packet(), "3 registers read");
    auto second = c.read();
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[2].sequence_number, 1u);

    const auto asked = peer.requests();
    // Three registers in each of two reads, one request per register.
    ASSERT_EQ(asked.size(), 6u);
    // Transaction, function, address and quantity. The fourth row is the first register of the
    // second read: its transaction is 4, so the count runs on across reads. The quantity is 2 for
    // the 32-bit types.
    const std::tuple<int, int, int, int> expected[] = {
        {1, 3, 10, 1}, {2, 4, 20, 2}, {3, 3, 30, 2}, {4, 3, 10, 1}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [tid, fc, address, quantity] = expected[i];
        EXPECT_EQ(asked[i].transaction, tid);
        EXPECT_EQ(asked[i].function, fc);
        EXPECT_EQ(asked[i].address, address);
        EXPECT_EQ(asked[i].quantity, quantity);
    }
}

TEST(ModbusTcp, AFailingRegisterDiscardsTheWholeRead) {
    // The second register lies outside the server's tables: it answers exception 2.
    auto registers = kRegisters;
    // The peer's tables hold 512 registers, so address 600 is outside them.
    registers[1].address = 600;
    ModbusPeer peer;
    fill_tables(peer.tables());
    ModbusConnector c(tcp_profile(peer.port(), registers), true);
    ASSERT_TRUE(c.open());
    auto failed = c.read();
    ASSERT_FALSE(failed);
    EXPECT_EQ(format_hardware_error(failed.error()), "[modbus_protocol] exception code 2");
    // The first register was read well, but a read that fails as a whole leaves no packet text
    // behind.
    EXPECT_EQ(c.last_raw_packet(), "");
    // The first register and the failing one; the third is not asked for.
    EXPECT_EQ(peer.requests().size(), 2u);  // no request after the failure
    // The link stays open and the sequence has moved on.
    auto again = modbus_transaction(c, RegisterSpace::holding, 10, 1);
    ASSERT_TRUE(again);
    // After close() a read reports the missing link and does not open it again.
    c.close();
    auto down = c.read();
    ASSERT_FALSE(down);
    EXPECT_EQ(format_hardware_error(down.error()), "[disconnected] modbus link down");
}

TEST(ModbusTcp, TransactionIdsWrapAfter65535) {
    ModbusPeer peer;
    ModbusConnector c(tcp_profile(peer.port(), kRegisters), true);
    ASSERT_TRUE(modbus_transport_open(c));
    // The smallest count that passes the wrap and gets back to 1: the first request carries 1, the
    // 65535th carries 65535, the next 0 and the last 1.
    for (int i = 0; i < 65537; ++i)
        ASSERT_TRUE(modbus_transaction(c, RegisterSpace::holding, 0, 1)) << i;
    const auto asked = peer.requests();
    ASSERT_EQ(asked.size(), 65537u);
    EXPECT_EQ(asked[0].transaction, 1);
    EXPECT_EQ(asked[65534].transaction, 65535);
    EXPECT_EQ(asked[65535].transaction, 0);
    EXPECT_EQ(asked[65536].transaction, 1);
}

TEST(ModbusTcp, RepliesTheServerShapesItself) {
    // Too few values for a float (no sample, the read goes on), a good one, then an unexpected
    // function and an empty register list.
    const std::vector<Bytes> pdus = {
        {0x03, 0x02, 0x00, 0x05}, {0x03, 0x02, 0x00, 0x07}, {0x10, 0x00}, {0x03, 0x00}};
    // Replies go out by request index, so the number and order of requests below must match the
    // list; at() throws on a fifth. The script refers to pdus, which is declared before the peer
    // and so outlives its thread.
    ModbusPeer peer([&](std::size_t i, const PeerRequest&, modbus_mapping_t&) {
        return std::vector<PeerFrame>{{pdus.at(i)}};
    });
    ModbusConnector c(
        tcp_profile(peer.port(),
                    {{"short", "Short", RegisterSpace::holding, 0, RegisterType::float32, 1, 0},
                     {"bt", "Bean", RegisterSpace::holding, 1, RegisterType::uint16, 1, 0}}),
        true);
    ASSERT_TRUE(c.open());
    auto r = c.read();
    // The first reply holds one register where a float needs two. That costs the sample but not
    // the read, unlike an exception reply, which fails it.
    ASSERT_TRUE(r) << format_hardware_error(r.error());
    EXPECT_EQ(readings(*r), "bt=7#0");
    // The count is of samples made, not of registers asked for.
    EXPECT_EQ(c.last_raw_packet(), "1 registers read");
    EXPECT_EQ(show(modbus_transaction(c, RegisterSpace::holding, 0, 1)),
              "[modbus_protocol] unexpected function 0x10");
    // Works on the same link, so the unexpected function before it did not close the connection.
    EXPECT_EQ(show(modbus_transaction(c, RegisterSpace::holding, 0, 1)), "values: ");
}

TEST(ModbusTcp, RepliesToOtherRequestsAreDropped) {
    // Each case answers the first request with a stray frame before (or instead of) the right
    // one; later requests are answered by the server alone.
    // A reply of 999 whose header differs from the request's by what `change` sets.
    const auto stray = [](const PeerRequest& r, const std::function<void(PeerFrame&)>& change) {
        // 0x03E7 is 999, a value no table holds, so a stray taken for the answer would show in the
        // result.
        PeerFrame f(Bytes{0x03, 0x02, 0x03, 0xE7});
        // Set before change() runs, because next_transaction reads the number in order to raise
        // it. A bare frame has none.
        f.transaction = r.transaction;
        change(f);
        return f;
    };
    const auto next_transaction = [](PeerFrame& f) {
        // Transactions go up by one per request, so this is the number the next request will
        // carry.
        f.transaction = static_cast<std::uint16_t>(*f.transaction + 1);
    };
    const struct {
        const char* name;
        std::function<std::vector<PeerFrame>(const PeerRequest&)> first;
        const char* expected;
    } cases[] = {
        {"answered twice", [](const PeerRequest&) { return std::vector<PeerFrame>(2); },
         "values: 2000 | values: 1800 | values: 2000"},
        {"another transaction",
         [&](const PeerRequest& r) {
             // The empty braces make a default frame, which has no PDU and so stands for the
             // server's own answer.
             return std::vector<PeerFrame>{stray(r, next_transaction), {}};
         },
         "values: 2000 | values: 1800 | values: 2000"},
        {"another protocol",
         [&](const PeerRequest& r) {
             return std::vector<PeerFrame>{stray(r, [](PeerFrame& f) { f.protocol = 1; }), {}};
         },
         "values: 2000 | values: 1800 | values: 2000"},
        {"another unit",
         [&](const PeerRequest& r) {
             return std::vector<PeerFrame>{
                 stray(r, [](PeerFrame& f) { f.unit = std::uint8_t{ModbusPeer::kSlave + 1}; }), {}};
         },
         "values: 2000 | values: 1800 | values: 2000"},
        {"only a stray",
         [&](const PeerRequest& r) { return std::vector<PeerFrame>{stray(r, next_transaction)}; },
         "[modbus_timeout] modbus tcp hdr: timed out | values: 1800 | values: 2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModbusPeer peer([&](std::size_t i, const PeerRequest& r, modbus_mapping_t&) {
            // The first request alone gets the scripted frames; an empty list leaves the rest to
            // the server.
            return i == 0 ? c.first(r) : std::vector<PeerFrame>{};
        });
        peer.tables().tab_registers[10] = 2000;
        peer.tables().tab_registers[11] = 1800;
        auto p = tcp_profile(peer.port(), kRegisters);
        // Generous: a stray sent after its request gave up would wait for the next one, whose
        // transaction number it carries; the peer must send it within the wait.
        p.timeout_ms = 2000;
        ModbusConnector link(p, true);
        ASSERT_TRUE(modbus_transport_open(link));
        std::string seen;
        // Neighbouring requests ask for different values, so an answer that is one request late is
        // visible: a leftover 2000 would show up where 1800 belongs.
        for (const int address : {10, 11, 10})
            seen += (seen.empty() ? "" : " | ") +
                    show(modbus_transaction(link, RegisterSpace::holding,
                                            static_cast<std::uint16_t>(address), 1));
        // In the last case the first request waits out its time-out, and the stray must be gone by
        // then: it bears the second request's number and would give 999 instead of 1800.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(ModbusTcp, OpenRefusals) {
    // The empty map is reported as a config error, not as a failed connection to the port.
    auto empty = tcp_profile(1, {});
    ModbusConnector no_map(empty, true);
    EXPECT_EQ(format_hardware_error(no_map.open().error()),
              "[config] MODBUS register map is empty");
    auto named = tcp_profile(502, kRegisters);
    // A host name gives a config error; the other profiles here use a numeric address.
    named.modbus.tcp_host = "localhost";
    EXPECT_EQ(format_hardware_error(ModbusConnector(named, true).open().error()),
              "[config] bad host localhost:502");
    ModbusConnector unopened(tcp_profile(1, kRegisters), true);
    EXPECT_EQ(format_hardware_error(unopened.read().error()), "[disconnected] modbus link down");
    // Nothing listens on the port any more.
    std::uint16_t closed = 0;
    { closed = ModbusPeer().port(); }
    // The peer that owned this port has been destroyed, so the connection is refused.
    auto refused = ModbusConnector(tcp_profile(closed, kRegisters), true).open();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, HardwareErrorCode::io);
    // rfind with position 0 tests for a prefix. What follows is left open, as the system's wording
    // may differ.
    EXPECT_EQ(refused.error().message.rfind(fmt::format("127.0.0.1:{}: ", closed), 0), 0u);
}

// RTU: the connector opens `device`, the peer or the test's hand plays the other end.
class ModbusRtu : public ::testing::Test {
protected:
    // Ignoring SIGPIPE turns a write to a closed peer into an error return instead of the end of
    // the test process. Each test gets a fresh pty pair.
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);
        pair_ = std::make_unique<PtyPair>(dir_.path());
    }

    HardwareProfile profile(std::vector<ModbusRegister> registers, std::uint64_t timeout_ms) {
        // The TCP port is a placeholder, since the connector type and the serial settings set
        // below decide the link.
        HardwareProfile p = tcp_profile(0, std::move(registers));
        p.connector = ConnectorType::modbus_rtu;
        p.serial.port = pair_->device();
        p.serial.baud_rate = 9600;
        p.timeout_ms = timeout_ms;
        return p;
    }

    ::brovika::testing::TempDir dir_{"brovika-modbus"};
    // Declared after dir_ and so destroyed first, while the directory it was made in still exists.
    std::unique_ptr<PtyPair> pair_;
};

TEST_F(ModbusRtu, ReadsFromAnIndependentDeviceWithEvenParity) {
    ModbusPeer peer(pair_->board(), 'E');
    fill_tables(peer.tables());
    auto p = profile(kRegisters, 2000);
    // Must agree with the 'E' the peer was opened with.
    p.serial.parity = Parity::even;
    p.serial.flow_control = FlowControl::hardware;  // MODBUS RTU never uses it
    ModbusConnector c(p, false);
    EXPECT_EQ(c.kind(), ConnectorType::modbus_rtu);
    ASSERT_TRUE(c.open());
    auto r = c.read();
    ASSERT_TRUE(r) << format_hardware_error(r.error());
    EXPECT_EQ(readings(*r), "bt=-25#0 et=25#0 gas=32767#0");
    EXPECT_EQ((*r)[0].connector_type, "modbus_rtu");
    // Address 600 is outside the peer's 512 input registers, so the exception path is covered over
    // RTU too.
    auto failed = modbus_transaction(c, RegisterSpace::input, 600, 1);
    EXPECT_EQ(show(failed), "[modbus_protocol] exception code 2");
}

// The first half checks the defaults of 8 data bits, no parity and one stop bit. The second
// changes all three, so a setting that was fixed instead of taken from the profile would fail.
TEST(ModbusRtuFraming, ComesFromTheProfile) {
    HardwareProfile p = default_hardware_profile();
    p.serial.baud_rate = 19200;
    const auto plain = serial_settings_for(p);
    EXPECT_EQ(plain.data_bits, 8);
    EXPECT_EQ(plain.parity, platform::SerialParity::none);
    EXPECT_EQ(plain.stop_bits, 1);
    p.serial.parity = Parity::even;
    p.serial.stop_bits = 2;
    p.serial.data_bits = 7;
    const auto even = serial_settings_for(p);
    EXPECT_EQ(even.baud_rate, 19200u);
    EXPECT_EQ(even.data_bits, 7);
    EXPECT_EQ(even.parity, platform::SerialParity::even);
    EXPECT_EQ(even.stop_bits, 2);
}

TEST_F(ModbusRtu, OpenFailuresCarryTheirCode) {
    auto missing = profile(kRegisters, 200);
    // A path inside the test's own directory that nothing creates, so it is certain to be missing.
    missing.serial.port = (dir_.path() / "nothing").string();
    auto r = ModbusConnector(missing, false).open();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, HardwareErrorCode::port_not_found);
    EXPECT_EQ(r.error().message.rfind(missing.serial.port + ": ", 0), 0u);

    // Has to stay alive and open during the second open, which fails because the device is already
    // held.
    ModbusConnector holder(profile(kRegisters, 200), false);
    ASSERT_TRUE(holder.open());
    auto busy = ModbusConnector(profile(kRegisters, 200), false).open();
    ASSERT_FALSE(busy);
    EXPECT_EQ(busy.error().code, HardwareErrorCode::busy_port);
}

// The device played by hand: each request is answered by `answer`, given the request.
class HandDevice {
public:
    using Answer = std::function<void(platform::SerialPort&, const Bytes&)>;
    // Serves the given number of requests and then ends its thread. A test must send that many, or
    // the destructor waits for a read to give up.
    HandDevice(const std::string& path, std::size_t requests, Answer answer) {
        platform::SerialSettings s;
        // Limits each read so that the thread can end, and the join return, when an expected
        // request does not come.
        s.timeout = 5s;
        auto port = platform::SerialPort::open(path, s);
        if (!port) throw std::runtime_error(port.error().description);
        // The port is in place before the thread starts, as the thread uses the member.
        port_.emplace(std::move(*port));
        thread_ = std::thread([this, requests, answer = std::move(answer)] {
            for (std::size_t i = 0; i < requests; ++i) {
                // A read request has a fixed size: slave, function, two bytes each for address and
                // quantity, and two for the CRC.
                Bytes request(8);
                std::size_t have = 0;
                // A serial read may deliver part of the request, so bytes are gathered until all
                // eight are there.
                while (have < request.size()) {
                    auto got = port_->read(reinterpret_cast<char*>(request.data() + have),
                                           request.size() - have);
                    if (!got || got->end) return;
                    have += got->bytes;
                }
                answer(*port_, request);
            }
        });
    }
    // Waits for the last answer to finish. After this a test may read what its callback stored
    // without a lock.
    ~HandDevice() { thread_.join(); }

private:
    std::optional<platform::SerialPort> port_;
    std::thread thread_;
};

// The write result is dropped: a lost reply shows up in the test as a time-out.
void send(platform::SerialPort& port, const Bytes& bytes) {
    (void)port.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A whole RTU frame: slave, the PDU, the CRC low byte first.
Bytes frame(const Bytes& pdu, bool good_crc = true) {
    Bytes f{ModbusPeer::kSlave};
    f.insert(f.end(), pdu.begin(), pdu.end());
    // Taken over the slave and the PDU, before the CRC bytes are added.
    std::uint16_t crc = modbus_crc16(f);
    // Flips the lowest bit of both CRC bytes, so each of them is wrong.
    if (!good_crc) crc ^= 0x0101;
    f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    return f;
}

TEST_F(ModbusRtu, RequestsAreFramedWithTheirCrc) {
    // Outside the inner block on purpose. The block's end joins the device thread, which writes
    // this variable, before the checks read it.
    Bytes seen;
    {
        HandDevice device(pair_->board(), 1, [&](platform::SerialPort& port, const Bytes& req) {
            seen = req;
            send(port, frame({0x04, 0x02, 0x01, 0x02}));
        });
        ModbusConnector c(profile(kRegisters, 2000), false);
        ASSERT_TRUE(modbus_transport_open(c));
        // The address 0x0102 has two different bytes, so sending them in the wrong order would
        // fail the check. The reply's 01 02 is 258.
        EXPECT_EQ(show(modbus_transaction(c, RegisterSpace::input, 0x0102, 1)), "values: 258");
    }
    // Spelled out by hand so that the check on the first six bytes does not lean on frame(), which
    // the whole-frame comparison uses.
    const Bytes body{ModbusPeer::kSlave, 0x04, 0x01, 0x02, 0x00, 0x01};
    EXPECT_EQ(seen, frame({0x04, 0x01, 0x02, 0x00, 0x01}));
    EXPECT_EQ(Bytes(seen.begin(), seen.begin() + 6), body);
}

TEST_F(ModbusRtu, ARepliesInPiecesIsOneReply) {
    HandDevice device(pair_->board(), 2, [](platform::SerialPort& port, const Bytes& req) {
        const Bytes reply = req[1] == 3 ? frame({0x03, 0x04, 0x41, 0xC8, 0x00, 0x00})
                                        : frame({0x84, 0x02});  // an exception, in two pieces
        // The nine-byte reply is split into 4 and 5 bytes, the five-byte exception into 2 and 3.
        // The first piece of the exception ends before its code and CRC, so the connector must go
        // on reading.
        const std::size_t cut = reply.size() / 2;
        send(port, Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)));
        // The gap is the scenario: a slow device, or a USB adapter's latency.
        std::this_thread::sleep_for(60ms);
        send(port, Bytes(reply.begin() + static_cast<long>(cut), reply.end()));
    });
    auto p = profile({kRegisters[1]}, 2000);
    // Moved to the holding space so that this read uses function 3 and the later input transaction
    // function 4; the device picks its reply by that byte.
    p.modbus.registers[0].space = RegisterSpace::holding;
    ModbusConnector holding(p, false);
    ASSERT_TRUE(holding.open());
    auto r = holding.read();
    ASSERT_TRUE(r) << format_hardware_error(r.error());
    EXPECT_EQ(readings(*r), "et=25#0");
    EXPECT_EQ(show(modbus_transaction(holding, RegisterSpace::input, 0, 1)),
              "[modbus_protocol] exception code 2");
}

TEST_F(ModbusRtu, BadRepliesAndSilence) {
    // One request each: a bad CRC, four bytes, nothing at all, then a good reply followed by a
    // stray second frame that the next request must not take for its answer.
    HandDevice device(pair_->board(), 5, [n = 0](platform::SerialPort& port, const Bytes&) mutable {
        // The counter lives in the callback itself, and HandDevice calls the same one for each
        // request, so n is the request's index.
        switch (n++) {
            case 0:
                return send(port, frame({0x03, 0x02, 0x00, 0x05}, false));
            case 1:
                // The start of a good reply, cut after the first of its two data bytes.
                return send(port, Bytes{ModbusPeer::kSlave, 0x03, 0x02, 0x00});
            case 2:
                return;
            case 3: {
                // Both frames go out in one write, so the stray may already be waiting when the
                // next request is made. Its value is 0x63, or 99.
                Bytes both = frame({0x03, 0x02, 0x00, 0x05});
                const Bytes stray = frame({0x03, 0x02, 0x00, 0x63});
                both.insert(both.end(), stray.begin(), stray.end());
                return send(port, both);
            }
            default:
                return send(port, frame({0x03, 0x02, 0x00, 0x06}));
        }
    });
    // Two of the five wait the time-out out; the others must have their reply in before it, on
    // however loaded a machine.
    ModbusConnector c(profile(kRegisters, 2000), false);
    ASSERT_TRUE(modbus_transport_open(c));
    // Each call sends the same request, so the results differ by what the device answers, in
    // order.
    const auto ask = [&] { return show(modbus_transaction(c, RegisterSpace::holding, 0, 1)); };
    EXPECT_EQ(ask(), "[modbus_protocol] RTU CRC mismatch");
    // A reply that stops short and no reply at all share the code modbus_timeout but differ in
    // their message.
    EXPECT_EQ(ask(), "[modbus_timeout] short / no RTU response");
    EXPECT_EQ(ask(), "[modbus_timeout] modbus rtu read: timed out");
    EXPECT_EQ(ask(), "values: 5");
    // Reading 99 here would mean that the leftover frame had been taken for this answer.
    EXPECT_EQ(ask(), "values: 6");
}

// A session's events, kept in order, with a wait on a condition over them.
class SessionEvents {
public:
    // The callback keeps a pointer to this object, so it must outlive the supervisor. The tests
    // declare it first for that reason.
    SessionEnv env() {
        SessionEnv e;
        e.emit = [this](std::string_view name, std::string payload) {
            auto json = nlohmann::json::parse(payload);
            std::lock_guard lock(mutex_);
            // Statuses keep their state and errors their detail, while a batch of samples leaves
            // one entry without its values. Events with other names are not recorded.
            if (name == "hardware:status")
                seen_.push_back("status:" + json["state"].get<std::string>());
            else if (name == "hardware:error")
                seen_.push_back("error:" + json["detail"].get<std::string>());
            else if (name == "hardware:samples")
                seen_.push_back("samples");
            changed_.notify_all();
        };
        return e;
    }
    // Until `last` has been seen; a minute means the session never got there.
    std::vector<std::string> wait_for(const std::string& last) {
        std::unique_lock lock(mutex_);
        // The condition is tested before the first wait, so an event that came earlier is found at
        // once. The search covers the whole list, not just its last entry.
        if (!changed_.wait_for(lock, std::chrono::minutes(1), [&] {
                return std::find(seen_.begin(), seen_.end(), last) != seen_.end();
            }))
            throw std::runtime_error("never saw " + last);
        // A copy made under the lock, which later events cannot change.
        return seen_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> seen_;
};

HardwareProfile session_profile(std::uint16_t port) {
    // With a single register each read is one request, so a script's request index is also the
    // number of the read.
    auto p = tcp_profile(port, {kRegisters[0]});
    p.read_interval_ms = 50;
    // Short delays keep any reconnecting from slowing the tests.
    p.reconnect.base_delay_ms = 10;
    p.reconnect.max_delay_ms = 20;
    return p;
}

TEST(ModbusSession, ABusyDeviceIsAskedAgain) {
    // Busy, then acknowledged-but-busy, then readings; whatever comes after the second reading
    // is an illegal address, which ends the session.
    ModbusPeer peer([](std::size_t i, const PeerRequest&, modbus_mapping_t&) {
        const Bytes pdus[] = {{0x83, 0x06}, {0x83, 0x05}};
        // Exception codes 6 and 5 for the first two reads. The next two fall to the server's
        // table, and from the fifth on code 2 is sent.
        if (i < 2) return std::vector<PeerFrame>{{pdus[i]}};
        if (i < 4) return std::vector<PeerFrame>{};
        return std::vector<PeerFrame>{{Bytes{0x83, 0x02}}};
    });
    peer.tables().tab_registers[10] = 2000;
    // Declared before the supervisor and so destroyed after it, as the supervisor may still emit
    // while it shuts down.
    SessionEvents events;
    HardwareSupervisor sup(events.env());
    ASSERT_TRUE(sup.start(session_profile(peer.port()), true));
    const auto seen = events.wait_for("status:error");
    // There is no second status:connecting after codes 6 and 5: the session reports them and asks
    // again on the open link. Code 2 ends it.
    EXPECT_EQ(seen, (std::vector<std::string>{"status:connecting", "status:connected",
                                              "error:exception code 6", "error:exception code 5",
                                              "samples", "samples", "error:exception code 2",
                                              "status:error"}));
}

TEST(ModbusSession, ASessionEndedByAnErrorIsNoLongerActive) {
    std::uint16_t closed = 0;
    { closed = ModbusPeer().port(); }
    ModbusPeer failing([](std::size_t, const PeerRequest&, modbus_mapping_t&) {
        return std::vector<PeerFrame>{{Bytes{0x83, 0x02}}};
    });
    auto refused = session_profile(closed);
    // With reconnecting off, the first refused connection ends the session instead of starting
    // another try.
    refused.reconnect.enabled = false;
    auto missing = session_profile(closed);
    missing.connector = ConnectorType::ble_gatt;
    const struct {
        const char* name;
        HardwareProfile profile;
    } cases[] = {
        {"a reply that ends the session", session_profile(failing.port())},
        {"an open that is not retried", refused},
        {"no driver", missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionEvents events;
        HardwareSupervisor sup(events.env());
        ASSERT_TRUE(sup.start(c.profile, true));
        events.wait_for("status:error");
        // Taken right after the event with no further wait, so the session must already count as
        // inactive when the error status goes out.
        const auto status = nlohmann::json::parse(hardware_status_json(sup));
        EXPECT_EQ(status["active"], false);
        EXPECT_TRUE(status["connector"].is_null());
        // The diagnostics keep the final state although no connector is left.
        EXPECT_EQ(status["diagnostics"]["state"], "error");
    }
}

}  // namespace
}  // namespace brovika::hardware
