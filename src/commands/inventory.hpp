#pragma once
// The inventory area: the sync outbox, the mirror tables and the local writes to lots,
// suppliers and green coffees. Every command runs on the database strand and holds the lock for
// its whole body; a failure answers its outermost context message.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/cloud_id.hpp"
#include "commands/row.hpp"
#include "core/error.hpp"
#include "db/greens.hpp"
#include "db/mirror.hpp"
#include "db/outbox.hpp"

template <>
struct brovika::bridge::ArgTraits<std::vector<brovika::db::CloudRow>> {
    static constexpr std::string_view name = "array of CloudRow";
    static json::ReadResult<std::vector<db::CloudRow>> read(const nlohmann::json& v);
};

namespace brovika::commands {

// One pulled row, as an object {id, data, created_at, updated_at, deleted_at?} or an array of
// exactly those five.
json::ReadResult<db::CloudRow> read_cloud_row(const nlohmann::json& v);

db::CloudId to_db(const CloudId& id);

// {"brovika_event_uuid": uuid}, or the failure's text.
void send_event_uuid_reply(const Call& c, const Result<std::string>& event_uuid);

// {"local_uuid": uuid, "brovika_event_uuid": uuid} of a row made here, or the failure's text.
void send_created(const Call& c, const Result<db::CreatedRow>& r);

struct EnqueueGenericArgs {
    std::string eventType;
    std::string payloadJson;
    std::optional<std::string> localUuid;
};
struct OutboxCompleteArgs {
    std::string eventUuid;
    std::optional<CloudId> cloudId;
    std::string resultJson;
};
struct OutboxFailArgs {
    std::string eventUuid;
    std::string error;
};
struct EventUuidArgs {
    std::string eventUuid;
};
struct CloudRowsArgs {
    std::vector<db::CloudRow> rows;
};
struct ReceiveArgs {
    std::string lotData;
    std::string outboxPayload;
};
struct WriteoffArgs {
    std::string lotLocalUuid;
    double weightGrams = 0;
    std::string outboxPayload;
};
struct DepleteArgs {
    std::string lotLocalUuid;
    double weightGrams = 0;
};
struct LotPatchArgs {
    std::string lotLocalUuid;
    std::string patchJson;
    std::string outboxPayload;
};
struct LotStatusArgs {
    std::string lotLocalUuid;
    std::optional<std::string> status;
};
struct LotDeleteArgs {
    std::string lotLocalUuid;
    std::string outboxPayload;
};
struct LotArgs {
    std::string lotLocalUuid;
};
struct SupplierCreateArgs {
    std::string supplierData;
    std::string outboxPayload;
};
struct BeanCreateArgs {
    std::string beanData;
    std::string outboxPayload;
};
struct BeanPatchArgs {
    std::string beanLocalUuid;
    std::string patchJson;
    std::string outboxPayload;
};

std::span<const Row> inventory_rows();

}  // namespace brovika::commands
