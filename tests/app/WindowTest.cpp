// The window executable where there is nothing to show it on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunHeadless.h"

TEST(Window, WithNoDisplayItSaysSoAndExitsTwoInsteadOfRunningUnseen) {
    const std::string data = (std::filesystem::temp_directory_path() / "screwgame-window-test").string();
    struct Case {
        const char* name;
        std::string env;
    } cases[] = {
        {"no display at all", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
        {"a driver that draws nowhere", "env SDL_VIDEODRIVER=offscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The time limit turns the old behaviour (running on, unseen) into a failure rather than a hang.
        apptest::RunResult r = apptest::RunProgram("timeout 60 " WINDOW_PATH, "--data-dir '" + data + "'",
                                                   c.env + " ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(r.status, 2);
    }
    std::filesystem::remove_all(data);
}
