/*
 * Polls registers over a serial port or a TCP socket and turns the received words into scaled
 * samples. Opening stores one of the two transports in the link, and a read then walks the
 * register map, making one transaction per entry. The transaction picks the RTU or TCP exchange by
 * what the link holds; each exchange strips its own framing and passes the remaining function code
 * and data to a shared parser. The parsed words are then decoded under the profile's byte and word
 * order. Requests go out one at a time, and a transaction without a link fails as disconnected.
 */
#include "hardware/connectors/modbus.hpp"

#include <array>
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "hardware/connectors/serial_line.hpp"
#include "platform/socket.hpp"

namespace brovika::hardware {

namespace {

using Clock = std::chrono::steady_clock;
using platform::IoError;
using platform::IoKind;

// Function 4 reads input registers and 3 reads holding registers; any space other than input falls
// to 3.
std::uint8_t function_for(RegisterSpace space) {
    return space == RegisterSpace::input ? std::uint8_t{4} : std::uint8_t{3};
}

std::uint8_t high(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }
std::uint8_t low(std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

// Not negative even when the deadline has passed. The cast drops fractions, so 0.7 ms left already
// counts as 0.
std::chrono::milliseconds left_until(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? left : std::chrono::milliseconds{0};
}

tl::unexpected<HardwareError> end_of_stream(std::string_view context) {
    return hw_fail(HardwareErrorCode::disconnected, fmt::format("{}: end of stream", context));
}

// Exactly `size` bytes within `timeout` in all.
HwResult<void> read_exact(int fd, std::uint8_t* buf, std::size_t size,
                          std::chrono::milliseconds timeout, std::string_view context) {
    // One deadline covers all the pieces. Restarting the time-out for each piece would let a
    // device that trickles bytes hold the caller far longer.
    const auto deadline = Clock::now() + timeout;
    std::size_t have = 0;
    while (have < size) {
        auto got = platform::read_some(fd, reinterpret_cast<char*>(buf + have), size - have,
                                       left_until(deadline));
        if (!got) return tl::unexpected(hardware_error_from_io(context, got.error()));
        if (got->end) return end_of_stream(context);
        have += got->bytes;
    }
    return {};
}

// Sends one RTU request and collects its reply, which has no length field of its own at the front:
// the expected size comes from the quantity asked for. The caller must keep the quantity within
// kModbusMaxQuantity so that the reply fits the buffer.
HwResult<std::vector<std::uint16_t>> rtu_exchange(platform::SerialPort& port, std::uint8_t slave,
                                                  std::uint8_t function, std::uint16_t address,
                                                  std::uint16_t quantity,
                                                  std::chrono::milliseconds timeout) {
    // Address and quantity travel high byte first, unlike the CRC. Slave 1, function 3, address
    // 0x006B and quantity 2 give 01 03 00 6B 00 02, followed by the two CRC bytes filled in below.
    std::array<std::uint8_t, 8> request{
        slave, function, high(address), low(address), high(quantity), low(quantity), 0, 0};
    const std::uint16_t crc = modbus_crc16(std::span(request).first(6));
    request[6] = low(crc);
    request[7] = high(crc);

    // A late answer to an earlier request must not pass for this one's. A port that cannot
    // drop its input still works for a device that answers in time.
    (void)port.discard_input();
    const std::string_view bytes(reinterpret_cast<const char*>(request.data()), request.size());
    if (auto sent = port.write(bytes); !sent)
        return tl::unexpected(hardware_error_from_io("modbus rtu write", sent.error()));

    // Slave, function, byte count, data, CRC; an exception is slave, function, code, CRC. The
    // reply may come in pieces: read until it is whole or the time-out has passed.
    std::array<std::uint8_t, 256> reply{};
    // Five bytes of framing plus two per register: 2 registers make 9 bytes, and the maximum of
    // 120 makes 245, within the 256-byte buffer.
    std::size_t expected = 5 + 2 * std::size_t{quantity};
    std::size_t have = 0;
    const auto deadline = Clock::now() + timeout;
    while (have < expected) {
        auto got = platform::read_some(port.fd(), reinterpret_cast<char*>(reply.data() + have),
                                       expected - have, left_until(deadline));
        if (!got) {
            // A time-out after some bytes is not yet an error here: the length and CRC checks
            // below decide whether what came is a usable frame.
            if (have > 0 && got.error().kind == IoKind::timed_out) break;
            return tl::unexpected(hardware_error_from_io("modbus rtu read", got.error()));
        }
        if (got->end) {
            if (have > 0) break;
            return end_of_stream("modbus rtu read");
        }
        have += got->bytes;
        // The high bit of the function byte marks an exception, whose frame is 5 bytes long.
        // Without lowering the target, the loop would wait out the whole time-out for data that is
        // not coming.
        if (have >= 2 && (reply[1] & 0x80) != 0) expected = 5;
    }
    // Five bytes is the shortest frame, and this test also keeps the subtractions below from
    // wrapping around.
    if (have < 5) return hw_fail(HardwareErrorCode::modbus_timeout, "short / no RTU response");
    // The CRC is taken from the last two bytes received, low byte first. For a 9-byte reply these
    // are bytes 7 and 8, and the sum covers bytes 0 to 6.
    const std::uint16_t sent_crc =
        static_cast<std::uint16_t>(reply[have - 2] | (reply[have - 1] << 8));
    if (modbus_crc16(std::span(reply).first(have - 2)) != sent_crc)
        return hw_fail(HardwareErrorCode::modbus_protocol, "RTU CRC mismatch");
    // Drops the slave byte in front and the CRC behind: 9 bytes leave 6, namely function, byte
    // count and four data bytes.
    return parse_modbus_response(function, std::span(reply).subspan(1, have - 3));
}

HwResult<std::vector<std::uint16_t>> tcp_exchange(int fd, std::uint16_t transaction,
                                                  std::uint8_t unit, std::uint8_t function,
                                                  std::uint16_t address, std::uint16_t quantity,
                                                  std::chrono::milliseconds timeout) {
    // The header is the transaction number, a protocol identifier of 0 and a length of 6, which
    // counts the unit byte and the five bytes after it. There is no CRC, as TCP carries its own
    // checksum.
    const std::array<std::uint8_t, 12> request{high(transaction),
                                               low(transaction),
                                               0,
                                               0,
                                               0,
                                               6,
                                               unit,
                                               function,
                                               high(address),
                                               low(address),
                                               high(quantity),
                                               low(quantity)};
    const std::string_view bytes(reinterpret_cast<const char*>(request.data()), request.size());
    if (auto sent = platform::write_all(fd, bytes, timeout); !sent)
        return tl::unexpected(hardware_error_from_io("modbus tcp write", sent.error()));
    // A reply to an earlier request (a late one, or one the device sent twice) or to another
    // unit is read past: only this request's answer counts, within the one time-out.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::array<std::uint8_t, 7> header{};
        if (auto got = read_exact(fd, header.data(), header.size(), left_until(deadline),
                                  "modbus tcp hdr");
            !got)
            return tl::unexpected(std::move(got.error()));
        // The length includes the unit byte, which was already read with the header, so the body
        // is one byte shorter: a length of 7 leaves 6 bytes. Below 2 there would be no function
        // byte.
        const std::size_t length = static_cast<std::size_t>(header[4] << 8 | header[5]);
        if (length < 2) return hw_fail(HardwareErrorCode::modbus_protocol, "short MBAP length");
        // The body is read even when the reply turns out to be for another request; otherwise the
        // next header would be read from the middle of this frame.
        std::vector<std::uint8_t> body(length - 1);
        if (auto got =
                read_exact(fd, body.data(), body.size(), left_until(deadline), "modbus tcp body");
            !got)
            return tl::unexpected(std::move(got.error()));
        const bool ours = header[0] == high(transaction) && header[1] == low(transaction) &&
                          header[2] == 0 && header[3] == 0 && header[6] == unit;
        if (ours) return parse_modbus_response(function, body);
    }
}

}  // namespace

// Each byte is folded into the low half and shifted out lowest bit first. A single 0xFF turns
// 0xFFFF into 0xFF00, and eight shifts with a zero low bit give 0x00FF. An empty span gives the
// initial 0xFFFF.
std::uint16_t modbus_crc16(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0xFFFF;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                                 : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

std::uint16_t modbus_register_quantity(RegisterType type) {
    return type == RegisterType::int16 || type == RegisterType::uint16 ? 1 : 2;
}

HwResult<std::vector<std::uint16_t>> parse_modbus_response(std::uint8_t function,
                                                           std::span<const std::uint8_t> pdu) {
    const auto protocol = [](std::string message) {
        return hw_fail(HardwareErrorCode::modbus_protocol, std::move(message));
    };
    if (pdu.empty()) return protocol("empty PDU");
    // An exception answers with the request's function code plus 0x80, so 3 comes back as 0x83. A
    // missing code byte is reported as code 0.
    if (pdu[0] == function + 0x80) {
        const std::uint8_t code = pdu.size() > 1 ? pdu[1] : 0;
        auto failure = protocol(fmt::format("exception code {}", code));
        // Acknowledge (5) and device busy (6): the device is working on something else.
        failure.value().busy = code == 5 || code == 6;
        return failure;
    }
    if (pdu[0] != function) return protocol(fmt::format("unexpected function {:#x}", pdu[0]));
    if (pdu.size() < 2) return protocol("missing byte count");
    // The count is the device's own claim and is checked against the bytes that came; surplus
    // bytes are ignored. It is not compared with the quantity requested, so fewer values may come
    // back, which decode_modbus_value answers with nothing.
    const std::size_t count = pdu[1];
    if (count + 2 > pdu.size()) return protocol("truncated register data");
    std::vector<std::uint16_t> values;
    // Registers arrive high byte first: 00 01 00 02 gives 1 and 2. The bound leaves out the last
    // byte of an odd count.
    for (std::size_t i = 0; i + 1 < count; i += 2)
        values.push_back(static_cast<std::uint16_t>(pdu[2 + i] << 8 | pdu[3 + i]));
    return values;
}

std::optional<double> decode_modbus_value(RegisterType type, ByteOrder bytes, WordOrder words,
                                          std::span<const std::uint16_t> values) {
    if (values.size() < modbus_register_quantity(type)) return std::nullopt;
    // Byte order is applied inside each word before the words are joined: under little_endian,
    // 0xC841 becomes 0x41C8. The cast cuts off the bits that the shift moves above 16.
    const auto word = [&](std::size_t i) {
        const std::uint16_t v = values[i];
        return bytes == ByteOrder::little_endian ? static_cast<std::uint16_t>(v << 8 | v >> 8) : v;
    };
    switch (type) {
        case RegisterType::int16:
            // The cast reads the same bits as signed, so 0xFFFF becomes -1 here and 65535 for
            // uint16.
            return static_cast<std::int16_t>(word(0));
        case RegisterType::uint16:
            return word(0);
        case RegisterType::int32:
        case RegisterType::uint32:
        case RegisterType::float32:
            break;
    }
    const bool high_first = words == WordOrder::high_first;
    // With the high word first, 0x41C8 and 0x0000 join to 0x41C80000, which is 25.0 as float32. In
    // the other order the second register supplies the upper half.
    const std::uint32_t bits =
        std::uint32_t{word(high_first ? 0 : 1)} << 16 | std::uint32_t{word(high_first ? 1 : 0)};
    if (type == RegisterType::int32) return static_cast<std::int32_t>(bits);
    if (type == RegisterType::uint32) return bits;
    return std::bit_cast<float>(bits);
}

ModbusConnector::ModbusConnector(const HardwareProfile& profile, bool tcp)
    : profile_(clone_hardware_profile(profile)), tcp_(tcp) {}

ConnectorInfo ModbusConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& r : profile_.modbus.registers) ids.push_back(r.channel_id);
    return {std::move(ids), tcp_ ? "modbus_tcp" : "modbus_rtu", false, !tcp_, true, true};
}

HwResult<void> ModbusConnector::open() {
    // Refused before a port or socket is opened, since a read over an empty map would succeed
    // without any samples.
    if (profile_.modbus.registers.empty())
        return hw_fail(HardwareErrorCode::config, "MODBUS register map is empty");
    return modbus_transport_open(*this);
}

// Reads the whole map or fails: the first failing transaction drops the samples gathered so far
// and leaves the last raw text unchanged.
HwResult<std::vector<TelemetrySample>> ModbusConnector::read() {
    // The number is taken before any request, so a failed read uses one up and shows as a gap. All
    // samples of one read share it.
    const std::uint64_t s = sequence_++;
    const ModbusConfig& cfg = profile_.modbus;
    const std::string device = fmt::format("{}:{}", cfg.tcp_host, cfg.slave_id);
    const std::string_view type = tcp_ ? "modbus_tcp" : "modbus_rtu";
    std::vector<TelemetrySample> samples;
    for (const auto& reg : cfg.registers) {
        auto values = modbus_transaction(*this, reg.space, reg.address,
                                         modbus_register_quantity(reg.reg_type));
        if (!values) return tl::unexpected(std::move(values.error()));
        const auto raw = decode_modbus_value(reg.reg_type, cfg.byte_order, cfg.word_order, *values);
        // Too few values for the type skips only this register, so the count in the last raw text
        // can be smaller than the map.
        if (!raw) continue;
        // Scale comes before offset: a raw 215 with scale 0.1 and offset -1 gives 20.5.
        samples.push_back(new_telemetry_sample(device, type, profile_.id, reg.channel_id,
                                               reg.channel_name, *raw * reg.scale + reg.offset,
                                               SampleQuality::ok, s));
    }
    last_raw_ = fmt::format("{} registers read", samples.size());
    return samples;
}

HwResult<void> modbus_transport_open(ModbusConnector& c) {
    const HardwareProfile& p = c.profile_;
    const auto timeout = device_timeout(p);
    if (c.tcp_) {
        const std::string address = fmt::format("{}:{}", p.modbus.tcp_host, p.modbus.tcp_port);
        const auto parsed = platform::parse_socket_address(address);
        if (!parsed) return hw_fail(HardwareErrorCode::config, fmt::format("bad host {}", address));
        auto conn = platform::connect_tcp(*parsed, timeout);
        if (!conn) return tl::unexpected(hardware_error_from_io(address, conn.error()));
        // The type stored here decides later which exchange modbus_transaction uses.
        c.link_.emplace(std::move(*conn));
        return {};
    }
    // The profile's framing (8N1 unless it says otherwise); MODBUS RTU uses no flow control.
    auto settings = serial_settings_for(p);
    settings.flow = platform::SerialFlow::none;
    auto port = open_profile_port(p, settings);
    if (!port) return tl::unexpected(std::move(port.error()));
    c.link_.emplace(std::move(*port));
    return {};
}

HwResult<std::vector<std::uint16_t>> modbus_transaction(ModbusConnector& c, RegisterSpace space,
                                                        std::uint16_t address,
                                                        std::uint16_t quantity) {
    if (!c.link_) return hw_fail(HardwareErrorCode::disconnected, "modbus link down");
    // Checked before anything is sent. The upper bound keeps the reply's byte count, 240 at most,
    // within one byte and the RTU frame within its buffer.
    if (quantity == 0 || quantity > kModbusMaxQuantity)
        return hw_fail(
            HardwareErrorCode::bad_serial_config,
            fmt::format("register quantity {} outside 1 to {}", quantity, kModbusMaxQuantity));
    const std::uint8_t function = function_for(space);
    const std::uint8_t slave = c.profile_.modbus.slave_id;
    const auto timeout = device_timeout(c.profile_);
    // Chosen by what the link holds rather than by the connector's flag, so the std::get below
    // finds the only other alternative.
    if (auto* port = std::get_if<platform::SerialPort>(&*c.link_))
        return rtu_exchange(*port, slave, function, address, quantity, timeout);
    // Advanced before the exchange and kept even if that fails, so a late answer to the failed
    // request does not match the next one. It wraps from 65535 to 0.
    c.transaction_id_ = static_cast<std::uint16_t>(c.transaction_id_ + 1);
    const int fd = std::get<platform::UniqueFd>(*c.link_).get();
    return tcp_exchange(fd, c.transaction_id_, slave, function, address, quantity, timeout);
}

}  // namespace brovika::hardware
