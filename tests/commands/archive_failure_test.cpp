// The archive, coffee profile and cupping commands' failures: each text provoked on a real file
// and what a failure leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// One roast "R", one pulled profile (id 1) and one pulled cupping (id 1).
void stock(Shop& shop) {
    // The pulled rows below look these up by id: id 1 finds the stocked profile or cupping and
    // takes the update path, id 2 finds nothing and takes the insert path.
    shop.exec(
        "INSERT INTO roasts (local_uuid, payload, created_at) VALUES ('R', '{}', 1);"
        "INSERT INTO coffee_profiles (local_uuid, id, name, sync_status, created_at, updated_at) "
        "VALUES ('P', 1, 'p', 'synced', 1, 1);"
        "INSERT INTO cuppings (local_uuid, id, sync_status, created_at, updated_at) VALUES ('C', "
        "1, 'synced', 1, 1)");
}

// Builds a trigger that refuses the write before a row changes, while the table stays readable;
// abort_on("INSERT", "roasts") lets roasts be listed but not added to. ABORT undoes the failing
// statement and leaves an open transaction open, so a command that has already written has to roll
// that back itself.
std::string abort_on(const char* when, const char* table) {
    return std::string("CREATE TRIGGER t BEFORE ") + when + " ON " + table +
           " BEGIN SELECT RAISE(ABORT, 'no'); END";
}

// Rows that break a deferred foreign key are refused only at COMMIT.
constexpr const char* kDeferredProbe =
    "CREATE TABLE probe_parent (id INTEGER PRIMARY KEY);"
    "CREATE TABLE probe (p INTEGER REFERENCES probe_parent(id) DEFERRABLE INITIALLY DEFERRED);"
    "CREATE TRIGGER pi AFTER INSERT ON sync_outbox BEGIN INSERT INTO probe VALUES (9); END;";

// A local id that is not stocked, so the insert has no existing roast to collide with.
constexpr const char* kRoast = R"({"localUuid":"R2","payloadJson":"{}"})";
// With an outbox payload, creating writes the profile and an outbox event in one transaction, so
// either write can fail the whole.
constexpr const char* kProfile = R"({"input":{"name":"n"},"outboxPayload":"{}"})";
constexpr const char* kCupping = R"({"input":{},"outboxPayload":"{}"})";
constexpr const char* kPulledProfile =
    R"({"rows":[{"id":1,"name":"n","created_at":1,"updated_at":1}]})";
constexpr const char* kNewProfile =
    R"({"rows":[{"id":2,"name":"n","created_at":1,"updated_at":1}]})";
constexpr const char* kPulledCupping = R"({"rows":[{"id":1,"created_at":1,"updated_at":1}]})";
constexpr const char* kNewCupping = R"({"rows":[{"id":2,"created_at":1,"updated_at":1}]})";

// Each case starts from a fresh stocked Shop, breaks one step of the command and expects that
// step's own text and an unchanged snapshot.
TEST(ArchiveFailures, EachTextAndNothingChanged) {
    struct Case {
        std::string setup;
        const char* cmd;
        const char* args;
        const char* want;
    };
    // The setup decides how far a command gets. Renaming a table stops the first statement that
    // names it, such as an upsert's lookup. A trigger lets the lookup pass and stops the write. A
    // value of the wrong type is stored, since SQLite columns accept it, and fails when the row is
    // read. BEGIN leaves a transaction open, and SQLite does not nest them, so the command cannot
    // start its own.
    const Case cases[] = {
        {abort_on("INSERT", "roasts"), "roasts_insert", kRoast, "inserting roast"},
        {"ALTER TABLE roasts RENAME TO gone", "roasts_insert", kRoast, "inserting roast"},
        // the database layer's own messages
        {"ALTER TABLE roasts RENAME TO gone", "roasts_list", "null", "no such table: roasts"},
        {"ALTER TABLE roasts RENAME TO gone", "roasts_get", R"({"localUuid":"R"})",
         "no such table: roasts"},
        {"UPDATE roasts SET roast_schedule_id = 1.5", "roasts_list", "null",
         "Invalid column type Real at index: 2, name: roastScheduleId"},
        {"UPDATE roasts SET created_at = 'x'", "roasts_get", R"({"localUuid":"R"})",
         "Invalid column type Text at index: 10, name: createdAt"},

        {"ALTER TABLE coffee_profiles RENAME TO gone", "coffee_profiles_list", "null",
         "preparing coffee_profiles list"},
        {"UPDATE coffee_profiles SET name = x'35'", "coffee_profiles_list", "null",
         "mapping coffee_profile row"},
        {"ALTER TABLE coffee_profiles RENAME TO gone", "coffee_profiles_upsert", kPulledProfile,
         "looking up profile by cloud id"},
        {abort_on("UPDATE", "coffee_profiles"), "coffee_profiles_upsert", kPulledProfile,
         "updating coffee profile"},
        {abort_on("INSERT", "coffee_profiles"), "coffee_profiles_upsert", kNewProfile,
         "inserting coffee profile"},
        {abort_on("INSERT", "coffee_profiles"), "coffee_profiles_create_local", kProfile,
         "inserting local coffee profile"},
        // a failed enqueue keeps no profile that nothing would push
        {abort_on("INSERT", "sync_outbox"), "coffee_profiles_create_local", kProfile,
         "enqueueing outbox event"},
        {"BEGIN", "coffee_profiles_create_local", kProfile, "starting txn"},
        {kDeferredProbe, "coffee_profiles_create_local", kProfile, "committing txn"},

        {"ALTER TABLE cuppings RENAME TO gone", "cuppings_list", "null", "preparing cuppings list"},
        {"UPDATE cuppings SET flavor = 'x'", "cuppings_list", "null", "mapping cupping row"},
        {"ALTER TABLE cuppings RENAME TO gone", "cuppings_upsert", kPulledCupping,
         "looking up cupping by cloud id"},
        {abort_on("UPDATE", "cuppings"), "cuppings_upsert", kPulledCupping, "updating cupping"},
        {abort_on("INSERT", "cuppings"), "cuppings_upsert", kNewCupping, "inserting cupping"},
        {abort_on("INSERT", "cuppings"), "cuppings_create_local", kCupping,
         "inserting local cupping"},
        {abort_on("INSERT", "sync_outbox"), "cuppings_create_local", kCupping,
         "enqueueing outbox event"},
        {"BEGIN", "cuppings_create_local", kCupping, "starting txn"},
        {kDeferredProbe, "cuppings_create_local", kCupping, "committing txn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup + " / " + c.cmd);
        Shop shop;
        stock(shop);
        shop.exec(c.setup);
        // Taken after the setup, so that its own changes do not count as the command's.
        const std::string before = shop.snapshot();
        EXPECT_EQ(shop.call(c.cmd, c.args), std::string("err: ") + c.want);
        // The transaction opened by the setup is still open, since the command never got one of
        // its own; it is ended before the snapshots are compared.
        if (c.setup == "BEGIN") shop.exec("ROLLBACK");
        EXPECT_EQ(shop.snapshot(), before);
    }
}

// An upsert does not wrap its rows in one transaction: rows written before the failing one stay,
// and those after it are not tried.
TEST(ArchiveFailures, AnUpsertFailingAtRowThreeKeepsRowsOneAndTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"coffee_profiles_upsert", "coffee_profiles"},
        {"cuppings_upsert", "cuppings"},
    };
    for (const auto& [cmd, table] : cases) {
        SCOPED_TRACE(cmd);
        Shop shop;
        // Refuses row 3 alone, so rows 1, 2 and 4 could be written.
        shop.exec(std::string("CREATE TRIGGER t BEFORE INSERT ON ") + table +
                  " WHEN NEW.id = 3 BEGIN SELECT RAISE(ABORT, 'no'); END");
        std::string rows;
        for (int id = 1; id <= 4; ++id)
            rows += std::string(rows.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) +
                    R"(,"name":"n","created_at":1,"updated_at":1})";
        EXPECT_EQ(shop.call(cmd, R"({"rows":[)" + rows + "]}"),
                  std::string("err: inserting ") +
                      (std::string(table) == "cuppings" ? "cupping" : "coffee profile"));
        // Row 4 would be in the list if the upsert had gone on past the failure.
        EXPECT_EQ(shop.text(std::string("SELECT group_concat(id) FROM ") + table), "1,2");
    }
}

}  // namespace
}  // namespace brovika::testing
