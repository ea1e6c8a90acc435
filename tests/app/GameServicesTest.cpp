// Every mode of the headless runner starts on the services the one builder
// makes (the window's main calls the same builder with its opener and mixer).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunHeadless.h"

namespace {

namespace fs = std::filesystem;

// Matches do not overlap, because the search resumes past the whole of the last one: "aa" is
// counted once in "aaa". The part must not be empty, or the search would stay at one position and
// the loop would not end.
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(GameServices, EveryHeadlessModeStartsThroughTheOneBuilder) {
    const char* env = std::getenv("SCREW_TEST_DATA");
    const fs::path data = env ? fs::path(env) : fs::path("tests/data");
    // These paths go through a shell, so the single quotes keep one with spaces together as one
    // argument.
    const std::string level = "'" + (data / "levels" / "play" / "bomb-win.json").string() + "'";
    const std::string replay = "'" + (data / "replays" / "bomb-win.json").string() + "'";
    const fs::path shot = fs::temp_directory_path() / ("services-" + std::to_string(::getpid()) + ".png");
    struct Mode {
        const char* name;
        std::string args;
    } modes[] = {
        {"frames", "--frames 3"},
        {"a shot of a screen", "--shot '" + shot.string() + "' --screen test"},
        {"a shot of the booted game", "--shot '" + shot.string() + "' --screen boot"},
        {"a replay", "--level " + level + " --replay " + replay},
        {"autoplay", "--autoplay 1 --seed 1"},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        // The folder has the same name for every mode, since the process id does not change.
        // Clearing it first is what makes each mode start without the files of the one before.
        const fs::path dir = fs::temp_directory_path() / ("services-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The runner's log goes to standard error: merge it into what is read.
        apptest::RunResult r =
            apptest::RunProgram("sh -c '\"$0\" \"$@\" 2>&1' " HEADLESS_PATH,
                                m.args + " --data-dir '" + dir.string() + "'", "ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(r.status, 0) << r.out;
        // Exactly one line is wanted: none would mean the mode went round the builder, two that it
        // installed the services twice.
        EXPECT_EQ(CountOf(r.out, "services: installed over the data folder " + dir.string()), 1) << r.out;
        EXPECT_EQ(CountOf(r.out, "service installed"), 0) << "no service is read before the builder ran";
        EXPECT_TRUE(fs::exists(dir / "settings.json"));
        EXPECT_TRUE(fs::exists(dir / "install.json"));
        fs::remove_all(dir);
    }
    // Both shot modes write this one file, so it is removed only after the loop.
    fs::remove(shot);
}

}  // namespace
