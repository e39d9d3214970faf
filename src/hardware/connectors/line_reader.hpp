#pragma once
// The buffered line reading the serial and TCP line connectors share. Bytes of a line that has
// not ended when a wait times out stay buffered and complete that line on the next read, so a
// fragment is never handed on as a whole line.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "hardware/connector.hpp"
#include "hardware/parsers/line_parser.hpp"
#include "platform/fd_io.hpp"

namespace brovika::hardware {

class LineReader {
public:
    static constexpr std::size_t kBufferSize = 8192;
    // A longer run without a line feed is no line of a device; it is dropped up to the next one.
    static constexpr std::size_t kMaxLine = 64 * 1024;

    // Fills up to `size` bytes, waiting a bounded time.
    using Fill =
        std::function<tl::expected<platform::ReadSome, platform::IoError>(char*, std::size_t)>;

    struct Outcome {
        enum class Kind : std::uint8_t { line, nothing, end } kind = Kind::nothing;
        std::string line;  // with its line feed, if it had one
    };

    // The next line from the buffer, filling it as needed. A time-out or would-block gives
    // `nothing` and keeps what was received; the end of the stream gives the unfinished line
    // first, then `end`.
    tl::expected<Outcome, platform::IoError> read_line(const Fill& fill);

private:
    std::string pending_;
    bool discarding_ = false;
};

// What names the samples of a line connector.
struct LineSource {
    std::string_view label;  // "serial", "tcp": the contexts "serial read", "tcp EOF", ...
    std::string_view device_id;
    std::string_view connector_type;
    std::string_view profile_id;
};

// One read of a line connector after its poll: a line, its samples (taking a sequence number
// only when it yields readings), `last_raw` updated; nothing on time-out.
HwResult<std::vector<TelemetrySample>> read_line_samples(
    LineReader& reader, const LineReader::Fill& fill, const LineParser& parser,
    const LineSource& source, std::string& last_raw, std::uint64_t& sequence);

// Like read_line_samples, then every whole line already waiting is taken too (read through
// `now`, which does not wait), until `until`: each line with readings is counted and the newest
// one answered. A device that sends faster than it is read is shown as it is now.
HwResult<std::vector<TelemetrySample>> read_newest_line_samples(
    LineReader& reader, const LineReader::Fill& wait, const LineReader::Fill& now,
    const LineParser& parser, const LineSource& source, std::string& last_raw,
    std::uint64_t& sequence, std::chrono::steady_clock::time_point until);

// The samples of one line or datagram; a sequence number is taken only when it has readings.
std::vector<TelemetrySample> samples_from_text(std::string_view text, const LineParser& parser,
                                               const LineSource& source, std::string& last_raw,
                                               std::uint64_t& sequence);

}  // namespace brovika::hardware
