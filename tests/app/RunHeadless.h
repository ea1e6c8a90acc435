#pragma once
// Runs the headless executable as a separate process, as CI and bots do, and
// collects its standard output and exit status (standard error is dropped).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace apptest {

struct RunResult {
    int status;
    std::string out;
};

// `env` is prepended to the command line (e.g. "SDL_VIDEODRIVER=dummy").
inline RunResult RunProgram(const std::string& program, const std::string& args, const std::string& env = "") {
    std::string cmd = (env.empty() ? "" : env + " ") + program + " " + args + " 2>/dev/null";
    RunResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p))
        r.out += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline RunResult RunHeadless(const std::string& args, const std::string& env = "") {
    return RunProgram(HEADLESS_PATH, args, env);
}

}  // namespace apptest
