#pragma once
// Local changes to the green-coffee lots of `dry_inventory`: receipt, weight, edits, roasting
// status, deletion and discard. Each runs on a connection its caller holds locked; the writes
// the cloud must learn of store their row change and their outbox event in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "core/error.hpp"
#include "db/stamps.hpp"

namespace brovika::db {

// Lowers `weight_balance` by `grams`, never below 0; no transaction, no event. The grams it
// removed: less than asked when the lot held less.
Result<double> deplete_lot_weight(sqlite3* conn, std::string_view lot_uuid, double grams,
                                  std::int64_t now);

struct ReceivedLot {
    std::string lot_local_uuid;
    std::string event_uuid;
};
// A new lot, its receive ledger row and its "receive" event.
Result<ReceivedLot> receive_lot(sqlite3* conn, const Stamps& s, std::string_view lot_data,
                                std::string_view outbox_payload);

// The event uuid of each write below.
Result<std::string> writeoff_lot_and_enqueue(sqlite3* conn, const Stamps& s,
                                             std::string_view lot_uuid, double grams,
                                             std::string_view outbox_payload);
Result<std::string> update_lot_and_enqueue(sqlite3* conn, const Stamps& s,
                                           std::string_view lot_uuid, std::string_view patch_json,
                                           std::string_view outbox_payload);
Result<std::string> delete_lot_and_enqueue(sqlite3* conn, const Stamps& s,
                                           std::string_view lot_uuid,
                                           std::string_view outbox_payload);

// Sets `roast_status`, or removes it for none; an unknown lot changes nothing.
Result<void> set_lot_status(sqlite3* conn, const Stamps& s, std::string_view lot_uuid,
                            const std::optional<std::string>& status);

// Deletes a lot the cloud never had, its ledger rows and its queued events.
Result<void> discard_lot(sqlite3* conn, std::string_view lot_uuid);

// The patch edit shared by lots and green coffees: the texts name the table's failures.
struct PatchTexts {
    const char* table;
    const char* event_type;
    const char* not_found;
    const char* loading;
    const char* parsing_current;
    const char* writing;
};
Result<std::string> patch_and_enqueue(sqlite3* conn, const Stamps& s, const PatchTexts& t,
                                      std::string_view local_uuid, std::string_view patch_json,
                                      std::string_view outbox_payload);

}  // namespace brovika::db
