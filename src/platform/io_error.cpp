/*
 * Sorts errno numbers into a small set of kinds and pairs each kind with a text. An IoError is
 * built in one of two ways: from_errno derives both the kind and the text from the system's
 * number, while of_kind starts from a kind the caller has chosen and uses the fixed description.
 * Both conversions are plain switches without state, and both have an answer for values they do
 * not list.
 */
#include "platform/io_error.hpp"

#include <cerrno>

#include "core/error.hpp"

namespace brovika::platform {

// The views point at string literals, so they stay valid for the whole run and need no owner. With
// no default label, a compiler that warns about switches can point out an enumerator added without
// a text.
std::string_view io_kind_description(IoKind kind) {
    switch (kind) {
        case IoKind::not_found:
            return "entity not found";
        case IoKind::permission_denied:
            return "permission denied";
        case IoKind::connection_refused:
            return "connection refused";
        case IoKind::connection_reset:
            return "connection reset";
        case IoKind::host_unreachable:
            return "host unreachable";
        case IoKind::network_unreachable:
            return "network unreachable";
        case IoKind::connection_aborted:
            return "connection aborted";
        case IoKind::not_connected:
            return "not connected";
        case IoKind::address_in_use:
            return "address in use";
        case IoKind::address_not_available:
            return "address not available";
        case IoKind::network_down:
            return "network down";
        case IoKind::broken_pipe:
            return "broken pipe";
        case IoKind::already_exists:
            return "entity already exists";
        case IoKind::would_block:
            return "operation would block";
        case IoKind::not_a_directory:
            return "not a directory";
        case IoKind::is_a_directory:
            return "is a directory";
        case IoKind::directory_not_empty:
            return "directory not empty";
        case IoKind::read_only_filesystem:
            return "read-only filesystem or storage medium";
        case IoKind::filesystem_loop:
            return "filesystem loop or indirection limit (e.g. symlink loop)";
        case IoKind::stale_network_file_handle:
            return "stale network file handle";
        case IoKind::invalid_input:
            return "invalid input parameter";
        case IoKind::invalid_data:
            return "invalid data";
        case IoKind::timed_out:
            return "timed out";
        case IoKind::write_zero:
            return "write zero";
        case IoKind::storage_full:
            return "no storage space";
        case IoKind::interrupted:
            return "operation interrupted";
        case IoKind::unexpected_eof:
            return "unexpected end of file";
        case IoKind::out_of_memory:
            return "out of memory";
        // Leaves the switch for the shared return below, which also catches a number cast to
        // IoKind that matches no enumerator.
        case IoKind::other:
            break;
    }
    return "other error";
}

// The mapping loses detail and cannot be reversed. The kinds invalid_data, write_zero and
// unexpected_eof are not produced here, as no case leads to them; code that detects such a
// condition itself can use of_kind.
IoKind io_kind_from_errno(int err) {
    switch (err) {
        case ENOENT:
            return IoKind::not_found;
        // Both numbers mean a refusal, so callers test one kind; the text made by from_errno still
        // starts from the exact number.
        case EPERM:
        case EACCES:
            return IoKind::permission_denied;
        case ECONNREFUSED:
            return IoKind::connection_refused;
        case ECONNRESET:
            return IoKind::connection_reset;
        case EHOSTUNREACH:
            return IoKind::host_unreachable;
        case ENETUNREACH:
            return IoKind::network_unreachable;
        case ECONNABORTED:
            return IoKind::connection_aborted;
        case ENOTCONN:
            return IoKind::not_connected;
        case EADDRINUSE:
            return IoKind::address_in_use;
        case EADDRNOTAVAIL:
            return IoKind::address_not_available;
        case ENETDOWN:
            return IoKind::network_down;
        case EPIPE:
            return IoKind::broken_pipe;
        case EEXIST:
            return IoKind::already_exists;
        // A separate EWOULDBLOCK label would be a duplicate case and fail to compile where the two
        // numbers are equal.
        case EAGAIN:
            return IoKind::would_block;  // EWOULDBLOCK is the same number here
        case ENOTDIR:
            return IoKind::not_a_directory;
        case EISDIR:
            return IoKind::is_a_directory;
        case ENOTEMPTY:
            return IoKind::directory_not_empty;
        case EROFS:
            return IoKind::read_only_filesystem;
        case ELOOP:
            return IoKind::filesystem_loop;
        case ESTALE:
            return IoKind::stale_network_file_handle;
        case EINVAL:
            return IoKind::invalid_input;
        case ETIMEDOUT:
            return IoKind::timed_out;
        case ENOSPC:
            return IoKind::storage_full;
        case EINTR:
            return IoKind::interrupted;
        case ENOMEM:
            return IoKind::out_of_memory;
        // Zero lands here too, so `other` does not prove that a system call failed.
        default:
            return IoKind::other;
    }
}

// The number is a parameter, not read from errno here, so a caller can save it before another call
// overwrites errno. For ENOENT the kind is not_found, and the text comes from os_error_text.
IoError IoError::from_errno(int err) { return {io_kind_from_errno(err), os_error_text(err)}; }

// Copies the description into a string the error owns; timed_out, for example, carries "timed
// out".
IoError IoError::of_kind(IoKind kind) { return {kind, std::string(io_kind_description(kind))}; }

}  // namespace brovika::platform
