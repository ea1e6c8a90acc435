/*
 * Rescales the PNG files of one folder and saves the results under the same names in another.
 * RunPngScale reads the options, gathers and sorts the file list, then takes one file at a time
 * through Load, ScaleTexture and Save. Load and Save translate between SDL surfaces and RgbaImage,
 * whose pixels are four bytes each in tightly packed rows. A file that fails a step raises the
 * `failed` count and the loop goes on, so the exit status reflects the whole batch.
 */
#include "sheet/PngScaleCommand.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "devtools/PngScale.h"

namespace studio {

namespace {
namespace fs = std::filesystem;

const char* const USAGE =
    "usage: level-studio png-scale DIR [--factor F] [--out DIR2]\n"
    "  rescales every .png directly in DIR by F (default 0.5) into DIR2 (default DIR/scaled)\n";
// Keeps a typo in the factor from asking for a picture no machine can hold.
constexpr int MAX_SIDE = 16384;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converts whatever layout the PNG had to ABGR8888, which on a little-endian machine lies in
// memory as R, G, B, A. `out` is written after both SDL steps have succeeded, so a failure there
// leaves it as it was.
bool Load(const fs::path& path, RgbaImage& out, std::string& error) {
    SurfacePtr raw{IMG_Load(path.string().c_str()), &SDL_FreeSurface};
    if (!raw) {
        error = IMG_GetError();
        return false;
    }
    SurfacePtr rgba{SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ABGR8888, 0), &SDL_FreeSurface};
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Rows are copied one by one because an SDL surface may pad them: its pitch can exceed width *
    // 4, while `pixels` has no gaps.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    return true;
}

bool Save(const fs::path& path, const RgbaImage& img, std::string& error) {
    // The surface borrows the image's pixels instead of copying them, so `img` must outlive it;
    // here the surface is freed on return. SDL's signature takes a non-const pointer, hence the
    // const_cast.
    SurfacePtr s{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels.data()), img.width, img.height, 32,
                                                    img.width * 4, SDL_PIXELFORMAT_ABGR8888),
                 &SDL_FreeSurface};
    if (!s || IMG_SavePNG(s.get(), path.string().c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool IsPng(const fs::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}
}  // namespace

int RunPngScale(const std::vector<std::string>& args) {
    std::string in, out;
    double factor = 0.5;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return 0;
        }
        if (a == "--factor" && i + 1 < args.size()) {
            char* end = nullptr;
            factor = std::strtod(args[++i].c_str(), &end);
            // Text after the number leaves `*end` nonzero, so `0.5x` is refused. The test is
            // written as !(factor > 0) so that NaN fails as well; an empty value parses as 0 and
            // fails there too.
            if (!end || *end || !(factor > 0) || factor > 64) {
                std::cerr << "level-studio png-scale: --factor needs a number above 0 (at most 64)\n";
                return 2;
            }
        } else if (a == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "level-studio png-scale: unexpected argument '" << a << "'\n" << USAGE;
            return 2;
        } else if (in.empty()) {
            in = a;
        } else {
            std::cerr << "level-studio png-scale: one input folder only\n" << USAGE;
            return 2;
        }
    }
    if (in.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(in, ec)) {
        std::cerr << "Input folder does not exist!\n";
        return 1;
    }
    const fs::path dest = out.empty() ? fs::path(in) / "scaled" : fs::path(out);
    fs::create_directories(dest, ec);
    if (!fs::is_directory(dest, ec)) {
        std::cerr << "level-studio png-scale: cannot make '" << dest.string() << "'\n";
        return 1;
    }
    std::vector<fs::path> files;
    // The list is finished before the first save, so pictures written into the same folder through
    // --out are not picked up during the walk.
    for (const auto& entry : fs::directory_iterator(in, ec))
        if (entry.is_regular_file(ec) && IsPng(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int failed = 0;
    for (const fs::path& file : files) {
        std::string error;
        RgbaImage source;
        if (!Load(file, source, error)) {
            ++failed;
            std::cerr << "Error processing " << file.string() << ": " << error << "\n";
            continue;
        }
        const int w = ScaledSize(source.width, factor), h = ScaledSize(source.height, factor);
        // Checked before ScaleTexture is asked for the picture: a 300-pixel side at factor 64
        // would come to about 19200.
        if (w > MAX_SIDE || h > MAX_SIDE) {
            ++failed;
            std::cerr << "Error processing " << file.string() << ": " << w << " x " << h << " is too large\n";
            continue;
        }
        const fs::path target = dest / file.filename();
        if (!Save(target, ScaleTexture(source, w, h), error)) {
            ++failed;
            std::cerr << "Error processing " << file.string() << ": " << error << "\n";
            continue;
        }
        std::cout << "Scaled and saved: " << target.string() << "\n";
    }
    std::cout << "Scaling complete!\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace studio
