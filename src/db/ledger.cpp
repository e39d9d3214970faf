/*
 * Turns backup entries and reset events into JSON and back. Writing goes from to_json,
 * manifest_text or reset_log_text through json_text to the write_value of the type, with the style
 * as the only difference between a result and a ledger file. Reading goes through parse_ledger for
 * the array and read_field for each member, where the type of the target picks the overload. The
 * key names are the contract between both directions.
 */
#include "db/ledger.hpp"

#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "json/utf8.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

namespace brovika::db {

namespace {

// Results are compact; the ledger files are indented by two blanks.
constexpr auto kCompact = json::Writer::Style::compact;
constexpr auto kPretty = json::Writer::Style::pretty;

// Texts that are not valid UTF-8 are written repaired rather than refused.
json::Writer& put_text(json::Writer& w, std::string_view key, std::string_view value) {
    if (json::is_valid_utf8(value)) return w.key(key).string(value);
    return w.key(key).string(json::repair_utf8(value));
}

json::Writer& put_optional_text(json::Writer& w, std::string_view key,
                                const std::optional<std::string>& value) {
    // A missing value is written as an explicit null, so the key is there either way; reading
    // takes null and an absent key alike.
    if (!value) return w.key(key).null();
    return put_text(w, key, *value);
}

// parse_manifest looks up these same keys. Renaming a required one means changing both places, and
// manifests written under the old name then read as empty.
void write_value(json::Writer& w, const BackupEntry& e) {
    w.begin_object();
    put_text(w, "file", e.file);
    put_text(w, "path", e.path);
    put_text(w, "reason", e.reason);
    put_text(w, "actor", e.actor);
    put_text(w, "os_user", e.os_user);
    w.key("created_at_ms").i64(e.created_at_ms);
    w.key("size_bytes").u64(e.size_bytes);
    put_optional_text(w, "schema_version", e.schema_version);
    put_optional_text(w, "note", e.note);
    w.end_object();
}

void write_value(json::Writer& w, const ResetEvent& e) {
    w.begin_object();
    w.key("at_ms").i64(e.at_ms);
    put_text(w, "actor", e.actor);
    put_text(w, "os_user", e.os_user);
    put_text(w, "backup_file", e.backup_file);
    w.key("tables_cleared").i64(e.tables_cleared);
    w.end_object();
}

template <class T>
std::string json_text(const T& value, json::Writer::Style style) {
    json::Writer w(style);
    write_value(w, value);
    return w.take();
}

// Chosen over the template above for a vector, being the more specialised one. An empty vector
// gives an empty array, which the parsers read back as no entries.
template <class T>
std::string json_text(const std::vector<T>& items, json::Writer::Style style) {
    json::Writer w(style);
    w.begin_array();
    for (const auto& item : items) write_value(w, item);
    w.end_array();
    return w.take();
}

// A ledger's records: one JSON array, a key repeated in any object refused. nullopt for anything
// else.
std::optional<nlohmann::json> parse_ledger(std::string_view text) {
    auto value = json::parse_value(text, {.reject_duplicate_keys = true});
    if (!value || !value->is_array()) return std::nullopt;
    return std::move(*value);
}

// False for a missing key or a value that is not a string; out is assigned only on success.
bool read_field(const nlohmann::json& obj, const char* key, std::string& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;
    auto v = json::string_from_value(*it);
    if (!v) return false;
    out = std::move(*v);
    return true;
}

// T comes from the target, so the member's own integer type decides which conversion is asked for.
template <class T>
requires std::is_integral_v<T>
bool read_field(const nlohmann::json& obj, const char* key, T& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;
    auto v = json::integer_from_value<T>(*it);
    if (!v) return false;
    out = *v;
    return true;
}

// Absent and null both read as none; any other non-string makes the entry invalid.
bool read_field(const nlohmann::json& obj, const char* key, std::optional<std::string>& out) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        out.reset();
        return true;
    }
    std::string v;
    // v is a std::string, so this calls the string overload and not itself. A number under the key
    // ends in false here.
    if (!read_field(obj, key, v)) return false;
    out = std::move(v);
    return true;
}

}  // namespace

std::string to_json(const BackupEntry& entry) { return json_text(entry, kCompact); }
std::string to_json(const std::vector<BackupEntry>& entries) {
    return json_text(entries, kCompact);
}
std::string to_json(const ResetEvent& event) { return json_text(event, kCompact); }
std::string to_json(const std::vector<ResetEvent>& events) { return json_text(events, kCompact); }
std::string to_json(const ResetAnswer& answer) {
    json::Writer w;
    w.begin_object().key("backup");
    write_value(w, answer.backup);
    w.key("tables_cleared").i64(answer.tables_cleared);
    // Unlike the optional texts of a backup entry, a missing log_error leaves its key out instead
    // of writing null.
    if (answer.log_error) w.key("log_error").string(*answer.log_error);
    w.end_object();
    return w.take();
}

std::string manifest_text(const std::vector<BackupEntry>& entries) {
    return json_text(entries, kPretty);
}

std::string reset_log_text(const std::vector<ResetEvent>& events) {
    return json_text(events, kPretty);
}

// All or nothing: a good entry followed by {"file": 1} gives an empty list, the same answer as for
// an empty or malformed ledger. Keys not looked up here are ignored. A field added later has to be
// read as optional, or manifests written before it come back empty.
std::vector<BackupEntry> parse_manifest(std::string_view text) {
    const auto value = parse_ledger(text);
    if (!value) return {};
    std::vector<BackupEntry> out;
    for (const auto& item : *value) {
        BackupEntry e;
        if (!item.is_object() || !read_field(item, "file", e.file) ||
            !read_field(item, "path", e.path) || !read_field(item, "reason", e.reason) ||
            !read_field(item, "actor", e.actor) || !read_field(item, "os_user", e.os_user) ||
            !read_field(item, "created_at_ms", e.created_at_ms) ||
            !read_field(item, "size_bytes", e.size_bytes) ||
            !read_field(item, "schema_version", e.schema_version) ||
            !read_field(item, "note", e.note))
            return {};
        out.push_back(std::move(e));
    }
    return out;
}

// Follows the same all-or-nothing rule, but here each field is required: a null or absent
// backup_file in one event empties the whole list.
std::vector<ResetEvent> parse_reset_log(std::string_view text) {
    const auto value = parse_ledger(text);
    if (!value) return {};
    std::vector<ResetEvent> out;
    for (const auto& item : *value) {
        ResetEvent e;
        if (!item.is_object() || !read_field(item, "at_ms", e.at_ms) ||
            !read_field(item, "actor", e.actor) || !read_field(item, "os_user", e.os_user) ||
            !read_field(item, "backup_file", e.backup_file) ||
            !read_field(item, "tables_cleared", e.tables_cleared))
            return {};
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace brovika::db
