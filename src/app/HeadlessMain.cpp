// The game without a window: start-up frames for checks and bots, and shots of screens.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/AppSetup.h"
#include "app/GameServices.h"
#include "app/LayoutAuditRun.h"
#include "app/LevelScene.h"
#include "app/ScreenShot.h"
#include "app/TestScreens.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/Ads/AdsSetup.h"
#include "game/etc/DateTime.h"
#include "game/etc/TimeManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nBoot/BootScene.h"
#include "playback/AutoplayRunner.h"
#include "playback/ReplayRunner.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: screwgame-headless [--data-dir DIR] [--remote-config FILE|URL] [--frames N | --autoplay N]\n"
                 "       screwgame-headless [--data-dir DIR] --shot FILE [--level FILE | --screen NAME] [--size WxH]\n"
                 "                          [--after S]\n"
                 "  --data-dir DIR   folder of the saved state, logs and settings (default: a\n"
                 "                   temporary folder removed at exit)\n"
                 "  --assets DIR     the game's assets (default: assets/ beside the executable,\n"
                 "                   the installed share folder, or the source tree's)\n"
                 "  --remote-config FILE|URL\n"
                 "                   remote settings from a JSON file or an http(s) URL for this\n"
                 "                   run (overrides remoteConfigSource in settings.json)\n"
                 "  --frames N       boot the game and run N frames, then exit\n"
                 "  --autoplay N     boot the game and play N levels through its screens with the\n"
                 "                   level studio's solver as the player; a line per level\n"
                 "  --seed N         with --autoplay: seed every random draw, so one seed gives\n"
                 "                   the same run\n"
                 "  --start-time ISO with --autoplay: the calendar starts there (UTC, e.g.\n"
                 "                   2025-03-03T06:00:00Z) and follows game time\n"
                 "  --time-per-home S\n"
                 "                   with --start-time: the calendar jumps S seconds at each home visit\n"
                 "  --level FILE --replay FILE\n"
                 "                   play a replay on a level and print its outcome\n"
                 "  --shot FILE      draw one frame offscreen to a PNG file\n"
                 "  --level FILE     what --shot draws: this level as the window shows it\n"
                 "  --screen NAME    or a test screen: test (default), sprites or busy; or boot:\n"
                 "                   the game booted from the data folder, after --frames N;\n"
                 "                   shop: the game booted to home with the shop open\n"
                 "  --size WxH       the shot's size in pixels (default 1080x1920)\n"
                 "  --after S        play S more seconds of game time before drawing (0 to 600)\n"
                 "  --world-time     fetch the time from world_time_url in settings.json once, print\n"
                 "                   the line it logs, and exit (1 when it failed or is off)\n"
                 "  --lang L         with --shot or --audit-layout: the language shown (English,\n"
                 "                   German, Russian, Japanese, French, Polish, Spanish, Italian)\n"
                 "  --audit-layout   stage every shot screen in every language at 1080x1920,\n"
                 "                   1536x2048 and 1080x2520 and report text that overflows or runs\n"
                 "                   off screen, covered buttons, missing sprites and text keys;\n"
                 "                   exit 1 when anything is found (--lang L, --screen NAME: only those)\n"
                 "  --list-screens   the screens --audit-layout stages, one a line\n"
                 "  --help           show this text\n");
}

// Accepts a decimal number that fills the text to its end: "12" gives 12, while "12x" and "-3" are
// refused. On refusal `out` keeps its old value, so a default set by the caller survives.
bool ParseCount(const char* text, long& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

// Runs in stages: read the arguments, refuse combinations that don't fit, choose the assets, set
// up calendar and random seed, open the services, then run a single mode and return its status.
// The layout audit branches off before the calendar and services. Status 2 stands for wrong
// arguments or assets that could not be chosen; 1 is returned when the services can't open.
int main(int argc, char** argv) {
    // -1 means the option was not given. Zero can't serve for that, because --frames 0 is a valid
    // request to boot and run no frame.
    long frames = -1;
    long autoplay = -1;
    std::string dataDir, assetsDir;
    std::string levelFile, replayFile;
    std::string remoteConfig;
    app::ShotOptions shot;
    // These record that an option was typed, since the values in `shot` have defaults and can't
    // tell a given one from an untouched one.
    bool screenGiven = false, sizeGiven = false, afterGiven = false;
    std::optional<uint32_t> seed;
    std::optional<etc::DateTime> startTime;
    double timePerHome = -1;
    bool worldTime = false;
    bool auditLayout = false;
    std::string language;
    // An option that takes a value also tests i + 1 < argc. As the last argument it fails that
    // test and falls through to the final branch, which reports it as incomplete.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (a == "--world-time") {
            worldTime = true;
        } else if (a == "--frames" && i + 1 < argc) {
            if (!ParseCount(argv[++i], frames)) {
                std::fprintf(stderr, "screwgame-headless: --frames needs a whole number >= 0, got '%s'\n", argv[i]);
                return 2;
            }
        } else if (a == "--autoplay" && i + 1 < argc) {
            if (!ParseCount(argv[++i], autoplay) || autoplay < 1) {
                std::fprintf(stderr, "screwgame-headless: --autoplay needs a whole number >= 1, got '%s'\n", argv[i]);
                return 2;
            }
        } else if (a == "--seed" && i + 1 < argc) {
            long v = 0;
            // The upper bound is the largest 32-bit value, so the cast below loses nothing.
            if (!ParseCount(argv[++i], v) || v > 0xFFFFFFFFL) {
                std::fprintf(stderr, "screwgame-headless: --seed needs a whole number 0..4294967295, got '%s'\n",
                             argv[i]);
                return 2;
            }
            seed = static_cast<uint32_t>(v);
        } else if (a == "--start-time" && i + 1 < argc) {
            startTime = etc::DateTimeText::Parse(argv[++i]);
            if (!startTime) {
                std::fprintf(stderr,
                             "screwgame-headless: --start-time needs a UTC time like 2025-03-03T06:00:00Z, got '%s'\n",
                             argv[i]);
                return 2;
            }
        } else if (a == "--time-per-home" && i + 1 < argc) {
            char* end = nullptr;
            timePerHome = std::strtod(argv[++i], &end);
            // The range is written as a negated "inside" test so that NaN, which strtod can parse,
            // is refused too: each comparison with NaN is false. The upper limit is 30 days of
            // 86400 seconds, the 2592000 in the message.
            if (!end || *end != '\0' || !(timePerHome >= 0 && timePerHome <= 30.0 * 86400)) {
                std::fprintf(stderr, "screwgame-headless: --time-per-home needs seconds from 0 to 2592000, got '%s'\n",
                             argv[i]);
                return 2;
            }
        } else if (a == "--level" && i + 1 < argc) {
            levelFile = argv[++i];
        } else if (a == "--replay" && i + 1 < argc) {
            replayFile = argv[++i];
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--assets" && i + 1 < argc) {
            assetsDir = argv[++i];
        } else if (a == "--remote-config" && i + 1 < argc) {
            remoteConfig = argv[++i];
            // Refused here because ServiceOptions reads an empty source as no override, and the
            // option would be dropped silently.
            if (remoteConfig.empty()) {
                std::fprintf(stderr, "screwgame-headless: --remote-config needs a JSON file or an http(s) URL\n");
                return 2;
            }
        } else if (a == "--shot" && i + 1 < argc) {
            shot.file = argv[++i];
        } else if (a == "--screen" && i + 1 < argc) {
            shot.screen = argv[++i];
            screenGiven = true;
            // Checked while parsing, so a misspelt screen is reported before any folder is made or
            // the game is booted.
            if (!app::IsTestScreen(shot.screen)) {
                std::fprintf(stderr, "screwgame-headless: no screen named '%s' (test, sprites, busy, boot, shop)\n",
                             argv[i]);
                return 2;
            }
        } else if (a == "--audit-layout") {
            auditLayout = true;
        } else if (a == "--list-screens") {
            for (const std::string& name : app::AuditedScreenNames())
                std::printf("%s\n", name.c_str());
            return 0;
        } else if (a == "--lang" && i + 1 < argc) {
            language = argv[++i];
            const auto& all = nLocalization::LocalizationController::ListLanguages();
            // The name must match a listed language exactly, capital letter included: "German"
            // passes, "german" does not.
            if (std::find(all.begin(), all.end(), language) == all.end()) {
                std::fprintf(stderr,
                             "screwgame-headless: no language named '%s' (English, German, Russian, Japanese, "
                             "French, Polish, Spanish, Italian)\n",
                             argv[i]);
                return 2;
            }
        } else if (a == "--after" && i + 1 < argc) {
            afterGiven = true;
            char* end = nullptr;
            shot.after = std::strtod(argv[++i], &end);
            // Negated for the same reason as --time-per-home: NaN must not pass as a number of
            // seconds.
            if (!end || *end != '\0' || !(shot.after >= 0 && shot.after <= 600)) {
                std::fprintf(stderr, "screwgame-headless: --after needs seconds from 0 to 600, got '%s'\n", argv[i]);
                return 2;
            }
        } else if (a == "--size" && i + 1 < argc) {
            sizeGiven = true;
            if (!app::ParseShotSize(argv[++i], shot.width, shot.height)) {
                std::fprintf(stderr, "screwgame-headless: --size needs WxH (16 to 8192 each), got '%s'\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "screwgame-headless: unknown or incomplete argument '%s'\n", a.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    // --level serves both replays and shots, so the replay file alone decides whether this is a
    // replay.
    const bool replay = !replayFile.empty();
    if (replay && levelFile.empty()) {
        std::fprintf(stderr, "screwgame-headless: --level and --replay go together\n");
        return 2;
    }
    if (replay && !shot.file.empty()) {
        std::fprintf(stderr, "screwgame-headless: give --replay or --shot, not both\n");
        return 2;
    }
    // Handled before the checks below, which would refuse --lang or --screen without --shot
    // although the audit accepts both.
    if (auditLayout) {
        if (frames >= 0 || autoplay > 0 || replay || !shot.file.empty() || !levelFile.empty() || sizeGiven ||
            afterGiven || seed || startTime || timePerHome >= 0) {
            std::fprintf(stderr,
                         "screwgame-headless: --audit-layout takes only --lang L, --screen NAME and --assets DIR\n");
            return 2;
        }
        // The audit opens and closes services of its own for each screen, so it needs the assets
        // but none of the set-up further down.
        if (!app::ChooseAssets(assetsDir, argv[0], "screwgame-headless")) return 2;
        app::LayoutAuditOptions audit;
        // A list left empty means every language or every audited screen; an option given here
        // narrows it to one.
        if (!language.empty()) audit.languages = {language};
        if (screenGiven) audit.screens = {shot.screen};
        return app::RunLayoutAudit(audit);
    }
    if (!language.empty() && shot.file.empty()) {
        std::fprintf(stderr, "screwgame-headless: --lang goes with --shot FILE or --audit-layout\n");
        return 2;
    }
    shot.language = language;
    // With --replay the level belongs to the replay runner, so shot.level is filled only when a
    // picture was asked for.
    if (!shot.file.empty()) shot.level = levelFile;
    if ((screenGiven || sizeGiven || afterGiven) && shot.file.empty()) {
        std::fprintf(stderr, "screwgame-headless: --screen, --size and --after go with --shot FILE\n");
        return 2;
    }
    if (!levelFile.empty() && !replay && shot.file.empty()) {
        std::fprintf(stderr, "screwgame-headless: --level goes with --replay FILE or --shot FILE\n");
        return 2;
    }
    // shot.level is tested rather than levelFile, so this must come after the assignment above.
    if (screenGiven && !shot.level.empty()) {
        std::fprintf(stderr, "screwgame-headless: give --level or --screen, not both\n");
        return 2;
    }
    if (autoplay > 0 && (frames >= 0 || replay || !shot.file.empty() || !levelFile.empty())) {
        std::fprintf(stderr,
                     "screwgame-headless: --autoplay goes alone (with --data-dir, --assets and --remote-config)\n");
        return 2;
    }
    // Autoplay is either -1 or at least 1, since parsing refuses 0, so a negative value means it
    // was not given.
    if ((seed || startTime || timePerHome >= 0) && autoplay < 0) {
        std::fprintf(stderr, "screwgame-headless: --seed, --start-time and --time-per-home go with --autoplay N\n");
        return 2;
    }
    // Without a start time the autoplay options receive no calendar, so there would be nothing for
    // the jumps to move.
    if (timePerHome >= 0 && !startTime) {
        std::fprintf(stderr, "screwgame-headless: --time-per-home needs --start-time\n");
        return 2;
    }
    if (worldTime && (frames >= 0 || replay || !shot.file.empty() || autoplay > 0 || !levelFile.empty())) {
        std::fprintf(stderr, "screwgame-headless: --world-time goes alone (with --data-dir)\n");
        return 2;
    }
    // After this check, a run that reaches the frame loop at the end of main has a frame count of
    // 0 or more, because the other modes have returned by then.
    if (frames < 0 && shot.file.empty() && !replay && autoplay < 0 && !worldTime) {
        std::fprintf(
            stderr, "screwgame-headless: nothing to do; give --frames N, --autoplay N, --shot FILE or --replay FILE\n");
        PrintUsage(stderr);
        return 2;
    }

    if (!app::ChooseAssets(assetsDir, argv[0], "screwgame-headless")) return 2;

    // Installed before the data folder opens, so the install record and the first
    // active time are written on the run's own calendar.
    engine::ManualCalendar calendar;
    // The clock holds only a pointer to `calendar`. It is declared in main ahead of the services
    // scope, so it outlives the closing of the services.
    if (startTime) {
        // The parsed time and the engine's clock may count in different units; the cast converts
        // to the engine's.
        calendar.Set(std::chrono::time_point_cast<engine::UtcTime::duration>(*startTime));
        engine::Clock::SetCalendar(&calendar);
    }
    // Seeded before the services open, so a draw made while opening or booting already comes from
    // the seed.
    if (seed) app::SeedRandomStreams(*seed);

    // A bot's run must never touch a player's saved game: without --data-dir it uses a fresh folder.
    app::ServiceOptions services;
    // The second field marks the folder as temporary. With --data-dir saves this is {"saves",
    // false} and the folder stays; without the option it is {"", true}, the next line fills in a
    // fresh path, and closing deletes it.
    services.folder = {dataDir, dataDir.empty()};
    if (services.folder.temporary) services.folder.path = app::MakeTemporaryDataFolder();
    services.remoteConfig = remoteConfig;
    // Declared before Open so that each return below closes the services. Paths that close them
    // explicitly make the later call from the destructor do nothing.
    app::GameServicesScope servicesScope;
    if (!app::GameServices::Open(services)) return 1;

    if (worldTime) {
        std::optional<std::string> line = etc::TimeManager::GetInternetTimeBlocking();
        std::printf("world_time: %s\n", line ? line->c_str() : "off (world_time_url is empty)");
        app::GameServices::Close();
        // Success is judged by the line's beginning: only one starting with "Current time" gives
        // 0. Any other line, or no line because the setting is off, gives 1.
        return line && line->rfind("Current time", 0) == 0 ? 0 : 1;
    }

    if (!shot.file.empty()) {
        // An explicit count replaces the shot's default, and 0 is a count too.
        if (frames >= 0) shot.frames = frames;
        int status = app::RunShot(shot);
        app::GameServices::Close();
        return status;
    }

    if (autoplay > 0) {
        playback::AutoplayOptions options;
        options.levels = autoplay;
        options.dressGameScene = app::InstallGameSceneDressing;
        // Passed only with --start-time; otherwise the run keeps the option's default and no
        // manual calendar is driven.
        if (startTime) options.calendar = &calendar;
        // Turns the -1 of an option not given into 0, so home visits add no jump.
        options.timePerHome = std::max(0.0, timePerHome);
        int status = playback::AutoplayRunner::Run(options);
        app::GameServices::Close();
        // The clock must let go of the pointer before `calendar` goes out of scope at the return.
        engine::Clock::SetCalendar(nullptr);
        return status;
    }

    using namespace engine;
    // Frames are stepped at 60 per second on a manual wall clock, so a run is repeatable.
    ManualWallClock wall;
    // Set before the reset, so that whatever the runtime reads from the clock while starting is
    // already manual time.
    Clock::SetWallClock(&wall);
    Runtime::Reset();
    if (replay) {
        // A replay doesn't go through BootScene::Start. It loads a scene holding a single object
        // and initialises the persistent data itself, then the runner takes the level and replay
        // files.
        SceneManager::RegisterScene("Boot", [] { GameObject::Create("Boot"); });
        SceneManager::LoadScene("Boot");
        nGame::nData::PersistentData::Init();
        // The code is copied out first, since the runtime and services are torn down before it is
        // returned.
        int code = playback::ReplayRunner::Run(levelFile, replayFile).exitCode;
        Runtime::Reset();
        // `wall` is declared after the services scope and is destroyed before it, so the clock is
        // detached and the services closed by hand while `wall` still exists.
        Clock::SetWallClock(nullptr);
        app::GameServices::Close();
        return code;
    }
    // The same start-up as the window's: the boot scene, the loading screen, then home or level 1.
    nUI::nBoot::BootScene::Start();
    const double dt = 1.0 / 60.0;
    // Clock and runtime move by the same step, so game time and wall time stay together: 600
    // frames are 10 seconds however long the machine takes.
    for (long f = 0; f < frames; ++f) {
        wall.Advance(dt);
        Runtime::Get().Step(dt);
    }
    // Sent while the services are still installed, so whatever runs on quit can still reach the
    // saved store.
    Runtime::Get().SendApplicationQuit();
    std::printf("frames: %ld\n", frames);
    // GameServices::Close uninstalls the ads again, so Uninstall has to accept a second call. Here
    // it runs before the runtime is reset.
    Ads::AdsSetup::Uninstall();
    Runtime::Reset();
    Clock::SetWallClock(nullptr);
    app::GameServices::Close();
    return 0;
}
