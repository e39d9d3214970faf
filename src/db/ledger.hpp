#pragma once
// The records of the two backup ledgers, the manifest and the reset log, and their texts: the
// ledger files and the commands' answers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brovika::db {

// One snapshot, as the manifest and the command results carry it.
struct BackupEntry {
    std::string file;  // bare file name in the backups folder; identifies the entry
    std::string path;  // full path when recorded; informational only
    std::string reason;
    std::string actor;
    std::string os_user;
    std::int64_t created_at_ms = 0;
    std::uint64_t size_bytes = 0;
    std::optional<std::string> schema_version;
    std::optional<std::string> note;

    bool operator==(const BackupEntry&) const = default;
};

// One reset, as the reset log carries it.
struct ResetEvent {
    std::int64_t at_ms = 0;
    std::string actor;
    std::string os_user;
    std::string backup_file;
    std::int64_t tables_cleared = 0;

    bool operator==(const ResetEvent&) const = default;
};

struct ResetAnswer {
    BackupEntry backup;
    std::int64_t tables_cleared = 0;
    // Why the erase is missing from the reset log; the tables are gone all the same.
    std::optional<std::string> log_error;
};

// Compact JSON (no white space), keys in declaration order.
std::string to_json(const BackupEntry& entry);
std::string to_json(const std::vector<BackupEntry>& entries);
std::string to_json(const ResetEvent& event);
std::string to_json(const std::vector<ResetEvent>& events);
std::string to_json(const ResetAnswer& answer);

// The ledger files: pretty-printed with a two-space indent and no trailing newline ("[]" when
// empty). Reading is strict: anything malformed (not JSON, not an array, a missing or mistyped
// key, a key given twice, a fraction for an integer, trailing characters) reads as empty.
std::string manifest_text(const std::vector<BackupEntry>& entries);
std::vector<BackupEntry> parse_manifest(std::string_view text);
std::string reset_log_text(const std::vector<ResetEvent>& events);
std::vector<ResetEvent> parse_reset_log(std::string_view text);

}  // namespace brovika::db
