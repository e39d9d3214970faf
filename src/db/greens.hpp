#pragma once
// Suppliers and green coffees made or edited on this installation. Each runs on a connection its
// caller holds locked and stores its row change and outbox event in one transaction.
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/stamps.hpp"

namespace brovika::db {

struct CreatedRow {
    std::string local_uuid;
    std::string event_uuid;
};

Result<CreatedRow> create_supplier(sqlite3* conn, const Stamps& s, std::string_view data,
                                   std::string_view outbox_payload);
Result<CreatedRow> create_bean(sqlite3* conn, const Stamps& s, std::string_view data,
                               std::string_view outbox_payload);

// Patches a green coffee's data and queues "bean.upsert"; the event uuid.
Result<std::string> update_bean_and_enqueue(sqlite3* conn, const Stamps& s,
                                            std::string_view bean_uuid, std::string_view patch_json,
                                            std::string_view outbox_payload);

}  // namespace brovika::db
