#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json/writer.hpp"

namespace brovika::commands {

// The text of a list answer, written through writer(). It starts as large as the same list's
// answer was last time (`last`, one per list), in a kept buffer when there is one
// (bridge/answer_buffer.hpp), so a long list is written into one buffer rather than through a
// chain of doublings, each a copy into fresh memory.
class ListText {
public:
    explicit ListText(std::atomic<std::size_t>& last);
    ListText(const ListText&) = delete;
    ListText& operator=(const ListText&) = delete;

    json::Writer& writer() { return writer_; }
    // The text; its size is remembered for the next answer of the list.
    std::string take();

private:
    std::atomic<std::size_t>& last_;
    std::string text_;
    json::Writer writer_;
};

// `key` and its texts as an array: one filter's choices.
void write_texts(json::Writer& w, std::string_view key, const std::vector<std::string>& texts);

}  // namespace brovika::commands
