#pragma once
// A real database file in a temporary folder, commands sent through the router with JSON
// arguments, and fixed write stamps: uuids "u1", "u2", ... and a clock the test sets.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/router.hpp"
#include "app/support.hpp"
#include "bridge/runtime.hpp"
#include "bridge/state.hpp"
#include "commands/row.hpp"
#include "db/database.hpp"
#include "db/stamps.hpp"
#include "db/support.hpp"

namespace brovika::testing {

using db::testing::count;
using db::testing::dump;
using db::testing::must_exec;
using db::testing::scalar;

// A text as a JSON string literal, to put texts into argument objects.
inline std::string json_text(const std::string& s) { return commands::json_string(s); }

class Shop {
public:
    Shop() {
        auto conn = db::open_database_file(file());
        if (!conn) throw std::runtime_error(conn.error().detailed());
        db_ = std::make_shared<db::Database>(std::move(*conn));
        states_.manage(db_);
        db::set_stamps(
            {[n = next_] { return "u" + std::to_string(++*n); }, [t = clock_] { return *t; }});
    }
    ~Shop() {
        runtime_.join();
        db::set_stamps(db::system_stamps());
    }
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // "ok: <json>" or "err: <text>"; the next call is sent after the answer.
    std::string call(const std::string& cmd, const std::string& args = "null") {
        Probe probe;
        auto c = probe.call(cmd, args);
        if (!invoke_in(c, env())) return "not found";
        return show(probe.wait());
    }

    // The connection, for the test's own SQL while no command runs.
    sqlite3* conn() const { return db_->lock()->conn(); }
    void exec(const std::string& sql) { must_exec(conn(), sql); }
    std::string text(const std::string& sql) { return scalar(conn(), sql).value_or("NULL"); }
    std::int64_t rows(const std::string& sql) { return count(conn(), sql); }
    std::string snapshot() { return dump(conn()); }

    std::filesystem::path file() const { return dir_.path() / "brovika.sqlite"; }
    void set_clock(std::int64_t ms) { *clock_ = ms; }
    RouterEnv env() { return RouterEnv{&states_, &runtime_, nullptr}; }
    db::Database& database() { return *db_; }

private:
    TempDir dir_;
    std::shared_ptr<db::Database> db_;
    bridge::StateRegistry states_;
    bridge::Runtime runtime_{1, 2};
    std::shared_ptr<int> next_ = std::make_shared<int>(0);
    std::shared_ptr<std::int64_t> clock_ = std::make_shared<std::int64_t>(1000);
};

}  // namespace brovika::testing
