// The schema on new, current and old database files.
#include "db/schema.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "db/fold.hpp"
#include "db/mirror.hpp"
#include "db/outbox.hpp"
#include "db/profiles.hpp"
#include "db/roasts.hpp"
#include "db/schedules.hpp"
#include "db/sqlite.hpp"
#include "support.hpp"

namespace brovika::db::testing {
namespace {

// The reviewed listing of a new file's schema, one line per table, column and index.
const fs::path kGolden = fs::path(BROVIKA_FIXTURES) / "db" / "schema.txt";

using Row = std::vector<std::optional<std::string>>;

// Runs one statement and answers its rows as text cells, an empty optional standing for SQL NULL.
// A statement that does not prepare is recorded as a test failure and answered with no rows, so
// the calling test runs on to its own checks.
std::vector<Row> rows(sqlite3* conn, const std::string& sql,
                      std::initializer_list<std::string> args = {}) {
    auto stmt = Statement::prepare(conn, sql);
    if (!stmt) {
        ADD_FAILURE() << sql << ": " << stmt.error().detailed();
        return {};
    }
    // SQLite numbers parameters from 1, hence the increment before each bind, while the result
    // columns read below count from 0.
    int i = 0;
    for (const auto& a : args) stmt->bind(++i, a);
    std::vector<Row> out;
    while (stmt->step() == SQLITE_ROW) {
        auto& row = out.emplace_back();
        for (int c = 0; c < sqlite3_column_count(stmt->get()); ++c)
            row.push_back(stmt->column_text(c));
    }
    return out;
}

// The separator goes in front of a part once the output holds text, so {"c", "a"} becomes "c, a"
// and an empty list becomes "".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// The condition of a partial index, as written in its CREATE statement.
std::string where_clause(const std::string& sql) {
    // The upper-case copy serves the search alone. It has the same length as the original, byte
    // for byte, so a position found in it cuts the original text, whose own case is kept.
    std::string upper = sql;
    // Taking the character as unsigned matters: std::toupper is undefined for the negative values
    // a plain char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // The last " WHERE " counts, and 7 is its length with both spaces: "... ON t(c, a) WHERE c IS
    // NOT NULL" gives "c IS NOT NULL". A keyword not set between two spaces gives "?".
    const auto at = upper.rfind(" WHERE ");
    return at == std::string::npos ? "?" : sql.substr(at + 7);
}

// The schema as lines in creation order: each table, its columns (name, declared type, NOT
// NULL, default, primary key, unique), multi-column unique constraints, then its indexes with
// their columns in order. SQLite's own indexes for PRIMARY KEY and UNIQUE show on the columns.
std::vector<std::string> schema_listing(sqlite3* conn) {
    std::vector<std::string> out;
    // Rows enter sqlite_master as objects are created, so its rowid gives creation order. The name
    // filter leaves out SQLite's internal tables.
    for (const auto& t : rows(conn,
                              "SELECT name FROM sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite_%' ORDER BY rowid")) {
        const std::string table = *t[0];
        std::string head = "table " + table;
        for (const auto& o : rows(conn, "SELECT wr, strict FROM pragma_table_list(?1)", {table})) {
            if (o[0] == "1") head += " WITHOUT ROWID";
            if (o[1] == "1") head += " STRICT";
        }
        out.push_back(head);

        // Unique constraints are gathered before the columns are printed, because a constraint on
        // a single column shows as a word on that column's line.
        std::set<std::string> unique_columns;
        std::vector<std::string> unique_groups;
        // Origin 'u' marks an index made by a UNIQUE constraint. Those from a primary key ('pk')
        // and from CREATE INDEX ('c') are skipped here, as the pk field below and the index query
        // further down report them.
        for (const auto& ix :
             rows(conn, "SELECT name FROM pragma_index_list(?1) WHERE origin = 'u'", {table})) {
            std::vector<std::string> cols;
            for (const auto& c :
                 rows(conn, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno", {*ix[0]}))
                cols.push_back(c[0].value_or("(expression)"));
            // UNIQUE(c, a) covers two columns and gets its own line "unique t(c, a)". Marking c or
            // a alone as UNIQUE would claim a stricter rule than the table has.
            if (cols.size() == 1)
                unique_columns.insert(cols[0]);
            else
                unique_groups.push_back("unique " + table + "(" + joined(cols) + ")");
        }

        // The name notnull is quoted because NOTNULL is also an operator in SQLite. The pk field
        // is 0 outside the primary key and otherwise the column's place in it, counted from 1.
        const auto columns =
            rows(conn, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)",
                 {table});
        // The size of the key decides how it prints: a single key column says PRIMARY KEY, while
        // PRIMARY KEY(b, a) gives b the suffix (1) and a the suffix (2), so a changed key order
        // shows.
        const auto pk_size =
            std::count_if(columns.begin(), columns.end(), [](const Row& c) { return c[4] != "0"; });
        for (const auto& c : columns) {
            std::string line = "column " + table + "." + *c[0] + " " + c[1].value_or("");
            if (c[2] == "1") line += " NOT NULL";
            // The default is the SQL expression as declared, so a text default keeps its quotes:
            // DEFAULT 'x'.
            if (c[3]) line += " DEFAULT " + *c[3];
            if (c[4] != "0") line += pk_size > 1 ? " PRIMARY KEY(" + *c[4] + ")" : " PRIMARY KEY";
            if (unique_columns.count(*c[0])) line += " UNIQUE";
            out.push_back(line);
        }
        out.insert(out.end(), unique_groups.begin(), unique_groups.end());

        // Automatic indexes have no SQL text and drop out through the NULL test. The join adds the
        // unique and partial flags, which sqlite_master does not hold as columns of its own.
        for (const auto& ix : rows(conn,
                                   "SELECT m.name, m.sql, l.\"unique\", l.partial "
                                   "FROM sqlite_master AS m JOIN pragma_index_list(?1) AS l "
                                   "ON l.name = m.name WHERE m.type = 'index' AND m.sql IS NOT "
                                   "NULL ORDER BY m.rowid",
                                   {table})) {
            std::vector<std::string> cols;
            for (const auto& c : rows(conn,
                                      "SELECT name, \"desc\", coll FROM pragma_index_xinfo(?1) "
                                      "WHERE key = 1 ORDER BY seqno",
                                      {*ix[0]})) {
                // An indexed expression has no column name and shows as a fixed word, so the
                // listing tells that an expression is there but not which one.
                std::string col = c[0].value_or("(expression)");
                if (c[1] == "1") col += " DESC";
                // BINARY is SQLite's default collation and is left out, so a COLLATE in the
                // listing means a real departure from it.
                if (c[2] && *c[2] != "BINARY") col += " COLLATE " + *c[2];
                cols.push_back(col);
            }
            std::string line = "index " + *ix[0] + (ix[2] == "1" ? " UNIQUE" : "") + " ON " +
                               table + "(" + joined(cols) + ")";
            if (ix[3] == "1") line += " WHERE " + where_clause(*ix[1]);
            out.push_back(line);
        }
    }
    return out;
}

// Empty lines are dropped, so a text without content gives an empty list, which the golden test
// checks for before it compares.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// A line diff of two listings ("-" only in `want`, "+" only in `got`), with two lines of
// context around each change.
std::string line_diff(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    const size_t n = want.size(), m = got.size();
    // lcs[i][j]: longest common subsequence of want[i..] and got[j..]
    std::vector<std::vector<size_t>> lcs(n + 1, std::vector<size_t>(m + 1, 0));
    // The table fills from the bottom right, since each cell needs the ones below and to the right
    // of it. Row n and column m stay 0, as nothing is common with an empty rest. Testing i before
    // the decrement ends the loop at 0 without the unsigned index wrapping.
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lcs[i][j] =
                want[i] == got[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<std::string> script;
    size_t i = 0, j = 0;
    // Equal lines advance both sides. Otherwise the step that keeps the longer common rest is
    // taken, and a tie removes first, so a changed line reads as old then new: {a, b} against {a,
    // c} gives "  a", "- b", "+ c". Once one side is used up, the rest of the other follows.
    while (i < n || j < m) {
        if (i < n && j < m && want[i] == got[j]) {
            script.push_back("  " + want[i++]);
            ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            script.push_back("- " + want[i++]);
        } else {
            script.push_back("+ " + got[j++]);
        }
    }
    // Only lines near a change are printed, so two equal listings give an empty text.
    std::string out;
    std::optional<size_t> last;
    for (size_t k = 0; k < script.size(); ++k) {
        bool near = false;
        // Looks from two lines before k to two after it, clamped to the script: k = 1 checks 0 to
        // 3. The test for k < 2 keeps the unsigned subtraction from wrapping. The first character
        // of a script line is a space only for a common line.
        for (size_t d = k < 2 ? 0 : k - 2; d < std::min(script.size(), k + 3); ++d)
            near = near || script[d][0] != ' ';
        if (!near) continue;
        // The dots stand for skipped lines between two printed stretches. Nothing marks lines left
        // out before the first stretch or after the final one.
        if (last && k > *last + 1) out += "  ...\n";
        out += script[k] + "\n";
        last = k;
    }
    return out;
}

// Names come in the table's own column order, so back() on the result is the column added last. A
// table that does not exist gives an empty list.
std::vector<std::string> columns(sqlite3* conn, const std::string& table) {
    std::vector<std::string> out;
    for (const auto& c : rows(conn, "SELECT name FROM pragma_table_info(?1)", {table}))
        out.push_back(*c[0]);
    return out;
}

// A bare connection to a new file, without the schema.
struct Blank {
    // The destructor's body runs before the members are destroyed, so the connection closes while
    // the directory object is still alive.
    TempDir tmp;
    sqlite3* conn = nullptr;
    Blank() { sqlite3_open(file().c_str(), &conn); }
    ~Blank() { sqlite3_close_v2(conn); }
    fs::path file() const { return tmp.path() / "x.sqlite"; }
};

// Builds the schema in an empty file and compares its listing with the golden one line by line,
// then checks the settings rows a new file starts with.
TEST(Migrations, NewFileGetsEveryTableIndexAndReservedRow) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));

    const auto got = schema_listing(b.conn);
    // The variable's presence is enough, whatever its value. The listing is written before it is
    // read back below, so this run compares the schema with itself, and a change shows as a
    // difference in the fixture file instead.
    if (std::getenv("BROVIKA_UPDATE_SCHEMA_LISTING")) {
        std::string text;
        for (const auto& line : got) text += line + "\n";
        write_text(kGolden, text);
    }
    const auto want = lines_of(read_text(kGolden));
    ASSERT_FALSE(want.empty()) << "no listing at " << kGolden;
    // Comparing inside EXPECT_TRUE makes a failure print the short diff instead of both whole
    // listings.
    EXPECT_TRUE(got == want) << "schema differs from " << kGolden
                             << " (- listed, + built; BROVIKA_UPDATE_SCHEMA_LISTING=1 rewrites "
                                "the listing for review):\n"
                             << line_diff(want, got);

    // The inner query sorts the keys before they are joined. Matching the whole text also proves
    // that the migration puts no third row into settings.
    EXPECT_EQ(scalar(b.conn,
                     "SELECT group_concat(key || '=' || value, ' ') FROM "
                     "(SELECT key, value FROM settings ORDER BY key)"),
              "_local_num_seq=-1000 _schema_version=5");
}

// The listing itself: what the schema above does not use yet must still show.
TEST(Migrations, ListingShowsKeysConstraintsAndPartialIndexes) {
    Blank b;
    // The table packs in forms that are easy to lose: a key whose order differs from the column
    // order, a unique constraint over two columns, and a partial index with its own direction and
    // collation.
    must_exec(b.conn,
              "CREATE TABLE t (a INTEGER, b TEXT NOT NULL DEFAULT 'x', c TEXT, PRIMARY KEY(b, a), "
              "UNIQUE(c, a)) WITHOUT ROWID;"
              "CREATE UNIQUE INDEX t_c ON t(c COLLATE NOCASE DESC, a) WHERE c IS NOT NULL");
    // Column a shows NOT NULL though its declaration lacks it, because SQLite enforces that on the
    // primary key columns of a WITHOUT ROWID table. Column c carries no UNIQUE, as its constraint
    // spans two columns.
    EXPECT_EQ(schema_listing(b.conn),
              (std::vector<std::string>{
                  "table t WITHOUT ROWID", "column t.a INTEGER NOT NULL PRIMARY KEY(2)",
                  "column t.b TEXT NOT NULL DEFAULT 'x' PRIMARY KEY(1)", "column t.c TEXT",
                  "unique t(c, a)",
                  "index t_c UNIQUE ON t(c DESC COLLATE NOCASE, a) WHERE c IS NOT NULL"}));
}

TEST(Migrations, DefaultsApplyToRowsThatNameOnlyTheirRequiredColumns) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));
    must_exec(b.conn,
              "INSERT INTO schedules(local_uuid, local_num, dry_inventory_id, green_weight_kg, "
              "scheduled_date, created_at) VALUES('u1', -1001, 7, 12.5, '2024-05-01', 1);"
              "INSERT INTO coffee_profiles(local_uuid, name, created_at, updated_at) "
              "VALUES('p1', 'House', 1, 1);"
              "INSERT INTO machines(uuid, data, created_at, updated_at) VALUES('m1', '{}', 1, 1);");
    // Joining with || gives NULL as soon as one part is NULL, so a single missing default fails
    // the comparison.
    EXPECT_EQ(scalar(b.conn,
                     "SELECT sync_status || ',' || weight_state || ',' || roast_status "
                     "FROM schedules"),
              "pending_push,pending,planned");
    // The number 1 turns into text when joined, hence "1local_only". The starting sync_status
    // differs by table: pending_push for schedules, local_only for profiles and pending for
    // machines.
    EXPECT_EQ(scalar(b.conn, "SELECT is_active || sync_status FROM coffee_profiles"),
              "1local_only");
    EXPECT_EQ(scalar(b.conn, "SELECT sync_status FROM machines"), "pending");
}

TEST(Migrations, SecondRunChangesNothing) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));
    // Rows beyond the reserved ones are added first, so that a second run which cleared or rebuilt
    // a table would show in the dump.
    must_exec(
        b.conn,
        "INSERT INTO settings(key, value) VALUES('theme', 'dark');"
        "INSERT INTO chart_analyses(target, shapes, updated_at) VALUES('roast:r', '[1]', 3000)");
    // The dump catches a change in content. The raw bytes also catch a write that leaves the
    // content equal, such as storing a reserved row again with the same value.
    const std::string before = dump(b.conn);
    const std::string bytes = read_text(b.file());
    ASSERT_TRUE(run_migrations(b.conn));
    EXPECT_EQ(dump(b.conn), before);
    // not even the file's change counter moves
    EXPECT_TRUE(read_text(b.file()) == bytes);
}

TEST(Migrations, ReservedRowsFollowTheirRules) {
    struct Case {
        const char* key;
        const char* stored;
        const char* after;
    };
    // The sequence keeps its stored -1007 and does not fall back to the -1000 of a new file. The
    // version is replaced where its text sorts before "5": "4" becomes "5", while "6" stays.
    for (const Case& c :
         {Case{"_local_num_seq", "-1007", "-1007"}, Case{"_schema_version", "4", "5"},
          Case{"_schema_version", "10", "5"},  // text order: "10" < "5"
          Case{"_schema_version", "6", "6"}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        // Each case starts from its own file, where the settings table and its row exist before
        // the migration runs, so the migration has to deal with a stored value.
        Blank b;
        must_exec(b.conn, std::string("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT "
                                      "NOT NULL); INSERT INTO settings(key, value) VALUES('") +
                              c.key + "', '" + c.stored + "')");
        ASSERT_TRUE(run_migrations(b.conn));
        EXPECT_EQ(
            scalar(b.conn, std::string("SELECT value FROM settings WHERE key = '") + c.key + "'"),
            c.after);
    }
}

TEST(Migrations, OldSchedulesAndRoastsGainTheirLaterColumns) {
    Blank b;
    // The first release's shape of the two tables, with a row each.
    must_exec(b.conn,
              "CREATE TABLE schedules (local_uuid TEXT PRIMARY KEY, local_num INTEGER NOT NULL "
              "UNIQUE, id INTEGER UNIQUE, brovika_event_uuid TEXT UNIQUE, dry_inventory_id "
              "INTEGER NOT NULL, bean_name_snapshot TEXT, green_weight_kg REAL NOT NULL, "
              "scheduled_date TEXT NOT NULL, scheduled_time TEXT, roaster_id INTEGER, "
              "assigned_user_id INTEGER, roast_profile_id INTEGER, sync_status TEXT NOT NULL "
              "DEFAULT 'pending_push', created_at INTEGER NOT NULL);"
              "INSERT INTO schedules(local_uuid, local_num, dry_inventory_id, green_weight_kg, "
              "scheduled_date, created_at) VALUES('old', -1001, 3, 20.0, '2023-01-02', 9);"
              "CREATE TABLE roasts (local_uuid TEXT PRIMARY KEY, brovika_event_uuid TEXT UNIQUE, "
              "roast_schedule_id INTEGER, payload TEXT NOT NULL, total_seconds REAL, "
              "green_weight_kg REAL, roasted_weight_kg REAL, weight_loss_pct REAL, started_at "
              "TEXT, dropped_at TEXT, created_at INTEGER NOT NULL);"
              "INSERT INTO roasts(local_uuid, payload, created_at) VALUES('r', '{}', 1);");
    ASSERT_TRUE(run_migrations(b.conn));

    // The old schedules table has 14 columns and the migration appends 8. The old roasts table,
    // checked below, goes from 11 to 17.
    EXPECT_EQ(columns(b.conn, "schedules").size(), 22u);
    // The row written before the migration gets the defaults of the new columns. The two without a
    // default are NULL and are spelled out by ifnull, since a NULL would blank the whole joined
    // text.
    EXPECT_EQ(scalar(b.conn,
                     "SELECT weight_state || ',' || ifnull(actual_green_kg, 'NULL') || ',' || "
                     "roast_status || ',' || ifnull(batch_number, 'NULL') FROM schedules"),
              "pending,NULL,planned,NULL");
    EXPECT_EQ(columns(b.conn, "roasts").size(), 17u);
    // ALTER TABLE can add a column only at the end, so the position shows which one was added
    // last.
    EXPECT_EQ(columns(b.conn, "roasts").back(), "schedule_local_num");
    EXPECT_EQ(count(b.conn,
                    "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                    "'idx_roasts_schedule_local'"),
              1);

    // The appended columns come last, but every definition equals a new file's.
    auto upgraded = schema_listing(b.conn);
    auto fresh = lines_of(read_text(kGolden));
    // Sorting takes the position out of the comparison: an appended column sits in another place
    // than in a new file, but its line with type, default and constraints has to be the same.
    std::sort(upgraded.begin(), upgraded.end());
    std::sort(fresh.begin(), fresh.end());
    EXPECT_TRUE(upgraded == fresh) << "- new file, + upgraded file, sorted:\n"
                                   << line_diff(fresh, upgraded);
}

// Every list takes its rows in the order it answers them from an index, without a sort, and the
// roast list from its index alone, never touching the record texts. A schema change that loses
// one of these indexes, or a list statement that stops matching its index, fails here.
TEST(Migrations, ListsReadTheirOrderFromAnIndex) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));
    // EXPLAIN QUERY PLAN still prepares the statement, and preparing fails on an SQL function the
    // connection does not know, so registration comes before the first plan.
    ASSERT_TRUE(register_fold(b.conn));
    // The fourth column of a plan row is its description. All steps are joined and compared as a
    // whole, so an added sort, which SQLite reports as a step using a temporary b-tree, breaks the
    // match. The parameters can stay unbound, as nothing is run.
    auto plan = [&](const std::string& sql) {
        std::vector<std::string> steps;
        for (const auto& r : rows(b.conn, "EXPLAIN QUERY PLAN " + sql)) steps.push_back(*r[3]);
        return joined(steps);
    };
    // The roast lists look up a schedule for each row by its local number. SQLite numbers
    // automatic indexes in the order of a table's constraints, so reordering those in the CREATE
    // statement would change this name.
    const std::string kSchedule =
        "CORRELATED SCALAR SUBQUERY 1, SEARCH s USING INDEX sqlite_autoindex_schedules_2 "
        "(local_num=?)";
    // The queries below combine direction, order and filters. A reversed direction or an added
    // filter must still walk the index that gives the order, so the ascending page by machine
    // expects the same plan as the default page.
    RoastPageQuery roasts_up_on_machine;
    roasts_up_on_machine.window.descending = false;
    roasts_up_on_machine.machine = "m";
    RoastPageQuery roasts_by_creation_searched;
    roasts_by_creation_searched.order = RoastOrder::created_at;
    roasts_by_creation_searched.search = "s";
    RoastPageQuery roasts_by_coffee_and_profile;
    roasts_by_coffee_and_profile.coffee = "c";
    roasts_by_coffee_and_profile.profile = "p";
    CuppingPageQuery cuppings_up_by_cupper;
    cuppings_up_by_cupper.window.descending = false;
    cuppings_up_by_cupper.cupper = "c";
    // A score limit on a list ordered by score narrows the index range itself, which is why the
    // plan below shows total_score>? beside deleted_at.
    CuppingPageQuery cuppings_by_score_above;
    cuppings_by_score_above.order = CuppingOrder::total_score;
    cuppings_by_score_above.min_score = 80.0;
    CuppingPageQuery cuppings_searched_since;
    cuppings_searched_since.search = "s";
    cuppings_searched_since.date_from = "2025-01-01";
    UnsyncedPageQuery schedules_searched_on_machine;
    schedules_searched_on_machine.search = "s";
    schedules_searched_on_machine.machine = "m";
    schedules_searched_on_machine.show_completed = true;
    UnsyncedPageQuery schedules_this_week;
    schedules_this_week.date_from = "2025-03-03";
    schedules_this_week.date_to = "2025-03-09";
    // Each pair holds a statement and its full plan. SCAN walks a whole index in order, SEARCH
    // seeks to a part of it, and COVERING means the table is not read at all. The wording is
    // SQLite's own and may change with the library while the indexes are still used.
    const std::pair<std::string, std::string> cases[] = {
        // The unique index on the cloud id would take the unsynced rows for one and sort them
        // all; a count of them reads the partial index alone.
        {unsynced_schedules_query(), "SCAN schedules USING INDEX idx_schedules_unsynced"},
        {unsynced_page_query({}), "SCAN schedules USING INDEX idx_schedules_unsynced"},
        {unsynced_page_query(schedules_searched_on_machine),
         "SCAN schedules USING INDEX idx_schedules_unsynced"},
        {unsynced_page_query(schedules_this_week),
         "SCAN schedules USING INDEX idx_schedules_unsynced"},
        {unsynced_count_query({}), "SCAN schedules USING COVERING INDEX idx_schedules_unsynced"},
        {unsynced_count_query(schedules_searched_on_machine),
         "SCAN schedules USING COVERING INDEX idx_schedules_unsynced"},
        {std::string(roast_list_query()),
         "SCAN roasts USING COVERING INDEX idx_roasts_list, CORRELATED SCALAR SUBQUERY 1, "
         "SEARCH s USING INDEX sqlite_autoindex_schedules_2 (local_num=?)"},
        {mirror_list_query(MirrorTable::beans),
         "SEARCH beans USING INDEX idx_beans_live (deleted_at=?)"},
        {mirror_list_query(MirrorTable::suppliers),
         "SEARCH suppliers USING INDEX idx_suppliers_live (deleted_at=?)"},
        {mirror_list_query(MirrorTable::warehouse_locations),
         "SEARCH warehouse_locations USING INDEX idx_warehouse_live (deleted_at=?)"},
        {mirror_list_query(MirrorTable::dry_inventory),
         "SEARCH dry_inventory USING INDEX idx_dry_inv_live (deleted_at=?)"},
        {std::string(outbox_pending_query()),
         "SEARCH sync_outbox USING INDEX idx_outbox_pending (completed_at=?)"},
        {coffee_profile_list_query(),
         "SEARCH coffee_profiles USING INDEX idx_cp_list (deleted_at=?)"},
        {cupping_list_query(), "SEARCH cuppings USING INDEX idx_cup_list (deleted_at=?)"},
        // A page reads only as far as its window, however it is filtered; a roast count reads a
        // covering index, never a record.
        {roast_page_query({}), "SCAN roasts USING COVERING INDEX idx_roasts_started, " + kSchedule},
        {roast_page_query(roasts_up_on_machine),
         "SCAN roasts USING COVERING INDEX idx_roasts_started, " + kSchedule},
        {roast_page_query(roasts_by_creation_searched),
         "SCAN roasts USING COVERING INDEX idx_roasts_list, " + kSchedule},
        {roast_count_query(roasts_by_coffee_and_profile),
         "SCAN roasts USING COVERING INDEX idx_roasts_started"},
        // The filters' names in one pass, from a covering index too.
        {std::string(roast_choices_query()), "SCAN roasts USING COVERING INDEX idx_roasts_started"},
        {cupping_page_query({}), "SEARCH cuppings USING INDEX idx_cup_list (deleted_at=?)"},
        {cupping_page_query(cuppings_up_by_cupper),
         "SEARCH cuppings USING INDEX idx_cup_list (deleted_at=?)"},
        {cupping_page_query(cuppings_by_score_above),
         "SEARCH cuppings USING INDEX idx_cup_score (deleted_at=? AND total_score>?)"},
        {cupping_count_query(cuppings_searched_since),
         "SEARCH cuppings USING INDEX idx_cup_list (deleted_at=? AND cupping_date>?)"},
    };
    for (const auto& [sql, want] : cases) EXPECT_EQ(plan(sql), want) << sql;
}

// The ledger of a file from before its schedule index: the index is built over the rows already
// there, so a reservation written then is found by the lookup that reads the index (and only
// that schedule's), and a text that is not JSON neither stops the migration nor, later, a write.
TEST(Migrations, OldLedgerRowsAreFoundThroughTheScheduleIndex) {
    Blank b;
    // The table is made without the schedule index. Row t2 shares its schedule with t1 but has
    // another type, t4 names no schedule, and t5 holds the searched words in a text that is not
    // JSON.
    must_exec(b.conn,
              "CREATE TABLE inventory_transactions (local_uuid TEXT PRIMARY KEY, id INTEGER "
              "UNIQUE, data TEXT NOT NULL, brovika_event_uuid TEXT UNIQUE, sync_status TEXT NOT "
              "NULL DEFAULT 'local_only', created_at INTEGER NOT NULL);"
              "INSERT INTO inventory_transactions(local_uuid, data, created_at) VALUES "
              "('t1', '" +
                  schedule_ledger_text("roast_scheduled", "A", "s1", 5000) +
                  "', 1), "
                  "('t2', '" +
                  schedule_ledger_text("roast_unscheduled", "A", "s1", 5000) +
                  "', 2), "
                  "('t3', '" +
                  schedule_ledger_text("roast_scheduled", "B", "s2", 700) +
                  "', 3), "
                  "('t4', '{\"type\":\"receive\",\"brovika_local_lot_uuid\":\"A\"}', 4), "
                  "('t5', 'roast_scheduled \"schedule_local_uuid\":\"s1\" not json', 5)");
    ASSERT_TRUE(run_migrations(b.conn));

    // Runs the lookup with both its parameters, the schedule's uuid and the text pattern built
    // from it. The check on the statement is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    auto reserved = [&](const std::string& uuid) {
        auto stmt = Statement::prepare(b.conn, reservation_count_query());
        EXPECT_TRUE(stmt);
        stmt->bind(1, uuid).bind(2, schedule_ledger_pattern(uuid));
        EXPECT_EQ(stmt->step(), SQLITE_ROW);
        return stmt->column_int64(0);
    };
    // Of the rows that mention s1 only t1 counts: t2 is an unscheduling and t5 is not JSON.
    // Schedule s2 has t3, and s3 has no row at all.
    EXPECT_EQ(reserved("s1"), 1);
    EXPECT_EQ(reserved("s2"), 1);
    EXPECT_EQ(reserved("s3"), 0);
    // SQLite evaluates an indexed expression on every insert, so a text it cannot handle would
    // make the insert fail. Plain text, an array and a number in place of the uuid all have to get
    // in, which brings the 5 rows to 8.
    must_exec(b.conn,
              "INSERT INTO inventory_transactions(local_uuid, data, created_at) VALUES "
              "('t6', 'not json', 6), ('t7', '[1]', 7), ('t8', '{\"schedule_local_uuid\":2}', 8)");
    EXPECT_EQ(count(b.conn, "SELECT COUNT(*) FROM inventory_transactions"), 8);
}

// Every reservation and release looks its schedule's rows up through the ledger's index; a
// lookup that stops spelling the index's expression would scan the whole ledger each time.
TEST(Migrations, LedgerLookupReadsTheScheduleIndex) {
    Blank b;
    ASSERT_TRUE(run_migrations(b.conn));
    const auto plan = rows(b.conn, "EXPLAIN QUERY PLAN " + reservation_count_query());
    // A single row means a single step, so nothing is scanned or sorted besides the search. It is
    // fatal because the next check reads the first row.
    ASSERT_EQ(plan.size(), 1u);
    // SQLite writes <expr> where an index key is an expression and not a column. The query has to
    // spell that expression as the index does for this plan to be chosen.
    EXPECT_EQ(*plan[0][3],
              "SEARCH inventory_transactions USING INDEX idx_inv_tx_schedule (<expr>=?)");
}

// Each block puts one obstacle into an empty file, so that a different step of the migration
// fails, and checks that the error's message names that step.
TEST(Migrations, FailuresNameTheirBatch) {
    {
        Blank b;
        // A machines table that lacks archived_at is already in place, so the schema step fails at
        // the statement that needs this column.
        must_exec(b.conn, "CREATE TABLE machines (uuid TEXT PRIMARY KEY)");
        auto r = run_migrations(b.conn);
        ASSERT_FALSE(r);
        // The message is the outermost context, the name of the batch, while the last entry of the
        // chain is the cause as SQLite worded it.
        EXPECT_EQ(r.error().message(), "creating schema");
        EXPECT_EQ(r.error().chain().back(), "no such column: archived_at");
        // statements before the failing one stay applied
        EXPECT_EQ(count(b.conn, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'schedule_cache'"),
                  1);
    }
    {
        Blank b;
        // an index may not share a table's name, IF NOT EXISTS or not
        must_exec(b.conn, "CREATE TABLE t (x); CREATE INDEX schedule_targets ON t(x)");
        auto r = run_migrations(b.conn);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "creating schedule_targets");
    }
    {
        Blank b;
        // A table holding the index's name blocks the creation of the ledger index. The steps
        // before it succeed, so the error names the ledger step and not the schema.
        must_exec(b.conn, "CREATE TABLE idx_inv_tx_schedule (x)");
        auto r = run_migrations(b.conn);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "indexing the ledger");
    }
}

}  // namespace
}  // namespace brovika::db::testing
