/*
 * Gives SQL a fold() that lowercases beyond ASCII. SQLite calls fold_function, which passes the
 * value's UTF-8 text to fold_text; that walks the bytes, handles ASCII directly and maps longer
 * sequences through the C.UTF-8 locale. register_fold must run on a connection before its SQL can
 * use fold().
 */
#include "db/fold.hpp"

#include <locale.h>
#include <clocale>
#include <cwctype>

#include "db/sqlite.hpp"
#include "json/utf8.hpp"

namespace brovika::db {

namespace {

// The Unicode case table, whatever locale the process runs in; null when the C library has none.
locale_t unicode_locale() {
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

// The scalar value of the well-formed sequence of `n` bytes at text[i].
char32_t decode(std::string_view text, std::size_t i, std::size_t n) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    // The shift keeps the payload bits of the lead byte: 0x1F for n = 2, 0x0F for 3, 0x07 for 4.
    // The bytes C3 89 give 3, then 3 << 6 | 9 = 0xC9, which is É.
    char32_t cp = n == 1 ? byte(0) : byte(0) & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(k) & 0x3F);
    return cp;
}

void fold_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Asked for before the byte count: this call may convert the value to UTF-8, and the count
    // must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (text == nullptr) return sqlite3_result_error_nomem(ctx);
    const std::string folded =
        fold_text({text, static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))});
    sqlite3_result_text(ctx, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::string fold_text(std::string_view text) {
    const locale_t loc = unicode_locale();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead);
            ++i;
            continue;
        }
        const std::size_t n = json::utf8_sequence(text, i);
        // One byte is copied and the scan goes on at the next; without the locale, longer
        // sequences pass through unchanged this way.
        if (n == 0 || loc == static_cast<locale_t>(nullptr)) {
            out += text[i];
            ++i;
            continue;
        }
        json::append_utf8(
            out, static_cast<char32_t>(towlower_l(static_cast<wint_t>(decode(text, i, n)), loc)));
        i += n;
    }
    return out;
}

Result<void> register_fold(sqlite3* conn) {
    if (sqlite3_create_function_v2(conn, "fold", 1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   &fold_function, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite_error(conn).context("registering fold()"));
    return {};
}

}  // namespace brovika::db
