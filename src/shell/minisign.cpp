/*
 * Reads a minisign public key and checks signature files against it. Both entry points initialise
 * libsodium first, cut the text into lines and decode the base64 ones. verify_minisign compares
 * the key id, then checks the signature over the data, then the global signature over that
 * signature and the comment, and gives the comment out only when both hold.
 */
#include "shell/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <optional>
#include <vector>

namespace brovika::shell {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

bool sodium_ready() {
    // sodium_init answers 0 the first time, 1 when it had already run and -1 on failure, so both
    // good cases pass. The static runs it once, even with several threads arriving together.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

std::optional<std::vector<std::uint8_t>> from_base64(std::string_view text) {
    std::vector<std::uint8_t> out(text.size() + 1);  // never empty: libsodium wants a buffer
    size_t len = 0;
    // With no end pointer, decoding fails if characters are left over, so a trailing newline makes
    // the text unreadable.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

// Splits at "\n" (a trailing "\r" is dropped from each line); the last empty line is not one.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    // "a\r\nb\n" gives "a" and "b": removing the last "\n" leaves nothing to read. The lines are
    // views into `text`, which must outlive them.
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

Result<MinisignKey> read_minisign_key(std::string_view text) {
    if (!sodium_ready()) return fail("libsodium could not be initialised");
    std::string file(text);
    // Text that does not open with the comment line is decoded as a whole; `file` keeps the result
    // alive for the views in `lines`.
    if (!text.starts_with(kUntrusted)) {
        auto decoded = from_base64(text);
        if (!decoded) return fail("the update public key is not base64");
        file.assign(decoded->begin(), decoded->end());
    }
    auto lines = lines_of(file);
    if (lines.size() != 2 || !lines[0].starts_with(kUntrusted))
        return fail("the update public key is not a minisign public-key file");
    auto raw = from_base64(lines[1]);
    // 2 bytes of algorithm, 8 of key id and 32 of key make 42, hence the offsets 2 and 10 below.
    if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd')
        return fail("the update public key is not an Ed25519 minisign key");
    MinisignKey key;
    std::memcpy(key.key_id.data(), raw->data() + 2, 8);
    std::memcpy(key.key.data(), raw->data() + 10, 32);
    return key;
}

Result<std::string> verify_minisign(const MinisignKey& key, std::string_view signature_file,
                                    std::string_view data) {
    if (!sodium_ready()) return fail("libsodium could not be initialised");
    auto lines = lines_of(signature_file);
    if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted))
        return fail("the signature is not a minisign signature file");
    auto raw = from_base64(lines[1]);
    // 2 bytes of algorithm, 8 of key id and 64 of signature make 74.
    if (!raw || raw->size() != 74 || (*raw)[0] != 'E')
        return fail("the signature is not a minisign signature");
    const bool prehashed = (*raw)[1] == 'D';
    if (!prehashed && (*raw)[1] != 'd') return fail("the signature's algorithm is unknown");
    if (std::memcmp(raw->data() + 2, key.key_id.data(), 8) != 0)
        return fail("the signature was made with another key");
    const std::uint8_t* sig = raw->data() + 10;

    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    int bad = 0;
    // The signature covers the 64-byte hash in the "ED" form and the data itself in the "Ed" form;
    // the wrong choice fails the check for a good file.
    if (prehashed) {
        crypto_generichash(hash.data(), hash.size(), bytes, data.size(), nullptr, 0);
        bad = crypto_sign_verify_detached(sig, hash.data(), hash.size(), key.key.data());
    } else {
        bad = crypto_sign_verify_detached(sig, bytes, data.size(), key.key.data());
    }
    if (bad != 0) return fail("the signature does not match the file");

    auto global = from_base64(lines[3]);
    if (!global || global->size() != crypto_sign_BYTES)
        return fail("the trusted comment's signature is not readable");
    auto comment = lines[2].substr(kTrusted.size());
    // The signed bytes are the 64 of the signature followed by the comment without its prefix, so
    // a comment taken from another signature file fails here.
    std::vector<std::uint8_t> signed_part(sig, sig + crypto_sign_BYTES);
    signed_part.insert(signed_part.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global->data(), signed_part.data(), signed_part.size(),
                                    key.key.data()) != 0)
        return fail("the trusted comment does not match its signature");
    return std::string(comment);
}

}  // namespace brovika::shell
