#include "app/ScreenShot.h"

#include "app/RaceShots.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "app/AppSetup.h"
#include "app/FeatureShots.h"
#include "app/LevelScene.h"
#include "app/PopupShots.h"
#include "app/SaleShots.h"
#include "app/TestScreens.h"
#include "app/TournamentShots.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nCollection/PopupOpenCardPack.h"
#include "game/nGame/nDailyReward/PopupDailyReward.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nExtraEvent/ExtraEventManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/PopupShop.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "game/nUI/nPopup/PopupLose.h"

namespace app {

namespace {
constexpr uint32_t SHOT_SEED = 1;

// A player past the unlock level with a streak of 6 (best 9, the first chest claimed), or one who only previews it.
void ShotWinStreakState(bool unlocked) {
    using nGame::nData::PersistentData;
    nGame::nRemoteConfig::RemoteConfigControl::win_streak_active = 1;
    PersistentData::Init();
    PersistentData::SessionCount().SetValue(3);
    PersistentData::PlayingLevel().SetValue(unlocked ? 30 : 15);
    PersistentData::WinStreak().SetValue(unlocked ? 6 : 0);
    PersistentData::WinStreakMax().SetValue(unlocked ? 9 : 0);
    PersistentData::WinStreakChestOpened().SetValue(unlocked ? 1 << 1 : 0);
    PersistentData::ShowWinStreakToday().SetValue(false);
    PersistentData::WinStreakEndDate().SetValue(nGame::nData::Text{"2025-03-14T23:59:59Z"});
}

// The popup climbing from streak 3, the locked icon on home, or the give-up page with the draining bar.
void ShotWinStreakShow(const std::string& screen) {
    nGame::nRemoteConfig::RemoteConfigControl::win_streak_active = 1;
    auto* manager = KRV::Winstreak::WinstreakManager::Instance();
    if (!manager) return;
    manager->UpdateHomeIcon();
    if (screen == "win_streak") {
        manager->prevWinStreak = 3;
        manager->ShowPopupWinStreak();
    } else if (screen == "win_streak_lose") {
        nUI::PopupManager::ShowPopupLose(nUI::nPopup::PopupLose::REASON_RETRY);
    }
}

// The hub's screens as a player meets them: a spin ready, a day half taken with the free gift
// waiting, a four-day absence.
bool ShowExtraEventScreen(const std::string& screen) {
    using nGame::nData::PersistentData;
    auto* hub = KRV::ExtraEvent::ExtraEventManager::Instance();
    if (!hub) return false;
    if (screen == "lucky_wheel") {
        PersistentData::LuckyWheelProgress().SetValue(10);
        hub->ShowPopupLuckyWheel();
    } else if (screen == "daily_reward") {
        PersistentData::CountDailyReward().SetValue(2);
        PersistentData::NextFreeDailyRewardTime().SetValue(
            PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(1712)));
        hub->ShowDailyReward();
    } else if (screen == "welcome_back") {
        const auto* gift = hub->TryGetConfig(4);
        if (!gift) return false;
        hub->ShowWellcomeBack({4, gift->rewards});
    } else {
        return false;
    }
    return true;
}
}  // namespace

bool ParseShotSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        char* end = nullptr;
        long v = std::strtol(s.c_str(), &end, 10);
        if (!end || *end != '\0' || v < 16 || v > 8192) return false;
        out = static_cast<int>(v);
        return true;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

namespace {
// A card_pack_4 opened at home and turned over, as the player sees it before the claim.
void ShowRevealedCardPack(const std::function<void()>& step) {
    using KRV::Collection::CollectionManager;
    using KRV::Collection::PopupOpenCardPack;
    auto stepWhile = [&](auto busy) {
        for (int f = 0; f < 900 && busy(); ++f)
            step();
    };
    auto revealed = [&] {
        PopupOpenCardPack* pack = PopupOpenCardPack::gInstance();
        stepWhile([&] { return pack->isAnim; });
        pack->OnClick();
        step();
        stepWhile([&] { return pack->isAnim; });
    };
    if (nUI::PanelHome* home = nUI::PanelHome::gInstance(); home && !home->IsShow()) home->SShow();
    for (int f = 0; f < 60; ++f)
        step();
    // A level-45 player's first home queues the live events' intros (ice quest, turbo race ...) and
    // the cycle's intro pack: the intros are put away as the player would close them and the intro
    // pack is claimed, so the shot's pack opens alone over the home screen.
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    for (int f = 0; f < 60 && gui && (!gui->IsOnlyShowHome() || PopupOpenCardPack::gInstance()); ++f) {
        if (PopupOpenCardPack* pack = PopupOpenCardPack::gInstance()) {
            revealed();
            pack->OnClick();
            stepWhile([] { return PopupOpenCardPack::gInstance() != nullptr; });
        } else if (lib::qvm::PanelUI* top = gui->TopPanel(); top && top != nUI::PanelHome::gInstance()) {
            top->HHide();
        }
        for (int settle = 0; settle < 60; ++settle)
            step();
    }
    if (CollectionManager* m = CollectionManager::Instance())
        m->AddPackToOpen(nGame::nConfig::TypeReward::card_pack_4, 1, "shot");
    stepWhile([] { return !PopupOpenCardPack::gInstance(); });
    if (PopupOpenCardPack::gInstance()) revealed();
}
}  // namespace

namespace {
// A player who chose the language in the settings, with the remote switch that lets it show on.
void SetSavedLanguage(const std::string& language) {
    nLocalization::LocalizationController::UserLanguage().SetValue(language);
    engine::PlayerPrefs::SetInt("localization", 1);
}

// Start-up shows the saved language once the switch is read; a screen staged before that still
// shows English, so the choice is made again as the settings would, and the screen settles.
void ShowLanguage(const std::string& language, const std::function<void()>& step) {
    using nLocalization::LocalizationController;
    if (LocalizationController::CurrentLanguage() == language) return;
    LocalizationController::SelectLanguage(language);
    for (int f = 0; f < 30; ++f)
        step();
}
}  // namespace

int RunShot(const ShotOptions& o) {
    using namespace engine;
    std::optional<nGame::nLevel::LevelDef> level;
    if (!o.level.empty()) {
        level = ReadLevelFile(o.level, "screwgame-headless");
        if (!level) return 2;
    }
    sdl::SdlWindow window;
    sdl::WindowOptions wo;
    wo.offscreen = true;
    wo.visible = false;
    wo.width = o.width;
    wo.height = o.height;
    if (!window.Open(wo)) {
        std::fprintf(stderr, "screwgame-headless: %s\n", window.Error().c_str());
        return 1;
    }
    int w = 0, h = 0;
    window.DrawableSize(w, h);

    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    Runtime::Reset();
    // After the reset, which puts the default screen back: the canvases built next read the real size.
    Screen::SetResolution(w, h);
    // The game's looks are random (each bar's wood cut, sparkles, bots); a shot is reproducible.
    SeedRandomStreams(SHOT_SEED);
    int status = 0;
    {
        sdl::Fonts fonts;
        sdl::Drawer drawer(window.Renderer(), fonts);
        drawer.SetShapeSource(BarShapeOutline);
        RegisterTestScreens();
        const bool items = !level && o.screen == "shop_items";
        const bool extra =
            !level && (o.screen == "lucky_wheel" || o.screen == "daily_reward" || o.screen == "welcome_back");
        const bool cardPack = !level && o.screen == "card_pack";
        const bool feature = !level && IsFeatureShot(o.screen);
        const bool popup = !level && IsPopupShot(o.screen);
        const bool levelShot = !level && IsLevelShot(o.screen);
        const bool sale = !level && IsSaleShot(o.screen);
        const bool streak =
            !level && (o.screen == "win_streak" || o.screen == "win_streak_locked" || o.screen == "win_streak_lose");
        const bool tournament = !level && IsTournamentShot(o.screen);
        const RaceShot* race = level ? nullptr : FindRaceShot(o.screen);
        const bool shop =
            !level && (o.screen == "shop" || items || sale || streak || feature || extra || cardPack || popup);
        const bool boot = !level && (o.screen == "boot" || shop || tournament || race || levelShot);
        if (!o.language.empty()) SetSavedLanguage(o.language);
        if (levelShot) PrepareLevelShot(o.screen);
        if (tournament) PrepareTournamentShot();
        if (race) race->before();
        if (shop || tournament) {
            // A fresh folder would open on level 1's tutorial: the shop is shot as a returning player sees it.
            nGame::nData::PersistentData::Init();
            if (nGame::nData::PersistentData::SessionCount().Value() == 0) {
                nGame::nData::PersistentData::SessionCount().SetValue(3);
                nGame::nData::PersistentData::PlayingLevel().SetValue(cardPack ? 45 : 9);
            }
            if (sale) PrepareSaleShot(o.screen);
            PrepareFeatureShot(o.screen);
        }
        // The win streak runs on weekdays: its screens are shot on a Wednesday, mid-period.
        ManualCalendar streakDay;
        if (streak) {
            streakDay.Set(UtcTime{std::chrono::sys_days{std::chrono::year{2025} / 3 / 12} + std::chrono::hours{10}});
            Clock::SetCalendar(&streakDay);
            ShotWinStreakState(o.screen != "win_streak_locked");
        }
        if (boot) {
            InstallGameSceneDressing();
            nUI::nBoot::BootScene::Start();
        } else if (level) {
            BuildLevelScene(*level, LevelKeyOfFile(o.level));
        } else {
            SceneManager::LoadScene(o.screen);
        }
        const double dt = 1.0 / 60.0;
        const long afterFrames = std::lround(o.after / dt);
        for (long f = 0; f < std::max(1L, o.frames) + afterFrames; ++f) {
            wall.Advance(dt);
            Runtime::Get().Step(dt);
        }
        if (shop || tournament) {
            // Home first (the loading screen gone), then the shop as its tab opens it, settled.
            for (int f = 0; f < 1200 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
            // The day's own showing of the daily reward would come up over the screen shot.
            if (auto* hub = KRV::ExtraEvent::ExtraEventManager::Instance()) hub->AddDailyRewardToQueue(false);
            if (auto* daily = KRV::DailyReward::PopupDailyReward::gInstance()) daily->HHide();
            if (cardPack) {
                ShowRevealedCardPack([&] {
                    wall.Advance(dt);
                    Runtime::Get().Step(dt);
                });
            } else if (extra) {
                ShowExtraEventScreen(o.screen);
            } else if (feature) {
                OpenFeatureShot(o.screen);
            } else if (popup) {
                OpenPopupShot(o.screen);
            } else if (sale) {
                ShowSaleShot(o.screen);
            } else if (streak) {
                ShotWinStreakShow(o.screen);
            } else if (tournament) {
                StageTournamentShot(o.screen, [&](int frames) {
                    for (int f = 0; f < frames; ++f) {
                        wall.Advance(dt);
                        Runtime::Get().Step(dt);
                    }
                });
            } else if (items) {
                // The paged shop: nothing in the game opens it, so it is shown as its home entry would.
                if (KRV::Sale::PopupShop* paged = KRV::Sale::PopupShop::Obtain()) paged->ShowCheckHome();
            } else if (KRV::Sale::SaleManager* sale = KRV::Sale::SaleManager::Instance()) {
                sale->ShowPopupShop(5);
            }
            // A feature's panel plays its catch-up first: it is shot once settled.
            for (int f = 0; f < (feature ? 420 : 90); ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
        }
        if (levelShot) {
            // The level once loaded, its start-up tutorial or offer shown.
            for (int f = 0; f < 1200 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
            for (int f = 0; f < 180; ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
        }
        if (race) {
            for (int f = 0; f < 1200 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
            for (int f = 0; f < 150; ++f) {  // home, and what its queue shows
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
            race->atHome();
            for (long f = 0; f < std::lround(race->settle / dt); ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
        }
        if (!o.language.empty())
            ShowLanguage(o.language, [&] {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            });
        if (o.inspect) {
            status = o.inspect(w, h);
        } else if (drawer.DrawFrame(); !window.SaveScreenshot(o.file)) {
            std::fprintf(stderr, "screwgame-headless: cannot save the screenshot to '%s'\n", o.file.c_str());
            status = 1;
        } else {
            std::printf("shot: %s %dx%d\n", o.file.c_str(), w, h);
        }
        Runtime::Get().SendApplicationQuit();
        if (boot) Ads::AdsSetup::Uninstall();
        Runtime::Reset();
        if (streak) Clock::SetCalendar(nullptr);
        if (tournament) EndTournamentShot();
    }
    Clock::SetWallClock(nullptr);
    return status;
}

}  // namespace app
