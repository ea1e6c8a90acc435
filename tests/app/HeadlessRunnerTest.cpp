#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct RunResult {
    int status;
    std::string out;
};

RunResult RunHeadless(const std::string& args) {
    std::string cmd = std::string(HEADLESS_PATH) + " " + args + " 2>/dev/null";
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

TEST(HeadlessRunner, ExitStatusAndResultLines) {
    struct Case {
        std::string args;
        int status;
        std::string expectInOut;
    };
    const std::vector<Case> cases = {
        {"--frames 5", 0, "frames: 5"},
        {"--help", 0, "usage:"},
        {"--frames", 2, ""},
        {"--frames -3", 2, ""},
        {"--frames abc", 2, ""},
        {"--no-such-flag", 2, ""},
        {"", 2, ""},
        {"--frames 1 --remote-config", 2, ""},
        {"--frames 1 --remote-config ''", 2, ""},
        {"--frames 1 --remote-config remote.json", 0, "frames: 1"},
    };
    for (const auto& c : cases) {
        RunResult r = RunHeadless(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        if (!c.expectInOut.empty()) {
            EXPECT_NE(r.out.find(c.expectInOut), std::string::npos) << c.args << ": " << r.out;
        }
    }
}

TEST(HeadlessRunner, GivenDataFolderKeepsSettingsAndSavedState) {
    auto dir = std::filesystem::temp_directory_path() / ("headless-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    RunResult r = RunHeadless("--frames 2 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    // The remote settings' source is written with its default: off.
    std::ifstream settings(dir / "settings.json");
    std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"remoteConfigSource\": \"\""), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
