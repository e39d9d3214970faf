/*
 * Builds the tables and indexes of the local SQLite database and brings an older file up to the
 * same shape. The SQL is constant text that one function passes to exec in a fixed order: the main
 * tables, the schedule targets, the later columns and indexes, then an index computed from the
 * ledger's JSON. The later columns and indexes name tables that the first step creates, so that
 * order has to stay. The version number kept in settings does not choose which steps run; each run
 * tries them all and relies on SQLite to notice what is already present.
 */
#include "db/schema.hpp"

#include <string>

#include "db/sqlite.hpp"

namespace brovika::db {

namespace {

// IF NOT EXISTS looks at the name alone, so a table that an older file already has keeps its old
// columns whatever is written here. A new column therefore has to be in kFollowUps too, as
// weight_state is, or only new files get it. An index here may name only columns that the oldest
// table has: one over roasts.schedule_local_num would fail, and the run would stop before the
// ALTER that adds the column. The id columns marked UNIQUE may be NULL, and SQLite counts NULLs as
// distinct, so many rows can lack an id at once.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS profiles (
    uuid TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    schedule_uuid TEXT,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_profiles_created_at ON profiles(created_at DESC);
CREATE INDEX IF NOT EXISTS idx_profiles_schedule ON profiles(schedule_uuid);
CREATE INDEX IF NOT EXISTS idx_profiles_sync ON profiles(sync_status);

CREATE TABLE IF NOT EXISTS schedule_cache (
    schedule_uuid TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    status TEXT NOT NULL,
    pulled_at INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS machines (
    uuid TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    brovika_connection TEXT,
    archived_at INTEGER,
    sync_status TEXT NOT NULL DEFAULT 'pending',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_machines_archived ON machines(archived_at);

CREATE TABLE IF NOT EXISTS beans (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    data TEXT NOT NULL,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_beans_sync ON beans(sync_status);
CREATE INDEX IF NOT EXISTS idx_beans_deleted ON beans(deleted_at);
CREATE INDEX IF NOT EXISTS idx_beans_live ON beans(deleted_at, created_at);

CREATE TABLE IF NOT EXISTS warehouse_locations (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    data TEXT NOT NULL,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_warehouse_live ON warehouse_locations(deleted_at, created_at);

CREATE TABLE IF NOT EXISTS dry_inventory (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    data TEXT NOT NULL,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_dry_inv_sync ON dry_inventory(sync_status);
CREATE INDEX IF NOT EXISTS idx_dry_inv_deleted ON dry_inventory(deleted_at);
CREATE INDEX IF NOT EXISTS idx_dry_inv_live ON dry_inventory(deleted_at, created_at);

CREATE TABLE IF NOT EXISTS suppliers (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    data TEXT NOT NULL,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_suppliers_sync ON suppliers(sync_status);
CREATE INDEX IF NOT EXISTS idx_suppliers_live ON suppliers(deleted_at, created_at);

CREATE TABLE IF NOT EXISTS bean_purchases (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    data TEXT NOT NULL,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);

CREATE TABLE IF NOT EXISTS inventory_transactions (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    data TEXT NOT NULL,
    brovika_event_uuid TEXT UNIQUE,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_inv_tx_sync ON inventory_transactions(sync_status);

CREATE TABLE IF NOT EXISTS sync_outbox (
    event_uuid TEXT PRIMARY KEY,
    event_type TEXT NOT NULL,
    payload TEXT NOT NULL,
    local_uuid TEXT,
    created_at INTEGER NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    last_error TEXT,
    completed_at INTEGER,
    result TEXT
);
CREATE INDEX IF NOT EXISTS idx_outbox_pending ON sync_outbox(completed_at, created_at);
CREATE INDEX IF NOT EXISTS idx_outbox_local_uuid ON sync_outbox(local_uuid);

CREATE TABLE IF NOT EXISTS schedules (
    local_uuid TEXT PRIMARY KEY,
    local_num INTEGER NOT NULL UNIQUE,
    id INTEGER UNIQUE,
    brovika_event_uuid TEXT UNIQUE,
    dry_inventory_id INTEGER NOT NULL,
    bean_name_snapshot TEXT,
    green_weight_kg REAL NOT NULL,
    scheduled_date TEXT NOT NULL,
    scheduled_time TEXT,
    roaster_id INTEGER,
    assigned_user_id INTEGER,
    roast_profile_id INTEGER,
    sync_status TEXT NOT NULL DEFAULT 'pending_push',
    weight_state TEXT NOT NULL DEFAULT 'pending',
    actual_green_kg REAL,
    roast_status TEXT NOT NULL DEFAULT 'planned',
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_schedules_sync ON schedules(sync_status);
CREATE INDEX IF NOT EXISTS idx_schedules_date ON schedules(scheduled_date);

CREATE TABLE IF NOT EXISTS coffee_profiles (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    brovika_event_uuid TEXT UNIQUE,
    name TEXT NOT NULL,
    description TEXT,
    is_active INTEGER NOT NULL DEFAULT 1,
    default_green_weight REAL,
    target_charge_temperature REAL,
    target_drop_temperature REAL,
    target_development_time_seconds INTEGER,
    target_first_crack_time_seconds INTEGER,
    target_loss_percent REAL,
    target_agtron_whole INTEGER,
    target_agtron_ground INTEGER,
    compatible_roaster_ids TEXT,
    curve_points TEXT,
    machine_settings TEXT,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_cp_sync ON coffee_profiles(sync_status);
CREATE INDEX IF NOT EXISTS idx_cp_deleted ON coffee_profiles(deleted_at);
CREATE INDEX IF NOT EXISTS idx_cp_active ON coffee_profiles(is_active);
CREATE INDEX IF NOT EXISTS idx_cp_list ON coffee_profiles(deleted_at, name COLLATE NOCASE);

CREATE TABLE IF NOT EXISTS cuppings (
    local_uuid TEXT PRIMARY KEY,
    id INTEGER UNIQUE,
    brovika_event_uuid TEXT UNIQUE,
    roast_schedule_id INTEGER,
    schedule_local_uuid TEXT,
    bean_id INTEGER,
    cupper_user_id INTEGER,
    coffee_name_snapshot TEXT,
    cupper_name_snapshot TEXT,
    roast_label_snapshot TEXT,
    cupping_date TEXT,
    brew_method TEXT,
    fragrance_aroma REAL,
    flavor REAL,
    aftertaste REAL,
    acidity REAL,
    body REAL,
    balance REAL,
    uniformity REAL,
    clean_cup REAL,
    sweetness REAL,
    overall REAL,
    total_score REAL,
    defect_taints INTEGER,
    defect_faults INTEGER,
    notes TEXT,
    flavor_descriptors TEXT,
    sync_status TEXT NOT NULL DEFAULT 'local_only',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_cup_sync ON cuppings(sync_status);
CREATE INDEX IF NOT EXISTS idx_cup_deleted ON cuppings(deleted_at);
CREATE INDEX IF NOT EXISTS idx_cup_schedule ON cuppings(roast_schedule_id);
CREATE INDEX IF NOT EXISTS idx_cup_schedule_local ON cuppings(schedule_local_uuid);
CREATE INDEX IF NOT EXISTS idx_cup_date ON cuppings(cupping_date DESC);
CREATE INDEX IF NOT EXISTS idx_cup_list ON cuppings(deleted_at, cupping_date DESC, id DESC);

CREATE TABLE IF NOT EXISTS roasts (
    local_uuid TEXT PRIMARY KEY,
    brovika_event_uuid TEXT UNIQUE,
    roast_schedule_id INTEGER,
    payload TEXT NOT NULL,
    bean_name TEXT,
    profile_name TEXT,
    machine_name TEXT,
    operator_name TEXT,
    batch_number TEXT,
    total_seconds REAL,
    green_weight_kg REAL,
    roasted_weight_kg REAL,
    weight_loss_pct REAL,
    started_at TEXT,
    dropped_at TEXT,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_roasts_created ON roasts(created_at DESC);
CREATE INDEX IF NOT EXISTS idx_roasts_schedule ON roasts(roast_schedule_id);

CREATE TABLE IF NOT EXISTS chart_analyses (
    target TEXT PRIMARY KEY,
    shapes TEXT NOT NULL,
    updated_at INTEGER NOT NULL
);

INSERT OR IGNORE INTO settings(key, value) VALUES('_schema_version', '5');
INSERT OR IGNORE INTO settings(key, value) VALUES('_local_num_seq', '-1000');
UPDATE settings SET value = '5' WHERE key = '_schema_version' AND value < '5';
)sql";

// One row per schedule_key; a second plain INSERT with the same key is refused. The table declares
// no CHECK and no foreign key, so SQLite tests neither that target_json is valid JSON nor that the
// key matches a row of schedules. Both rest on the code that writes the rows.
constexpr const char* kScheduleTargets = R"sql(
CREATE TABLE IF NOT EXISTS schedule_targets (
    schedule_key TEXT PRIMARY KEY,
    target_json TEXT NOT NULL,
    updated_at INTEGER NOT NULL
);
)sql";

// Columns and indexes added after the first release. On a database that has them already each
// statement fails (duplicate column) and changes nothing, so failures are expected and dropped.
constexpr const char* kFollowUps[] = {
    "ALTER TABLE schedules ADD COLUMN weight_state TEXT NOT NULL DEFAULT 'pending'",
    "ALTER TABLE schedules ADD COLUMN actual_green_kg REAL",
    "ALTER TABLE schedules ADD COLUMN roast_status TEXT NOT NULL DEFAULT 'planned'",
    "ALTER TABLE schedules ADD COLUMN actual_roasted_kg REAL",
    "ALTER TABLE roasts ADD COLUMN bean_name TEXT",
    "ALTER TABLE roasts ADD COLUMN profile_name TEXT",
    "ALTER TABLE roasts ADD COLUMN machine_name TEXT",
    "ALTER TABLE roasts ADD COLUMN operator_name TEXT",
    "ALTER TABLE roasts ADD COLUMN batch_number TEXT",
    "ALTER TABLE roasts ADD COLUMN schedule_local_num INTEGER",
    "CREATE INDEX IF NOT EXISTS idx_roasts_schedule_local ON roasts(schedule_local_num)",
    "ALTER TABLE schedules ADD COLUMN roaster_name_snapshot TEXT",
    "ALTER TABLE schedules ADD COLUMN operator_name_snapshot TEXT",
    "ALTER TABLE schedules ADD COLUMN roast_profile_name_snapshot TEXT",
    "ALTER TABLE schedules ADD COLUMN batch_number TEXT",
    // Every column of the roast list, led by its order: the list reads this index alone and
    // never walks the record text's overflow pages, which stand before these columns in a row.
    "CREATE INDEX IF NOT EXISTS idx_roasts_list ON roasts(created_at DESC, local_uuid, "
    "brovika_event_uuid, roast_schedule_id, schedule_local_num, bean_name, profile_name, "
    "machine_name, operator_name, batch_number, total_seconds, green_weight_kg, "
    "roasted_weight_kg, weight_loss_pct, started_at, dropped_at)",
    // The roasts screen's pages, by roast time: the same columns again, so that a page and its
    // filters never read a record either.
    "CREATE INDEX IF NOT EXISTS idx_roasts_started ON roasts(started_at DESC, local_uuid, "
    "brovika_event_uuid, roast_schedule_id, schedule_local_num, bean_name, profile_name, "
    "machine_name, operator_name, batch_number, total_seconds, green_weight_kg, "
    "roasted_weight_kg, weight_loss_pct, dropped_at, created_at)",
    "CREATE INDEX IF NOT EXISTS idx_cup_score ON cuppings(deleted_at, total_score DESC, id DESC)",
    // The schedules not yet in the cloud in their list's order, with every column the schedule
    // screen filters on: a page reads no further than its window, a count no record.
    "CREATE INDEX IF NOT EXISTS idx_schedules_unsynced ON schedules(created_at, local_num DESC, "
    "roast_status, scheduled_date, operator_name_snapshot, roaster_name_snapshot, "
    "roast_profile_name_snapshot, batch_number, bean_name_snapshot, id) WHERE id IS NULL",
};

}  // namespace

// An error in either table step or in the ledger index ends the run at once, while a follow-up's
// error does not. No transaction is opened here, so unless the caller has one open, the statements
// that succeeded stay in the file when a later one fails. The next run finds those objects in
// place and goes on to the one that failed.
Result<void> run_migrations(sqlite3* conn) {
    // SQLite runs the statements of this text one by one and stops at the first that fails. The
    // settings rows stand at its end, after their table. On a new file the INSERT stores version
    // '5' and the UPDATE finds nothing to change; on a file that holds '4' the INSERT is ignored
    // and the UPDATE raises it to '5'. OR IGNORE also keeps whatever _local_num_seq holds by now,
    // where a REPLACE would set it back to -1000 on every run.
    if (auto r = exec(conn, kSchema); !r) return fail(r.error().context("creating schema"));
    // A call of its own gives this table its own error context, so a failure here is not reported
    // as one of the main schema.
    if (auto r = exec(conn, kScheduleTargets); !r)
        return fail(r.error().context("creating schedule_targets"));
    // Each statement gets its own exec because one joined text would stop at the first duplicate
    // column and skip the rest. On a new file the ALTER for weight_state fails, since kSchema has
    // just created that column, while the one for actual_roasted_kg succeeds; on the next run both
    // fail. The order within the array counts: schedule_local_num has to be added before the
    // indexes that name it, so a new column goes above any index that uses it.
    for (const char* sql : kFollowUps) (void)exec(conn, sql);
    // Built over the rows already there when a file first gets it.
    const std::string ledger =
        "CREATE INDEX IF NOT EXISTS idx_inv_tx_schedule ON "
        "inventory_transactions(" +
        std::string(kLedgerSchedule) + ")";
    // This index is checked, unlike the follow-ups, because IF NOT EXISTS already makes a repeat
    // succeed and an error here is a real one. The expression comes from kLedgerSchedule so that
    // the index and the lookups share one spelling. A row whose data is
    // {"schedule_local_uuid":"a"} is indexed under a, and a row holding plain words under NULL.
    // SQLite compares only the index name, so after a change to the expression an existing file
    // would keep the old index; such a change needs a new name or a DROP INDEX first.
    if (auto r = exec(conn, ledger.c_str()); !r)
        return fail(r.error().context("indexing the ledger"));
    return {};
}

}  // namespace brovika::db
