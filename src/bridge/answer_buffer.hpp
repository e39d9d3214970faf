#pragma once
// Buffers for long answer texts, kept from one answer to the next. A list of 100,000 rows is tens
// of megabytes; the allocator maps a block that large afresh for every call and unmaps it after,
// and touching fresh pages for the first time costs more than writing the answer into them. So
// the text of a long answer, once sent, is kept for the next one (the largest, and only one).
// Any thread.
#include <cstddef>
#include <string>

namespace brovika::bridge {

// An empty text with room for at least `size` bytes: the kept one when it is large enough.
std::string answer_buffer(std::size_t size);

// Takes a sent answer's text for a later answer_buffer(); short ones are simply dropped.
void keep_answer_buffer(std::string text);

}  // namespace brovika::bridge
