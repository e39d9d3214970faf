#pragma once
// A failure as a chain of context messages, outermost first. Commands answer the outermost
// message; start-up prints the whole chain.
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

namespace brovika {

class Error {
public:
    explicit Error(std::string message) { chain_.push_back(std::move(message)); }

    // Wraps this failure under a new outermost context message.
    Error context(std::string outer) const& {
        Error e(std::move(outer));
        e.chain_.insert(e.chain_.end(), chain_.begin(), chain_.end());
        return e;
    }
    Error context(std::string outer) && {
        chain_.insert(chain_.begin(), std::move(outer));
        return std::move(*this);
    }

    const std::string& message() const { return chain_.front(); }
    // Outermost first; everything after the first entry is a cause.
    const std::vector<std::string>& chain() const { return chain_; }

    // The message, then "Caused by:" with each cause indented by four blanks, numbered from 0
    // when there are several.
    std::string detailed() const {
        std::string out = chain_.front();
        if (chain_.size() == 1) return out;
        out += "\n\nCaused by:";
        const bool numbered = chain_.size() > 2;
        for (size_t i = 1; i < chain_.size(); ++i) {
            out += "\n    ";
            if (numbered) out += std::to_string(i - 1) + ": ";
            out += chain_[i];
        }
        return out;
    }

private:
    std::vector<std::string> chain_;
};

template <class T>
using Result = tl::expected<T, Error>;

inline tl::unexpected<Error> fail(std::string message) {
    return tl::unexpected<Error>(Error(std::move(message)));
}
inline tl::unexpected<Error> fail(Error e) { return tl::unexpected<Error>(std::move(e)); }

// The operating system's text for an errno value ("No such file or directory"), the cause text
// of every failed system call. Unlike strerror it is safe on any thread.
inline std::string os_error_text(int err) { return std::generic_category().message(err); }

}  // namespace brovika
