// Repairing ill-formed UTF-8: one U+FFFD for each maximal subpart of a broken sequence.
#include <gtest/gtest.h>

#include <string>

#include "json/utf8.hpp"

namespace brovika::json {
namespace {

constexpr const char* kR = "\xEF\xBF\xBD";  // U+FFFD

TEST(RepairUtf8, ReplacesEachMaximalSubpartOnce) {
    struct Case {
        const char* name;
        std::string in, out;
    };
    // Held as a std::string so that `+` in the rows below concatenates; two `const char*` could
    // not be added.
    const std::string r = kR;
    // E0 may only be followed by A0 to BF, so in E0 80 AF the lead byte is a broken subpart by
    // itself and 80 and AF count one each: three marks. F0 9F 98 before `a` is a correct beginning
    // of one character, so its three bytes share a single mark.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII", "/home/ana/a.png", "/home/ana/a.png"},
        {"two to four bytes", "r\xC3\xB6st \xE2\x82\xAC \xF0\x9F\x98\x80",
         "r\xC3\xB6st \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"Latin-1 byte", "/home/r\xF6st/a.png", "/home/r" + r + "st/a.png"},
        {"lone continuation bytes",
         "a\x80\xBF"
         "b",
         "a" + r + r + "b"},
        {"bytes that start nothing", "\xC0\xC1\xF5\xFF", r + r + r + r},
        {"overlong form", "\xC0\xAF", r + r},
        {"overlong three-byte form", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"cut short before ASCII",
         "\xF0\x9F\x98"
         "a",
         r + "a"},
        {"cut short before a lead byte", "\xE2\x82\xC3\xB6", r + "\xC3\xB6"},
        {"cut short at the end", "ab\xE2\x82", "ab" + r},
        {"replacement character kept", r, r},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string repaired = repair_utf8(c.in);
        EXPECT_EQ(repaired, c.out);
        EXPECT_TRUE(is_valid_utf8(repaired));
        // Ties the two functions together: valid input must come back unchanged, and ill-formed
        // input must differ after repair.
        EXPECT_EQ(is_valid_utf8(c.in), repaired == c.in);
    }
}

}  // namespace
}  // namespace brovika::json
