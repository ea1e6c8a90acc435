/*
 * Runs the headless executable as a child process and checks what its caller can observe: the exit
 * status, the printed lines, the files left in the data folder and the pictures it draws. Each
 * test builds a command line, hands it to RunHeadless and compares the result, so no game code
 * runs inside the test process. The command passes through a shell, which is why paths with spaces
 * are quoted and settings for the environment can be put in front. Temporary folders carry the
 * process id to keep test processes running side by side apart.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "RunHeadless.h"

namespace {

using apptest::RunHeadless;
using apptest::RunResult;

TEST(HeadlessRunner, ExitStatusAndResultLines) {
    struct Case {
        std::string args;
        // A run that is accepted gives 0 and a refused command line gives 2. RunHeadless reports
        // -1 for a process ended by a signal, so a crash cannot pass for a refusal.
        int status;
        // Text that standard output must contain. It is empty where only the status counts, as for
        // the refused command lines.
        std::string expectInOut;
    };
    // The refused rows cover a missing value, a value out of range, an unknown flag and flags that
    // do not go together. A pair of quotes reaches the program as an empty argument, which is a
    // different case from no argument at all.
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
        {"--screen test", 2, ""},
        {"--shot x.png --screen nowhere", 2, ""},
        {"--shot x.png --size 100", 2, ""},
        {"--shot x.png --size 0x100", 2, ""},
        {"--shot x.png --level a.json --screen test", 2, ""},
        {"--shot x.png --level /no/such/level.json", 2, ""},
        {"--frames 1 --assets /no/such/folder", 2, ""},
        {"--frames 1 --assets", 2, ""},
        {"--frames 1 --assets '" SCREW_ASSET_ROOT "'", 0, "frames: 1"},
        {"--frames 1 --after 2", 2, ""},
        {"--shot x.png --after -1", 2, ""},
        {"--shot x.png --after soon", 2, ""},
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
    // Process ids are reused, so a folder left by an interrupted run could otherwise supply the
    // files this test expects the runner to create.
    std::filesystem::remove_all(dir);
    RunResult r = RunHeadless("--frames 2 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    // The remote settings' source is written with its default: off.
    std::ifstream settings(dir / "settings.json");
    // The extra parentheses round the first iterator keep this from being read as the declaration
    // of a function.
    std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    // The match includes the space after the colon, so it depends on how the settings file is
    // formatted as well as on the value.
    EXPECT_NE(text.find("\"remoteConfigSource\": \"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"developer_password\""), std::string::npos) << "every declared key, from the first run on";
    std::filesystem::remove_all(dir);
}

// The system's font and GL libraries keep allocations for the process's life,
// so shots run with the leak checker off.
TEST(HeadlessRunner, ShotsOfScreensAndLevels) {
    auto dir = std::filesystem::temp_directory_path() / ("headless-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Without the variable the path is relative, so the test must then be started from the folder
    // that holds tests/data.
    const std::string data = std::getenv("SCREW_TEST_DATA") ? std::getenv("SCREW_TEST_DATA") : "tests/data";
    // The level's file name contains a space, so its path needs the quotes. The last two rows
    // differ only in the file written and in --after.
    const std::vector<std::pair<std::string, std::string>> shots = {
        {"test.png", "--screen test --size 270x480"},
        {"level.png", "--level '" + data + "/levels/level 1.json' --size 270x480"},
        {"later.png", "--level '" + data + "/levels/level 1.json' --size 270x480 --after 1.5"},
    };
    for (const auto& [file, args] : shots) {
        std::string png = (dir / file).string();
        RunResult r =
            RunHeadless("--shot '" + png + "' " + args, "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen");
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_NE(r.out.find("shot: "), std::string::npos) << r.out;
        std::ifstream in(png, std::ios::binary);
        // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips
        // the first byte. The zeros make a missing or short file fail the check instead of
        // comparing unset memory.
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << args;
    }
    std::filesystem::remove_all(dir);
}

// The looks are random in the game; a shot of the same level with the same command is the same file.
TEST(HeadlessRunner, AShotIsTheSameFileEveryRun) {
    auto dir = std::filesystem::temp_directory_path() / ("headless-same-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string data = std::getenv("SCREW_TEST_DATA") ? std::getenv("SCREW_TEST_DATA") : "tests/data";
    // Takes one shot and returns the bytes of its file. The two calls use different names, so the
    // second cannot pass by reading the picture of the first.
    auto shoot = [&](const std::string& file) {
        std::string png = (dir / file).string();
        RunResult r = RunHeadless("--shot '" + png + "' --level '" + data + "/levels/level 1.json' --size 270x480",
                                  "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen");
        EXPECT_EQ(r.status, 0);
        std::ifstream in(png, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = shoot("a.png");
    // Two missing files would both read as empty strings and compare equal, so the first must have
    // content.
    EXPECT_FALSE(first.empty());
    // Comparing inside EXPECT_TRUE keeps the binary contents of both pictures out of a failure
    // message.
    EXPECT_TRUE(first == shoot("b.png")) << "two runs of one shot drew different pictures";
    std::filesystem::remove_all(dir);
}

}  // namespace
