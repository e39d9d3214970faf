#pragma once
// Calls commands through the real router, on the database strand, with JSON arguments, against a
// database file, and takes the time from sending each call to its answer.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/router.hpp"
#include "bridge/answer_buffer.hpp"
#include "bridge/invoke.hpp"
#include "bridge/runtime.hpp"
#include "bridge/state.hpp"
#include "db/database.hpp"

namespace brovika::bench {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = tmpl;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class RouterBench {
public:
    explicit RouterBench(const std::filesystem::path& file) {
        auto conn = db::open_database_file(file);
        if (!conn) {
            std::fprintf(stderr, "%s\n", conn.error().detailed().c_str());
            std::exit(1);
        }
        states_.manage(std::make_shared<db::Database>(std::move(*conn)));
    }
    ~RouterBench() { runtime_.join(); }
    RouterBench(const RouterBench&) = delete;
    RouterBench& operator=(const RouterBench&) = delete;

    // The answer's text and the call's time in milliseconds; a failure stops the bench.
    std::pair<std::string, double> call(const std::string& cmd, std::string args) {
        auto answer = std::make_shared<Answer>();
        bridge::Invoke c;
        c.cmd = cmd;
        c.args_json = std::move(args);
        c.responder = bridge::Responder([answer](bridge::Answer a) {
            std::lock_guard lock(answer->mutex);
            answer->done = true;
            answer->ok = a.ok;
            answer->text = std::move(a.text);
            answer->cv.notify_all();
        });
        const auto start = Clock::now();
        invoke_in(c, RouterEnv{&states_, &runtime_, nullptr});
        std::unique_lock lock(answer->mutex);
        answer->cv.wait(lock, [&] { return answer->done; });
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!answer->ok) {
            std::fprintf(stderr, "%s failed: %s\n", cmd.c_str(), answer->text.c_str());
            std::exit(1);
        }
        return {std::move(answer->text), ms};
    }

    // A list without arguments, called as the window calls it: its text is given back once
    // read, as the shell gives a sent answer's text back (bridge/answer_buffer.hpp). The text's
    // size and the call's time.
    std::pair<std::size_t, double> call_list(const std::string& cmd) {
        auto [text, ms] = call(cmd, "null");
        const std::size_t size = text.size();
        bridge::keep_answer_buffer(std::move(text));
        return {size, ms};
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Answer {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        bool ok = false;
        std::string text;
    };

    bridge::StateRegistry states_;
    bridge::Runtime runtime_{1, 2};
};

// One line per step: the number of calls, p50 and p99 in milliseconds.
inline void report(const char* step, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    std::printf("%-44s calls %5zu   p50 %9.3f ms   p99 %9.3f ms\n", step, ms.size(), at(0.5),
                at(0.99));
}

}  // namespace brovika::bench
