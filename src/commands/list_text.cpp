/*
 * Builds a list answer's JSON in a buffer sized from the previous answer plus an eighth: after
 * 8000 bytes the next one asks for 9000.
 */
#include "commands/list_text.hpp"

#include <utility>

#include "bridge/answer_buffer.hpp"

namespace brovika::commands {

ListText::ListText(std::atomic<std::size_t>& last)
    : last_(last),
      // room for a list that grew a little
      text_(bridge::answer_buffer(last.load(std::memory_order_relaxed) * 9 / 8)),
      writer_(text_) {}

std::string ListText::take() {
    // Recorded before the move below, since a moved-from string has no dependable size.
    last_.store(text_.size(), std::memory_order_relaxed);
    return std::move(text_);
}

void write_texts(json::Writer& w, std::string_view key, const std::vector<std::string>& texts) {
    w.key(key).begin_array();
    for (const auto& t : texts) w.string(t);
    w.end_array();
}

}  // namespace brovika::commands
