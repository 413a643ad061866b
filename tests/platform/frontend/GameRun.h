#pragma once
// Runs the built merge-game executable as a tester would, in a private folder per test.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace frontend_test {

struct RunResult {
    int status;  ///< exit status; -1 when the game died of a signal or was killed for hanging
    std::string output;
};

/// Runs merge-game with the arguments (stdout and stderr together). `prefix` goes before the
/// program (environment changes, setpriv). A run that outlives `timeoutSeconds` is killed.
inline RunResult RunGame(const std::string& args, const std::string& prefix = "", int timeoutSeconds = 100) {
    std::string cmd = "timeout -s KILL " + std::to_string(timeoutSeconds) + " " + prefix + " " +
                      std::string(QUORVIN_BIN_DIR) + "/merge-game " + args + " 2>&1";
    RunResult r{-1, ""};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    int raw = pclose(pipe);
    // timeout reports a killed program as 128 + the signal.
    r.status = WIFEXITED(raw) && WEXITSTATUS(raw) < 124 ? WEXITSTATUS(raw) : -1;
    return r;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quorvin-run-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir;
};

}  // namespace frontend_test
