// The roast archive through the router on a real database file: the columns a record fills,
// replacing a roast, the schedule reference of the list and the detail's untouched text.
#include <gtest/gtest.h>

#include <string>

#include "inventory_support.hpp"
#include "support/files.hpp"

namespace brovika::testing {
namespace {

// The text is taken byte for byte. Tests compare the stored payload with it, so spacing and key
// order count as much as the values.
std::string golden() { return read_text(std::string(BROVIKA_FIXTURES) + "/roasts/record.json"); }

// The golden record with one piece of its text replaced.
std::string with(const std::string& from, const std::string& to) {
    std::string text = golden();
    const auto at = text.find(from);
    // Only the first occurrence is replaced. If there is none, this reports the text looked for,
    // and `replace` at npos then throws std::out_of_range, so the test never goes on with an
    // unchanged record.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// `meta` as an array holding the names' object.
std::string meta_in_an_array() {
    std::string text = with("\"meta\":{", "\"meta\":[{");
    // The closing bracket goes in before the last character, so the result is well formed only if
    // `meta` is the record's last member and the file ends with the record's own brace, with no
    // newline after it.
    return text.insert(text.size() - 1, "]");
}

// The payload travels as a JSON string, not as a nested object, so a test can hand over text that
// does not parse.
std::string insert_args(const std::string& uuid, const std::string& payload) {
    return R"({"localUuid":)" + json_text(uuid) + R"(,"payloadJson":)" + json_text(payload) + "}";
}

// quote() keeps the storage type visible: text comes in single quotes, a real with its decimal
// point, an integer without one. It also turns NULL into a word, where one bare NULL operand would
// make the whole concatenation NULL.
constexpr const char* kColumns =
    "SELECT quote(brovika_event_uuid) || ' ' || quote(roast_schedule_id) || ' ' || "
    "quote(bean_name) || ' ' || quote(profile_name) || ' ' || quote(machine_name) || ' ' || "
    "quote(operator_name) || ' ' || quote(batch_number) || ' ' || quote(total_seconds) || ' ' || "
    "quote(green_weight_kg) || ' ' || quote(roasted_weight_kg) || ' ' || "
    "quote(weight_loss_pct) || ' ' || quote(started_at) || ' ' || quote(dropped_at) || ' ' || "
    "quote(schedule_local_num) FROM roasts";

// In the order of kColumns. The record's 600 and 12 come out as 600.0 and 12.0 because they are
// stored as reals, while the schedule id stays the integer 57. The 15.0 agrees with the weights:
// (12.0 - 10.2) / 12.0 = 0.15.
constexpr const char* kGoldenColumns =
    "'6f1c2a3e-0b4d-4c5e-9f60-7a8b9c0d1e2f' 57 'Huila Supremo' 'House espresso' 'Drum 15' 'Ana' "
    "'B-0042' 600.0 12.0 10.2 15.0 '2025-03-14T08:00:00.000Z' '2025-03-14T08:10:00.000Z' NULL";

TEST(RoastArchive, TheGoldenRecordFillsItsColumnsAndComesBackUnchanged) {
    Shop shop;
    shop.set_clock(5000);
    EXPECT_EQ(shop.call("roasts_list"), "ok: []");
    ASSERT_EQ(shop.call("roasts_insert", insert_args("r1", golden())), "ok: null");
    EXPECT_EQ(shop.text(kColumns), kGoldenColumns);
    // The list carries the names but no payload; the detail below carries the payload but none of
    // the names. In both, createdAt is the shop's clock and not a time from the record.
    EXPECT_EQ(shop.call("roasts_list"),
              R"(ok: [{"localUuid":"r1","brovikaEventUuid":"6f1c2a3e-0b4d-4c5e-9f60-7a8b9c0d1e2f",)"
              R"("roastScheduleId":57,"beanName":"Huila Supremo","profileName":"House espresso",)"
              R"("machineName":"Drum 15","operatorName":"Ana","batchNumber":"B-0042",)"
              R"("totalSeconds":600.0,"greenWeightKg":12.0,"roastedWeightKg":10.2,)"
              R"("weightLossPct":15.0,"startedAt":"2025-03-14T08:00:00.000Z",)"
              R"("droppedAt":"2025-03-14T08:10:00.000Z","createdAt":5000}])");
    EXPECT_EQ(shop.call("roasts_get", R"({"localUuid":"r1"})"),
              R"(ok: {"localUuid":"r1","brovikaEventUuid":"6f1c2a3e-0b4d-4c5e-9f60-7a8b9c0d1e2f",)"
              R"("roastScheduleId":57,"payload":)" +
                  json_text(golden()) +
                  R"(,"totalSeconds":600.0,"greenWeightKg":12.0,"roastedWeightKg":10.2,)"
                  R"("weightLossPct":15.0,"startedAt":"2025-03-14T08:00:00.000Z",)"
                  R"("droppedAt":"2025-03-14T08:10:00.000Z","createdAt":5000})");
    EXPECT_EQ(shop.text("SELECT payload FROM roasts"), golden());
    // An unknown uuid is a success with null, not an error.
    EXPECT_EQ(shop.call("roasts_get", R"({"localUuid":"nobody"})"), "ok: null");
}

// A value of the wrong type is neither converted nor a reason to refuse the record: the insert
// succeeds and the column is left NULL.
TEST(RoastArchive, ColumnsTakeOnlyTheirOwnJsonType) {
    struct Case {
        std::string payload;
        const char* sql;  // one column of the stored row, quoted
        const char* want;
    };
    const std::string names =
        "quote(bean_name) || quote(profile_name) || quote(machine_name) || "
        "quote(operator_name) || quote(batch_number)";
    // The first row replaces a text by itself and shows that 57 is taken. 57.0 and 5.7e1 equal 57
    // but are not written as integers, and 9223372036854775808 is 2^63, one more than a signed
    // 64-bit integer holds. A local schedule number has to be a negative integer, so 0 and 5 are
    // dropped as -1002.0 is. The started_at number is the same instant in Unix milliseconds, yet
    // it is no text.
    const Case cases[] = {
        {with("\"roast_schedule_id\":57", "\"roast_schedule_id\":57"), "roast_schedule_id", "57"},
        {with("\"roast_schedule_id\":57", "\"roast_schedule_id\":57.0"), "roast_schedule_id",
         "NULL"},
        {with("\"roast_schedule_id\":57", "\"roast_schedule_id\":5.7e1"), "roast_schedule_id",
         "NULL"},
        {with("\"roast_schedule_id\":57", "\"roast_schedule_id\":\"57\""), "roast_schedule_id",
         "NULL"},
        {with("\"roast_schedule_id\":57", "\"roast_schedule_id\":9223372036854775808"),
         "roast_schedule_id", "NULL"},
        {with("\"schedule_local_num\":null", "\"schedule_local_num\":-1002"), "schedule_local_num",
         "-1002"},
        {with("\"schedule_local_num\":null", "\"schedule_local_num\":0"), "schedule_local_num",
         "NULL"},
        {with("\"schedule_local_num\":null", "\"schedule_local_num\":5"), "schedule_local_num",
         "NULL"},
        {with("\"schedule_local_num\":null", "\"schedule_local_num\":-1002.0"),
         "schedule_local_num", "NULL"},
        {meta_in_an_array(), "bean_name", "NULL"},
        {with("\"total_seconds\":600", "\"total_seconds\":\"600\""), "total_seconds", "NULL"},
        {with("\"green_weight_kg\":12", "\"green_weight_kg\":true"), "green_weight_kg", "NULL"},
        {with("\"started_at\":\"2025-03-14T08:00:00.000Z\"", "\"started_at\":1741939200000"),
         "started_at", "NULL"},
        {with("\"brovika_event_uuid\":\"6f1c2a3e-0b4d-4c5e-9f60-7a8b9c0d1e2f\"",
              "\"brovika_event_uuid\":{}"),
         "brovika_event_uuid", "NULL"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload.substr(0, 160));
        // Each case needs its own database: the query below has no WHERE and expects a single row,
        // and all payloads but the last carry the same event uuid, which a second roast may not
        // reuse.
        Shop shop;
        ASSERT_EQ(shop.call("roasts_insert", insert_args("r" + std::to_string(++n), c.payload)),
                  "ok: null");
        const std::string column = c.sql;
        EXPECT_EQ(shop.text("SELECT quote(" + column + ") FROM roasts"), c.want);
        // Only the array case checks bean_name. All five names come from `meta`, so it looks at
        // them together, and each quotes as the word NULL.
        if (column == "bean_name") {
            EXPECT_EQ(shop.text("SELECT " + names + " FROM roasts"), "NULLNULLNULLNULLNULL");
        }
    }

    // A record that is no object fills no column and lists with nulls.
    Shop shop;
    shop.set_clock(7);
    ASSERT_EQ(shop.call("roasts_insert", insert_args("a", "[" + golden() + "]")), "ok: null");
    EXPECT_EQ(shop.text(kColumns),
              "NULL NULL NULL NULL NULL NULL NULL NULL NULL NULL NULL NULL "
              "NULL NULL");
    EXPECT_EQ(shop.call("roasts_list"),
              R"(ok: [{"localUuid":"a","brovikaEventUuid":null,"roastScheduleId":null,)"
              R"("beanName":null,"profileName":null,"machineName":null,"operatorName":null,)"
              R"("batchNumber":null,"totalSeconds":null,"greenWeightKg":null,)"
              R"("roastedWeightKg":null,"weightLossPct":null,"startedAt":null,"droppedAt":null,)"
              R"("createdAt":7}])");
}

TEST(RoastArchive, StoringAgainReplacesAllButTheCreationTime) {
    Shop shop;
    shop.set_clock(100);
    ASSERT_EQ(shop.call("roasts_insert", insert_args("r1", golden())), "ok: null");
    shop.set_clock(200);
    const std::string second = with("\"bean_name\":\"Huila Supremo\"", "\"bean_name\":\"Sidamo\"");
    ASSERT_EQ(shop.call("roasts_insert", insert_args("r1", second)), "ok: null");
    // One row, the new bean name and the first clock value run together: 1, Sidamo, 100. A
    // creation time written anew would read 200.
    EXPECT_EQ(shop.text("SELECT count(*) || bean_name || created_at FROM roasts"), "1Sidamo100");
    EXPECT_EQ(shop.text("SELECT payload FROM roasts"), second);

    // Another roast with the same event uuid is refused and changes nothing.
    const std::string before = shop.snapshot();
    // r1 still holds the golden event uuid, since its second text changed only the bean name.
    // Storing under r1 again was no conflict, but a second roast with that uuid is.
    EXPECT_EQ(shop.call("roasts_insert", insert_args("r2", golden())), "err: inserting roast");
    // Text cut off inside an object writes nothing.
    EXPECT_EQ(shop.call("roasts_insert", insert_args("r3", golden().substr(0, 300))),
              "err: parsing roast payload JSON");
    EXPECT_EQ(shop.call("roasts_insert", insert_args("r3", "")), "err: parsing roast payload JSON");
    EXPECT_EQ(shop.snapshot(), before);
}

// The three roasts differ in their first eight uuid characters, because equal event uuids would be
// refused. One has a cloud schedule id, one only a local number and one neither.
TEST(RoastArchive, TheListNamesALocalScheduleByItsCloudIdOnceItHasOne) {
    Shop shop;
    std::string a = with("\"roast_schedule_id\":57", "\"roast_schedule_id\":null");
    a.replace(a.find("\"schedule_local_num\":null"), 25, "\"schedule_local_num\":-1002");
    a.replace(a.find("6f1c2a3e"), 8, "aaaaaaaa");
    std::string none = with("\"roast_schedule_id\":57", "\"roast_schedule_id\":null");
    none.replace(none.find("6f1c2a3e"), 8, "bbbbbbbb");
    shop.set_clock(1);
    ASSERT_EQ(shop.call("roasts_insert", insert_args("cloud", golden())), "ok: null");
    shop.set_clock(2);
    ASSERT_EQ(shop.call("roasts_insert", insert_args("local", a)), "ok: null");
    shop.set_clock(3);
    ASSERT_EQ(shop.call("roasts_insert", insert_args("none", none)), "ok: null");

    const auto references = [&] {
        std::string out;
        const std::string list = shop.call("roasts_list");
        for (std::size_t at = list.find("\"roastScheduleId\":"); at != std::string::npos;
             at = list.find("\"roastScheduleId\":", at)) {
            // 18 is the length of the quoted key with its colon, so `at` lands on the value, which
            // runs to the next comma.
            at += 18;
            out += list.substr(at, list.find(',', at) - at) + " ";
        }
        return out;
    };
    // Newest first: the roasts stored at 3, 2 and 1. Without a cloud id the list falls back to the
    // local number.
    EXPECT_EQ(references(), "null -1002 57 ");
    shop.exec(
        "INSERT INTO schedules (local_uuid, local_num, id, dry_inventory_id, green_weight_kg, "
        "scheduled_date, created_at) VALUES ('s', -1002, 77, 1, 6.0, '2025-03-14', 1)");
    EXPECT_EQ(references(), "null 77 57 ");
    // The cloud id is looked up for the list only; the detail still gives the roast's own empty
    // schedule id.
    const std::string detail = shop.call("roasts_get", R"({"localUuid":"local"})");
    EXPECT_NE(detail.find("\"roastScheduleId\":null,"), std::string::npos) << detail;
}

}  // namespace
}  // namespace brovika::testing
