#include "app/ScreenShot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/LevelScene.h"
#include "app/SaleShots.h"
#include "app/TestScreens.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nShopSale/PopupShop.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"

namespace app {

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
    Screen::SetResolution(w, h);

    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    Runtime::Reset();
    int status = 0;
    {
        sdl::Fonts fonts;
        sdl::Drawer drawer(window.Renderer(), fonts);
        drawer.SetShapeSource(BarShapeOutline);
        RegisterTestScreens();
        const bool items = !level && o.screen == "shop_items";
        const bool sale = !level && IsSaleShot(o.screen);
        const bool shop = !level && (o.screen == "shop" || items || sale);
        const bool boot = !level && (o.screen == "boot" || shop);
        if (shop) {
            // A fresh folder would open on level 1's tutorial: the shop is shot as a returning player sees it.
            nGame::nData::PersistentData::Init();
            if (nGame::nData::PersistentData::SessionCount().Value() == 0) {
                nGame::nData::PersistentData::SessionCount().SetValue(3);
                nGame::nData::PersistentData::PlayingLevel().SetValue(9);
            }
            if (sale) PrepareSaleShot(o.screen);
        }
        if (boot) {
            Ads::AdsSetup::Install(o.dataDir);
            InstallGameSceneDressing();
            nUI::nBoot::BootScene::Start(o.dataDir);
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
        if (shop) {
            // Home first (the loading screen gone), then the shop as its tab opens it, settled.
            for (int f = 0; f < 1200 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
            if (sale) {
                ShowSaleShot(o.screen);
            } else if (items) {
                // The paged shop: nothing in the game opens it, so it is shown as its home entry would.
                if (KRV::Sale::PopupShop* paged = KRV::Sale::PopupShop::Obtain()) paged->ShowCheckHome();
            } else if (KRV::Sale::SaleManager* sale = KRV::Sale::SaleManager::Instance()) {
                sale->ShowPopupShop(5);
            }
            for (int f = 0; f < 90; ++f) {
                wall.Advance(dt);
                Runtime::Get().Step(dt);
            }
        }
        drawer.DrawFrame();
        if (!window.SaveScreenshot(o.file)) {
            std::fprintf(stderr, "screwgame-headless: cannot save the screenshot to '%s'\n", o.file.c_str());
            status = 1;
        } else {
            std::printf("shot: %s %dx%d\n", o.file.c_str(), w, h);
        }
        Runtime::Get().SendApplicationQuit();
        if (boot) Ads::AdsSetup::Uninstall();
        Runtime::Reset();
    }
    Clock::SetWallClock(nullptr);
    return status;
}

}  // namespace app
