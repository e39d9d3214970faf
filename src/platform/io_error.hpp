#pragma once
// Portable kinds of I/O failure, sorted from errno values, so the layers above can act on what
// went wrong (a time-out, a port in use) without knowing the system's numbers.
#include <cstdint>
#include <string>
#include <string_view>

namespace brovika::platform {

enum class IoKind : std::uint8_t {
    not_found,
    permission_denied,
    connection_refused,
    connection_reset,
    host_unreachable,
    network_unreachable,
    connection_aborted,
    not_connected,
    address_in_use,
    address_not_available,
    network_down,
    broken_pipe,
    already_exists,
    would_block,
    not_a_directory,
    is_a_directory,
    directory_not_empty,
    read_only_filesystem,
    filesystem_loop,
    stale_network_file_handle,
    invalid_input,
    invalid_data,
    timed_out,
    write_zero,
    storage_full,
    interrupted,
    unexpected_eof,
    out_of_memory,
    other,
};

// "entity not found", "timed out", ...: the text of an error that carries only its kind.
std::string_view io_kind_description(IoKind kind);

// The kind an errno value belongs to; `other` for every number outside the known ones.
IoKind io_kind_from_errno(int err);

struct IoError {
    IoKind kind = IoKind::other;
    std::string text;  // shown to the user

    // From a failed system call: its kind and the system's message.
    static IoError from_errno(int err);
    // Only a kind: the text is the kind's description.
    static IoError of_kind(IoKind kind);
};

}  // namespace brovika::platform
