/*
 * Cuts a byte stream into lines and turns each line into telemetry samples. A caller-supplied fill
 * function brings raw bytes into the reader's buffer, a complete line is taken out and checked as
 * UTF-8, and the parser's readings become samples that share one sequence number. The buffer and
 * the discard flag live in the reader between calls, so one stream has to stay with one reader.
 * The caller owns the last raw text and the sequence counter, which are updated in place.
 */
#include "hardware/connectors/line_reader.hpp"

#include <optional>

#include <fmt/format.h>

#include "json/utf8.hpp"

namespace brovika::hardware {

using platform::IoError;
using platform::IoKind;

tl::expected<LineReader::Outcome, IoError> LineReader::read_line(const Fill& fill) {
    char buf[kBufferSize];
    for (;;) {
        // The buffer is searched before filling because one fill can bring several lines; those
        // left over are handed out by later calls without touching the source.
        const std::size_t feed = pending_.find('\n');
        if (feed != std::string::npos) {
            // This feed ends an overlong line whose start is already gone, so everything up to it
            // is dropped and the search goes on with what follows.
            if (discarding_) {
                pending_.erase(0, feed + 1);
                discarding_ = false;
                continue;
            }
            Outcome out{Outcome::Kind::line, pending_.substr(0, feed + 1)};
            pending_.erase(0, feed + 1);
            return out;
        }
        // Reached only when the buffer holds no feed, so the limit applies to an unfinished run:
        // with exactly 65536 bytes held, one more fill may still complete the line. While
        // discarding, the same test keeps the buffer bounded.
        if (pending_.size() > kMaxLine) {
            pending_.clear();
            discarding_ = true;
        }
        auto got = fill(buf, sizeof buf);
        if (!got) {
            if (got.error().kind == IoKind::timed_out || got.error().kind == IoKind::would_block)
                return Outcome{};
            return tl::unexpected(std::move(got.error()));
        }
        if (got->end) {
            // A tail left while discarding belongs to an overlong line and is not handed on.
            // Clearing both fields lets the reader start clean on another stream.
            if (pending_.empty() || discarding_) {
                pending_.clear();
                discarding_ = false;
                return Outcome{Outcome::Kind::end, {}};
            }
            // The exchange empties the buffer, so when the next call meets the end again it
            // reports `end` instead of this line twice.
            return Outcome{Outcome::Kind::line, std::exchange(pending_, {})};
        }
        pending_.append(buf, got->bytes);
    }
}

std::vector<TelemetrySample> samples_from_text(std::string_view text, const LineParser& parser,
                                               const LineSource& source, std::string& last_raw,
                                               std::uint64_t& sequence) {
    // Set before parsing, so text the parser rejects still shows up as the last raw packet. The
    // parser itself gets the untrimmed text.
    last_raw = trim_end_unicode(text);
    const auto readings = parser.parse_line(text);
    if (!readings) return {};
    // All samples of one text carry the same number: with the counter at 7 and three readings, all
    // three get 7 and the counter moves to 8.
    const std::uint64_t s = sequence++;
    std::vector<TelemetrySample> samples;
    samples.reserve(readings->size());
    for (const auto& r : *readings)
        samples.push_back(new_telemetry_sample(source.device_id, source.connector_type,
                                               source.profile_id, r.channel_id, r.channel_name,
                                               r.value, SampleQuality::ok, s));
    return samples;
}

namespace {

// One line's samples, or nothing when `fill` has no whole line.
HwResult<std::optional<std::vector<TelemetrySample>>> next_line_samples(
    LineReader& reader, const LineReader::Fill& fill, const LineParser& parser,
    const LineSource& source, std::string& last_raw, std::uint64_t& sequence) {
    const std::string context = fmt::format("{} read", source.label);
    auto got = reader.read_line(fill);
    if (!got) return tl::unexpected(hardware_error_from_io(context, got.error()));
    switch (got->kind) {
        case LineReader::Outcome::Kind::nothing:
            return std::nullopt;
        case LineReader::Outcome::Kind::end:
            return hw_fail(HardwareErrorCode::disconnected, fmt::format("{} EOF", source.label));
        case LineReader::Outcome::Kind::line:
            break;
    }
    // Checked before the text goes further, so a bad line leaves the last raw text and the
    // sequence as they were. The line has already left the reader.
    if (!json::is_valid_utf8(got->line))
        return tl::unexpected(hardware_error_from_io(
            context, IoError{IoKind::invalid_data, "stream did not contain valid UTF-8"}));
    return samples_from_text(got->line, parser, source, last_raw, sequence);
}

}  // namespace

HwResult<std::vector<TelemetrySample>> read_line_samples(
    LineReader& reader, const LineReader::Fill& fill, const LineParser& parser,
    const LineSource& source, std::string& last_raw, std::uint64_t& sequence) {
    auto got = next_line_samples(reader, fill, parser, source, last_raw, sequence);
    if (!got) return tl::unexpected(std::move(got.error()));
    return got->value_or(std::vector<TelemetrySample>{});
}

HwResult<std::vector<TelemetrySample>> read_newest_line_samples(
    LineReader& reader, const LineReader::Fill& wait, const LineReader::Fill& now,
    const LineParser& parser, const LineSource& source, std::string& last_raw,
    std::uint64_t& sequence, std::chrono::steady_clock::time_point until) {
    auto first = next_line_samples(reader, wait, parser, source, last_raw, sequence);
    if (!first) return tl::unexpected(std::move(first.error()));
    if (!*first) return std::vector<TelemetrySample>{};
    // Only the first line may use the waiting fill. If it has no readings, this starts as an empty
    // result that a later line can replace.
    std::vector<TelemetrySample> newest = std::move(**first);
    while (std::chrono::steady_clock::now() < until) {
        auto more = next_line_samples(reader, now, parser, source, last_raw, sequence);
        // An end or a failure after a line is met again by the next read; this one answers.
        if (!more || !*more) break;
        // A line without readings does not displace earlier samples, though it still updates the
        // last raw text. With the counter at 4 and three lines of which the second has no
        // readings, the first takes 4, the third takes 5, and the third is answered.
        if (!(*more)->empty()) newest = std::move(**more);
    }
    return newest;
}

}  // namespace brovika::hardware
