// The two backup ledgers: exact text when written, strict reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "db/backup.hpp"
#include "support.hpp"

namespace brovika::db {
namespace {

namespace fs = std::filesystem;

// Pins the text of the two JSON ledgers, the snapshot manifest and the reset log, and the rules
// for reading them back. The entries here and the text in kManifest hold the same data, so one
// pair checks both writing and reading. Malformed text has to come back as an empty list, with no
// good entries saved from it. The last test goes through BackupStore and real files, where
// reading, rewriting and appending must all keep the existing bytes.
const std::vector<BackupEntry> kEntries = {
    {"brovika-daily-1700000000000.sqlite", "/d/backups/brovika-daily-1700000000000.sqlite", "daily",
     "scheduler", "ana", 1700000000000, 4096, "5", std::nullopt},
    {"brovika-pre_restore-5.sqlite", "/d/backups/brovika-pre_restore-5.sqlite", "pre_restore",
     "Zoë \"Z\" O'Neil", "unknown", 5, 0, std::nullopt, "before restoring brovika-manual-1.sqlite"},
};

// The raw string starts at the bracket and ends at the bracket, so there is no newline at either
// end. Missing optionals are written as null instead of being left out, and ë stays plain UTF-8
// while the quotes are escaped. A changed field must be changed in kEntries too.
constexpr const char* kManifest = R"([
  {
    "file": "brovika-daily-1700000000000.sqlite",
    "path": "/d/backups/brovika-daily-1700000000000.sqlite",
    "reason": "daily",
    "actor": "scheduler",
    "os_user": "ana",
    "created_at_ms": 1700000000000,
    "size_bytes": 4096,
    "schema_version": "5",
    "note": null
  },
  {
    "file": "brovika-pre_restore-5.sqlite",
    "path": "/d/backups/brovika-pre_restore-5.sqlite",
    "reason": "pre_restore",
    "actor": "Zoë \"Z\" O'Neil",
    "os_user": "unknown",
    "created_at_ms": 5,
    "size_bytes": 0,
    "schema_version": null,
    "note": "before restoring brovika-manual-1.sqlite"
  }
])";

TEST(Manifest, WrittenPrettyWithoutTrailingNewlineAndCompactInResults) {
    EXPECT_EQ(manifest_text(kEntries), kManifest);
    // An empty list stays on one line, without the line breaks that entries bring.
    EXPECT_EQ(manifest_text({}), "[]");
    EXPECT_EQ(to_json(kEntries[0]),
              R"({"file":"brovika-daily-1700000000000.sqlite",)"
              R"("path":"/d/backups/brovika-daily-1700000000000.sqlite","reason":"daily",)"
              R"("actor":"scheduler","os_user":"ana","created_at_ms":1700000000000,)"
              R"("size_bytes":4096,"schema_version":"5","note":null})");
    // Reading turns each null back into nullopt, otherwise the entries would not compare equal.
    EXPECT_EQ(parse_manifest(kManifest), kEntries);
}

TEST(Manifest, OptionalKeysMayBeAbsentAndUnknownKeysAreIgnored) {
    // The unknown key holds an array with an object inside, so the reader has to skip a whole
    // nested value and not just one token.
    const auto entries = parse_manifest(
        R"([{"file":"f","path":"p","reason":"manual","actor":"a","os_user":"u",)"
        R"("created_at_ms":-3,"size_bytes":18446744073709551615,"extra":[1,{"x":1}]}])");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].created_at_ms, -3);
    // This is 2^64 - 1, the largest unsigned 64-bit value. A reader going through a signed integer
    // or a double would lose it.
    EXPECT_EQ(entries[0].size_bytes, 18446744073709551615u);
    EXPECT_EQ(entries[0].schema_version, std::nullopt);
    EXPECT_EQ(entries[0].note, std::nullopt);
}

TEST(Manifest, AnythingMalformedReadsAsEmpty) {
    // Holds the five required text keys and ends in a comma. The cases built on it add only the
    // numbers and one mistake, so that mistake is what gets the text refused.
    const std::string ok_fields =
        R"("file":"f","path":"p","reason":"manual","actor":"a","os_user":"u",)";
    // Numbers are judged by how they are written: 1.0 and 1e3 are whole in value but still
    // refused. 9223372036854775808 is one more than a signed 64-bit time can hold. The last case
    // inserts a bad object right after the opening bracket, so two good entries follow it and must
    // be dropped as well.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"not JSON", "not json"},
        {"an object", R"({"file":"f"})"},
        {"element not an object", "[1]"},
        {"missing key", R"([{"file":"f","path":"p","reason":"manual","actor":"a",)"
                        R"("created_at_ms":1,"size_bytes":1}])"},
        {"size as text", "[{" + ok_fields + R"("created_at_ms":1,"size_bytes":"1"}])"},
        {"fraction", "[{" + ok_fields + R"("created_at_ms":1.0,"size_bytes":1}])"},
        {"exponent", "[{" + ok_fields + R"("created_at_ms":1e3,"size_bytes":1}])"},
        {"negative size", "[{" + ok_fields + R"("created_at_ms":1,"size_bytes":-1}])"},
        {"time beyond i64",
         "[{" + ok_fields + R"("created_at_ms":9223372036854775808,"size_bytes":1}])"},
        {"repeated key", "[{" + ok_fields + R"("created_at_ms":1,"size_bytes":1,"file":"g"}])"},
        {"schema version as number",
         "[{" + ok_fields + R"("created_at_ms":1,"size_bytes":1,"schema_version":5}])"},
        {"trailing characters", "[] x"},
        {"second array", "[][]"},
        {"byte-order mark", "\xEF\xBB\xBF[]"},
        {"one bad entry among good ones", std::string(kManifest).insert(1, R"({"file":1},)")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(parse_manifest(text).empty());
    }
}

TEST(ResetLog, WrittenLikeTheManifestAndReadStrictly) {
    const std::vector<ResetEvent> events = {
        {1700000000123, "ana", "roaster", "brovika-pre_reset-9.sqlite", 17}};
    const std::string text = reset_log_text(events);
    EXPECT_EQ(text, R"([
  {
    "at_ms": 1700000000123,
    "actor": "ana",
    "os_user": "roaster",
    "backup_file": "brovika-pre_reset-9.sqlite",
    "tables_cleared": 17
  }
])");
    EXPECT_EQ(parse_reset_log(text), events);
    EXPECT_EQ(to_json(events),
              R"([{"at_ms":1700000000123,"actor":"ana","os_user":"roaster",)"
              R"("backup_file":"brovika-pre_reset-9.sqlite","tables_cleared":17}])");

    // In order: a missing tables_cleared, a fraction, a repeated key, a time given as text, a
    // comma after a complete list, and an object in place of the list.
    const std::vector<std::string> malformed = {
        std::string(R"([{"at_ms":1,"actor":"a","os_user":"u","backup_file":"b"}])"),
        std::string(
            R"([{"at_ms":1,"actor":"a","os_user":"u","backup_file":"b","tables_cleared":1.5}])"),
        std::string(
            R"([{"at_ms":1,"at_ms":2,"actor":"a","os_user":"u","backup_file":"b","tables_cleared":1}])"),
        std::string(
            R"([{"at_ms":"1","actor":"a","os_user":"u","backup_file":"b","tables_cleared":1}])"),
        text + ",",
        std::string("{}"),
    };
    for (const auto& bad : malformed) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(parse_reset_log(bad).empty());
    }
}

// Ledgers as earlier releases wrote them, with escapes, non-ASCII text and the integer limits:
// read and written again, the files come back byte for byte.
TEST(Ledgers, FixturesRoundTripByteForByte) {
    const fs::path fixtures = fs::path(BROVIKA_FIXTURES) / "backups";
    const std::string manifest = testing::read_text(fixtures / "manifest.json");
    const std::string reset_log = testing::read_text(fixtures / "reset-log.json");

    testing::TempDir tmp;
    const fs::path data = tmp.path() / "data";
    testing::write_text(data / "backups" / "manifest.json", manifest);
    testing::write_text(data / "backups" / "reset-log.json", reset_log);
    const BackupStore store([data]() -> Result<fs::path> { return data; }, [] { return 1; });

    auto entries = store.read_manifest();
    ASSERT_TRUE(entries) << entries.error().message();
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].size_bytes, 18446744073709551615u);
    // The note mixes quotes, a newline, a tab, a backslash and two control characters, so the
    // writer has to choose the same escapes as the fixture to give the same bytes.
    EXPECT_EQ((*entries)[0].note,
              "before restoring \"brovika-manual-1.sqlite\"\nline two\ttab \\ back"
              "\x01\x1f end");
    ASSERT_TRUE(store.write_manifest(*entries));
    EXPECT_EQ(testing::read_text(data / "backups" / "manifest.json"), manifest);

    auto events = store.read_reset_log();
    ASSERT_TRUE(events) << events.error().message();
    ASSERT_EQ(events->size(), 2u);
    // The lowest signed 64-bit value has no positive counterpart, so it cannot be read as digits
    // first and negated afterwards.
    EXPECT_EQ((*events)[0].at_ms, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reset_log_text(*events), reset_log);
    const ResetEvent next{1700000000999, "ana", "roaster", "brovika-pre_reset-9.sqlite", 17};
    ASSERT_TRUE(store.append_reset_event(next));
    events->push_back(next);
    EXPECT_EQ(testing::read_text(data / "backups" / "reset-log.json"), reset_log_text(*events));
    // The old text ends in a newline and a bracket. Appending replaces those two characters with a
    // comma and the new entry, so all bytes before them must be unchanged.
    EXPECT_EQ(
        testing::read_text(data / "backups" / "reset-log.json").substr(0, reset_log.size() - 2),
        reset_log.substr(0, reset_log.size() - 2));
}

}  // namespace
}  // namespace brovika::db
