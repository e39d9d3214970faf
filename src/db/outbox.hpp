#pragma once
// The sync outbox: the queue of local changes the cloud must learn of, kept in `sync_outbox`.
// Every function runs on a connection its caller holds locked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/stamps.hpp"

namespace brovika::db {

// The cloud's id of a row: bound as INTEGER or as TEXT. `id` columns have integer affinity, so
// "42" and 42 name the same row.
using CloudId = std::variant<std::int64_t, std::string>;

void bind_cloud_id(sqlite3_stmt* stmt, int index, const CloudId& id);

// A queued event as the pending list answers it, seen where SQLite holds it: the texts end with
// the visit.
struct OutboxEventView {
    std::string_view event_uuid;
    std::string_view event_type;
    std::string_view payload;
    std::optional<std::string_view> local_uuid;
    std::int64_t created_at = 0;
    std::int64_t attempts = 0;
    std::optional<std::string_view> last_error;
    std::optional<std::int64_t> completed_at;
    std::optional<std::string_view> result;
};

// The one insert through which every local write queues its event ("enqueueing outbox event").
Result<void> enqueue_outbox_event(sqlite3* conn, std::string_view event_uuid,
                                  std::string_view event_type, std::string_view payload,
                                  const std::optional<std::string>& local_uuid,
                                  std::int64_t created_at);

// Queued events, oldest first, each handed to `visit` as it is read.
Result<void> visit_pending_events(sqlite3* conn,
                                  const std::function<void(const OutboxEventView&)>& visit);
// The statement visit_pending_events runs, for measuring it apart from the command.
std::string_view outbox_pending_query();

// Queues an event of any type for the page; the new event uuid.
Result<std::string> enqueue_generic_event(sqlite3* conn, const Stamps& s,
                                          std::string_view event_type, std::string_view payload,
                                          const std::optional<std::string>& local_uuid);

// Marks the event completed and, given a cloud id, writes it into the row the event was about.
Result<void> complete_outbox_event(sqlite3* conn, const Stamps& s, std::string_view event_uuid,
                                   const std::optional<CloudId>& cloud_id,
                                   std::string_view result_json);

Result<void> fail_outbox_event(sqlite3* conn, std::string_view event_uuid, std::string_view error);
Result<void> reset_outbox_attempts(sqlite3* conn);
Result<void> reset_outbox_event(sqlite3* conn, std::string_view event_uuid);
Result<void> discard_outbox_event(sqlite3* conn, const Stamps& s, std::string_view event_uuid);

}  // namespace brovika::db
