#pragma once
// The floor a list command is measured against: its own SELECT, run on a second connection to
// the same database file and stepped to the end with every column's value read through the
// sqlite3 API, no copies made. A command costs at least this much; the ratio to it is the figure
// that carries over between machines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

namespace brovika::bench {

class SecondConnection {
public:
    explicit SecondConnection(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &conn_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "opening %s: %s\n", file.c_str(), sqlite3_errmsg(conn_));
            std::exit(1);
        }
    }
    ~SecondConnection() { sqlite3_close_v2(conn_); }
    SecondConnection(const SecondConnection&) = delete;
    SecondConnection& operator=(const SecondConnection&) = delete;

    sqlite3* get() const { return conn_; }

    void exec(const std::string& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(conn_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), error ? error : "?");
            std::exit(1);
        }
    }

    // One run of `sql` to its last row, in milliseconds; `text` binds ?1 when given.
    double select_ms(std::string_view sql, const std::string* text = nullptr,
                     std::size_t* rows = nullptr) const {
        const auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
            SQLITE_OK) {
            std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(sql.size()), sql.data(),
                         sqlite3_errmsg(conn_));
            std::exit(1);
        }
        if (text)
            sqlite3_bind_text64(stmt, 1, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        const int columns = sqlite3_column_count(stmt);
        std::size_t n = 0;
        std::size_t touched = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++n;
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                    case SQLITE_INTEGER:
                        touched += static_cast<std::size_t>(sqlite3_column_int64(stmt, i) & 1);
                        break;
                    case SQLITE_FLOAT:
                        touched += sqlite3_column_double(stmt, i) > 0 ? 1 : 0;
                        break;
                    case SQLITE_TEXT:
                        touched += sqlite3_column_text(stmt, i) != nullptr
                                       ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))
                                       : 0;
                        break;
                    default:
                        break;
                }
            }
        }
        sqlite3_finalize(stmt);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (rows) *rows = n;
        sink_ += touched;
        return ms;
    }

    std::vector<double> select_runs(std::string_view sql, int runs,
                                    const std::string* text = nullptr) const {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) ms.push_back(select_ms(sql, text));
        return ms;
    }

private:
    sqlite3* conn_ = nullptr;
    mutable std::size_t sink_ = 0;  // keeps the column reads from being optimised away
};

inline double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[ms.size() / 2];
}

// One line per step with its floor: p50 and p99 of the step, p50 of the floor, and their ratio.
inline void report_floor(const std::string& step, std::vector<double> ms,
                         const std::vector<double>& floor_ms) {
    std::sort(ms.begin(), ms.end());
    const double p99 = ms[static_cast<size_t>(0.99 * static_cast<double>(ms.size() - 1))];
    const double p50 = median(ms);
    const double floor = median(floor_ms);
    std::printf("%-44s calls %5zu   p50 %9.3f ms   p99 %9.3f ms   floor %9.3f ms   x%.2f\n",
                step.c_str(), ms.size(), p50, p99, floor, floor > 0 ? p50 / floor : 0.0);
}

// The largest size a bench takes from its command line, so a typo cannot fill the disk.
inline constexpr int kMaxRows = 100000;

inline int size_argument(int argc, char** argv, int index, int fallback, int least = 100) {
    if (argc <= index) return fallback;
    const int n = std::atoi(argv[index]);
    if (n < least || n > kMaxRows) {
        std::fprintf(stderr, "the size must be between %d and %d\n", least, kMaxRows);
        std::exit(2);
    }
    return n;
}

}  // namespace brovika::bench
