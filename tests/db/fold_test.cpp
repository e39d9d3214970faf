// Case folding for SQL searches: every script, not only A-Z; bytes that are not UTF-8 pass through.
#include <gtest/gtest.h>

#include "db/fold.hpp"

namespace brovika::db {
namespace {

TEST(Fold, LowersEveryScriptAndKeepsWhatIsNotText) {
    const struct {
        const char* in;
        const char* want;
    } cases[] = {
        {"ÉTHIOPIE Guji", "éthiopie guji"},
        {"ÄTHIOPIEN ÖKO ÜBER", "äthiopien öko über"},
        {"ΑΘΗΝΑ", "αθηνα"},
        {"ИВАН", "иван"},
        {"コーヒー", "コーヒー"},
        {"B-12 — 😀", "b-12 — 😀"},
        {"A\xff"
         "B\xc3",
         "a\xff"
         "b\xc3"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fold_text(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace brovika::db
