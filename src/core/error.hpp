#pragma once
// A failure as a chain of context messages, outermost first. Commands answer the outermost
// message; start-up prints the whole chain.
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

namespace brovika {

class Error {
public:
    explicit Error(std::string message) : message_(message) {
        chain_.push_back(std::move(message));
    }

    // A failure whose cause the user must read whatever is said around it (a full disk): the
    // message of every context put around it ends with the cause too, since a command answers
    // only the outermost message. The chain keeps each context as written.
    static Error lasting(std::string cause) {
        Error e(cause);
        e.lasting_ = std::move(cause);
        return e;
    }

    // Wraps this failure under a new outermost context message.
    Error context(std::string outer) const& {
        Error e(outer);
        e.chain_.insert(e.chain_.end(), chain_.begin(), chain_.end());
        e.lasting_ = lasting_;
        e.message_ = e.carrying(std::move(outer));
        return e;
    }
    Error context(std::string outer) && {
        message_ = carrying(outer);
        chain_.insert(chain_.begin(), std::move(outer));
        return std::move(*this);
    }

    // The outermost context, with a lasting cause it does not name already.
    const std::string& message() const { return message_; }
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
    std::string carrying(std::string outer) const {
        if (!lasting_.empty() && outer.find(lasting_) == std::string::npos)
            outer += ": " + lasting_;
        return outer;
    }

    std::string message_;
    std::vector<std::string> chain_;
    std::string lasting_;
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

// What a write that found no room says to the user, whatever failed around it.
inline constexpr std::string_view kDiskFull = "the disk is full";

// A failed system call's error: os_error_text, except that a full disk (or a used-up quota)
// is said in the user's words and lasts through every context put around it.
inline Error os_error(int err) {
    if (err == ENOSPC) return Error::lasting(std::string(kDiskFull));
    if (err == EDQUOT) return Error::lasting(os_error_text(err));
    return Error(os_error_text(err));
}

}  // namespace brovika
