/*
 * Draws a set of level files into one grid picture without showing a window. RunSheet checks the
 * options, opens an offscreen window, and for each file loads the level, builds its scene, steps
 * it a few frames, reads the rendered pixels into `cell` and blits them to that level's place on
 * `sheet`. Label writes the caption under it. The runtime and the wall clock are shared state: the
 * runtime is reset around every scene, and the manual clock stays installed from before the loop
 * until after it.
 */
#include "sheet/SheetCommand.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/LevelScene.h"
#include "app/ScreenShot.h"
#include "app/TestScreens.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "game/nGame/nLevel/LevelLoader.h"

namespace studio {

namespace {

const char* const USAGE =
    "usage: level-studio sheet FILES... --out PNG [--cols C] [--size WxH]\n"
    "  draws every level as the game shows it, in a grid with its file name under it\n"
    "  --cols C      levels per row (default 6)\n"
    "  --size WxH    one level's picture in pixels (default 270x480, the phone's shape)\n";

constexpr int LABEL_HEIGHT = 30;
constexpr int FRAMES = 3;  // Start, layout and a first physics step before drawing

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr NewSurface(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888), &SDL_FreeSurface};
}

// Centres a line in the caption strip and cuts it off on the right when it is too wide, keeping 4
// pixels free at each side. In a cell 270 wide, a 100-pixel line starts at 85; a 400-pixel line is
// clipped to 262 and starts at 4, because (270 - 400) / 2 is negative. The surface from RenderLine
// is freed here.
void Label(engine::sdl::Fonts& fonts, SDL_Surface* sheet, const std::string& text, int x, int y, int w, bool bad) {
    engine::sdl::TextColor colour = bad ? engine::sdl::TextColor{255, 110, 110, 255} : engine::sdl::TextColor{};
    SDL_Surface* line = fonts.RenderLine(text, 18, !bad, colour);
    if (!line) return;
    SDL_Rect src{0, 0, std::min(line->w, w - 8), line->h};
    SDL_Rect dst{x + std::max(4, (w - line->w) / 2), y + (LABEL_HEIGHT - line->h) / 2, src.w, src.h};
    SDL_BlitSurface(line, &src, sheet, &dst);
    SDL_FreeSurface(line);
}

}  // namespace

int RunSheet(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string out;
    int cols = 6, cw = 270, ch = 480;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return 0;
        }
        if (a == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (a == "--cols" && i + 1 < args.size()) {
            char* end = nullptr;
            long v = std::strtol(args[++i].c_str(), &end, 10);
            if (!end || *end || v < 1 || v > 64) {
                std::cerr << "level-studio sheet: --cols needs a whole number from 1 to 64\n";
                return 2;
            }
            cols = static_cast<int>(v);
        } else if (a == "--size" && i + 1 < args.size()) {
            if (!app::ParseShotSize(args[++i], cw, ch) || cw > 2048 || ch > 2048) {
                std::cerr << "level-studio sheet: --size needs WxH, each from 16 to 2048\n";
                return 2;
            }
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "level-studio sheet: unexpected argument '" << a << "'\n" << USAGE;
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || out.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    const int count = static_cast<int>(files.size());
    // With fewer files than columns the grid shrinks, so no empty columns are drawn. The row count
    // rounds up: 7 files in 6 columns give (7 + 5) / 6 = 2 rows.
    cols = std::min(cols, count);
    const int rows = (count + cols - 1) / cols;
    // Counts the pixels of the whole sheet, captions included; at 4 bytes each the limit is about
    // 1.6 GB.
    if (static_cast<long>(cols) * cw * rows * (ch + LABEL_HEIGHT) > 400L * 1000 * 1000) {
        std::cerr << "level-studio sheet: the sheet would be too large; give fewer files or a smaller --size\n";
        return 2;
    }

    using namespace engine;
    sdl::SdlWindow window;
    sdl::WindowOptions wo;
    wo.offscreen = true;
    wo.visible = false;
    wo.width = cw;
    wo.height = ch;
    if (!window.Open(wo)) {
        std::cerr << "level-studio sheet: " << window.Error() << "\n";
        return 1;
    }
    int w = 0, h = 0;
    // The drawable size, not the requested cw and ch, sets the cell size from here on, so the
    // surfaces match the pixels read back.
    window.DrawableSize(w, h);
    SurfacePtr sheet = NewSurface(cols * w, rows * (h + LABEL_HEIGHT));
    SurfacePtr cell = NewSurface(w, h);
    if (!sheet || !cell) {
        std::cerr << "level-studio sheet: out of memory for the sheet\n";
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0x20, 0x24, 0x2C, 0xFF));
    Screen::SetResolution(w, h);
    ManualWallClock wall;
    // The clock is handed the address of a local, so it has to be detached before the function
    // returns.
    Clock::SetWallClock(&wall);
    sdl::Fonts fonts;
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        // With 6 columns of 270 x 480, index 7 lands at x = 270, y = 510: second column, second
        // row.
        const int x = (i % cols) * w, y = (i / cols) * (h + LABEL_HEIGHT);
        const std::string name = std::filesystem::path(files[static_cast<size_t>(i)]).stem().string();
        auto read = nGame::nLevel::LevelLoader::LoadFile(files[static_cast<size_t>(i)]);
        if (!read.Ok()) {
            ++failed;
            std::cerr << "level-studio sheet: cannot read '" << files[static_cast<size_t>(i)] << "'\n";
            for (const auto& p : read.problems)
                std::cerr << "  " << p.ToString() << "\n";
            Label(fonts, sheet.get(), name + ": unreadable", x, y + h, w, true);
            continue;
        }
        // The runtime is reset here and again after the inner block. Closing that block destroys
        // the drawer between the quit message and the second reset, and the next level gets a new
        // one.
        Runtime::Reset();
        {
            sdl::Drawer drawer(window.Renderer(), fonts);
            drawer.SetShapeSource(app::BarShapeOutline);
            app::RegisterTestScreens();
            app::BuildLevelScene(*read.level, name);
            for (int f = 0; f < FRAMES; ++f) {
                // The wall clock moves by the same 1/60 s as the step, so the two stay together;
                // three frames make 0.05 s.
                wall.Advance(1.0 / 60.0);
                Runtime::Get().Step(1.0 / 60.0);
            }
            drawer.DrawFrame();
            if (SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, cell->pixels, cell->pitch) ==
                0) {
                SDL_Rect dst{x, y, w, h};
                SDL_BlitSurface(cell.get(), nullptr, sheet.get(), &dst);
            } else {
                // The cell keeps the sheet's background but still gets its caption, and the count
                // turns the exit status to 1 once the sheet is saved.
                ++failed;
            }
            Runtime::Get().SendApplicationQuit();
        }
        Runtime::Reset();
        std::string label = name;
        if (read.level->isTimeCounterLevel) label += "  " + std::to_string(read.level->timeLimit) + "s";
        if (read.level->isLevelHard) label += "  hard";
        Label(fonts, sheet.get(), label, x, y + h, w, false);
    }
    Clock::SetWallClock(nullptr);
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        std::cerr << "level-studio sheet: cannot save '" << out << "': " << SDL_GetError() << "\n";
        return 1;
    }
    std::printf("sheet: %s %d levels %dx%d\n", out.c_str(), count, sheet->w, sheet->h);
    return failed ? 1 : 0;
}

}  // namespace studio
