// The schedules without a cloud id a page at a time, as the schedule screen asks for them: the
// window in the list's order, each filter, refused pages, the filters' choices, and the whole
// list unchanged when no page is asked for.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "inventory_support.hpp"

namespace brovika::testing {
namespace {

// Six local batches and one the cloud has (s7, never listed). s1 and s2 were made in the same
// millisecond; s3 is completed, s4 cancelled; s5 has no coffee and no batch number, s6 a coffee
// with a capital beyond A-Z and names with blanks around them.
void add_schedules(Shop& shop) {
    shop.exec(
        "INSERT INTO schedules(local_uuid, local_num, id, dry_inventory_id, bean_name_snapshot, "
        "green_weight_kg, scheduled_date, scheduled_time, operator_name_snapshot, "
        "roaster_name_snapshot, roast_profile_name_snapshot, batch_number, roast_status, "
        "created_at) VALUES "
        "('s1', -1001, NULL, 1, 'Ethiopia Guji', 10, '2025-03-01', '08:00', 'Ana', 'Drum 15', "
        "'Espresso', 'B-1', 'planned', 1),"
        "('s2', -1002, NULL, 1, 'Brazil Santos', 10, '2025-03-03', NULL, 'Ben', 'Drum 15', "
        "'Filter', 'ETH-12', 'active', 1),"
        "('s3', -1003, NULL, 1, 'Brazil Santos', 10, '2025-03-02', NULL, 'Ana', 'Drum 5', "
        "'Espresso', 'B-3', 'completed', 2),"
        "('s4', -1004, NULL, 1, 'Kenya', 10, '2025-03-04', NULL, 'Ben', 'Drum 5', 'Filter', "
        "'B-4', 'cancelled', 3),"
        "('s5', -1005, NULL, 1, '', 10, '', NULL, '—', '', NULL, NULL, 'roasted', 4),"
        "('s6', -1006, NULL, 1, 'Éthiopie Sidamo', 10, '2025-03-07', NULL, ' Cleo ', ' Drum 5', "
        "'Filter', 'B-6', 'planned', 5),"
        "('s7', -1007, 70, 1, 'Ethiopia Guji', 10, '2025-03-01', NULL, 'Zoe', 'Drum 9', "
        "'Cloud', 'B-7', 'planned', 6)");
}

// "s1 s2 /2": the page's uuids and the number that pass in all; the error text otherwise.
std::string page_of(Shop& shop, const std::string& page) {
    const std::string answer = shop.call("schedules_list_unsynced", R"({"page":)" + page + "}");
    if (answer.rfind("ok: ", 0) != 0) return answer;
    const auto reply = nlohmann::json::parse(answer.substr(4));
    std::string out;
    for (const auto& row : reply.at("rows")) out += row.at("local_uuid").get<std::string>() + " ";
    return out + "/" + std::to_string(reply.at("total").get<std::int64_t>());
}

TEST(SchedulePages, KeepTheirWindowFiltersAndOrder) {
    Shop shop;
    add_schedules(shop);
    struct Case {
        const char* page;
        const char* want;
    };
    const Case cases[] = {
        // oldest first, a millisecond's ties in the order they were numbered; completed and
        // cancelled batches only when asked for
        {"{}", "s1 s2 s5 s6 /4"},
        {R"({"showCompleted":true})", "s1 s2 s3 s4 s5 s6 /6"},
        {R"({"showCompleted":false,"limit":1})", "s1 /4"},
        {R"({"offset":1,"limit":2})", "s2 s5 /4"},
        {R"({"offset":4})", "/4"},
        {R"({"offset":9000000000000000000})", "/4"},
        // days within both ends, a batch without a date never
        {R"({"dateFrom":"2025-03-03","dateTo":"2025-03-03"})", "s2 /1"},
        {R"({"dateFrom":"2025-03-02","dateTo":"2025-03-08","showCompleted":true})",
         "s2 s3 s4 s6 /4"},
        {R"({"dateFrom":"2025-03-03"})", "s2 s6 /2"},
        {R"({"dateTo":"2025-03-02"})", "s1 /1"},
        {R"({"dateFrom":null,"dateTo":null})", "s1 s2 s5 s6 /4"},
        // names match exactly, blanks and all
        {R"({"operator":"Ana"})", "s1 /1"},
        {R"({"operator":"Ana","showCompleted":true})", "s1 s3 /2"},
        {R"({"machine":"Drum 15"})", "s1 s2 /2"},
        {R"({"machine":"Drum 5"})", "/0"},
        {R"({"operator":" Cleo "})", "s6 /1"},
        {R"({"profile":"Filter","machine":"Drum 15"})", "s2 /1"},
        {R"({"operator":"Zoe"})", "/0"},
        {R"({"operator":"x' OR 1=1 --"})", "/0"},
        // search: batch number and coffee, case folded, trimmed, a dash for no coffee
        {R"({"search":"eth"})", "s1 s2 /2"},
        {R"({"search":"  GUJI "})", "s1 /1"},
        {R"({"search":"ÉTHIOPIE"})", "s6 /1"},
        {R"({"search":"b-1 ethiopia"})", "s1 /1"},
        {R"({"search":"—"})", "s5 /1"},
        {R"({"search":" —"})", "s5 /1"},
        {R"({"search":"%"})", "/0"},
        {R"({"search":"santos","showCompleted":true,"offset":1})", "s3 /2"},
    };
    for (const Case& c : cases) EXPECT_EQ(page_of(shop, c.page), c.want) << c.page;
}

TEST(SchedulePages, RefusedPagesNameTheMemberAndReadNothing) {
    Shop shop;
    add_schedules(shop);
    const auto refused = [](const char* detail) {
        return std::string("err: invalid args `page` for command `schedules_list_unsynced`: ") +
               detail;
    };
    struct Refusal {
        const char* page;
        std::string want;
    };
    const Refusal cases[] = {
        {R"("all")", refused("expected an object")},
        {R"({"limit":0})", refused("`limit`: expected an integer from 1 to 1000")},
        {R"({"limit":1001})", refused("`limit`: expected an integer from 1 to 1000")},
        {R"({"offset":-1})",
         refused("`offset`: expected an integer from 0 to 9223372036854775807")},
        {R"({"showCompleted":"true"})", refused("`showCompleted`: expected true or false")},
        {R"({"showCompleted":null})", refused("`showCompleted`: expected true or false")},
        {R"({"dateFrom":"2025-3-5"})", refused("`dateFrom`: expected a date as YYYY-MM-DD")},
        {R"({"dateTo":20250305})", refused("`dateTo`: expected a date as YYYY-MM-DD")},
        {R"({"coffee":"Kenya"})", refused("unknown member `coffee`")},
        {R"({"orderBy":"createdAt"})", refused("unknown member `orderBy`")},
    };
    const std::string before = shop.snapshot();
    for (const Refusal& c : cases)
        EXPECT_EQ(shop.call("schedules_list_unsynced", R"({"page":)" + std::string(c.page) + "}"),
                  c.want)
            << c.page;
    EXPECT_EQ(shop.snapshot(), before);
}

// Other callers ask with no page and read the same array as ever; a page holds the very rows
// that array does.
TEST(SchedulePages, NoPageAnswersTheWholeListAsBefore) {
    Shop shop;
    add_schedules(shop);
    const std::string whole = shop.call("schedules_list_unsynced");
    ASSERT_EQ(whole.substr(0, 5), "ok: [");
    for (const char* args : {"null", "{}", R"({"page":null})", "[]"})
        EXPECT_EQ(shop.call("schedules_list_unsynced", args), whole) << args;
    EXPECT_EQ(shop.call("schedules_list_unsynced", R"({"page":{"showCompleted":true}})"),
              R"(ok: {"rows":)" + whole.substr(4) + R"(,"total":6})");
}

TEST(SchedulePages, ChoicesAreTheTrimmedNamesOfTheLocalBatches) {
    Shop shop;
    EXPECT_EQ(shop.call("schedules_list_choices"),
              R"(ok: {"operator":[],"machine":[],"profile":[]})");
    add_schedules(shop);
    // Completed and cancelled batches count; no empty names, dashes or the cloud's batch.
    EXPECT_EQ(shop.call("schedules_list_choices"),
              R"(ok: {"operator":["Ana","Ben","Cleo"],"machine":["Drum 15","Drum 5"],)"
              R"("profile":["Espresso","Filter"]})");
}

}  // namespace
}  // namespace brovika::testing
