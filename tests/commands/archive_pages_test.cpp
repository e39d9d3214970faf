// The roast and cupping lists a page at a time, through the router on a real database file: the
// window, each filter, the orders, refused pages, the filters' choices, and the whole list
// unchanged when no page is asked for.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// Five roasts: r5 has no coffee and an operator whose name holds "eth", r3 neither a batch nor a
// start time, r4 a coffee written with a capital beyond A-Z.
void add_roasts(Shop& shop) {
    shop.exec(
        "INSERT INTO roasts(local_uuid, payload, bean_name, operator_name, machine_name, "
        "profile_name, batch_number, started_at, created_at) VALUES "
        "('r1', '{}', 'Ethiopia Guji', 'Ana', 'Drum 15', 'Espresso', 'B-1', "
        "'2025-03-01T08:00:00.000Z', 1),"
        "('r2', '{}', 'Brazil Santos', 'Ben', 'Drum 15', 'Filter', 'ETH-12', "
        "'2025-03-03T08:00:00.000Z', 2),"
        "('r3', '{}', 'Brazil Santos', 'Ana', 'Drum 5', 'Espresso', NULL, NULL, 3),"
        "('r4', '{}', 'Éthiopie Sidamo', 'Ben', 'Drum 5', 'Filter', 'B-4', "
        "'2025-03-02T08:00:00.000Z', 4),"
        "('r5', '{}', NULL, 'Ethan', '—', '', 'B-5', '2025-03-04T08:00:00.000Z', 5)");
}

// Six cuppings, c5 deleted. c1's coffee has blanks around it; c3 has neither date nor roast
// label and schedule 0; c4 was made here (no cloud id) with an empty label and no score; c6's
// date is no date.
void add_cuppings(Shop& shop) {
    shop.exec(
        "INSERT INTO cuppings(local_uuid, id, coffee_name_snapshot, cupper_name_snapshot, "
        "roast_label_snapshot, roast_schedule_id, cupping_date, total_score, notes, created_at, "
        "updated_at, deleted_at) VALUES "
        "('c1', 1, ' Guji ', 'Mia', NULL, 57, '2025-03-05', 86.5, 'Jasmine', 1, 1, NULL),"
        "('c2', 2, 'Santos', 'Leo', 'B-7', NULL, '2025-03-01', 80, NULL, 1, 1, NULL),"
        "('c3', 3, 'Guji', 'Leo', NULL, 0, NULL, 91, NULL, 1, 1, NULL),"
        "('c4', NULL, 'Santos', 'Mia', '', NULL, '2025-03-05T10:00', NULL, 'Flat', 1, 1, NULL),"
        "('c5', 5, 'Gone', 'Zoe', NULL, NULL, '2025-03-09', 88, NULL, 1, 1, 7),"
        "('c6', 6, 'Kenya', 'Ana', NULL, NULL, 'soon', 84, NULL, 1, 1, NULL)");
}

// "r2 r1 /2": the page's uuids and the number that pass in all; the error text otherwise.
std::string page_of(Shop& shop, const std::string& cmd, const std::string& uuid_key,
                    const std::string& page) {
    const std::string answer = shop.call(cmd, R"({"page":)" + page + "}");
    if (answer.rfind("ok: ", 0) != 0) return answer;
    const auto reply = nlohmann::json::parse(answer.substr(4));
    std::string out;
    for (const auto& row : reply.at("rows")) out += row.at(uuid_key).get<std::string>() + " ";
    return out + "/" + std::to_string(reply.at("total").get<std::int64_t>());
}

struct Case {
    const char* page;
    const char* want;
};

TEST(ListPages, RoastPagesKeepTheirWindowFiltersAndOrder) {
    Shop shop;
    add_roasts(shop);
    const Case cases[] = {
        // window, newest start first and the undated last
        {"{}", "r5 r2 r4 r1 r3 /5"},
        {R"({"limit":2})", "r5 r2 /5"},
        {R"({"offset":2,"limit":2})", "r4 r1 /5"},
        {R"({"offset":4,"limit":2})", "r3 /5"},
        {R"({"offset":5})", "/5"},
        {R"({"offset":9000000000000000000})", "/5"},
        // orders
        {R"({"direction":"asc"})", "r3 r1 r4 r2 r5 /5"},
        {R"({"orderBy":"createdAt"})", "r5 r4 r3 r2 r1 /5"},
        {R"({"orderBy":"createdAt","direction":"asc","limit":1})", "r1 /5"},
        // each filter, then two together; null chooses nothing
        {R"({"coffee":"Brazil Santos"})", "r2 r3 /2"},
        {R"({"operator":"Ana"})", "r1 r3 /2"},
        {R"({"machine":"Drum 5"})", "r4 r3 /2"},
        {R"({"profile":"Filter"})", "r2 r4 /2"},
        {R"({"coffee":"Brazil Santos","operator":"Ana","limit":1})", "r3 /1"},
        {R"({"coffee":null,"machine":null})", "r5 r2 r4 r1 r3 /5"},
        {R"({"coffee":"brazil santos"})", "/0"},
        {R"({"coffee":"x' OR 1=1 --"})", "/0"},
        // search: batch and coffee only, case folded, trimmed, a dash for what is missing
        {R"({"search":"eth"})", "r2 r1 /2"},
        {R"({"search":"  GUJI "})", "r1 /1"},
        {R"({"search":"ÉTHIOPIE"})", "r4 /1"},
        {R"({"search":"éthiopie sidamo"})", "r4 /1"},
        {R"({"search":"—"})", "r5 r3 /2"},
        {R"({"search":"b-1 ethiopia"})", "r1 /1"},
        {R"({"search":"%"})", "/0"},
        {R"({"search":"   "})", "r5 r2 r4 r1 r3 /5"},
        {R"({"search":"b-","offset":1})", "r4 r1 /3"},
        {R"({"search":"b-","machine":"Drum 15"})", "r1 /1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_of(shop, "roasts_list", "localUuid", c.page), c.want) << c.page;
}

// The screen asks which finished batches have a stored roast by the reference the list shows: a
// cloud id, a local batch's cloud id once it has one, else its local number.
TEST(ListPages, RoastPagesKeepTheRoastsOfTheSchedulesAsked) {
    Shop shop;
    shop.exec(
        "INSERT INTO schedules(local_uuid, local_num, id, dry_inventory_id, green_weight_kg, "
        "scheduled_date, created_at) VALUES ('s1', -1002, 77, 1, 10, '2025-03-01', 1), "
        "('s2', -1003, NULL, 1, 10, '2025-03-01', 1)");
    shop.exec(
        "INSERT INTO roasts(local_uuid, payload, roast_schedule_id, schedule_local_num, "
        "started_at, created_at) VALUES "
        "('cloud', '{}', 57, NULL, '2025-03-04T08:00:00.000Z', 1),"
        "('twice', '{}', 57, NULL, '2025-03-03T08:00:00.000Z', 2),"
        "('synced', '{}', NULL, -1002, '2025-03-02T08:00:00.000Z', 3),"
        "('local', '{}', NULL, -1003, '2025-03-01T08:00:00.000Z', 4),"
        "('none', '{}', NULL, NULL, '2025-03-05T08:00:00.000Z', 5),"
        // its cloud id names it, whatever its local number's batch is called now
        "('both', '{}', 58, -1002, '2025-02-28T08:00:00.000Z', 6)");
    const Case cases[] = {
        {R"({"schedules":[57]})", "cloud twice /2"},
        {R"({"schedules":[77,-1003]})", "synced local /2"},
        // a synced batch's local number no longer names it
        {R"({"schedules":[-1002]})", "/0"},
        {R"({"schedules":[57,57,8],"limit":1})", "cloud /2"},
        {R"({"schedules":[58]})", "both /1"},
        {R"({"schedules":[-1003,58,57],"orderBy":"createdAt"})", "both local twice cloud /4"},
        {R"({"schedules":[]})", "/0"},
        {R"({"schedules":null})", "none cloud twice synced local both /6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_of(shop, "roasts_list", "localUuid", c.page), c.want) << c.page;
}

TEST(ListPages, CuppingPagesKeepTheirWindowFiltersAndOrder) {
    Shop shop;
    add_cuppings(shop);
    const Case cases[] = {
        {"{}", "c6 c4 c1 c2 c3 /5"},
        {R"({"offset":1,"limit":2})", "c4 c1 /5"},
        {R"({"offset":5})", "/5"},
        {R"({"direction":"asc"})", "c3 c2 c1 c4 c6 /5"},
        {R"({"orderBy":"totalScore"})", "c3 c1 c6 c2 c4 /5"},
        {R"({"orderBy":"totalScore","direction":"asc","limit":2})", "c4 c2 /5"},
        // filters: trimmed names, totals at least (none never), days from (no date never)
        {R"({"coffee":"Guji"})", "c1 c3 /2"},
        {R"({"cupper":"Mia"})", "c4 c1 /2"},
        {R"({"coffee":"Gone"})", "/0"},
        {R"({"minScore":85})", "c1 c3 /2"},
        {R"({"minScore":84})", "c6 c1 c3 /3"},
        {R"({"minScore":null})", "c6 c4 c1 c2 c3 /5"},
        {R"({"dateFrom":"2025-03-05"})", "c4 c1 /2"},
        {R"({"dateFrom":"2025-03-02","coffee":"Santos"})", "c4 /1"},
        {R"({"dateFrom":"2025-03-02","cupper":"Mia","minScore":80})", "c1 /1"},
        // search: the texts as the screen shows them
        {R"({"search":"#57"})", "c1 /1"},
        {R"({"search":"b-7"})", "c2 /1"},
        {R"({"search":"—"})", "c6 c4 c3 /3"},
        {R"({"search":"JASMINE"})", "c1 /1"},
        {R"({"search":"2025-03-05t"})", "c4 /1"},
        {R"({"search":"leo","offset":1})", "c3 /2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_of(shop, "cuppings_list", "local_uuid", c.page), c.want) << c.page;
}

TEST(ListPages, RefusedPagesNameTheMemberAndReadNothing) {
    Shop shop;
    add_roasts(shop);
    add_cuppings(shop);
    const auto refused = [](const char* cmd, const char* detail) {
        return std::string("err: invalid args `page` for command `") + cmd + "`: " + detail;
    };
    struct Refusal {
        const char* cmd;
        const char* page;
        std::string want;
    };
    const Refusal cases[] = {
        {"roasts_list", R"("all")", refused("roasts_list", "expected an object")},
        {"roasts_list", "[]", refused("roasts_list", "expected an object")},
        {"roasts_list", R"({"limit":0})",
         refused("roasts_list", "`limit`: expected an integer from 1 to 1000")},
        {"roasts_list", R"({"limit":1001})",
         refused("roasts_list", "`limit`: expected an integer from 1 to 1000")},
        {"roasts_list", R"({"offset":-1})",
         refused("roasts_list", "`offset`: expected an integer from 0 to 9223372036854775807")},
        {"roasts_list", R"({"offset":1.5})",
         refused("roasts_list", "`offset`: expected an integer from 0 to 9223372036854775807")},
        {"roasts_list", R"({"orderBy":"payload"})",
         refused("roasts_list", R"(`orderBy`: expected "startedAt" or "createdAt")")},
        {"roasts_list", R"({"orderBy":"started_at; DROP TABLE roasts"})",
         refused("roasts_list", R"(`orderBy`: expected "startedAt" or "createdAt")")},
        {"roasts_list", R"({"direction":"up"})",
         refused("roasts_list", R"(`direction`: expected "desc" or "asc")")},
        {"roasts_list", R"({"sort":"startedAt"})", refused("roasts_list", "unknown member `sort`")},
        {"roasts_list", R"({"cupper":"Mia"})", refused("roasts_list", "unknown member `cupper`")},
        {"roasts_list", R"({"schedules":57})",
         refused("roasts_list", "`schedules`: expected an array of at most 1000 integers")},
        {"roasts_list", R"({"schedules":[57,"58"]})",
         refused("roasts_list", "`schedules`: expected an array of at most 1000 integers")},
        {"roasts_list", R"({"schedules":[1.5]})",
         refused("roasts_list", "`schedules`: expected an array of at most 1000 integers")},
        {"cuppings_list", R"({"minScore":"85"})",
         refused("cuppings_list", "`minScore`: expected a number")},
        {"cuppings_list", R"({"dateFrom":"2025-3-5"})",
         refused("cuppings_list", "`dateFrom`: expected a date as YYYY-MM-DD")},
        {"cuppings_list", R"({"dateFrom":"2025-03-05T00:00"})",
         refused("cuppings_list", "`dateFrom`: expected a date as YYYY-MM-DD")},
        {"cuppings_list", R"({"orderBy":"notes"})",
         refused("cuppings_list", R"(`orderBy`: expected "cuppingDate" or "totalScore")")},
        {"cuppings_list", R"({"machine":"Drum 5"})",
         refused("cuppings_list", "unknown member `machine`")},
    };
    const std::string before = shop.snapshot();
    for (const Refusal& c : cases) {
        const std::string got = shop.call(c.cmd, R"({"page":)" + std::string(c.page) + "}");
        EXPECT_EQ(got, c.want) << c.cmd << " " << c.page;
    }
    // A filter of the wrong type is refused with the reader's own words.
    EXPECT_EQ(shop.call("roasts_list", R"({"page":{"machine":5}})")
                  .rfind("err: invalid args `page` for command `roasts_list`: `machine`: ", 0),
              0u);
    EXPECT_EQ(shop.snapshot(), before);
}

// Other callers ask with no page and read the same array as ever; a page holds the very rows
// that array does.
TEST(ListPages, NoPageAnswersTheWholeListAsBefore) {
    Shop shop;
    add_roasts(shop);
    add_cuppings(shop);
    for (const auto& [cmd, order] : {std::pair{"roasts_list", R"("orderBy":"createdAt")"},
                                     std::pair{"cuppings_list", R"("orderBy":"cuppingDate")"}}) {
        const std::string whole = shop.call(cmd);
        ASSERT_EQ(whole.substr(0, 5), "ok: [") << cmd;
        for (const char* args : {"null", "{}", R"({"page":null})", "[]"})
            EXPECT_EQ(shop.call(cmd, args), whole) << cmd << " " << args;
        EXPECT_EQ(shop.call(cmd, R"({"page":{)" + std::string(order) + "}}"),
                  R"(ok: {"rows":)" + whole.substr(4) + R"(,"total":5})")
            << cmd;
    }
}

TEST(ListPages, ChoicesAreTheDistinctNamesOfTheList) {
    Shop shop;
    EXPECT_EQ(shop.call("roasts_list_choices"),
              R"(ok: {"coffee":[],"operator":[],"machine":[],"profile":[]})");
    EXPECT_EQ(shop.call("cuppings_list_choices"), R"(ok: {"coffee":[],"cupper":[]})");
    add_roasts(shop);
    add_cuppings(shop);
    // No empty names or dashes; trimmed cupping names once each; a deleted cupping offers none.
    EXPECT_EQ(shop.call("roasts_list_choices"),
              R"(ok: {"coffee":["Brazil Santos","Ethiopia Guji","Éthiopie Sidamo"],)"
              R"("operator":["Ana","Ben","Ethan"],"machine":["Drum 15","Drum 5"],)"
              R"("profile":["Espresso","Filter"]})");
    EXPECT_EQ(shop.call("cuppings_list_choices"),
              R"(ok: {"coffee":["Guji","Kenya","Santos"],"cupper":["Ana","Leo","Mia"]})");
}

}  // namespace
}  // namespace brovika::testing
