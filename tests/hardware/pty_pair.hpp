#pragma once
// Two pseudo-terminals linked by socat, the stand-in for a serial cable: the connector opens one
// end by its link name, the test plays the device on the other.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace brovika::hardware {

// socat linking two ptys as `dir`/device and `dir`/board; ready once socat says so.
class PtyPair {
public:
    explicit PtyPair(const std::filesystem::path& dir)
        : device_((dir / "device").string()), board_((dir / "board").string()) {
        int err[2];
        if (::pipe(err) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        const std::string a = "pty,raw,echo=0,link=" + device_;
        const std::string b = "pty,raw,echo=0,link=" + board_;
        std::vector<char*> argv{const_cast<char*>("socat"),   const_cast<char*>("-d"),
                                const_cast<char*>("-d"),      const_cast<char*>(a.c_str()),
                                const_cast<char*>(b.c_str()), nullptr};
        const int rc = posix_spawnp(&pid_, "socat", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(err[1]);
        if (rc != 0) {
            ::close(err[0]);
            throw std::runtime_error("socat is needed for the serial tests (scripts/setup)");
        }
        // Both ends exist once socat starts moving data.
        std::string log;
        char buf[512];
        while (log.find("starting data transfer loop") == std::string::npos) {
            const ssize_t n = ::read(err[0], buf, sizeof buf);
            if (n <= 0) break;
            log.append(buf, static_cast<std::size_t>(n));
        }
        ::close(err[0]);  // socat's later messages go nowhere
        if (log.find("starting data transfer loop") == std::string::npos)
            throw std::runtime_error("socat did not start: " + log);
    }
    ~PtyPair() { stop(); }

    // The device goes away: socat closes both masters.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    const std::string& device() const { return device_; }
    const std::string& board() const { return board_; }

private:
    std::string device_;
    std::string board_;
    pid_t pid_ = -1;
};

}  // namespace brovika::hardware
