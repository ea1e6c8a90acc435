/*
 * Settles what a run depends on: where the assets are, how the random streams are seeded and where
 * data is kept. The asset root and the streams are global state set here, while the data folder
 * functions hand back a path for the caller to use.
 */
#include "app/AppSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/etc/RuleRandom.h"
#include "lib/qvm/ListExtension.h"

namespace app {

bool ChooseAssets(const std::string& given, const char* argv0, const char* program) {
    if (given.empty()) {
        engine::AssetRoot::Set(engine::AssetRoot::Discover(argv0 ? argv0 : ""));
        return true;
    }
    // Checked before the root is set, so a refused folder leaves the earlier root in place.
    if (!engine::AssetRoot::LooksLikeAssets(given)) {
        std::fprintf(stderr, "%s: --assets '%s' is not an asset folder (it needs levels/ and data/)\n", program,
                     given.c_str());
        return false;
    }
    engine::AssetRoot::Set(given);
    return true;
}

void SeedRandomStreams(uint32_t seed) {
    engine::Random::InitState(seed);
    lib::qvm::ListExtension::rng().Seed(seed);
    etc::RuleRandom::SeedRun(seed);
}

namespace fs = std::filesystem;

std::string DefaultUserDataFolder() {
    // The same place SDL's preference path names on Linux, so both front ends agree.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset; HOME=/home/u then gives
    // /home/u/.local/share/screwpin/screwgame.
    fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
    return (base / "screwpin" / "screwgame").string();
}

std::string MakeTemporaryDataFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("screwgame-" + std::to_string(rd()));
        std::error_code ec;
        // True only for a folder made by this call, so a name already taken leads to another draw.
        if (fs::create_directory(p, ec)) return p.string();
    }
    return (fs::temp_directory_path() / "screwgame-run").string();
}

}  // namespace app
