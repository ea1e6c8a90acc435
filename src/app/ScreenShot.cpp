#include "app/ScreenShot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/TestScreens.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "game/nGame/GameConst.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "game/nGame/nLevel/LevelLoader.h"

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

namespace {

const char* const COLOURS[] = {"green", "cyan", "yellow", "blue", "lilac", "red", "pink", "purple", "orange", "grey"};
const char* const SHAPES[] = {"phillips", "star", "diamond", "triangle"};

// A level's board on the play background, the camera fitted round its bars.
void BuildLevelBoard(const nGame::nLevel::LevelDef& level) {
    using namespace engine;
    nGame::nLevel::LevelBuildHooks hooks;
    hooks.onScrew = [](GameObject* go, const nGame::nLevel::ScrewDef& s) {
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite =
            std::string("screw/screw_") + SHAPES[((s.shape % 4) + 4) % 4] + "_" + COLOURS[((s.color % 10) + 10) % 10];
        // The head's radius (54 of the sprite's 128) matches the screw's collider.
        float d = nGame::GameConst::SCREW_RADIUS * 128.0f / 54.0f;
        sr->size = {d, d};
        sr->sortingOrder = 1;
    };
    nGame::nLevel::BuiltLevel built = nGame::nLevel::LevelBuilder::Build(level, "Level", nullptr, hooks);
    // Dress the bars as the game does: their wood, and a hole under each of their screws.
    for (GameObject* barGo : built.bars) {
        auto* bar = barGo->GetComponent<nGame::nGameComponent::Bar>();
        if (!bar) continue;
        bar->UpdateFromData();
        for (Transform* child : barGo->GetTransform()->Children()) {
            GameObject* c = child->GetGameObject();
            if (c->GetComponent<SpriteRenderer>() && c->Name().rfind("Screw", 0) == 0)
                bar->CreateHole(child->Position(), child->LossyScale().x);
        }
    }
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (GameObject* bar : built.bars)
        if (auto* sr = bar->GetComponent<SpriteRenderer>()) {
            Vector3 c[4];
            sr->WorldCorners(c);
            for (const Vector3& p : c) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
    if (x0 > x1) x0 = -5, x1 = 5, y0 = -5, y1 = 5;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    cam->orthographicSize = std::max((y1 - y0) / 2, (x1 - x0) / 2 / aspect) * 1.15f;
    cam->backgroundColor = Color::FromRgba32(0x2E, 0x6F, 0xB0);
    camGo->GetTransform()->SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, -10});
    GameObject* bg = GameObject::Create("Background");
    bg->GetTransform()->SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    auto* back = bg->AddComponent<SpriteRenderer>();
    back->sprite = "bg/board";
    back->size = {cam->orthographicSize * 2 * aspect, cam->orthographicSize * 2};
    back->sortingOrder = -1000;
    back->sortingLayerName = "Default";
}

const engine::sdl::Outline* CatalogueShape(const std::string& key) {
    if (const auto* shape = nGame::nLevel::BarShapeCatalogue::Default().Find(key)) return &shape->outline;
    return app::TestScreenShape(key);
}

}  // namespace

int RunShot(const ShotOptions& o) {
    using namespace engine;
    std::optional<nGame::nLevel::LevelDef> level;
    if (!o.level.empty()) {
        auto read = nGame::nLevel::LevelLoader::LoadFile(o.level);
        if (!read.Ok()) {
            std::fprintf(stderr, "screwgame-headless: cannot read the level '%s'\n", o.level.c_str());
            for (const auto& p : read.problems)
                std::fprintf(stderr, "  %s\n", p.ToString().c_str());
            return 2;
        }
        level = std::move(read.level);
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
        drawer.SetShapeSource(CatalogueShape);
        RegisterTestScreens();
        if (level)
            BuildLevelBoard(*level);
        else
            SceneManager::LoadScene(o.screen);
        const double dt = 1.0 / 60.0;
        for (long f = 0; f < std::max(1L, o.frames); ++f) {
            wall.Advance(dt);
            Runtime::Get().Step(dt);
        }
        drawer.DrawFrame();
        if (!window.SaveScreenshot(o.file)) {
            std::fprintf(stderr, "screwgame-headless: cannot save the screenshot to '%s'\n", o.file.c_str());
            status = 1;
        } else {
            std::printf("shot: %s %dx%d\n", o.file.c_str(), w, h);
        }
        Runtime::Get().SendApplicationQuit();
        Runtime::Reset();
    }
    Clock::SetWallClock(nullptr);
    return status;
}

}  // namespace app
