/*
 * Audits the layout of the shot screens by staging each one in every requested language at three
 * sizes and printing what is wrong with it. Each combination gets a new temporary folder and its
 * own opening and closing of the services, so no saved state passes from one to the next. The
 * shot's inspect callback does the checking while the screen is up, drops findings on the allowed
 * list and counts the others. The exit status joins that count with a flag for screens that could
 * not be staged.
 */
#include "app/LayoutAuditRun.h"

#include <cstdio>
#include <filesystem>

#include "app/AppSetup.h"
#include "app/FeatureShots.h"
#include "app/GameServices.h"
#include "app/IceQuestShots.h"
#include "app/MissionShots.h"
#include "app/PopupShots.h"
#include "app/RaceShots.h"
#include "app/ScreenShot.h"
#include "app/TestScreens.h"
#include "game/etc/LayoutAudit.h"
#include "game/nLocalization/LocalizationController.h"

namespace app {

namespace {

struct ShotSize {
    int width, height;
};
// A phone, a tablet (4:3) and a tall phone (21:9).
constexpr ShotSize SIZES[] = {{1080, 1920}, {1536, 2048}, {1080, 2520}};

// Screens that are not a player's: the drawer's benchmark.
bool Skipped(const std::string& screen) {
    return screen == "busy";
}

// Findings looked at and judged fine, each with why. Match by screen ("" for any), object and problem.
struct Allowance {
    const char* screen;
    const char* object;
    const char* problem;
    const char* reason;
};
// The object and problem texts are fragments, so one entry can cover several objects, such as each
// remote value's input field.
const std::vector<Allowance> ALLOWED = {
    {"test", "Canvas/Button ", "shows the English text of",
     "the drawer's test screen writes its captions in English; its panel of every language is what it checks"},
    {"cheat_remote", "/RowInput/InputField/Text", "text cut short with an ellipsis",
     "a remote value is one long record; its field shows the start and the developer edits it in place"},
};

// An entry applies only when its three parts match: the screen's whole name, unless left empty,
// and the object and problem as substrings.
bool Allowed(const std::string& screen, const etc::LayoutAudit::Finding& f) {
    for (const Allowance& a : ALLOWED) {
        if (*a.screen && screen != a.screen) continue;
        if (f.object.find(a.object) == std::string::npos || f.problem.find(a.problem) == std::string::npos) continue;
        return true;
    }
    return false;
}

}  // namespace

// The order here is the order of the audit and of --list-screens. Names are joined without
// removing duplicates, so a name found in two lists would be staged twice.
std::vector<std::string> AuditedScreenNames() {
    std::vector<std::string> names;
    for (const std::string& n : TestScreenNames())
        if (!Skipped(n)) names.push_back(n);
    for (const RaceShot& r : RaceShots())
        names.push_back(r.name);
    for (const RaceShot& r : IceQuestShots())
        names.push_back(r.name);
    for (const RaceShot& r : MissionShots())
        names.push_back(r.name);
    for (const std::string& n : FeatureShotNames())
        names.push_back(n);
    for (const std::string& n : PopupShotNames())
        names.push_back(n);
    for (const std::string& n : LevelShotNames())
        names.push_back(n);
    return names;
}

int RunLayoutAudit(const LayoutAuditOptions& options) {
    const std::vector<std::string> languages =
        options.languages.empty() ? nLocalization::LocalizationController::ListLanguages() : options.languages;
    const std::vector<std::string> screens = options.screens.empty() ? AuditedScreenNames() : options.screens;
    // `runs` counts combinations, not distinct screens: one screen in 8 languages at 3 sizes adds
    // 24 to the figure printed as screens.
    long runs = 0, findings = 0;
    bool failed = false;
    for (const std::string& screen : screens) {
        for (const std::string& language : languages) {
            for (const ShotSize& size : SIZES) {
                // Each screen starts from a fresh saved game, as its shot does.
                ServiceOptions services;
                services.folder = {MakeTemporaryDataFolder(), true};
                // Ends the whole audit without a summary line, since a folder that can't be used
                // would most likely fail the next combination too.
                if (!GameServices::Open(services)) return 1;
                ShotOptions shot;
                shot.screen = screen;
                shot.width = size.width;
                shot.height = size.height;
                shot.language = language;
                // Misses from before the screen (another screen's) are not this one's.
                nLocalization::LocalizationController::Table().TakeMisses();
                const std::string where = screen + ":" + language + ":" + std::to_string(size.width) + "x" +
                                          std::to_string(size.height) + ":";
                // Captures this pass's locals by reference, so the callback must not be kept
                // beyond the RunShot call below.
                shot.inspect = [&](int w, int h) {
                    const std::string shown = nLocalization::LocalizationController::CurrentLanguage();
                    // A screen in the wrong language is itself a finding; the inspection still
                    // goes on, so its layout problems are reported as well.
                    if (shown != language) {
                        std::printf("layout: %s: the screen shows %s\n", where.c_str(), shown.c_str());
                        ++findings;
                    }
                    for (const auto& f : etc::LayoutAudit::Inspect({static_cast<float>(w), static_cast<float>(h)})) {
                        if (Allowed(screen, f)) continue;
                        std::printf("layout: %s%s: %s\n", where.c_str(), f.object.c_str(), f.problem.c_str());
                        ++findings;
                    }
                    // Zero even when something was found: findings have their own counter, and a
                    // non-zero status from RunShot is reported as a staging failure.
                    return 0;
                };
                if (RunShot(shot) != 0) {
                    std::printf("layout: %s: the screen could not be staged\n", where.c_str());
                    // One failed screen doesn't stop the rest; the flag makes the final status 1
                    // even when there are no findings.
                    failed = true;
                }
                std::fflush(stdout);
                // Closed before the next pass makes its folder, which also deletes this pass's
                // temporary one.
                GameServices::Close();
                ++runs;
            }
        }
    }
    std::printf("audit-layout: screens=%ld findings=%ld\n", runs, findings);
    return failed || findings > 0 ? 1 : 0;
}

}  // namespace app
