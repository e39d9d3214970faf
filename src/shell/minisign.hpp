#pragma once
// minisign signatures (Ed25519 over the file, "Ed", or over its BLAKE2b-512 hash, "ED"), checked
// with libsodium. A signature file is four lines: an untrusted comment, the algorithm, key id and
// signature in base64, the trusted comment, and the global signature over the signature and the
// trusted comment's text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace brovika::shell {

struct MinisignKey {
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 32> key{};
};

// The key from a public-key file's text, or from that text encoded in base64 (the 152
// characters of the build setting).
Result<MinisignKey> read_minisign_key(std::string_view text);

// Verifies `data` against the signature file's text; answers the trusted comment.
Result<std::string> verify_minisign(const MinisignKey& key, std::string_view signature_file,
                                    std::string_view data);

}  // namespace brovika::shell
