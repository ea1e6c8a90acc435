/*
 * Takes the game through its own boot and play flow and saves a picture of each level in a range.
 * RunShots opens an offscreen window, services on a temporary data folder and a manual clock,
 * seeds the player's data, then boots the game, presses play and waits for the in-game screen.
 * After that a loop selects a level, steps it for SETTLE seconds and draws the world to a texture
 * with alpha. Order matters at both ends: data is seeded before the boot scene starts, and the
 * runtime is reset before the clock is detached and the services close.
 */
#include "sheet/ShotsCommand.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/AppSetup.h"
#include "app/GameServices.h"
#include "app/LevelScene.h"
#include "app/ScreenShot.h"
#include "app/TestScreens.h"
#include "engine/Clock.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"

namespace studio {

namespace {
namespace fs = std::filesystem;
using nGame::nData::PersistentData;

const char* const USAGE =
    "usage: level-studio shots --out DIR [--from N] [--count K] [--size WxH]\n"
    "  pictures of levels N..N+K-1 (default 1 and 50), the board alone on a transparent\n"
    "  background, 0.8 s after each loads, as DIR/<level>.png (default size 540x960)\n";
constexpr double SETTLE = 0.8;  // game seconds between a level's load and its picture
// No special level is scheduled while the walk runs.
constexpr int NO_SPECIAL_LEVEL = 9999;
constexpr double DT = 1.0 / 60.0;

// Parses all of `s` as a decimal number within lo..hi, and leaves `out` alone on failure. `12x`
// fails on the leftover character; the separate empty test is needed because strtol returns 0 for
// an empty string with `*end` at the terminator. A number too big for long is clamped by strtol
// and then fails the upper bound.
bool Whole(const std::string& s, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || !end || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Whether `path` lies inside `root` (both made absolute and normal first).
bool Inside(const fs::path& path, const fs::path& root) {
    // weakly_canonical resolves the part of a path that exists and accepts the rest, so a folder
    // not yet made can be tested.
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const fs::path r = fs::weakly_canonical(fs::absolute(root, ec), ec);
    // Compares whole path components rather than characters: with root /a/assets, the path
    // /a/assets/x uses up the root and is inside, while /a/assets2 differs in the last component
    // and is not. The root itself counts as inside.
    auto [rootEnd, pathAt] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    return rootEnd == r.end();
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;
}  // namespace

int RunShots(const std::vector<std::string>& args) {
    std::string out;
    int from = 1, count = 50, w = 540, h = 960;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return 0;
        }
        const bool more = i + 1 < args.size();
        if (a == "--out" && more) {
            out = args[++i];
        } else if (a == "--from" && more) {
            if (!Whole(args[++i], 1, 100000, from)) {
                std::cerr << "level-studio shots: --from needs a level number from 1\n";
                return 2;
            }
        } else if (a == "--count" && more) {
            if (!Whole(args[++i], 1, 10000, count)) {
                std::cerr << "level-studio shots: --count needs a whole number from 1 to 10000\n";
                return 2;
            }
        } else if (a == "--size" && more) {
            if (!app::ParseShotSize(args[++i], w, h) || w > 4096 || h > 4096) {
                std::cerr << "level-studio shots: --size needs WxH, each from 16 to 4096\n";
                return 2;
            }
        } else {
            std::cerr << "level-studio shots: unexpected argument '" << a << "'\n" << USAGE;
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    // The pictures are for looking at, not for shipping: they never land among the game's assets.
    if (Inside(out, engine::AssetRoot::Get())) {
        std::cerr << "level-studio shots: --out must not be inside the game's assets folder\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!fs::is_directory(out, ec)) {
        std::cerr << "level-studio shots: cannot make '" << out << "'\n";
        return 1;
    }

    using namespace engine;
    // Declared before the texture and so destroyed after it, on the early returns too; an SDL
    // texture has to be released before its renderer goes.
    sdl::SdlWindow window;
    sdl::WindowOptions wo;
    wo.offscreen = true;
    wo.visible = false;
    wo.width = w;
    wo.height = h;
    if (!window.Open(wo)) {
        std::cerr << "level-studio shots: " << window.Error() << "\n";
        return 1;
    }
    window.DrawableSize(w, h);
    SDL_Renderer* renderer = window.Renderer();
    // A target of our own keeps the alpha channel that a window's pixels may not have.
    TexturePtr target{SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h),
                      &SDL_DestroyTexture};
    SurfacePtr picture{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888), &SDL_FreeSurface};
    if (!target || !picture) {
        std::cerr << "level-studio shots: " << SDL_GetError() << "\n";
        return 1;
    }

    app::ServiceOptions services;
    services.folder = {app::MakeTemporaryDataFolder(), true};
    app::GameServicesScope servicesScope;
    if (!app::GameServices::Open(services)) return 1;
    Screen::SetResolution(w, h);
    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    Runtime::Reset();
    int failed = 0;
    {
        // The enclosing block ends before the runtime reset below, so the drawer and then the
        // fonts it was built with are destroyed first.
        sdl::Fonts fonts;
        sdl::Drawer drawer(renderer, fonts);
        drawer.SetShapeSource(app::BarShapeOutline);
        app::RegisterTestScreens();
        // Moves the wall clock and the runtime by the same DT, so the settle time does not depend
        // on how fast the machine draws.
        auto step = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                wall.Advance(DT);
                Runtime::Get().Step(DT);
            }
        };
        PersistentData::Init();
        PersistentData::SessionCount().SetValue(3);  // a returning player: no first-run tutorial
        // The stored level counts from 0: --from 5 stores 4, and the file name adds the 1 back.
        PersistentData::PlayingLevel().SetValue(from - 1);
        PersistentData::SpecialLevel().SetValue(NO_SPECIAL_LEVEL);
        app::InstallGameSceneDressing();
        nUI::nBoot::BootScene::Start();
        step(1);
        // The cap keeps a load that does not finish from hanging the command: 1800 frames are 30 s
        // of game time.
        for (int f = 0; f < 1800 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f)
            step(1);
        step(60);
        if (nUI::PanelHome* home = nUI::PanelHome::gInstance()) home->OnClickPlay();
        // The same kind of cap, 600 frames or 10 s, on the wait for the in-game screen to exist
        // and be active.
        for (int f = 0; f < 600 && !(nUI::UIIngame::Instance() && nUI::UIIngame::Instance()->IsActiveAndEnabled()); ++f)
            step(1);
        for (int i = 0; i < count; ++i) {
            const int number = from + i;
            PersistentData::SpecialLevel().SetValue(NO_SPECIAL_LEVEL);
            if (auto* levels = nGame::nController::LevelManager::Instance()) levels->SelectLevel(number);
            // 0.8 / (1/60) is 48 frames; adding 0.5 before the cast rounds to nearest, so a
            // quotient of 47.999 does not become 47.
            step(static_cast<int>(SETTLE / DT + 0.5));
            // Until the target is set back to null, drawing and SDL_RenderReadPixels both work on
            // the texture, so the pixels must be read before that switch.
            SDL_SetRenderTarget(renderer, target.get());
            SDL_SetTextureBlendMode(target.get(), SDL_BLENDMODE_BLEND);
            // The board alone: its backdrop stays out of the picture.
            engine::GameObject* backdrop = engine::GameObject::Find(app::BOARD_BACKGROUND);
            // Hidden just for this draw; no frame is stepped before it is shown again, so the game
            // does not run with it switched off.
            if (backdrop) backdrop->SetActive(false);
            drawer.DrawWorldFrame(SDL_Color{0, 0, 0, 0});
            if (backdrop) backdrop->SetActive(true);
            // Named after the level the game's data says is being played, not after `number`.
            const fs::path file = fs::path(out) / (std::to_string(PersistentData::PlayingLevel().Value() + 1) + ".png");
            const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture->pixels,
                                                 picture->pitch) == 0 &&
                            IMG_SavePNG(picture.get(), file.string().c_str()) == 0;
            SDL_SetRenderTarget(renderer, nullptr);
            if (!ok) {
                ++failed;
                std::cerr << "level-studio shots: cannot save '" << file.string() << "': " << SDL_GetError() << "\n";
            } else {
                std::cout << "shot: " << file.string() << "\n";
            }
        }
        Runtime::Get().SendApplicationQuit();
        Ads::AdsSetup::Uninstall();
    }
    Runtime::Reset();
    // The wall clock is a local, so it has to be detached before the function returns.
    Clock::SetWallClock(nullptr);
    app::GameServices::Close();
    return failed == 0 ? 0 : 1;
}

}  // namespace studio
