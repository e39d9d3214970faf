#include "connections/usb_serial.hpp"

#include <algorithm>
#include <thread>

#include <fmt/format.h>

#include "connections/live_sample.hpp"
#include "core/clock.hpp"
#include "core/log.hpp"
#include "hardware/parsers/line_parser.hpp"
#include "json/utf8.hpp"
#include "json/writer.hpp"
#include "platform/serial_port.hpp"

namespace brovika::connections {

namespace {

constexpr std::string_view kTarget = "kalvetra_brovika_lib::connections::usb_serial";
constexpr std::size_t kMaxLine = 513;

using Clock = std::chrono::steady_clock;

void deliver(const DriverEnv& env, std::string_view event, std::string payload) {
    try {
        env.emit(event, std::move(payload));
    } catch (const std::exception& e) {
        BROVIKA_EVENT(log::Level::Warn, kTarget, "failed to emit " + std::string(event),
                      {"error", e.what()});
    }
}

// What one READ brought: a whole line, a fragment the deadline, the stop flag or the end of the
// stream cut off, or nothing at all.
struct Reply {
    std::optional<std::string> line;
    std::string cut;
};

// One reply line: bytes up to a line feed, carriage returns dropped. A board on a busy machine
// (or its USB adapter) hands a line over in pieces, with pauses longer than the byte time-out
// between them: a time-out only means waiting on, and the pieces are joined until the line feed.
// Only a line that ends in its line feed counts: a line past kMaxLine bytes is dropped up to its
// line feed and the next one is waited for (so the buffer never holds more), and whatever the
// deadline, the stop flag or the end of the stream cuts off is a fragment. Any other read failure
// is the failure's text.
tl::expected<Reply, std::string> read_reply(platform::SerialPort& port, Clock::time_point deadline,
                                            const std::atomic<bool>& stop) {
    std::string line;
    bool overlong = false;
    const auto cut = [&] {
        return Reply{std::nullopt, overlong ? std::string("(too long)") : line};
    };
    while (Clock::now() < deadline && !stop.load()) {
        char byte = 0;
        auto got = port.read(&byte, 1);
        if (!got) {
            if (got.error().kind != platform::IoKind::timed_out)
                return tl::unexpected(got.error().text);
            continue;
        }
        if (got->end || got->bytes == 0) return cut();
        if (byte == '\n') {
            if (!overlong) return Reply{json::repair_utf8(line), {}};
            overlong = false;
            continue;
        }
        if (byte == '\r' || overlong) continue;
        line.push_back(byte);
        if (line.size() > kMaxLine) {
            overlong = true;
            line.clear();
        }
    }
    return cut();
}

// What one connection keeps between its polls.
struct Polling {
    const DriverEnv& env;
    Clock::time_point started;  // the first connection's: elapsed time runs on across reconnects
    std::optional<std::pair<float, float>> previous;  // bt and elapsed of the last sample
    bool cut_logged = false;  // a board that keeps cutting its replies is logged once

    void handle(const std::string& line) {
        auto sample = tc4_sample(line);
        if (!sample) {
            const auto trimmed = hardware::trim_unicode(line);
            if (!trimmed.empty())
                BROVIKA_EVENT(log::Level::Debug, kTarget, "unparseable TC4 line, skipped",
                              {"line", std::string(trimmed)});
            return;
        }
        const auto since = Clock::now() - started;
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(since);
        const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - whole);
        sample->elapsed_seconds = static_cast<float>(static_cast<double>(whole.count()) +
                                                     static_cast<double>(nanos.count()) / 1e9);
        const std::int64_t wall = env.wall_ms ? env.wall_ms() : now_ms();
        sample->timestamp_ms = static_cast<std::uint64_t>(std::max<std::int64_t>(wall, 0));
        if (previous) {
            const float dt = sample->elapsed_seconds - previous->second;
            if (dt > 0.01F) sample->ror_c_per_min = (sample->bt_c - previous->first) / dt * 60.0F;
        }
        deliver(env, "roast:sample", live_sample_json(*sample));
        previous = std::pair{sample->bt_c, sample->elapsed_seconds};
    }

    // Polls until the stop flag is seen (none) or the link fails (its text).
    std::optional<std::string> run(platform::SerialPort& serial, const std::atomic<bool>& stop) {
        const auto& t = env.timing;
        while (!stop.load()) {
            const auto poll_start = Clock::now();
            // Whatever waits now answered an earlier READ, or nothing: the reading shown is
            // the one this READ asks for.
            (void)serial.discard_input();
            if (auto wrote = serial.write("READ\n"); !wrote)
                return "write READ: " + wrote.error().text;
            auto reply = read_reply(serial, Clock::now() + t.reply, stop);
            if (!reply) return "serial read: " + reply.error();
            if (reply->line) {
                handle(*reply->line);
            } else if (!reply->cut.empty() && !cut_logged) {
                cut_logged = true;
                BROVIKA_EVENT(log::Level::Warn, kTarget, "TC4 reply cut short, skipped",
                              {"line", json::repair_utf8(reply->cut)});
            }
            const auto spent = Clock::now() - poll_start;
            if (spent < t.poll)
                driver_pause(t, std::chrono::ceil<std::chrono::milliseconds>(t.poll - spent), stop);
        }
        return std::nullopt;
    }
};

}  // namespace

std::string_view usb_connection_state_name(UsbConnectionState state) {
    switch (state) {
        case UsbConnectionState::connecting:
            return "connecting";
        case UsbConnectionState::connected:
            return "connected";
        case UsbConnectionState::disconnected:
            return "disconnected";
        case UsbConnectionState::error:
            break;
    }
    return "error";
}

void emit_connection_state(const DriverEnv& env, UsbConnectionState state, std::string_view port,
                           const std::optional<std::string>& message) {
    json::Writer w;
    w.begin_object();
    w.key("kind").string(usb_connection_state_name(state));
    w.key("host").string(port);
    w.key("message").optional(message);
    w.end_object();
    deliver(env, "roast:connection", w.take());
}

bool driver_pause(const DriverTiming& timing, std::chrono::milliseconds duration,
                  const std::atomic<bool>& stop) {
    const auto until = Clock::now() + duration;
    for (;;) {
        if (stop.load()) return true;
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, timing.slice));
    }
}

namespace {

// One connection, from the open to the end of polling; the port is closed on return. False when
// the port did not open.
bool connect_once(const DriverEnv& env, const std::string& port, const std::atomic<bool>& stop,
                  std::optional<Clock::time_point>& started) {
    const DriverTiming& t = env.timing;
    platform::SerialSettings settings;  // 115200 8N1, no flow control
    settings.timeout = t.byte_timeout;
    // Only a terminal device, and only exclusively: a second program writing to the board would
    // take its replies.
    auto opened = platform::SerialPort::open(port, settings);
    if (!opened) {
        const std::string text = fmt::format("open {}: {}", port, opened.error().description);
        BROVIKA_EVENT(log::Level::Warn, kTarget, "usb-serial open failed",
                      {"port", log::clipped(port)}, {"error", log::clipped(text)});
        emit_connection_state(env, UsbConnectionState::error, port, text);
        return false;
    }
    // The board restarts when its port opens and hears nothing until it has booted. Plain waits:
    // a stop is seen once they are over.
    std::this_thread::sleep_for(t.warm_up);
    (void)opened->write("UNITS;C\n");
    std::this_thread::sleep_for(t.settle);
    emit_connection_state(env, UsbConnectionState::connected, port, std::nullopt);
    BROVIKA_EVENT(log::Level::Info, kTarget, "usb-serial roaster connected",
                  {"port", log::clipped(port)});
    if (!started) started = Clock::now();
    Polling polling{env, *started, std::nullopt, false};
    if (auto failure = polling.run(*opened, stop)) {
        BROVIKA_EVENT(log::Level::Warn, kTarget, "usb-serial session ended",
                      {"port", log::clipped(port)}, {"error", log::clipped(*failure)});
        emit_connection_state(env, UsbConnectionState::error, port, *failure);
    }
    return true;
}

}  // namespace

void run_usb_serial_driver(const DriverEnv& env, const std::string& port,
                           const std::atomic<bool>& stop) {
    int backoff = 2;  // in back-off units
    // Taken at the first connection and kept: a reconnect mid-roast keeps the roast's time line.
    std::optional<Clock::time_point> started;
    while (!stop.load()) {
        emit_connection_state(env, UsbConnectionState::connecting, port, std::nullopt);
        if (connect_once(env, port, stop, started)) backoff = 2;
        if (stop.load()) break;
        const bool stopped = driver_pause(env.timing, backoff * env.timing.backoff_unit, stop);
        backoff = std::min(backoff, 10) * 2;
        if (stopped || stop.load()) break;
    }
    emit_connection_state(env, UsbConnectionState::disconnected, port, std::nullopt);
    BROVIKA_EVENT(log::Level::Info, kTarget, "usb-serial driver stopped",
                  {"port", log::clipped(port)});
}

}  // namespace brovika::connections
