#pragma once
// The failure of a JSON read: one message, and where in the text reading stopped.
#include <cstddef>
#include <string>

#include <tl/expected.hpp>

namespace brovika::json {

struct ReadError {
    std::string message;     // without the position
    std::size_t line = 0;    // from 1; 0 when the value came from a tree and has no position
    std::size_t column = 0;  // bytes on that line up to where reading stopped

    // "{message} at line {line} column {column}", or the message alone without a position.
    std::string to_string() const;
};

template <class T>
using ReadResult = tl::expected<T, ReadError>;

inline tl::unexpected<ReadError> read_error(std::string message) {
    return tl::unexpected<ReadError>(ReadError{std::move(message), 0, 0});
}

}  // namespace brovika::json
