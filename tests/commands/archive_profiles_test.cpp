// Coffee profiles and cuppings through the router on a real database file: reading the records,
// pulls, local creations, list order, and a row made here meeting its cloud copy.
#include <gtest/gtest.h>

#include <string>

#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// Drives the profile and cupping commands through Shop::call and checks the exact answers and
// stored rows. Rows enter a table by a local creation, which also queues an outbox event, or by an
// upsert of cloud rows; the MadeHere tests join both with inventory_outbox_complete. Expected
// texts count on each Shop giving out u1, u2 and so on in order: a creation takes u1 for the event
// and u2 for the row, so adding or moving a call shifts the later uuids. The payload is passed as
// a JSON string, so a test can send text that is not JSON.
std::string create_profile(const std::string& input, const std::string& payload = "{}") {
    return R"({"input":)" + input + R"(,"outboxPayload":)" + json_text(payload) + "}";
}

// A cloud row with two placeholders. The comma before %MORE% means something must always be put
// there, or the row is not valid JSON.
constexpr const char* kProfileRow =
    R"({"id":%ID%,"name":"Espresso","created_at":10,"updated_at":20,%MORE%})";

// more is one or more members without a leading comma; the default is a harmless null member that
// keeps the row valid. The 4 and 6 below are the lengths of the placeholders, so renaming one
// means changing its number.
std::string pulled(const std::string& id, const std::string& more = R"("description":null)") {
    std::string row = kProfileRow;
    row.replace(row.find("%ID%"), 4, id);
    row.replace(row.find("%MORE%"), 6, more);
    return row;
}

// A local creation accepts fractions for whole-number targets and rounds them, whereas a pull
// refuses them. Each case stores one value or is refused as a whole.
TEST(CoffeeProfiles, LocalIntegerTargetsRoundHalfAwayAndSaturate) {
    struct Case {
        const char* given;
        const char* want;  // the stored value, or the refusal
    };
    // Halves go away from zero: 2.5 gives 3, -2.5 gives -3 and -0.5 gives -1, while 512.4 drops to
    // 512. 1e30 does not fit 64 bits and stops at the largest integer, -1e30 at the smallest. Text
    // and booleans are refused, even "512" in quotes.
    const Case cases[] = {
        {"2.5", "3"},
        {"-2.5", "-3"},
        {"512.4", "512"},
        {"512.5", "513"},
        {"-0.5", "-1"},
        {"1e30", "9223372036854775807"},
        {"-1e30", "-9223372036854775808"},
        {"480", "480"},
        {"null", "NULL"},
        {"\"512\"",
         "err: invalid args `input` for command `coffee_profiles_create_local`: data did not "
         "match any variant of untagged enum NumOrNull"},
        {"true",
         "err: invalid args `input` for command `coffee_profiles_create_local`: data did not "
         "match any variant of untagged enum NumOrNull"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        Shop shop;
        const std::string reply = shop.call(
            "coffee_profiles_create_local",
            create_profile(std::string(R"({"name":"P","target_first_crack_time_seconds":)") +
                           c.given + "}"));
        // The expected text itself picks the branch: one starting with "err: " is the answer to
        // the call, any other is the stored value. A refusal must leave no profile and no event.
        if (std::string(c.want).starts_with("err: ")) {
            EXPECT_EQ(reply, c.want);
            EXPECT_EQ(shop.rows("SELECT count(*) FROM coffee_profiles"), 0);
            EXPECT_EQ(shop.rows("SELECT count(*) FROM sync_outbox"), 0);
            continue;
        }
        EXPECT_EQ(reply, R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
        // quote() turns a stored NULL into the text NULL, so the null case compares like the
        // numbers.
        EXPECT_EQ(shop.text("SELECT quote(target_first_crack_time_seconds) FROM coffee_profiles"),
                  c.want);
    }
}

TEST(CoffeeProfiles, ALocalProfileListsAtOnceAndQueuesItsPayloadUnchanged) {
    Shop shop;
    // Fixes the time, so created_at and updated_at of the row and created_at of the event can be
    // compared exactly.
    shop.set_clock(1234);
    EXPECT_EQ(shop.call("coffee_profiles_list"), "ok: []");
    // Neither curve_points nor the payload is parsed here, so text that is not JSON goes in as it
    // stands. The unknown member "other" is ignored rather than refused.
    ASSERT_EQ(
        shop.call("coffee_profiles_create_local",
                  create_profile(R"({"name":"House","description":"","default_green_weight":12,)"
                                 R"("target_drop_temperature":211.5,"target_agtron_whole":85,)"
                                 R"("curve_points":"not json","other":1})",
                                 "not json either")),
        R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
    // The weight is a real and comes back as 12.0, while the agtron target is an integer and stays
    // 85. Omitted members show as null, except is_active, which starts as true.
    EXPECT_EQ(shop.call("coffee_profiles_list"),
              R"(ok: [{"local_uuid":"u2","id":null,"brovika_event_uuid":"u1","name":"House",)"
              R"("description":"","is_active":true,"default_green_weight":12.0,)"
              R"("target_charge_temperature":null,"target_drop_temperature":211.5,)"
              R"("target_development_time_seconds":null,"target_first_crack_time_seconds":null,)"
              R"("target_loss_percent":null,"target_agtron_whole":85,"target_agtron_ground":null,)"
              R"("compatible_roaster_ids":null,"curve_points":"not json","machine_settings":null,)"
              R"("sync_status":"pending_push","created_at":1234,"updated_at":1234,)"
              R"("deleted_at":null}])");
    // The columns are joined without separators: u1, coffee_profile.upsert, the payload, u2 and
    // 1234.
    EXPECT_EQ(shop.text("SELECT event_uuid || event_type || payload || local_uuid || created_at "
                        "FROM sync_outbox"),
              "u1coffee_profile.upsertnot json eitheru21234");
}

TEST(CoffeeProfiles, PulledIntegersWithAFractionOrExponentRefuseTheWholeBatch) {
    struct Case {
        const char* value;
        const char* found;
    };
    // The form of the number decides, not its value: 480.0 and 4.8e2 are whole, yet both are read
    // as floating point and refused.
    const Case cases[] = {{"480.0", "floating point `480.0`"},
                          {"4.8e2", "floating point `480.0`"},
                          {"480.5", "floating point `480.5`"},
                          {"\"480\"", "string \"480\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Shop shop;
        // The good row comes first and the bad one second, so a count of 0 afterwards proves that
        // the good one was not stored either.
        const std::string rows =
            "[" + pulled("1") + "," +
            pulled("2", std::string("\"target_development_time_seconds\":") + c.value) + "]";
        EXPECT_EQ(shop.call("coffee_profiles_upsert", R"({"rows":)" + rows + "}"),
                  std::string("err: invalid args `rows` for command `coffee_profiles_upsert`: "
                              "invalid type: ") +
                      c.found + ", expected i64");
        EXPECT_EQ(shop.rows("SELECT count(*) FROM coffee_profiles"), 0);
    }
    Shop shop;
    EXPECT_EQ(
        shop.call("coffee_profiles_upsert", R"({"rows":[{"id":1,"name":"x","created_at":1}]})"),
        "err: invalid args `rows` for command `coffee_profiles_upsert`: missing field "
        "`updated_at`");
    // An empty batch is no error and writes nothing.
    EXPECT_EQ(shop.call("coffee_profiles_upsert", R"({"rows":[]})"), "ok: null");
    EXPECT_EQ(shop.rows("SELECT count(*) FROM coffee_profiles"), 0);
}

TEST(CoffeeProfiles, PullsMatchByIdKeepTheCurveAndWriteJsonCompactAndSorted) {
    Shop shop;
    // The samples arrive with t before bt and the ids with a space after the comma, to show that
    // stored JSON has sorted keys and no blanks. machine_settings is a plain string and is stored
    // as JSON, with its quotes.
    ASSERT_EQ(
        shop.call("coffee_profiles_upsert",
                  R"({"rows":[)" +
                      pulled("7", R"("curve_points":{"samples":[{"t":0,"bt":200}]},)"
                                  R"("machine_settings":"fan 3","compatible_roaster_ids":[1, 2],)"
                                  R"("is_active":false)") +
                      "]}"),
        "ok: null");
    EXPECT_EQ(shop.text("SELECT local_uuid || ' ' || curve_points || ' ' || machine_settings || ' "
                        "' || compatible_roaster_ids || ' ' || is_active || sync_status FROM "
                        "coffee_profiles"),
              R"(u1 {"samples":[{"bt":200,"t":0}]} "fan 3" [1,2] 0synced)");

    // The same id again: no curve keeps the stored one, a null JSON member clears its column,
    // and the local keys and creation time stay.
    ASSERT_EQ(shop.call("coffee_profiles_upsert",
                        R"({"rows":[{"id":7,"name":"Renamed","created_at":99,"updated_at":30,)"
                        R"("curve_points":null,"machine_settings":null,"deleted_at":40}]})"),
              "ok: null");
    // Only a missing curve keeps the old value. compatible_roaster_ids was left out and is NULL
    // now, and is_active, also left out, went from 0 back to 1. created_at stays 10 although the
    // row said 99.
    EXPECT_EQ(shop.text("SELECT local_uuid || ' ' || name || ' ' || curve_points || ' ' || "
                        "quote(machine_settings) || quote(compatible_roaster_ids) || ' ' || "
                        "is_active || ' ' || created_at || ' ' || updated_at || ' ' || deleted_at "
                        "FROM coffee_profiles"),
              R"(u1 Renamed {"samples":[{"bt":200,"t":0}]} NULLNULL 1 10 30 40)");
    // Deleted: gone from the list, still matched by id.
    EXPECT_EQ(shop.call("coffee_profiles_list"), "ok: []");
    // This row has no deleted_at, which clears the stored 40 and brings the profile back; its
    // curve [1] replaces the kept one.
    ASSERT_EQ(shop.call("coffee_profiles_upsert",
                        R"({"rows":[)" + pulled("7", R"("curve_points":[1])") + "]}"),
              "ok: null");
    // Reads as one row, curve [1], not deleted: the pull matched the deleted row instead of adding
    // a second.
    EXPECT_EQ(
        shop.text("SELECT count(*) || curve_points || quote(deleted_at) FROM coffee_profiles"),
        "1[1]NULL");
}

// With case folded, Alpha is the start of alpha2 and so comes before it. É is outside ASCII and is
// not folded; its UTF-8 bytes are above every ASCII letter, which puts Émile last.
TEST(CoffeeProfiles, NamesSortWithAsciiCaseFolded) {
    Shop shop;
    ASSERT_EQ(shop.call("coffee_profiles_upsert",
                        R"({"rows":[{"id":1,"name":"beta","created_at":1,"updated_at":1},)"
                        R"({"id":2,"name":"Alpha","created_at":1,"updated_at":1},)"
                        R"({"id":3,"name":"Émile","created_at":1,"updated_at":1},)"
                        R"({"id":4,"name":"alpha2","created_at":1,"updated_at":1}]})"),
              "ok: null");
    const std::string list = shop.call("coffee_profiles_list");
    std::string names;
    for (auto at = list.find("\"name\":\""); at != std::string::npos;
         at = list.find("\"name\":\"", at)) {
        // 8 is the length of the searched text, so at lands on the first letter of the name. The
        // name is read up to the next quote, so a test name must not contain one.
        at += 8;
        names += list.substr(at, list.find('"', at) - at) + " ";
    }
    EXPECT_EQ(names, "Alpha alpha2 beta Émile ");
}

// ---- cuppings ----

std::string create_cupping(const std::string& input, const std::string& payload = "{}") {
    return R"({"input":)" + input + R"(,"outboxPayload":)" + json_text(payload) + "}";
}

// What was given comes back unchanged in meaning: total_score stays 99.5 although only two of the
// scores were sent, so it is not worked out from them.
TEST(Cuppings, ALocalCuppingStoresWhatItIsGiven) {
    Shop shop;
    shop.set_clock(500);
    EXPECT_EQ(shop.call("cuppings_list"), "ok: []");
    ASSERT_EQ(shop.call("cuppings_create_local",
                        create_cupping(R"({"schedule_local_uuid":"s1","roast_schedule_id":57,)"
                                       R"("cupping_date":"2025-03-14","flavor":8,"overall":7.75,)"
                                       R"("total_score":99.5,"defect_taints":1,)"
                                       R"("flavor_descriptors":"[\"cherry\"]"})",
                                       "{bad")),
              R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
    // Scores are reals, so 8 returns as 8.0, but defect_taints is an integer and stays 1.
    // flavor_descriptors was sent as a string and remains that very string, not an array.
    EXPECT_EQ(
        shop.call("cuppings_list"),
        R"(ok: [{"local_uuid":"u2","id":null,"brovika_event_uuid":"u1","roast_schedule_id":57,)"
        R"("schedule_local_uuid":"s1","bean_id":null,"cupper_user_id":null,)"
        R"("coffee_name_snapshot":null,"cupper_name_snapshot":null,"roast_label_snapshot":null,)"
        R"("cupping_date":"2025-03-14","brew_method":null,"fragrance_aroma":null,"flavor":8.0,)"
        R"("aftertaste":null,"acidity":null,"body":null,"balance":null,"uniformity":null,)"
        R"("clean_cup":null,"sweetness":null,"overall":7.75,"total_score":99.5,)"
        R"("defect_taints":1,"defect_faults":null,"notes":null,)"
        R"("flavor_descriptors":"[\"cherry\"]","sync_status":"pending_push","created_at":500,)"
        R"("updated_at":500,"deleted_at":null}])");
    // The broken payload "{bad" is queued untouched between the event type and the row's uuid u2.
    EXPECT_EQ(shop.text("SELECT event_type || payload || local_uuid FROM sync_outbox"),
              "cupping.upsert{badu2");
}

TEST(Cuppings, MisreadRecordsWriteNothing) {
    struct Case {
        const char* cmd;
        const char* args;
        const char* want;
    };
    // Columns count from the start of the whole argument text and point at the end of the repeated
    // key: the second "notes" closes at 29, the second "id" at 60. Integers are strict here for
    // creations too, so 7.0 is refused, unlike the rounded targets of a profile.
    const Case cases[] = {
        {"cuppings_create_local", R"({"input":{"defect_taints":1.5},"outboxPayload":"{}"})",
         "err: invalid args `input` for command `cuppings_create_local`: invalid type: floating "
         "point `1.5`, expected i64"},
        {"cuppings_create_local", R"({"input":{"defect_taints":7.0},"outboxPayload":"{}"})",
         "err: invalid args `input` for command `cuppings_create_local`: invalid type: floating "
         "point `7.0`, expected i64"},
        {"cuppings_create_local", R"({"input":{"notes":"a","notes":"b"},"outboxPayload":"{}"})",
         "err: invalid args `input` for command `cuppings_create_local`: duplicate field `notes` "
         "at line 1 column 29"},
        {"cuppings_create_local", R"({"input":{"cupping_date":5},"outboxPayload":"{}"})",
         "err: invalid args `input` for command `cuppings_create_local`: invalid type: integer "
         "`5`, expected a string"},
        {"cuppings_upsert",
         R"({"rows":[{"id":1,"created_at":1,"updated_at":1},)"
         R"({"id":2,"id":3,"created_at":1,"updated_at":1}]})",
         "err: invalid args `rows` for command `cuppings_upsert`: duplicate field `id` at line 1 "
         "column 60"},
        {"cuppings_upsert", R"({"rows":[{"id":1,"created_at":1,"updated_at":1,"bean_id":1e3}]})",
         "err: invalid args `rows` for command `cuppings_upsert`: invalid type: floating point "
         "`1000.0`, expected i64"},
        {"cuppings_upsert", R"({"rows":[{"created_at":1,"updated_at":1}]})",
         "err: invalid args `rows` for command `cuppings_upsert`: missing field `id`"},
        {"cuppings_upsert", R"({"rows":{}})",
         "err: invalid args `rows` for command `cuppings_upsert`: invalid type: map, expected a "
         "sequence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Shop shop;
        EXPECT_EQ(shop.call(c.cmd, c.args), c.want);
        // In the repeated id case the first row is valid, so 0 also shows that a batch is stored
        // whole or not at all.
        EXPECT_EQ(shop.rows("SELECT count(*) FROM cuppings"), 0);
        EXPECT_EQ(shop.rows("SELECT count(*) FROM sync_outbox"), 0);
    }
}

TEST(Cuppings, PullsMatchByIdAndTheListOrdersByDateThenIdUndatedLast) {
    Shop shop;
    // Takes u1 for the event and u2 for the row. The four pulled rows then get u3 to u6 in the
    // order they are listed, ids 12 to 15.
    ASSERT_EQ(
        shop.call("cuppings_create_local",
                  create_cupping(R"({"cupping_date":"2025-03-02","schedule_local_uuid":"s"})")),
        R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
    ASSERT_EQ(shop.call("cuppings_upsert",
                        R"({"rows":[{"id":12,"cupping_date":"2025-03-02","created_at":1,)"
                        R"("updated_at":1,"flavor_descriptors":["cherry", "cocoa"]},)"
                        R"({"id":13,"created_at":1,"updated_at":1,"flavor_descriptors":"x"},)"
                        R"({"id":14,"cupping_date":"2025-03-09","created_at":1,"updated_at":1},)"
                        R"({"id":15,"cupping_date":"2025-03-01","created_at":1,"updated_at":1,)"
                        R"("deleted_at":5}]})"),
              "ok: null");
    // Lists the uuids in the order of the answer. The searched text is 14 characters long and
    // begins with a quote, which keeps schedule_local_uuid from matching as well.
    const auto order = [&] {
        const std::string list = shop.call("cuppings_list");
        std::string out;
        for (auto at = list.find("\"local_uuid\":\""); at != std::string::npos;
             at = list.find("\"local_uuid\":\"", at)) {
            at += 14;
            out += list.substr(at, list.find('"', at) - at) + " ";
        }
        return out;
    };
    // u5 has the latest date. u3 and u2 share a day, and the one with a cloud id goes first; u4
    // has no date and ends the list. u6 is deleted and missing.
    EXPECT_EQ(order(), "u5 u3 u2 u4 ");
    // Pulled descriptors are stored as JSON: the array loses its blank, and the plain string x
    // keeps its quotes.
    EXPECT_EQ(shop.text("SELECT group_concat(flavor_descriptors, ' ') FROM cuppings WHERE id IN "
                        "(12, 13)"),
              R"(["cherry","cocoa"] "x")");

    // The same id again updates in place and keeps the local keys; undeleting shows it again.
    ASSERT_EQ(shop.call("cuppings_upsert",
                        R"({"rows":[{"id":15,"cupping_date":"2025-03-01","created_at":77,)"
                        R"("updated_at":9,"total_score":80.25}]})"),
              "ok: null");
    // Joined without separators: u6, created_at still 1 and not 77, updated_at 9, score 80.25 and
    // no deletion.
    EXPECT_EQ(shop.text("SELECT local_uuid || created_at || updated_at || total_score || "
                        "quote(deleted_at) FROM cuppings WHERE id = 15"),
              "u61980.25NULL");
    // Now visible, u6 takes its place by date, after the rows of the 2nd and before the undated
    // u4.
    EXPECT_EQ(order(), "u5 u3 u2 u6 u4 ");
}

// ---- a row made here meets its cloud copy ----

struct Trip {
    const char* name;
    // The creating command; created() and upsert_of() also choose by this name.
    const char* create;
    const char* table;
    const char* pull;  // the cloud's copy of the row made here, id 12
};

// The tests reach the profile as kTrips[1], so the order counts. Neither pulled row carries an
// event uuid, and the profile's has no curve; the tests below depend on both.
const Trip kTrips[] = {
    {"cupping", "cuppings_create_local", "cuppings",
     R"({"rows":[{"id":12,"notes":"from the cloud","created_at":1,"updated_at":2}]})"},
    {"profile", "coffee_profiles_create_local", "coffee_profiles",
     R"({"rows":[{"id":12,"name":"from the cloud","created_at":1,"updated_at":2}]})"},
};

// The profile gets a curve of its own, so that a later merge can be seen to keep or lose it.
std::string created(const Trip& t) {
    return std::string(t.create) == "cuppings_create_local"
               ? create_cupping(R"({"notes":"made here"})")
               : create_profile(R"({"name":"made here","curve_points":"[1]"})");
}

std::string upsert_of(const Trip& t) {
    return std::string(t.create) == "cuppings_create_local" ? "cuppings_upsert"
                                                            : "coffee_profiles_upsert";
}

// The id is part of a text joined with ||, so a row without one becomes NULL and group_concat
// leaves it out. Call this only once the row should have its cloud id. A duplicate with all
// columns set would show up after "; ".
std::string state(Shop& shop, const Trip& t) {
    const std::string name = std::string(t.table) == "cuppings" ? "notes" : "name";
    return shop.text(std::string("SELECT group_concat(local_uuid || ' ' || id || ' ' || "
                                 "brovika_event_uuid || ' ' || sync_status || ' ' || ") +
                     name + ", '; ') FROM " + t.table);
}

// The usual order. The completion gives the row id 12 and marks it synced while its text is still
// the local one; the pull then finds it by that id and replaces the text.
TEST(MadeHere, CompletedThenPulledStaysOneRow) {
    for (const Trip& t : kTrips) {
        SCOPED_TRACE(t.name);
        Shop shop;
        ASSERT_EQ(shop.call(t.create, created(t)),
                  R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
        ASSERT_EQ(shop.call("inventory_outbox_complete",
                            R"({"eventUuid":"u1","cloudId":12,"resultJson":"{}"})"),
                  "ok: null");
        EXPECT_EQ(state(shop, t), "u2 12 u1 synced made here");
        ASSERT_EQ(shop.call(upsert_of(t), t.pull), "ok: null");
        EXPECT_EQ(state(shop, t), "u2 12 u1 synced from the cloud");
    }
}

// The pull comes first and names nothing that ties it to the local row. Only the completion holds
// both u1 and 12, so it has to bring the two together: the local keys u2 and u1 stay, the text is
// the cloud's.
TEST(MadeHere, PulledWithoutEventUuidThenCompletedStaysOneRow) {
    for (const Trip& t : kTrips) {
        SCOPED_TRACE(t.name);
        Shop shop;
        ASSERT_EQ(shop.call(t.create, created(t)),
                  R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
        ASSERT_EQ(shop.call(upsert_of(t), t.pull), "ok: null");
        ASSERT_EQ(shop.call("inventory_outbox_complete",
                            R"({"eventUuid":"u1","cloudId":12,"resultJson":"{}"})"),
                  "ok: null");
        EXPECT_EQ(state(shop, t), "u2 12 u1 synced from the cloud");
        // The event must be closed as well, or it would still count as waiting to be sent.
        EXPECT_EQ(shop.rows("SELECT count(*) FROM sync_outbox WHERE completed_at IS NULL"), 0);
    }
    // The profile's curve saved here survives the merge with a copy that carries none.
    Shop shop;
    ASSERT_EQ(shop.call("coffee_profiles_create_local", created(kTrips[1])),
              R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
    ASSERT_EQ(shop.call("coffee_profiles_upsert", kTrips[1].pull), "ok: null");
    ASSERT_EQ(shop.call("inventory_outbox_complete",
                        R"({"eventUuid":"u1","cloudId":12,"resultJson":"{}"})"),
              "ok: null");
    // The cloud copy had no curve_points, so the text stored by the local creation has to remain.
    EXPECT_EQ(shop.text("SELECT curve_points FROM coffee_profiles"), "[1]");
}

// Here the pulled row carries u1, which finds the local row before it has a cloud id.
TEST(MadeHere, AProfilePulledWithItsEventUuidBeforeTheCompletionIsOneRow) {
    Shop shop;
    ASSERT_EQ(shop.call("coffee_profiles_create_local", created(kTrips[1])),
              R"(ok: {"local_uuid":"u2","brovika_event_uuid":"u1"})");
    ASSERT_EQ(shop.call("coffee_profiles_upsert",
                        R"({"rows":[{"id":12,"brovika_event_uuid":"u1","name":"from the cloud",)"
                        R"("created_at":1,"updated_at":2}]})"),
              "ok: null");
    // Already one synced row with id 12 before any completion; the completion that follows must be
    // accepted and change nothing in it.
    EXPECT_EQ(state(shop, kTrips[1]), "u2 12 u1 synced from the cloud");
    ASSERT_EQ(shop.call("inventory_outbox_complete",
                        R"({"eventUuid":"u1","cloudId":12,"resultJson":"{}"})"),
              "ok: null");
    EXPECT_EQ(state(shop, kTrips[1]), "u2 12 u1 synced from the cloud");
    // An empty event uuid looks nothing up: a new row.
    ASSERT_EQ(shop.call("coffee_profiles_upsert",
                        R"({"rows":[{"id":13,"brovika_event_uuid":"","name":"n","created_at":1,)"
                        R"("updated_at":2}]})"),
              "ok: null");
    // The empty uuid is stored as NULL, and only the new row 13 has none, as the first profile
    // still holds u1.
    EXPECT_EQ(shop.rows("SELECT count(*) FROM coffee_profiles WHERE brovika_event_uuid IS NULL"),
              1);
}

}  // namespace
}  // namespace brovika::testing
